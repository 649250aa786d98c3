#pragma once

#include "calendar/calendarexport.h"
#include "settings/information.h"
#include "support/expected.h"
#include "support/translations.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace natalis {

class Clock;
class CollectionDatabase;
class LogFile;
struct ProgramOptions;

// The open collection as its export sees it. The program (or a test) owns the services and
// keeps them alive during the export.
struct CollectionCalendarSource {
    AppInformation app;     // the program that writes the file, and its variant's host
    QString collectionFile; // the collection's file, which names the calendar
    CollectionDatabase* database = nullptr;
    const ProgramOptions* options = nullptr; // the words for the types of the events
    const Clock* clock = nullptr;            // the file's time stamp; the system's time without
    LogFile* log = nullptr;
};

// The calendar export of the open collection as the faces start it: named for the host of the
// program's variant, stamped with the program's name and version and the clock's time, and
// logged.
// `proceed` is asked after each row, as CalendarSettings::proceed is.
Expected<CalendarExportResult, QString>
ExportCollectionCalendar(const CollectionCalendarSource& source, const QString& fileName,
                         bool deathDays, std::function<bool(qint64 rowsRead)> proceed = {});

// After a run: the calendar of the open collection into CalendarFile (birthdays, with the
// reminders of CalendarReminderDays), replaced whole, and only when it differs from the file
// there in more than its time stamps. True when the file was written, false when it was
// already current; an error text when it could not be written (the old file then stays).
Expected<bool, QString> UpdateCalendarFile(const CollectionCalendarSource& source);

// What an export did, in a line or two for the user (in English with EnglishText, for the log).
QStringList CalendarExportSummary(const CalendarExportResult& result, const QString& fileName,
                                  SayText say = QCoreApplication::translate);

} // namespace natalis
