#pragma once

#include "report/calendarexport.h"
#include "support/expected.h"

#include <QString>
#include <QStringList>

namespace natalis {

class Session;

// The calendar export of the open collection as the faces start it: named for the host of the
// program's variant, stamped with the program's name and version and the clock's time, and
// logged.
Expected<CalendarExportResult, QString>
ExportCollectionCalendar(Session& session, const QString& fileName, bool deathDays);

// What an export did, in a line or two for the user.
QStringList CalendarExportSummary(const CalendarExportResult& result, const QString& fileName);

} // namespace natalis
