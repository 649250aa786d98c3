/*
 * Small string helpers that build their results by appending slices of the input rather than
 * editing a copy in place. FillPlaceholders and AppendHtmlEscaped both keep the index of the first
 * character not yet copied, append the plain run before each match, then the replacement.
 * ExtractField cuts fields off the front of a working copy and trims with TrimControl. AppendUtf8
 * encodes straight into spare room at the end of the output array.
 */
#include "support/text.h"

#include <QStringEncoder>

#include <algorithm>

namespace natalis {

QString FillPlaceholders(const QString& layout,
                         std::initializer_list<std::pair<QStringView, QStringView>> values) {
    QString result;
    result.reserve(layout.size() + 64);
    const QStringView text(layout);
    qsizetype copiedUpTo = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // Only a '%' can start a placeholder; other characters are skipped here and copied later
        // as part of one run.
        if (text[i] != QLatin1Char('%')) {
            ++i;
            continue;
        }
        bool replaced = false;
        for (const auto& [placeholder, value] : values) {
            if (text.mid(i).startsWith(placeholder)) {
                result.append(text.mid(copiedUpTo, i - copiedUpTo));
                result.append(value);
                i += placeholder.size();
                copiedUpTo = i;
                replaced = true;
                break;
            }
        }
        // An unmatched '%' stays in the text and is copied with the next run. Layout "%a%%b" with
        // {"%b", "B"}: the '%' at 0 and 2 match nothing, the one at 3 does, giving "%a%B".
        if (!replaced)
            ++i;
    }
    result.append(text.mid(copiedUpTo));
    return result;
}

QString TrimControl(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 0x20)
        --end;
    return s.mid(begin, end - begin);
}

QString ExtractField(const QString& text, const QString& separator, int n, bool trim) {
    QString rest = text;
    QString field;
    int i = 1;
    // Empty text has no fields, so the loop is skipped and the result is empty for any n.
    bool found = !text.isEmpty();
    while (i <= n && found) {
        // An empty separator is never searched for: the whole rest becomes the last field.
        const qsizetype p = separator.isEmpty() ? -1 : rest.indexOf(separator);
        if (p >= 0) {
            field = rest.left(p);
            rest.remove(0, p + separator.size());
            ++i;
        } else {
            field = rest;
            found = false;
        }
    }
    // i stops short of n when the text ran out first. "a,b" with "," and n = 3: field "a", i = 2;
    // no separator left, field "b", found is false; 2 < 3 gives empty.
    if (i < n)
        return QString();
    return trim ? TrimControl(field) : field;
}

void AppendUtf8(QByteArray& out, QStringView text) {
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype used = out.size();
    // requiredSpace is an upper bound, so the array grows by it first and is cut back to the bytes
    // written; what `out` already held stays untouched.
    out.resize(used + encoder.requiredSpace(text.size()));
    const char* end = encoder.appendToBuffer(out.data() + used, text);
    out.resize(end - out.constData());
}

void AppendHtmlEscaped(QString& out, QStringView text) {
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // All four escaped characters lie at or below '>', so any higher code unit is passed over
        // with one comparison.
        if (c > u'>' || (c != u'&' && c != u'<' && c != u'>' && c != u'"'))
            continue;
        out.append(text.mid(plainFrom, i - plainFrom));
        switch (c) {
        case u'&':
            out.append(u"&amp;");
            break;
        case u'<':
            out.append(u"&lt;");
            break;
        case u'>':
            out.append(u"&gt;");
            break;
        default:
            out.append(u"&quot;");
            break;
        }
        // The escaped character itself is not copied again: the next plain run starts right after
        // it.
        plainFrom = i + 1;
    }
    out.append(text.mid(plainFrom));
}

QString AddQuotes(const QString& text, const QString& quote) {
    const QString q = quote.isEmpty() ? QStringLiteral("\"") : quote;
    QString result = text.startsWith(q) ? text : q + text;
    if (!result.endsWith(q))
        result += q;
    return result;
}

} // namespace natalis
