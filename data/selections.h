#pragma once

#include "data/database.h"

#include <vector>

namespace natalis {

// One row of a selection: an ArtistPerson row and the type it joins to (left join: null when
// TypeID names no type). A person whose TypeID names two type rows gives two rows. Both point into
// the CollectionRows selected from, and live as long as they do.
struct SelectedRow {
    const PersonRow* person = nullptr;
    const TypeRow* type = nullptr;
};

struct Selection {
    int count = 0; // the persons selected, each counted once
    std::vector<SelectedRow> rows;
};

// The columns the this-day section reads, besides its two tables.
const QStringList& ThisDayColumns();

// The this-day rows of a reading, ordered by Sortby as the host's database orders text (NULL
// first). Fails with DatabaseFailure::Missing naming the first table or column it needs that
// the database lacks.
Expected<Selection, DatabaseFailure> SelectThisDay(const CollectionRows& rows);
// The forthcoming rows, ordered by the month-day of Date1, then by its year.
Expected<Selection, DatabaseFailure> SelectForthcoming(const CollectionRows& rows);

} // namespace natalis
