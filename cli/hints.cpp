/*
 * Turns the outcomes of the start-up, the merge and the search for the program's files into the
 * words the headless face prints. It provides a next-step hint for each start-up stop and each
 * merge status, a hint for a missing style sheet or picture folder, and the single closing line.
 * Each function reads the program name, host name, options and template paths from the Session it
 * is given. All texts go through the Hints translation context, and counts are passed as the %n
 * argument of tr so that translations can choose their plural forms.
 */
#include "cli/hints.h"

#include "app/session.h"
#include "cli/usage.h"
#include "data/connection.h"
#include "data/readerclient.h"
#include "notify/sessionbus.h"
#include "report/blockmarkup.h"
#include "report/merge.h"
#include "report/run.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace natalis {

namespace {

// Appended to almost every hint below: the two options that name the collection and the template
// folder directly instead of asking the host for them.
const QString byHand = QStringLiteral("--database FILE --templates DIR");

// The hints and the closing line in the program's language.
struct Hints {
    // Gives these strings their own translation context, Hints, apart from the Usage context of
    // cli/usage.cpp.
    Q_DECLARE_TR_FUNCTIONS(Hints)
};

} // namespace

// Maps each StartupStop to one hint. None, NoHome and NoDatabaseChosen get an empty string, so the
// caller adds nothing for them. The trailing return covers only a reason value outside the listed
// enumerators.
QString StartupStopHint(const Session& session, StartupStop reason, const QString& settingsFile) {
    // host is the host program's product name, chosen by whether this program is the video
    // variant; name is this program's own name.
    const QString host = HostProductName(session.APPinformation.IsVideoVariant());
    const QString name = session.APPinformation.Name;
    switch (reason) {
    case StartupStop::None:
    case StartupStop::NoHome:
    case StartupStop::NoDatabaseChosen:
        return QString();
    case StartupStop::HostUnreachable:
        // HostUnreachable is narrowed down in this order: a known bus address whose module fails
        // to load, then no bus connection at all, and only otherwise a host that is not running.
        // Because of short-circuiting, LoadSessionBusModule is only attempted when an address is
        // known.
        if (SessionBusAddressKnown() && !LoadSessionBusModule())
            return Hints::tr("%1 cannot load its session bus module %2. Reinstall %1, or "
                             "name the collection and its template folder: %3.")
                .arg(name, QLatin1String(SessionBusModuleFileName), byHand);
        if (!SessionBusConnected())
            return Hints::tr("There is no session bus to reach %1 on (%2 asks %1 which "
                             "collection is open). Run %2 inside your desktop session, or "
                             "name the collection and its template folder: %3.")
                .arg(host, name, byHand);
        return Hints::tr("%1 is not running and the session bus cannot start it. Start %1 "
                         "and try again, or name the collection and its template folder: "
                         "%2.")
            .arg(host, byHand);
    case StartupStop::HostTooOld:
        return Hints::tr("Update %1, or name the collection and its template folder: %2.")
            .arg(host, byHand);
    case StartupStop::HostRefused:
        return Hints::tr("%1's data server did not answer as expected. Try again when %1 "
                         "has finished starting, or name the collection and its template "
                         "folder: %2.")
            .arg(host, byHand);
    case StartupStop::NoDefaultDatabase:
        return Hints::tr("%1 was not running, so a new %1 was started, and it has no "
                         "collection open. Set DefaultDBname=/path/to/collection.mdb in %2, "
                         "or open your collection in %1 first, or name it: %3.")
            .arg(host, settingsFile, byHand);
    case StartupStop::DefaultDatabaseMissing:
        return Hints::tr("DefaultDBname in %1 names a file that is not there: correct it, "
                         "or name the collection and its template folder: %2.")
            .arg(settingsFile, byHand);
    case StartupStop::NoDatabaseOpen:
        return Hints::tr("Open a collection in %1 and try again, or name the collection "
                         "and its template folder: %2.")
            .arg(host, byHand);
    case StartupStop::NoTemplateFolder:
        return Hints::tr("The template folder is the folder that holds %1's start page "
                         "index.xsl: name an existing one with --templates DIR.")
            .arg(host);
    case StartupStop::DatabaseMissing:
        return Hints::tr("Check the path of the collection (--database FILE, or the "
                         "collection %1 has open).")
            .arg(host);
    case StartupStop::NoReader:
        // Names the reader program as ReaderProgram reports it, so the user sees which program
        // failed to start.
        return Hints::tr("The database reader \"%1\" cannot be started. Reinstall %2, or "
                         "set NATALIS_MDBREADER to the reader program.")
            .arg(reader::ReaderProgram(), name);
    case StartupStop::DatabaseUnreadable:
        return Hints::tr("The file is damaged or is not a collection database (.mdb). "
                         "Check it with mdb-tables, or name another with --database FILE.");
    case StartupStop::ReaderStopped:
        return Hints::tr("The database reader was ended from outside (or crashed); that "
                         "says nothing bad about the file. Run %1 again; if the reader "
                         "stops every time, check the file with mdb-tables.")
            .arg(name);
    case StartupStop::SettingsUnreadable:
        return Hints::tr("%1 stops rather than work with default settings and replace "
                         "your own texts on the start page. Make %2 readable for yourself "
                         "(chmod u+r), or move it away to start with the defaults.")
            .arg(name, settingsFile);
    case StartupStop::TemplateUnreadable:
        return Hints::tr("Check that index.xsl is in the template folder and that you may "
                         "write there.");
    }
    return QString();
}

// Only NoInsertionPoint and WouldBreak get advice. Written gets an empty string, as does any
// status outside the switch.
QString MergeHint(const Session& session, const MergeOutcome& outcome,
                  const QString& settingsFile) {
    const ProgramOptions& options = session.options();
    switch (outcome.status) {
    case MergeStatus::Written:
        return QString();
    case MergeStatus::NoInsertionPoint:
        // Quotes the configured StartInsert and EndInsert lines back to the user, so the hint
        // shows exactly which lines were looked for in index.xsl.
        return Hints::tr(
                   "%1 has neither the marker lines nor the anchor line. The sections go "
                   "between a line \"%2\" (setting StartInsert) and a line \"%3\" below it "
                   "(setting EndInsert), or, without them, before the line \"<!-- Database "
                   "information -->\". Put the two marker lines into index.xsl where the "
                   "sections belong, or set StartInsert and EndInsert in %4 to lines that are "
                   "there.")
            .arg(session.program().indexXslFile, options.StartInsert, options.EndInsert,
                 settingsFile);
    case MergeStatus::WouldBreak: {
        // Each setting whose markup fails the check is named with its reason. For example, two bad
        // settings become "A (r1), B (r2)", and the count 2 picks the plural form of the sentence.
        const std::vector<BadMarkup> bad = FindBadMarkup(session.settings);
        QStringList named;
        for (const BadMarkup& markup : bad)
            named << QStringLiteral("%1 (%2)").arg(markup.valueName, markup.reason);
        if (!named.isEmpty())
            return Hints::tr("The setting(s) %1 in %2 hold(s) markup that is not well-formed. "
                             "Write \"&\" as \"&amp;\" and \"<\" as \"&lt;\", and close "
                             "every tag the text opens. index.xsl was left as it was.",
                             nullptr, int(bad.size()))
                .arg(named.join(QStringLiteral(", ")), settingsFile);
        // With no single bad setting found, the hint points instead at where the marker lines
        // stand and at texts that only break when combined.
        return Hints::tr(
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

// The %n count picks "is" or "are" by the number of missing items, and the items are joined with a
// translated " and ", so two items read "A and B". The absolute path of the executable is the
// first place the text says is searched.
QString MissingFilesHint(const QString& executable, const QStringList& missing) {
    return Hints::tr("%1 (is|are) missing, so the start page will look wrong. The program looks "
                     "for its style sheet and pictures beside %2, in ../share/natalis/ "
                     "relative to it, and in natalis/ of the XDG data folders. Reinstall "
                     "it, or put the program back beside its templates/ and img/ folders.",
                     nullptr, int(missing.size()))
        .arg(missing.join(Hints::tr(" and ")), QFileInfo(executable).absoluteFilePath());
}

// Builds one of three shapes: stopped before a run (not started, or no result), a run that wrote
// nothing, or a run that wrote. The last shape lists counts only for the sections the options
// show, then appends damaged rows, missing files and other failures, in that order.
QString SummaryLine(const Session& session, bool started, const RunResult* result, int status,
                    const QStringList& alsoFailed) {
    const QString name = session.APPinformation.Name;
    const StartedProgram program = session.program();
    // The start-up may have linked the style sheet before the run stopped.
    const QString linked = Hints::tr("%1 added the style-sheet link to %2 (the template as "
                                     "it was is in %3), but wrote no sections")
                               .arg(name, program.indexXslFile, program.indexBackupFile);
    // A null result counts as a stop before the run even when started is true. Within this branch,
    // a linked template is checked first, then installed template files, then nothing written at
    // all.
    if (!started || !result) {
        if (program.templateLinked)
            return linked + Hints::tr(": it stopped before the run.");
        if (!session.TemplateFilesInstalled.isEmpty())
            return Hints::tr("%1 stopped before the run: it wrote nothing but its style sheet "
                             "and pictures in %2.")
                .arg(name, session.TemplateFilesInstalled);
        return Hints::tr("%1 stopped before the run: nothing was written.").arg(name);
    }
    // why starts as a generic reason and is narrowed by the merge status; any other status keeps
    // "the run stopped".
    if (!result->written) {
        QString why = Hints::tr("the run stopped");
        if (result->merge.status == MergeStatus::NoInsertionPoint)
            why = Hints::tr("it has no place for the sections");
        else if (result->merge.status == MergeStatus::WouldBreak)
            why = Hints::tr("the new block would break it");
        // When the start-up already added the style-sheet link, index.xsl did change, so the line
        // must not say that the file was left as it was.
        if (program.templateLinked)
            return linked + QStringLiteral(": ") + why + QLatin1Char('.');
        return Hints::tr("%1 left %2 as it was: %3.").arg(name, program.indexXslFile, why);
    }
    QStringList parts;
    // Counts appear only for the sections the options show; with both sections off, the block is
    // called empty. For example, ShowThisday on with 3 entries and ShowForth off gives "... wrote
    // 3 this-day entries into <index.xsl path>".
    if (session.options().ShowThisday)
        parts << Hints::tr("%n this-day entry(s)", nullptr, int(result->counters.BirthdatesFound));
    if (session.options().ShowForth)
        parts << Hints::tr("%n forthcoming birthday(s)", nullptr,
                           int(result->counters.ForthcomingFound));
    QString line =
        Hints::tr("%1 wrote %2 into %3")
            .arg(name,
                 parts.isEmpty() ? Hints::tr("an empty block") : parts.join(Hints::tr(" and ")),
                 program.indexXslFile);
    // Appended only when at least one row was skipped; %n picks "row" or "rows".
    if (result->skippedRows > 0)
        line += Hints::tr("; %n damaged row(s) left out", nullptr, int(result->skippedRows));
    // Only the exact StatusFilesMissing status adds this clause. A run that ends with another
    // status, such as 5, does not mention missing files here even if they are missing.
    if (status == StatusFilesMissing)
        line += Hints::tr("; its style sheet or pictures are missing, so the page will "
                          "look wrong");
    // Other failures follow ", but"; two items read ", but A and B".
    if (!alsoFailed.isEmpty())
        line += Hints::tr(", but %1").arg(alsoFailed.join(Hints::tr(" and ")));
    // Every summary ends in exactly one full stop, added here rather than in the translated
    // pieces.
    return line + QLatin1Char('.');
}

} // namespace natalis
