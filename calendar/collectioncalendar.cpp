#include "calendar/collectioncalendar.h"

#include "data/connection.h"
#include "support/clock.h"
#include "support/logfile.h"

#include <QFileInfo>

namespace natalis {

namespace {
const QString proName = QStringLiteral("frmMain.ExportCalendar");

QString count(qint64 n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

void writeToLog(const CollectionCalendarSource& source, const QString& text) {
    if (source.log)
        source.log->WriteToLog(proName, text);
}
} // namespace

Expected<CalendarExportResult, QString>
ExportCollectionCalendar(const CollectionCalendarSource& source, const QString& fileName,
                         bool deathDays) {
    writeToLog(source, QStringLiteral("Enter"));
    const AppInformation& app = source.app;
    CalendarSettings settings;
    settings.fileName = fileName;
    settings.deathDays = deathDays;
    settings.host = HostProductName(app.IsVideoVariant());
    const QString version = app.Version.isEmpty() ? QStringLiteral("1") : app.Version;
    settings.productId = QStringLiteral("-//QEL//%1 %2//EN").arg(app.Name, version);
    const QString collection = QFileInfo(source.collectionFile).completeBaseName();
    settings.calendarName = collection.isEmpty() ? QStringLiteral("Birthdays")
                                                 : QStringLiteral("Birthdays (%1)").arg(collection);
    settings.stamp = source.clock ? source.clock->now() : QDateTime::currentDateTime();

    if (!source.database || !source.options)
        return unexpected(QStringLiteral("No database is open."));
    const auto result = ExportCalendar(*source.database, *source.options, settings);
    if (!result) {
        writeToLog(source, result.error());
        return result;
    }
    for (const QString& line : CalendarExportSummary(*result, fileName))
        writeToLog(source, line);
    return result;
}

QStringList CalendarExportSummary(const CalendarExportResult& result, const QString& fileName) {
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
    for (const CollectionRows::Rejected& rejected : result.rejected)
        lines << QStringLiteral("%1 of the table \"%2\" %3 left out.")
                     .arg(count(rejected.rows, "damaged row", "damaged rows"), rejected.table,
                          QLatin1String(rejected.rows == 1 ? "was" : "were"));
    return lines;
}

} // namespace natalis
