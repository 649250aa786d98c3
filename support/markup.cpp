#include "support/markup.h"

namespace natalis {

namespace {
bool isXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Walks the code points of `s`; an unpaired surrogate comes as itself.
template <typename Visit> void forEachCodePoint(const QString& s, Visit visit) {
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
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
    // Sixteen at a time, in a loop the compiler can vectorise: all of them from U+0020 up to
    // the surrogates?
    while (end - p >= 16) {
        char16_t other = 0;
        for (int k = 0; k < 16; ++k)
            other |= char16_t(p[k] - 0x20) >= char16_t(0xD800 - 0x20) ? 0xFFFF : 0;
        if (other)
            break;
        p += 16;
    }
    while (p != end && ((*p >= 0x20 && *p < 0xD800) || *p == 0x9 || *p == 0xA || *p == 0xD))
        ++p;
    if (p == end)
        return false;
    bool found = false;
    forEachCodePoint(s, [&](char32_t c, qsizetype, int) { found = found || !isXmlCharacter(c); });
    return found;
}

QString WithoutNonXmlCharacters(const QString& s) {
    if (!HasNonXmlCharacters(s))
        return s;
    QString result;
    result.reserve(s.size());
    forEachCodePoint(s, [&](char32_t c, qsizetype at, int length) {
        if (isXmlCharacter(c))
            result.append(s.constData() + at, length);
    });
    return result;
}

QString XsltAttributeValue(const QString& s) {
    QString value = WithoutNonXmlCharacters(s).toHtmlEscaped();
    value.replace(QLatin1Char('{'), QLatin1String("{{"));
    value.replace(QLatin1Char('}'), QLatin1String("}}"));
    return value;
}

} // namespace natalis
