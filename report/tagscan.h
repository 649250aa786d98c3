#pragma once

#include <QString>

namespace natalis {

// Finding tags and attributes in markup text without parsing it.

// Positions count from 1; 0 means not found.
// Position of `sub` in `text`, searching from position `from` on (the whole text when from <= 1).
int PosFrom(const QString& sub, const QString& text, int from, bool ignoreCase);

struct FoundTag {
    QString Tag;      // from the opening text to the closing text, both included
    int Start = 0;    // position of the opening text
    int ClosePos = 0; // position of the closing text
    int Length = 0;
};
// Finds `open` and then `close` (or, when that is missing, `close2`) from `from` on, ignoring
// case. `from` moves past what was found: after the closing text, or after the opening text
// when no closing text follows.
FoundTag FindTag(const QString& text, const QString& open, const QString& close,
                 const QString& close2, int& from);

struct TagAttribute {
    QString Value;
    int ValueStart = 0; // position of the value's first character
    int ValueEnd = 0;   // position of the closing quote mark
};
// The quoted value after `name` (ignoring case) and `equals`, searched from `from` on. The value
// runs from the first quote mark after `equals` to the next quote mark of the same kind. `from`
// moves past what was read.
TagAttribute GetTagAttribute(const QString& tag, const QString& name, const QString& equals,
                             int& from);

} // namespace natalis
