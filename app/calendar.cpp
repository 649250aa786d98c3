/*
 * Starts the calendar export of the open collection for a session and turns its result into lines
 * for the user. ExportCollectionCalendar fills CalendarSettings from the session's program and
 * host information and its clock. It hands these, with the database and options, to
 * ExportCalendar. It then logs either the error or each line that CalendarExportSummary builds,
 * and returns the result unchanged in both cases.
 */
#include "app/calendar.h"

#include "app/session.h"
#include "data/connection.h"
#include "support/clock.h"

#include <QFileInfo>

namespace natalis {

namespace {
const QString proName = QStringLiteral("frmMain.ExportCalendar");

// Joins a number with the singular or plural word: 1 gives "1 birthday", while 0 or 3 give "0
// birthdays" or "3 birthdays".
QString count(qint64 n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}
} // namespace

Expected<CalendarExportResult, QString>
ExportCollectionCalendar(Session& session, const QString& fileName, bool deathDays) {
    session.WriteToLog(proName, QStringLiteral("Enter"));
    const AppInformation& app = session.APPinformation;
    CalendarSettings settings;
    settings.fileName = fileName;
    settings.deathDays = deathDays;
    settings.host = HostProductName(app.IsVideoVariant());
    // An empty version still yields a full product id, "-//QEL//Name 1//EN", with no blank left
    // before the slashes.
    const QString version = app.Version.isEmpty() ? QStringLiteral("1") : app.Version;
    settings.productId = QStringLiteral("-//QEL//%1 %2//EN").arg(app.Name, version);
    const QString collection = QFileInfo(session.SNXinformation.DBname).completeBaseName();
    // The collection's file name without its last suffix names the calendar: "/x/My.Set.db" gives
    // "Birthdays (My.Set)". No collection file gives plain "Birthdays".
    settings.calendarName = collection.isEmpty() ? QStringLiteral("Birthdays")
                                                 : QStringLiteral("Birthdays (%1)").arg(collection);
    settings.stamp = session.clock().now();

    const auto result = ExportCalendar(session.database(), session.options(), settings);
    // A failed export is logged with its error text and returned as it is; no summary lines are
    // logged for it.
    if (!result) {
        session.WriteToLog(proName, result.error());
        return result;
    }
    for (const QString& line : CalendarExportSummary(*result, fileName))
        session.WriteToLog(proName, line);
    return result;
}

QStringList CalendarExportSummary(const CalendarExportResult& result, const QString& fileName) {
    // The first line always counts the birthdays, even zero of them. Death days are added only
    // when some were written, e.g. "2 birthdays and 1 death day written to "x.ics".".
    QString written = count(result.birthdays, "birthday", "birthdays");
    if (result.deathDays > 0)
        written += QStringLiteral(" and ") + count(result.deathDays, "death day", "death days");
    QStringList lines{written + QStringLiteral(" written to \"%1\".").arg(fileName)};
    if (result.skipped > 0)
        lines << count(result.skipped, "row was", "rows were") +
                     QStringLiteral(
                         " left out: the first date has no month or day, or is no date.");
    if (result.skippedDeathDays > 0)
        lines << count(result.skippedDeathDays, "second date was", "second dates were") +
                     QStringLiteral(" left out: no month or day, or no date.");
    // One line for each table that had damaged rows, with "was" or "were" matched to that table's
    // count.
    for (const CollectionRows::Rejected& rejected : result.rejected)
        lines << QStringLiteral("%1 of the table \"%2\" %3 left out.")
                     .arg(count(rejected.rows, "damaged row", "damaged rows"), rejected.table,
                          QLatin1String(rejected.rows == 1 ? "was" : "were"));
    return lines;
}

} // namespace natalis
