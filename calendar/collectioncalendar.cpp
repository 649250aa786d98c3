#include "calendar/collectioncalendar.h"

#include "data/connection.h"
#include "data/database.h"
#include "settings/options.h"
#include "support/clock.h"
#include "support/logfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace natalis {

namespace {
const QString proName = QStringLiteral("frmMain.ExportCalendar");

QString count(qint64 n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

void writeToLog(const CollectionCalendarSource& source, const QString& proName,
                const QString& text) {
    if (source.log)
        source.log->WriteToLog(proName, text);
}

CalendarSettings calendarSettings(const CollectionCalendarSource& source, const QString& fileName,
                                  bool deathDays) {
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
    settings.reminderDays = source.options ? source.options->CalendarReminderDays : 0;
    return settings;
}

// The two files read alike but for their time stamps (DTSTAMP), which change at every export.
bool sameCalendar(int oldFile, int newFile) {
    QFile a;
    QFile b;
    if (!a.open(oldFile, QIODevice::ReadOnly) || !b.open(newFile, QIODevice::ReadOnly))
        return false;
    const auto nextLine = [](QFile& file) {
        QByteArray line;
        do
            line = file.readLine();
        while (line.startsWith("DTSTAMP:"));
        return line;
    };
    for (;;) {
        const QByteArray lineA = nextLine(a);
        const QByteArray lineB = nextLine(b);
        if (lineA != lineB)
            return false;
        if (lineA.isEmpty())
            return a.atEnd() && b.atEnd();
    }
}

// A file name of the settings: "~/" is the home folder, a relative name lies in it.
QString settingsFileName(const QString& name) {
    if (name == QLatin1String("~") || name.startsWith(QLatin1String("~/")))
        return QDir::home().filePath(name.mid(2));
    return QDir::home().absoluteFilePath(name);
}
} // namespace

Expected<CalendarExportResult, QString>
ExportCollectionCalendar(const CollectionCalendarSource& source, const QString& fileName,
                         bool deathDays, std::function<bool(qint64 rowsRead)> proceed) {
    writeToLog(source, proName, QStringLiteral("Enter"));
    CalendarSettings settings = calendarSettings(source, fileName, deathDays);
    settings.proceed = std::move(proceed);
    if (!source.database || !source.options)
        return unexpected(QStringLiteral("No database is open."));
    const auto result = ExportCalendar(*source.database, *source.options, settings);
    if (!result) {
        writeToLog(source, proName, result.error());
        return result;
    }
    for (const QString& line : CalendarExportSummary(*result, fileName))
        writeToLog(source, proName, line);
    return result;
}

Expected<bool, QString> UpdateCalendarFile(const CollectionCalendarSource& source) {
    const QString updateProName = QStringLiteral("frmMain.UpdateCalendarFile");
    if (!source.database || !source.options)
        return unexpected(QStringLiteral("No database is open."));
    const QString target = settingsFileName(source.options->CalendarFile.trimmed());
    // Replaced in one step, and only when it changes: a calendar program that watches it
    // reloads only then. A link is written through; the writer refuses what is no regular
    // file and the run's own files.
    CalendarSettings settings = calendarSettings(source, target, false);
    settings.sameAsOld = sameCalendar;
    const auto result = ExportCalendar(*source.database, *source.options, settings);
    if (!result) {
        writeToLog(source, updateProName, result.error());
        return unexpected(result.error());
    }
    if (result->unchanged) {
        writeToLog(source, updateProName, QStringLiteral("Unchanged: ") + target);
        return false;
    }
    for (const QString& line : CalendarExportSummary(*result, target))
        writeToLog(source, updateProName, line);
    return true;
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
    for (const CollectionRows::Rejected& rejected : result.rejected) {
        lines << QStringLiteral("%1 of the table \"%2\" %3 left out.")
                     .arg(count(rejected.rows, "damaged row", "damaged rows"), rejected.table,
                          QLatin1String(rejected.rows == 1 ? "was" : "were"));
        for (const CollectionRows::DamagedRow& row : rejected.known)
            lines << DamagedRowText(rejected.table, row);
    }
    return lines;
}

} // namespace natalis
