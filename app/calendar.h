#pragma once

#include "report/calendarexport.h"
#include "support/expected.h"

#include <QString>
#include <QStringList>

namespace natalis {

struct Context;

// The calendar export of the open collection as the faces start it: named for the host of the
// program's variant, stamped with the program's name and version and the clock's time, and
// logged.
Expected<CalendarExportResult, QString>
ExportCollectionCalendar(Context& ctx, const QString& fileName, bool deathDays);

// After a run: the calendar of the open collection into CalendarFile (birthdays, with the
// reminders of CalendarReminderDays), replaced whole, and only when it differs from the file
// there in more than its time stamps. True when the file was written, false when it was
// already current; an error text when it could not be written (the old file then stays).
Expected<bool, QString> UpdateCalendarFile(Context& ctx);

// What an export did, in a line or two for the user.
QStringList CalendarExportSummary(const CalendarExportResult& result, const QString& fileName);

} // namespace natalis
