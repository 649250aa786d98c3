/*
 * Builds the export settings of the open collection from its source (program, collection file,
 * clock, options) and hands them to ExportCalendar, logging the entry, any error and a summary.
 * ExportCollectionCalendar writes a chosen file, with death days if asked, and can be stopped
 * through `proceed`. UpdateCalendarFile writes birthdays only into the options' CalendarFile and
 * gives sameCalendar as the comparison, so a file that differs only in its time stamps is left as
 * it was. CalendarExportSummary turns a result into lines, in English for the log or translated
 * for the user.
 */
#include "calendar/collectioncalendar.h"

#include "data/connection.h"
#include "data/database.h"
#include "settings/options.h"
#include "support/clock.h"
#include "support/logfile.h"
#include "support/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace natalis {

namespace {
// The log's source name for ExportCollectionCalendar; UpdateCalendarFile logs under a name of its
// own.
const QString proName = QStringLiteral("frmMain.ExportCalendar");

// The calendar's texts in the program's language.
struct Calendar {
    // Gives Calendar::tr the context "Calendar", the same context CalendarExportSummary marks its
    // texts with.
    Q_DECLARE_TR_FUNCTIONS(Calendar)
};

// Without a log the source's exports write nothing to it.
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
    // The host depends on the variant, so a music and a video collection get different UIDs.
    settings.host = HostProductName(app.IsVideoVariant());
    // Without a version, the name "Natalis" gives the PRODID "-//QEL//Natalis 1//EN".
    const QString version = app.Version.isEmpty() ? QStringLiteral("1") : app.Version;
    settings.productId = QStringLiteral("-//QEL//%1 %2//EN").arg(app.Name, version);
    // "/x/Rock.coll.db" gives "Rock.coll" and the name "Birthdays (Rock.coll)"; with no collection
    // file the name is just "Birthdays".
    const QString collection = QFileInfo(source.collectionFile).completeBaseName();
    settings.calendarName = collection.isEmpty() ? Calendar::tr("Birthdays")
                                                 : Calendar::tr("Birthdays (%1)").arg(collection);
    // This runs before the callers check for a database, so a missing clock or options must not
    // fail here: without options there are no reminders.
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
    // DTSTAMP lines are skipped on both sides, so a pair of files differing only in those lines
    // reads as equal line by line.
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
        // readLine also returns empty on a read error; only when both files are at their end are
        // they alike, so an error counts as a difference.
        if (lineA.isEmpty())
            return a.atEnd() && b.atEnd();
    }
}

// A file name of the settings: "~/" is the home folder, a relative name lies in it.
QString settingsFileName(const QString& name) {
    // "~" alone gives the home folder itself; "~/cal/b.ics" gives b.ics in the home's cal folder.
    // "~user/..." is not expanded and is taken as a relative name.
    if (name == QLatin1String("~") || name.startsWith(QLatin1String("~/")))
        return QDir::home().filePath(name.mid(2));
    // An absolute name stays as it is; "cal.ics" lies directly in the home folder.
    return QDir::home().absoluteFilePath(name);
}
} // namespace

Expected<CalendarExportResult, QString>
ExportCollectionCalendar(const CollectionCalendarSource& source, const QString& fileName,
                         bool deathDays, std::function<bool(qint64 rowsRead)> proceed) {
    writeToLog(source, proName, QStringLiteral("Enter"));
    // The settings are built before the check below; calendarSettings copes with missing options.
    CalendarSettings settings = calendarSettings(source, fileName, deathDays);
    settings.proceed = std::move(proceed);
    if (!source.database || !source.options)
        return unexpected(Calendar::tr("No database is open."));
    const auto result = ExportCalendar(*source.database, *source.options, settings);
    if (!result) {
        writeToLog(source, proName, result.error());
        return result;
    }
    // The summary goes to the log in English, whatever the program's language.
    for (const QString& line : CalendarExportSummary(*result, fileName, EnglishText))
        writeToLog(source, proName, line);
    return result;
}

Expected<bool, QString> UpdateCalendarFile(const CollectionCalendarSource& source) {
    const QString updateProName = QStringLiteral("frmMain.UpdateCalendarFile");
    if (!source.database || !source.options)
        return unexpected(Calendar::tr("No database is open."));
    // Surrounding spaces in the option are ignored before the name is resolved.
    const QString target = settingsFileName(source.options->CalendarFile.trimmed());
    // Replaced in one step, and only when it changes: a calendar program that watches it
    // reloads only then. A link is written through; the writer refuses what is no regular
    // file and the run's own files.
    CalendarSettings settings = calendarSettings(source, target, false);
    // Without `proceed` this export always runs to the end.
    settings.sameAsOld = sameCalendar;
    const auto result = ExportCalendar(*source.database, *source.options, settings);
    if (!result) {
        writeToLog(source, updateProName, result.error());
        // The error is passed on as the text alone, since the success type here is bool, not the
        // export's result.
        return unexpected(result.error());
    }
    if (result->unchanged) {
        writeToLog(source, updateProName, QStringLiteral("Unchanged: ") + target);
        return false;
    }
    for (const QString& line : CalendarExportSummary(*result, target, EnglishText))
        writeToLog(source, updateProName, line);
    return true;
}

QStringList CalendarExportSummary(const CalendarExportResult& result, const QString& fileName,
                                  SayText say) {
    // A count of -1 means the text has no %n; say resolves the plural form for the count.
    const auto text = [say](const char* source, qint64 n = -1) {
        return say("Calendar", source, nullptr, int(n));
    };
    // With 12 birthdays and 3 death days this makes "12 birthdays and 3 death days written to
    // "file"."; with 0 death days it names the birthdays alone.
    QString written = text(QT_TRANSLATE_N_NOOP("Calendar", "%n birthday(s)"), result.birthdays);
    if (result.deathDays > 0)
        written = text(QT_TRANSLATE_NOOP("Calendar", "%1 and %2"))
                      .arg(written, text(QT_TRANSLATE_N_NOOP("Calendar", "%n death day(s)"),
                                         result.deathDays));
    QStringList lines{
        text(QT_TRANSLATE_NOOP("Calendar", "%1 written to \"%2\".")).arg(written, fileName)};
    if (result.skipped > 0)
        lines << text(QT_TRANSLATE_N_NOOP("Calendar",
                                          "%n row(s) left out: the first date has no month or "
                                          "day, or is no date."),
                      result.skipped);
    if (result.skippedDeathDays > 0)
        lines << text(QT_TRANSLATE_N_NOOP("Calendar", "%n second date(s) left out: no month or "
                                                      "day, or no date."),
                      result.skippedDeathDays);
    // For each table: one line for its count of damaged rows, then a line for each damaged row
    // known by name.
    for (const CollectionRows::Rejected& rejected : result.rejected) {
        lines << text(QT_TRANSLATE_N_NOOP("Calendar",
                                          "%n damaged row(s) of the table \"%1\" left out."),
                      rejected.rows)
                     .arg(rejected.table);
        for (const CollectionRows::DamagedRow& row : rejected.known)
            lines << DamagedRowText(rejected.table, row, say);
    }
    return lines;
}

} // namespace natalis
