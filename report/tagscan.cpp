/*
 * Plain text search over markup with 1-based positions, 0 meaning not found. FindTag and
 * GetTagAttribute are both built on PosFrom, and each moves the caller's `from` cursor forward, so
 * repeated calls walk through the text one tag or attribute after another.
 */
#include "report/tagscan.h"

namespace natalis {

int PosFrom(const QString& sub, const QString& text, int from, bool ignoreCase) {
    // An empty `sub` counts as not found rather than matching at every position.
    if (sub.isEmpty())
        return 0;
    // Case-insensitive matching keeps positions true even where upper-casing changes a length.
    const qsizetype start = from <= 1 ? 0 : from - 1;
    if (start > text.size())
        return 0;
    const qsizetype at =
        text.indexOf(sub, start, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // Turns Qt's 0-based index into a 1-based position: "ab" in "xab" gives 2.
    return at < 0 ? 0 : int(at) + 1;
}

FoundTag FindTag(const QString& text, const QString& open, const QString& close,
                 const QString& close2, int& from) {
    FoundTag found;
    const int start = PosFrom(open, text, from, true);
    if (start == 0)
        return found;
    found.Start = start;
    from = start + int(open.size());
    // Remembers which closing text matched, so that `from` skips the right length.
    const QString* used = &close;
    int closePos = PosFrom(close, text, from, true);
    if (closePos == 0) {
        used = &close2;
        closePos = PosFrom(close2, text, from, true);
    }
    // Without any closing text, Start is set but Tag stays empty and `from` stays after the
    // opening text.
    if (closePos == 0)
        return found;
    found.ClosePos = closePos;
    from = closePos + int(used->size());
    // Open at 3 and ">" at 8 give from = 9 and Length = 6, so Tag covers positions 3 to 8.
    found.Length = from - start;
    found.Tag = text.mid(start - 1, found.Length);
    return found;
}

TagAttribute GetTagAttribute(const QString& tag, const QString& name, const QString& equals,
                             int& from) {
    TagAttribute attribute;
    const int namePos = PosFrom(name, tag, from, true);
    if (namePos == 0)
        return attribute;
    from = namePos + int(name.size());
    const int equalsPos = PosFrom(equals, tag, from, true);
    if (equalsPos == 0)
        return attribute;
    from = equalsPos + int(equals.size());

    // The value is closed by the same kind of quote mark that opened it.
    const int dq = PosFrom(QStringLiteral("\""), tag, from, false);
    const int sq = PosFrom(QStringLiteral("'"), tag, from, false);
    if (dq == 0 && sq == 0)
        return attribute;
    // The quote mark that comes first decides the kind: in 'a"b' the single quote wins.
    const bool doubleQuoted = dq != 0 && (sq == 0 || dq < sq);
    const QString mark = doubleQuoted ? QStringLiteral("\"") : QStringLiteral("'");
    const int valueStart = (doubleQuoted ? dq : sq) + 1;
    from = valueStart;
    const int valueEnd = PosFrom(mark, tag, from, false);
    if (valueEnd == 0)
        return attribute;
    from = valueEnd + 1;
    attribute.ValueStart = valueStart;
    attribute.ValueEnd = valueEnd;
    // Both quote marks are left out of the value, and "" gives an empty Value.
    attribute.Value = tag.mid(valueStart - 1, valueEnd - valueStart);
    return attribute;
}

} // namespace natalis
