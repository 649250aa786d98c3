/*
 * Text helpers for XML and XSLT output, plus string and date utilities. forEachCodePoint joins
 * valid surrogate pairs and passes each code point with its position and length, so callers can
 * copy the original code units. HasNonXmlCharacters and WithoutNonXmlCharacters use it to find and
 * drop what XML 1.0 cannot carry. XsltAttributeValue chains that removal, entity escaping and
 * brace doubling. FillPlaceholders, TrimControl, ExtractField and AppendUtf8 have the same bodies
 * as in support/text.cpp.
 */
#include "support/textutils.h"

#include <QStringEncoder>

#include <algorithm>

namespace natalis {

QString HandleHTMLescapeChars(const QString& s) {
    // When none of the four characters occurs, the input is returned as it is, with no copy and no
    // replace passes.
    const bool plain = std::none_of(s.cbegin(), s.cend(), [](QChar c) {
        return c == u'&' || c == u'<' || c == u'>' || c == u'"';
    });
    if (plain)
        return s;
    QString r = s;
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}

namespace {
// Surrogate code points, U+FFFE and U+FFFF fall outside every range, as do controls below 0x20
// other than the three named.
bool isXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Walks the code points of `s`; an unpaired surrogate comes as itself.
template <typename Visit> void forEachCodePoint(const QString& s, Visit visit) {
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        // Only a high surrogate directly followed by a low one forms a pair; a lone high or low
        // surrogate is passed on as its own value, which isXmlCharacter then rejects.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            visit(QChar::surrogateToUcs4(c, s[i + 1].unicode()), i, 2);
            ++i;
        } else {
            visit(char32_t(c), i, 1);
        }
    }
}
} // namespace

bool HasNonXmlCharacters(const QString& s) {
    // Almost every text is plain: tell that first, without taking it apart.
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const char16_t* const end = p + s.size();
    // Stops at the first control other than tab, LF and CR, or at any unit from 0xD800 up, where
    // surrogates, U+FFFE and U+FFFF lie. Text it passes through to the end holds only XML
    // characters.
    while (p != end && ((*p >= 0x20 && *p < 0xD800) || *p == 0x9 || *p == 0xA || *p == 0xD))
        ++p;
    if (p == end)
        return false;
    bool found = false;
    // The full walk starts over from the beginning and visits every code point; `found` records
    // whether any of them failed.
    forEachCodePoint(s, [&](char32_t c, qsizetype, int) { found = found || !isXmlCharacter(c); });
    return found;
}

QString WithoutNonXmlCharacters(const QString& s) {
    if (!HasNonXmlCharacters(s))
        return s;
    QString result;
    result.reserve(s.size());
    // Kept code points are copied from the source by position and length, so a valid pair is
    // appended as both of its code units.
    forEachCodePoint(s, [&](char32_t c, qsizetype at, int length) {
        if (isXmlCharacter(c))
            result.append(s.constData() + at, length);
    });
    return result;
}

QString XsltAttributeValue(const QString& s) {
    QString value = HandleHTMLescapeChars(WithoutNonXmlCharacters(s));
    // Doubling comes after escaping; entities hold no braces, so they are left alone. "a{b}<"
    // becomes "a{{b}}&lt;".
    value.replace(QLatin1Char('{'), QLatin1String("{{"));
    value.replace(QLatin1Char('}'), QLatin1String("}}"));
    return value;
}

QString FillPlaceholders(const QString& layout,
                         std::initializer_list<std::pair<QStringView, QStringView>> values) {
    QString result;
    result.reserve(layout.size() + 64);
    const QStringView text(layout);
    qsizetype copiedUpTo = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('%')) {
            ++i;
            continue;
        }
        bool replaced = false;
        // The first placeholder in the list that matches at this '%' is used.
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
    bool found = !text.isEmpty();
    while (i <= n && found) {
        // An empty separator gives -1, so the whole rest becomes the last field.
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
    if (i < n)
        return QString();
    return trim ? TrimControl(field) : field;
}

int CompletedYears(const QDate& first, const QDate& second) {
    // Equal dates give 0 before any year arithmetic.
    if (first == second)
        return 0;
    int years = second.year() - first.year();
    // A year counts only once its anniversary is reached: from year Y, month 3, day 10 to year
    // Y+5, month 3, day 9 the years differ by 5, but day 10 > 9 takes one off, giving 4.
    if (first.month() > second.month() ||
        (first.month() == second.month() && first.day() > second.day()))
        --years;
    return years;
}

void AppendUtf8(QByteArray& out, QStringView text) {
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype used = out.size();
    // Grows by the encoder's upper bound, then cuts back to where the encoding ended.
    out.resize(used + encoder.requiredSpace(text.size()));
    const char* end = encoder.appendToBuffer(out.data() + used, text);
    out.resize(end - out.constData());
}

} // namespace natalis
