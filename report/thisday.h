#pragma once

#include "report/sectionlines.h"

#include <QDate>
#include <QString>

namespace natalis {

struct ProgramOptions;
struct SelectedRow;

// What the wording of one "This day in history" row depends on.
struct ThisDayRow {
    qint32 ArtistPersonID = 0;
    QString Name;
    QString Date1; // YYYYMMDD as stored; parts that are not numbers count as not given
    QString Date2;
    bool Group = false; // formed/disbanded wording instead of born/died
};

// The link to the host's page of the artist or person, the name escaped for HTML.
QString ThisDayNameLink(qint32 id, const QString& name);

// The worded text of one row on `today`: the layout that fits the row with its placeholders
// filled. In the tabled form the name has a cell of its own and is left out here.
QString ThisDayRowText(const ProgramOptions& options, const ThisDayRow& row, const QDate& today);

// True when the row belongs to a group: by its type's colour or by its type's notes.
bool IsFormedType(const ProgramOptions& options, const SelectedRow& row);

// True when the row is worded as a group (formed/disbanded): IsFormedType, unless a single
// blank as the formed layout switches the group wording off.
bool UsesGroupWording(const ProgramOptions& options, const SelectedRow& row);

// The row of a selection as the section words it.
ThisDayRow ThisDayRowOf(const ProgramOptions& options, const SelectedRow& row);

// The section's lines: the table's opening with its heading row, one table row per artist or
// person (`last` gives its cells the last-cell class), and the closing, with the no-records row
// when no row was found.
void RenderThisDayOpening(const ProgramOptions& options, const QString& todayText, bool serverMode,
                          SectionLines& out);
void RenderThisDayRow(const ProgramOptions& options, const ThisDayRow& row, const QDate& today,
                      bool last, SectionLines& out);
void RenderThisDayClosing(const ProgramOptions& options, bool noRecords, SectionLines& out);

} // namespace natalis
