/*
 * Fills numbered placeholders in message patterns, and translates texts already filled by
 * recovering their values. withValues fills %1 to %9 in one pass. valuesOf turns a pattern into an
 * anchored regular expression with one capture per placeholder, to read the values back.
 * TranslatedMessageText tries the text's own translation first, then each listed pattern that has
 * a translation. ShownMessageText adds a line-by-line lookup for texts of several lines. Every
 * lookup uses the context natalis::MessageDialogWindow.
 */
#include "support/messagetext.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace natalis {

namespace {

// The patterns a message text can be made from; a text that matches several is taken for the
// first.
constexpr const char* valuePatterns[] = {ReplaceMessage,         RangeMessage,
                                         ErrorMessage,           CannotConnectNewMessage,
                                         CannotConnectMessage,   HostTooOldMessage,
                                         RequiredVersionMessage, DatabaseMissingMessage,
                                         CannotContinueMessage,  CannotContinueAtAllMessage,
                                         NoDatabaseOpenMessage,  NoTemplateFolderMessage};

const QRegularExpression& placeholder() {
    // Only one digit is read, so in "%10" the placeholder is %1 and the "0" is literal text.
    static const QRegularExpression marker(QStringLiteral("%([1-9])"));
    return marker;
}

QString withValues(const QString& pattern, const QStringList& values) {
    QString text;
    qsizetype from = 0;
    for (auto it = placeholder().globalMatch(pattern); it.hasNext();) {
        const auto match = it.next();
        const qsizetype index = match.captured(1).toInt() - 1;
        text += pattern.mid(from, match.capturedStart() - from);
        // A placeholder without a value stays as written: "Range is from %1 to %2" with only "1"
        // gives "Range is from 1 to %2".
        text += index < values.size() ? values[index] : match.captured();
        from = match.capturedEnd();
    }
    return text + pattern.mid(from);
}

// The values of `text` made from `pattern`, the first for %1; none when it was not made so.
std::optional<QStringList> valuesOf(const QString& pattern, const QString& text) {
    QString expression = QStringLiteral("^");
    QList<qsizetype> indexes;
    qsizetype from = 0;
    for (auto it = placeholder().globalMatch(pattern); it.hasNext();) {
        const auto match = it.next();
        // Each placeholder becomes a greedy capture, so earlier values take as much as they can.
        // For example, "Range is from a to b to c" gives %1 "a to b" and %2 "c".
        expression += QRegularExpression::escape(pattern.mid(from, match.capturedStart() - from)) +
                      QStringLiteral("(.*)");
        indexes << match.captured(1).toInt() - 1;
        from = match.capturedEnd();
    }
    expression += QRegularExpression::escape(pattern.mid(from)) + QLatin1Char('$');
    // Values may span line breaks, as ReplaceMessage's "\r\n" does.
    const QRegularExpression made(expression, QRegularExpression::DotMatchesEverythingOption);
    const auto match = made.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    if (indexes.isEmpty())
        return QStringList();
    // The list is sized by the highest placeholder. Numbers the pattern skips stay empty, and a
    // placeholder used twice keeps its last capture.
    QStringList values(*std::max_element(indexes.cbegin(), indexes.cend()) + 1);
    for (qsizetype i = 0; i < indexes.size(); ++i)
        values[indexes[i]] = match.captured(int(i) + 1);
    return values;
}

QString translated(const char* source) {
    return QCoreApplication::translate("natalis::MessageDialogWindow", source);
}

} // namespace

QString MessageText(const char* pattern, const QStringList& values) {
    return withValues(QString::fromUtf8(pattern), values);
}

QString TranslatedMessageText(const QString& text) {
    const QByteArray source = text.toUtf8();
    if (const QString whole = translated(source.constData()); whole != text)
        return whole;
    for (const char* pattern : valuePatterns) {
        const QString shown = translated(pattern);
        // Filling an untranslated pattern again would only rebuild the same text, so even a
        // matching one is passed over.
        if (shown == QString::fromUtf8(pattern))
            continue; // untranslated: the text stays as it is
        if (const auto values = valuesOf(QString::fromUtf8(pattern), text))
            return withValues(shown, *values);
    }
    return text;
}

QString ShownMessageText(const QString& text) {
    if (text.isEmpty())
        return text;
    const QString whole = TranslatedMessageText(text);
    if (whole != text || !text.contains(QLatin1Char('\n')))
        return whole;
    // A text of several lines, such as a headline and what follows, each line a text of its
    // own; a headline in bold is looked up without its tags.
    static const QRegularExpression bold(QStringLiteral("^<B>(.*)</B>$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // A CR left from a CR LF line end is set aside for the lookup and put back, so joining
        // restores the text's line ends.
        const bool cr = line.endsWith(QLatin1Char('\r'));
        QString content = cr ? line.chopped(1) : line;
        if (const auto match = bold.match(content); match.hasMatch())
            content = QStringLiteral("<B>") + TranslatedMessageText(match.captured(1)) +
                      QStringLiteral("</B>");
        else if (!content.isEmpty())
            content = TranslatedMessageText(content);
        line = cr ? content + QLatin1Char('\r') : content;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace natalis
