#pragma once

#include <QStringList>

namespace natalis {

// Puts forthcoming entries into the order the section shows them: by date key (so birthdays past
// the year end follow December's), then by birth year, then by the rest of the entry under the
// user's locale collation, letter case ignored.
void SortForthcomingEntries(QStringList& entries);

// The date key of an entry: its order key without the birth year (1231, 10102).
int ForthcomingDateKey(const QString& entry);

} // namespace natalis
