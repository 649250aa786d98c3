#include "cli/consolemessages.h"

#include "support/messagetext.h"
#include "support/translations.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace natalis {

QString PlainMessageText(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString t = text;
    t.replace(lineBreak, QStringLiteral(" "));
    t.remove(tags);
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    t.replace(QLatin1String("&#160;"), QLatin1String(" "));
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t.simplified();
}

namespace {
// The messages' words in the program's language.
struct ConsoleMessageWords {
    Q_DECLARE_TR_FUNCTIONS(ConsoleMessageWords)
};

// The kind of message as a word, said by `say`: in the program's language or in English.
QString kindWord(int msgType, SayText say) {
    const char* word = nullptr;
    switch (msgType) {
    case MsgWarning:
        word = QT_TRANSLATE_NOOP("ConsoleMessageWords", "Warning");
        break;
    case MsgQuestion:
        word = QT_TRANSLATE_NOOP("ConsoleMessageWords", "Question");
        break;
    case MsgError:
        word = QT_TRANSLATE_NOOP("ConsoleMessageWords", "Error");
        break;
    case MsgInformation:
        word = QT_TRANSLATE_NOOP("ConsoleMessageWords", "Information");
        break;
    default:
        return QString();
    }
    return say("ConsoleMessageWords", word, nullptr, -1);
}
} // namespace

bool ConsoleMessages::Present(const MessageRequest& request) {
    // In the user's language, as a dialog shows them; the log has kept the English.
    const QString t1 = PlainMessageText(ShownMessageText(request.Text1));
    const QString t2 = PlainMessageText(ShownMessageText(request.Text2));
    // "Error: Error: ..." says nothing more than "Error: ...", nor does "Fehler: Error: ..."
    // for a text that has no translation yet.
    const QString kind = kindWord(request.MsgType, &QCoreApplication::translate);
    const auto saysItsKind = [&](const QString& word) {
        return t1.startsWith(word + QLatin1Char(':'));
    };
    const QString prefix =
        kind.isEmpty() || saysItsKind(kind) || saysItsKind(kindWord(request.MsgType, &EnglishText))
            ? QString()
            : kind + QStringLiteral(": ");
    std::fprintf(m_out, "%s\n", (prefix + t1).toUtf8().constData());
    if (!t2.isEmpty())
        std::fprintf(m_out, "  %s\n", t2.toUtf8().constData());
    const bool first = !request.hasSecondButton() || m_answerFirst;
    if (request.hasSecondButton())
        std::fprintf(
            m_out, "  %s\n",
            ConsoleMessageWords::tr("Answered: %1")
                .arg(PlainMessageText(ShownMessageText(first ? request.btn1 : request.btn2)))
                .toUtf8()
                .constData());
    std::fflush(m_out);
    return first;
}

} // namespace natalis
