#pragma once

#include <QDate>
#include <QString>

namespace natalis {

struct ProgramOptions;
struct Run;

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

// True when the current row of the section's recordset belongs to a group.
bool IsFormedType(const Run& run);

} // namespace natalis
