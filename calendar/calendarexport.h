#pragma once

#include "data/database.h"
#include "settings/options.h"
#include "support/expected.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace natalis {

struct ProgramOptions;

// What a calendar export writes besides the collection's rows.
struct CalendarSettings {
    QString fileName; // "-" is standard output, written as a stream
    // Whether the file there (`old`) and the new one (`written`), both open for reading, are
    // alike: then the file is left as it was. Unset: the file is always replaced.
    std::function<bool(int old, int written)> sameAsOld;
    bool deathDays = false; // death and disbanding days as events of their own
    // The host whose collection it is: part of every UID, so that the calendars of a music and
    // a video collection never update each other's events.
    QString host = QStringLiteral("Sonarch");
    QString productId;    // PRODID, such as "-//QEL//Natalis 1.0.0.0//EN"
    QString calendarName; // the name calendar programs show for it; none when empty
    QDateTime stamp;      // DTSTAMP of every event, written in UTC
    // Days before each event that its alarm goes off; no alarms when 0.
    int reminderDays = 0;
    // Asked after each row with the rows read so far, from the thread that exports; false stops
    // the export, which then leaves no file behind. None: the export runs to the end.
    std::function<bool(qint64 rowsRead)> proceed;
};

// The error of an export that `proceed` stopped.
inline QString CalendarExportCancelledText() {
    return QStringLiteral("The export was cancelled.");
}

struct CalendarExportResult {
    qint64 rowsRead = 0;
    qint64 birthdays = 0; // yearly events on the first date (birth or formation)
    qint64 deathDays = 0; // yearly events on the second date (death or disbandment)
    // Rows whose first date has no month or day, or is no date: they have no birthday event.
    qint64 skipped = 0;
    // With death days: second dates that are given but have no month or day, or are no date.
    qint64 skippedDeathDays = 0;
    // Rows the database library refused as damaged, per table: they are not in the calendar.
    std::vector<CollectionRows::Rejected> rejected;
    // The file there was alike (CalendarSettings::sameAsOld) and was left as it was.
    bool unchanged = false;
};

// The first year of a yearly event whose date has no year (0000): a leap year, so that a
// 29 February has its first day too.
constexpr int CalendarYearNotGiven = 1904;

// Writes the open collection as an iCalendar file: one yearly all-day event per artist or person
// whose first date is a calendar date, and with `deathDays` one per second date. One pass over
// the rows, straight into the file, which is replaced whole or not at all. The words come from
// the options (BornText, FormedText, ...) and groups are told apart as the this-day section
// does. Fails with a text for the user; the old file then stays as it was. The collection's file
// is never written.
Expected<CalendarExportResult, QString> ExportCalendar(CollectionDatabase& database,
                                                       const ProgramOptions& options,
                                                       const CalendarSettings& settings);

} // namespace natalis
