#include "cli/hints.h"

#include "app/session.h"
#include "cli/usage.h"
#include "data/connection.h"
#include "data/readerclient.h"
#include "notify/sessionbus.h"
#include "report/blockmarkup.h"
#include "report/merge.h"
#include "report/run.h"

#include <QFileInfo>

namespace natalis {

namespace {

const QString byHand = QStringLiteral("--database FILE --templates DIR");

QString counted(qint64 n, const QString& one, const QString& many) {
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

} // namespace

QString StartupStopHint(const Session& session, StartupStop reason, const QString& settingsFile) {
    const QString host = HostProductName(session.APPinformation.IsVideoVariant());
    const QString name = session.APPinformation.Name;
    switch (reason) {
    case StartupStop::None:
    case StartupStop::NoHome:
    case StartupStop::NoDatabaseChosen:
        return QString();
    case StartupStop::HostUnreachable:
        if (SessionBusAddressKnown() && !LoadSessionBusModule())
            return QStringLiteral("%1 cannot load its session bus module %2. Reinstall %1, or "
                                  "name the collection and its template folder: %3.")
                .arg(name, QLatin1String(SessionBusModuleFileName), byHand);
        if (!SessionBusConnected())
            return QStringLiteral("There is no session bus to reach %1 on (%2 asks %1 which "
                                  "collection is open). Run %2 inside your desktop session, or "
                                  "name the collection and its template folder: %3.")
                .arg(host, name, byHand);
        return QStringLiteral("%1 is not running and the session bus cannot start it. Start %1 "
                              "and try again, or name the collection and its template folder: "
                              "%2.")
            .arg(host, byHand);
    case StartupStop::HostTooOld:
        return QStringLiteral("Update %1, or name the collection and its template folder: %2.")
            .arg(host, byHand);
    case StartupStop::HostRefused:
        return QStringLiteral("%1's data server did not answer as expected. Try again when %1 "
                              "has finished starting, or name the collection and its template "
                              "folder: %2.")
            .arg(host, byHand);
    case StartupStop::NoDefaultDatabase:
        return QStringLiteral("%1 was not running, so a new %1 was started, and it has no "
                              "collection open. Set DefaultDBname=/path/to/collection.mdb in %2, "
                              "or open your collection in %1 first, or name it: %3.")
            .arg(host, settingsFile, byHand);
    case StartupStop::DefaultDatabaseMissing:
        return QStringLiteral("DefaultDBname in %1 names a file that is not there: correct it, "
                              "or name the collection and its template folder: %2.")
            .arg(settingsFile, byHand);
    case StartupStop::NoDatabaseOpen:
        return QStringLiteral("Open a collection in %1 and try again, or name the collection "
                              "and its template folder: %2.")
            .arg(host, byHand);
    case StartupStop::NoTemplateFolder:
        return QStringLiteral("The template folder is the folder that holds %1's start page "
                              "index.xsl: name an existing one with --templates DIR.")
            .arg(host);
    case StartupStop::DatabaseMissing:
        return QStringLiteral("Check the path of the collection (--database FILE, or the "
                              "collection %1 has open).")
            .arg(host);
    case StartupStop::NoReader:
        return QStringLiteral("The database reader \"%1\" cannot be started. Reinstall %2, or "
                              "set NATALIS_MDBREADER to the reader program.")
            .arg(reader::ReaderProgram(), name);
    case StartupStop::DatabaseUnreadable:
        return QStringLiteral("The file is damaged or is not a collection database (.mdb). "
                              "Check it with mdb-tables, or name another with --database FILE.");
    case StartupStop::ReaderStopped:
        return QStringLiteral("The database reader was ended from outside (or crashed); that "
                              "says nothing bad about the file. Run %1 again; if the reader "
                              "stops every time, check the file with mdb-tables.")
            .arg(name);
    case StartupStop::SettingsUnreadable:
        return QStringLiteral("%1 stops rather than work with default settings and replace "
                              "your own texts on the start page. Make %2 readable for yourself "
                              "(chmod u+r), or move it away to start with the defaults.")
            .arg(name, settingsFile);
    case StartupStop::TemplateUnreadable:
        return QStringLiteral("Check that index.xsl is in the template folder and that you may "
                              "write there.");
    }
    return QString();
}

QString MergeHint(const Session& session, const MergeOutcome& outcome,
                  const QString& settingsFile) {
    const ProgramOptions& options = session.options();
    switch (outcome.status) {
    case MergeStatus::Written:
        return QString();
    case MergeStatus::NoInsertionPoint:
        return QStringLiteral(
                   "%1 has neither the marker lines nor the anchor line. The sections go "
                   "between a line \"%2\" (setting StartInsert) and a line \"%3\" below it "
                   "(setting EndInsert), or, without them, before the line \"<!-- Database "
                   "information -->\". Put the two marker lines into index.xsl where the "
                   "sections belong, or set StartInsert and EndInsert in %4 to lines that are "
                   "there.")
            .arg(session.program().indexXslFile, options.StartInsert, options.EndInsert,
                 settingsFile);
    case MergeStatus::WouldBreak: {
        const std::vector<BadMarkup> bad = FindBadMarkup(session.settings);
        QStringList named;
        for (const BadMarkup& markup : bad)
            named << QStringLiteral("%1 (%2)").arg(markup.valueName, markup.reason);
        if (!named.isEmpty())
            return QStringLiteral("The setting%1 %2 in %3 %4 markup that is not well-formed. "
                                  "Write \"&\" as \"&amp;\" and \"<\" as \"&lt;\", and close "
                                  "every tag the text opens. index.xsl was left as it was.")
                .arg(bad.size() == 1 ? QString() : QStringLiteral("s"),
                     named.join(QStringLiteral(", ")), settingsFile,
                     bad.size() == 1 ? QStringLiteral("holds") : QStringLiteral("hold"));
        return QStringLiteral(
                   "No single setting is at fault, and the collection's values are escaped. "
                   "Check that the marker lines of %1 stand between elements, not inside a tag, "
                   "and that the texts of the headings, layouts and messages in %2 open and "
                   "close their tags together; write \"&\" as \"&amp;\". index.xsl was left as "
                   "it was.")
            .arg(session.program().indexXslFile, settingsFile);
    }
    }
    return QString();
}

QString MissingFilesHint(const QString& executable, const QStringList& missing) {
    return QStringLiteral("%1 %2 missing, so the start page will look wrong. The program looks "
                          "for its style sheet and pictures beside %3, in ../share/natalis/ "
                          "relative to it, and in natalis/ of the XDG data folders. Reinstall "
                          "it, or put the program back beside its templates/ and img/ folders.")
        .arg(missing.join(QStringLiteral(" and ")),
             missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
             QFileInfo(executable).absoluteFilePath());
}

QString SummaryLine(const Session& session, bool started, const RunResult* result, int status,
                    const QStringList& alsoFailed) {
    const QString name = session.APPinformation.Name;
    const StartedProgram program = session.program();
    // The start-up may have linked the style sheet before the run stopped.
    const QString linked = QStringLiteral("%1 added the style-sheet link to %2 (the template as "
                                          "it was is in %3), but wrote no sections")
                               .arg(name, program.indexXslFile, program.indexBackupFile);
    if (!started || !result) {
        if (program.templateLinked)
            return linked + QStringLiteral(": it stopped before the run.");
        if (!session.TemplateFilesInstalled.isEmpty())
            return QStringLiteral("%1 stopped before the run: it wrote nothing but its style sheet "
                                  "and pictures in %2.")
                .arg(name, session.TemplateFilesInstalled);
        return QStringLiteral("%1 stopped before the run: nothing was written.").arg(name);
    }
    if (!result->written) {
        QString why = QStringLiteral("the run stopped");
        if (result->merge.status == MergeStatus::NoInsertionPoint)
            why = QStringLiteral("it has no place for the sections");
        else if (result->merge.status == MergeStatus::WouldBreak)
            why = QStringLiteral("the new block would break it");
        if (program.templateLinked)
            return linked + QStringLiteral(": ") + why + QLatin1Char('.');
        return QStringLiteral("%1 left %2 as it was: %3.").arg(name, program.indexXslFile, why);
    }
    QStringList parts;
    if (session.options().ShowThisday)
        parts << counted(result->counters.BirthdatesFound, QStringLiteral("this-day entry"),
                         QStringLiteral("this-day entries"));
    if (session.options().ShowForth)
        parts << counted(result->counters.ForthcomingFound, QStringLiteral("forthcoming birthday"),
                         QStringLiteral("forthcoming birthdays"));
    QString line = QStringLiteral("%1 wrote %2 into %3")
                       .arg(name,
                            parts.isEmpty() ? QStringLiteral("an empty block")
                                            : parts.join(QStringLiteral(" and ")),
                            program.indexXslFile);
    if (result->skippedRows > 0)
        line += QStringLiteral("; %1 left out")
                    .arg(counted(result->skippedRows, QStringLiteral("damaged row"),
                                 QStringLiteral("damaged rows")));
    if (status == StatusFilesMissing)
        line += QStringLiteral("; its style sheet or pictures are missing, so the page will "
                               "look wrong");
    if (!alsoFailed.isEmpty())
        line += QStringLiteral(", but %1").arg(alsoFailed.join(QStringLiteral(" and ")));
    return line + QLatin1Char('.');
}

} // namespace natalis
