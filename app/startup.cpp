#include "app/startup.h"

#include "app/programfiles.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/dataserver.h"
#include "platform/system.h"
#include "report/cssinstall.h"
#include "report/resultfile.h"
#include "report/run.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/files.h"
#include "support/fileversion.h"
#include "support/logfile.h"
#include "support/messages.h"
#include "support/messagetext.h"
#include "support/safefile.h"
#include "support/threadannotations.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QObject>
#include <QThread>

#include <memory>
#include <optional>
#include <sys/stat.h>

namespace natalis {

namespace {

// The store keeps its old file when a write fails; this says which file and why.
QString settingsNotSaved(const SettingsStore& store) {
    return QStringLiteral("The settings could not be saved in \"") + store.Location() +
           QStringLiteral("\": ") + store.ErrorString();
}

const QString proName = QStringLiteral("frmMain.FormCreate");

// Closes the splash however the connection ends.
class SplashScope {
public:
    explicit SplashScope(StartupFace& face, bool shown) : m_face(face), m_shown(shown) {}
    ~SplashScope() { close(); }
    void close() {
        if (m_shown)
            m_face.CloseSplash();
        m_shown = false;
    }

private:
    StartupFace& m_face;
    bool m_shown;
};

using Failed = Unexpected<StartupFailure>;

// A failure with both start-up texts, logged joined by "/".
Failed fail(const Session& session, const QString& proName, StartupStop reason,
            const QString& text1, const QString& text2) {
    session.WriteToLog(proName, text1 + QLatin1Char('/') + text2);
    return unexpected(StartupFailure{reason, text1, text2});
}

QString folderOf(const QString& file) {
    return QFileInfo(file).path();
}

QString productOf(const Session& session) {
    return HostProductName(session.IsVideoVariant());
}

QString serviceOf(const Session& session) {
    return DataServerName(productOf(session));
}

// The start-up texts of a failed connection.
Failed failConnection(Session& ctx, const ConnectFailure& failure) {
    const QString proName = QStringLiteral("TDM.ConnectToDataServer");
    const QString service = serviceOf(ctx);
    switch (failure.kind) {
    case ConnectFailure::NoComponent:
        return fail(ctx, proName, StartupStop::HostUnreachable,
                    MessageText(CannotConnectNewMessage, {service}),
                    QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                     "Error: there is no data server component.")));
    case ConnectFailure::CannotConnectNew:
        return fail(ctx, proName, StartupStop::HostUnreachable,
                    MessageText(CannotConnectNewMessage, {service}),
                    MessageText(ErrorMessage, {failure.detail}));
    case ConnectFailure::VersionTooOld:
        ctx.SNXinformation.Version = failure.detail;
        ctx.SNXinformation.VersionN = VersionToNumber(failure.detail);
        return fail(
            ctx, proName, StartupStop::HostTooOld,
            MessageText(HostTooOldMessage,
                        {productOf(ctx), failure.detail, ctx.APPinformation.Name}),
            MessageText(RequiredVersionMessage, {FormatVersion(ctx.SNXinformation.ReqVersion, 2)}));
    case ConnectFailure::Refused:
        return fail(ctx, proName, StartupStop::HostRefused,
                    MessageText(CannotConnectMessage, {service}),
                    MessageText(ErrorMessage, {failure.detail}));
    }
    return fail(ctx, proName, StartupStop::HostUnreachable, service, failure.detail);
}

// The start-up texts of a database that cannot be opened.
Failed failDatabase(Session& ctx, const DatabaseFailure& failure) {
    const QString proName = QStringLiteral("TDM.OpenDatabase");
    switch (failure.kind) {
    case DatabaseFailure::FileMissing:
        return fail(ctx, proName, StartupStop::DatabaseMissing,
                    MessageText(DatabaseMissingMessage, {failure.detail}),
                    QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                     "Please select a correct database.")));
    case DatabaseFailure::NoReader:
        // Stands where the database engine would be missing: nothing can read the file.
        ctx.WriteToLog(proName, QStringLiteral("The database reader could not be started: ") +
                                    failure.detail);
        return fail(ctx, proName, StartupStop::NoReader,
                    QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                     "No database engine is installed!")),
                    MessageText(CannotContinueMessage, {ctx.APPinformation.Name}));
    case DatabaseFailure::ReaderStopped:
        return fail(ctx, proName, StartupStop::ReaderStopped,
                    MessageText(ErrorMessage, {failure.detail}),
                    MessageText(CannotContinueAtAllMessage, {ctx.APPinformation.Name}));
    default:
        return fail(ctx, proName, StartupStop::DatabaseUnreadable,
                    MessageText(ErrorMessage, {failure.detail}),
                    QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                     "Unrecognized database format.")));
    }
}

// A newly started host has no database open: give it the default one.
Expected<void, StartupFailure> supplyDefaultDatabase(Session& session, StartupFace& face) {
    HostInformation& host = session.SNXinformation;
    ProgramOptions& options = session.options();
    const QString cannotContinue =
        session.APPinformation.Name + QStringLiteral(" cannot continue!");

    if (options.DefaultDBname.isEmpty()) {
        const QString noDefault =
            QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "No default DBname!"));
        const bool choose =
            face.CanChooseDatabase() &&
            session.messages().ShowSMD(
                MsgError, 1, QStringLiteral("Yes"), QStringLiteral("Exit program"), noDefault,
                QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                 "Would you like to select a default DBname?")));
        if (!choose)
            return fail(session, proName, StartupStop::NoDefaultDatabase, noDefault,
                        cannotContinue);
        const QString chosen = face.ChooseDatabase(host.Dir);
        if (chosen.isEmpty())
            return unexpected(StartupFailure{
                StartupStop::NoDatabaseChosen,
                QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                 "No default DBname has been chosen!")),
                cannotContinue});
        host.DBname = chosen;
        host.Dir = folderOf(chosen);
        options.DefaultDBname = chosen;
        if (IniSettingsStore* ini = session.settingsIni();
            ini && !WriteSetting(*ini, *FindSetting(QStringLiteral("DefaultDBname")), chosen))
            session.WriteToLog(proName, settingsNotSaved(*ini));
    }

    if (!DoesFileExist(options.DefaultDBname))
        return fail(session, proName, StartupStop::DefaultDatabaseMissing,
                    QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                     "Default DBname does not exists!")),
                    options.DefaultDBname);
    host.DBname = options.DefaultDBname;
    host.Dir = folderOf(host.DBname);
    auto refused = [&](const QString& message) {
        return fail(session, proName, StartupStop::HostRefused,
                    MessageText(CannotConnectMessage, {serviceOf(session)}),
                    MessageText(ErrorMessage, {message}));
    };
    DataServer& server = *session.dataServer();
    if (const auto set = server.SetDatabase(host.DBname); !set)
        return refused(set.error());
    const auto folder = ReadTemplateFolder(server);
    if (!folder)
        return refused(folder.error());
    host.TemplateFolder = *folder;
    const auto opened = server.Database();
    if (!opened)
        return refused(opened.error());
    session.WriteToLog(proName, QStringLiteral("DBopen=") + *opened);
    return {};
}

// The host's data server names the collection and its template folder; a newly started host
// is given the default database first.
Expected<void, StartupFailure> askHost(Session& session, StartupFace& face) {
    const AppInformation& app = session.APPinformation;
    const HostInformation& host = session.SNXinformation;
    const QString product = productOf(session);
    {
        SplashScope splash(face, !session.QuietMode);
        if (!session.QuietMode)
            face.ShowSplash(app.Name, SplashText(session));
        const auto connected = ConnectToHost(session);
        splash.close();
        if (!connected)
            return connected;
    }

    if (host.NewInstance)
        if (const auto supplied = supplyDefaultDatabase(session, face); !supplied)
            return supplied;

    if (host.DBname.isEmpty())
        return fail(session, proName, StartupStop::NoDatabaseOpen,
                    MessageText(NoDatabaseOpenMessage, {product}),
                    MessageText(CannotContinueAtAllMessage, {app.Name}));
    return {};
}

// The first steps of every start-up: the log switch, the obsolete values removed, the settings.
// Fails when the session already did (no home folder: nothing may be written anywhere).
Expected<void, StartupFailure> beginStartup(Session& session) {
    if (const auto& failed = session.creationFailure())
        return unexpected(*failed);
    // The first log line goes by the log switch, before anything else is read.
    const auto started = [&session] {
        session.WriteToLog(session.APPinformation.Name,
                           QStringLiteral("---------- Program started ----------"));
    };
    // The settings file is read once for all of the start-up's steps, and written once (with
    // the obsolete values removed) when they are done.
    IniSettingsStore* ini = session.settingsIni();
    std::optional<SettingsUpdate> oneReading;
    if (ini)
        oneReading.emplace(*ini);
    // A settings file that is there but cannot be read stops everything: a run on the defaults
    // would replace the user's own texts on the start page, and the file must not be rewritten.
    if (ini) {
        if (const QString unreadable = ini->ReadError(); !unreadable.isEmpty())
            return fail(session, proName, StartupStop::SettingsUnreadable, unreadable,
                        session.APPinformation.Name + QStringLiteral(" cannot continue!"));
    }
    if (ini)
        ReadStartupSettings(*ini, session.settings, session.clock().today(), started);
    else
        started();
    // Lines of the settings files that nothing reads are said with the unreadable values.
    for (const auto& [store, key] : {std::pair{session.settingsIni(), SettingsKey::Program},
                                     std::pair{session.commonIni(), SettingsKey::Common}}) {
        if (!store)
            continue;
        const SettingsKey storeKey = key;
        QStringList said =
            store->StrayLines([storeKey](const QString& section, const QString& name) {
                return IsKnownSetting(storeKey, section, name);
            });
        // A file too large to be read is said, though its defaults are used.
        if (!store->Refusal().isEmpty())
            said << store->Refusal();
        for (const QString& stray : std::as_const(said)) {
            if (!session.UnreadableSettings.contains(stray))
                session.UnreadableSettings << stray;
            session.WriteToLog(QStringLiteral("frmMain.ReadSettings"), stray);
        }
    }
    return {};
}

void useGivenDatabase(Session& session, const QString& database) {
    session.SNXinformation.DBname = QFileInfo(database).absoluteFilePath();
    session.SNXinformation.Dir = folderOf(session.SNXinformation.DBname);
}

// The host's collection, or the one given.
Expected<void, StartupFailure> findCollection(Session& session, StartupFace& face,
                                              const QString& givenDatabase) {
    if (givenDatabase.isEmpty())
        return askHost(session, face);
    useGivenDatabase(session, givenDatabase);
    return {};
}

// The opening in two steps: the reader opens the collection while the caller goes on, until
// finishOpeningDatabase.
void beginOpeningDatabase(Session& session) {
    session.database().beginOpening(session.SNXinformation.DBname);
}

Expected<void, StartupFailure> finishOpeningDatabase(Session& session) {
    const auto opened = session.database().finishOpening();
    if (!opened)
        return failDatabase(session, opened.error());
    session.APPinformation.JetVersion = opened->jetVersion;
    return {};
}

Expected<void, StartupFailure> openDatabase(Session& session) {
    beginOpeningDatabase(session);
    return finishOpeningDatabase(session);
}

// Every file name is appended to the template folder: an empty or relative one would send the
// style sheet and index.xsl into whatever folder the program was started from; nothing is
// written into a template folder that is not there.
Expected<void, StartupFailure> checkTemplateFolder(const Session& session) {
    const QString& folder = session.SNXinformation.TemplateFolder;
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return fail(
            session, proName, StartupStop::HostRefused,
            MessageText(CannotConnectMessage, {serviceOf(session)}),
            MessageText(ErrorMessage, {QStringLiteral("The data server reports no full template "
                                                      "folder (\"") +
                                       folder + QStringLiteral("\").")}));
    if (!DoesFolderExist(folder))
        return fail(session, proName, StartupStop::NoTemplateFolder,
                    MessageText(NoTemplateFolderMessage, {folder}),
                    MessageText(CannotContinueAtAllMessage, {session.APPinformation.Name}));
    return {};
}

// The program's style sheet and pictures in the template folder, and the link to the style
// sheet in index.xsl: made now, or, when the run's merge is to write it with the block, only
// looked for.
Expected<StartedProgram, StartupFailure> prepareTemplate(Session& session, RunFollows run) {
    const AppInformation& app = session.APPinformation;
    const QString& folder = session.SNXinformation.TemplateFolder;
    // ProgramDir is where the session found the program's data (ProgramDataFolder).
    InstallCSSfile(session.messages(), &session.log(), folder,
                   app.ProgramDir + QStringLiteral("templates/"), ProgramStyleSheetName());
    CopyImages(session.messages(), &session.log(), app.ProgramDir + QStringLiteral("img/"), folder);
    StartedProgram program(folder + QStringLiteral("index.xsl"),
                           folder + QStringLiteral("index-backup.xsl"));
    // Without a readable template no run can do anything: say so now rather than at the run.
    if (run == RunFollows::AtOnce) {
        const QString& cssFile = session.options().CSSfile;
        const auto needed = CSSlinkNeeded(program.indexXslFile, cssFile, &session.log());
        if (!needed)
            return fail(session, proName, StartupStop::TemplateUnreadable, needed.error(),
                        app.Name + QStringLiteral(" cannot continue!"));
        if (*needed)
            program.linkStyleSheet = cssFile;
        return program;
    }
    QString repaired;
    const auto linked = InsertCSSlink(program.indexXslFile, program.indexBackupFile,
                                      session.options().CSSfile, &session.log(), &repaired);
    if (!linked)
        return fail(session, proName, StartupStop::TemplateUnreadable, linked.error(),
                    app.Name + QStringLiteral(" cannot continue!"));
    program.templateLinked = *linked;
    if (!repaired.isEmpty())
        program.warnings << repaired + QLatin1Char('.');
    return program;
}

// The files this run reads or keeps its state in, which no other of its writers may replace:
// the collection, and with a template folder index.xsl, its backup and the style sheets.
void protectRunFiles(Session& session, bool templates) {
    session.protectFile(session.SNXinformation.DBname, OwnFile::Collection);
    if (!templates)
        return;
    const QString& folder = session.SNXinformation.TemplateFolder;
    const QString index = folder + QStringLiteral("index.xsl");
    const QString backup = folder + QStringLiteral("index-backup.xsl");
    session.protectFile(index, OwnFile::Template);
    session.protectFile(backup, OwnFile::TemplateBackup);
    session.protectFile(session.APPinformation.ProgramDir + QStringLiteral("templates/") +
                            ProgramStyleSheetName(),
                        OwnFile::StyleSheet);
    // A style sheet named like the template is the template's to guard.
    const QString cssFile = session.options().CSSfile.trimmed();
    const QString sheet = folder + cssFile;
    if (!cssFile.isEmpty() && !cssFile.contains(QLatin1Char('/')) &&
        QFileInfo(sheet).absoluteFilePath() != QFileInfo(index).absoluteFilePath() &&
        QFileInfo(sheet).absoluteFilePath() != QFileInfo(backup).absoluteFilePath())
        session.protectFile(sheet, OwnFile::StyleSheet);
}

// What stands where the style sheet and pictures are installed in the template folder, to tell
// whether the installation changed anything: each file's inode, change time and size.
QList<qint64> installedFilesState(const Session& session) {
    const QString& folder = session.SNXinformation.TemplateFolder;
    const QString images = session.APPinformation.ProgramDir + QStringLiteral("img/");
    QStringList names{ProgramStyleSheetName()};
    QDirIterator it(images, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next().mid(images.size());
    QList<qint64> state;
    for (const QString& name : std::as_const(names)) {
        struct stat info {};
        if (::stat(QFile::encodeName(folder + name).constData(), &info) == 0)
            state << qint64(info.st_ino)
                  << qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec
                  << qint64(info.st_size);
        else
            state << -1;
    }
    return state;
}

// Where the grid is kept as a result file when the program ends.
void nameResultFile(Session& session) {
    AppInformation& app = session.APPinformation;
    if (!QDir().mkpath(app.ResDir))
        app.ResDir = DocumentsFolder(true);
    session.global().ResultFn = app.ResDir + QStringLiteral("result ") +
                                session.clock().now().toString(QStringLiteral("yyyyMMdd hhmmss")) +
                                QStringLiteral(".htm");
}

// The face of a start-up that works on another thread: every call is made on the thread of
// `home`, where the face's windows live. The splash's calls are posted and the start-up goes on
// (the host is asked and the collection opened while the window's thread is busy elsewhere); a
// question is waited for, unless the start-up's calls are given up (the window going): it then
// counts as cancelled. Calls run in the order they were made, so the splash has gone before
// anything the start-up says after it.
class FaceOnThread : public StartupFace {
public:
    FaceOnThread(StartupFace& face, QObject& home) : m_face(face), m_home(home) {}
    void ShowSplash(const QString& caption, const QString& html) override {
        post([face = &m_face, caption, html] { face->ShowSplash(caption, html); });
    }
    void CloseSplash() override {
        post([face = &m_face] { face->CloseSplash(); });
    }
    bool CanChooseDatabase() const override { return m_face.CanChooseDatabase(); }
    QString ChooseDatabase(const QString& folder) override {
        return CallAndWait(m_home,
                           [face = &m_face, folder] { return face->ChooseDatabase(folder); })
            .value_or(QString());
    }

private:
    // Dropped unrun when `home` goes first.
    template <typename Call> void post(Call call) {
        QMetaObject::invokeMethod(&m_home, HandOver(std::move(call)), Qt::QueuedConnection);
    }

    StartupFace& m_face;
    QObject& m_home;
};

} // namespace

QString SplashText(const Session& session) {
    return QStringLiteral("<P align=\"center\">") +
           QCoreApplication::translate("Startup", "Connecting to %1")
               .arg(productOf(session).toHtmlEscaped()) +
           QStringLiteral("<BR>") + QCoreApplication::translate("Startup", "Please wait") +
           QStringLiteral(".....</P>");
}

Expected<void, StartupFailure> ConnectToHost(Session& session) {
    const auto connected = ConnectToDataServer(session.dataServer(), session.SNXinformation,
                                               session.APPinformation.TmpServerDir, &session.log());
    if (!connected)
        return failConnection(session, connected.error());
    session.SNXinformation = *connected;
    return {};
}

Expected<StartedProgram, StartupFailure>
StartProgram(Session& session, StartupFace& face, const GivenCollection* given, RunFollows run) {
    if (const auto begun = beginStartup(session); !begun)
        return unexpected(begun.error());
    if (const auto found = findCollection(session, face, given ? given->database : QString());
        !found)
        return unexpected(found.error());
    if (given)
        session.SNXinformation.TemplateFolder =
            QDir(given->templateFolder).absolutePath() + QLatin1Char('/');
    if (const auto checked = checkTemplateFolder(session); !checked)
        return unexpected(checked.error());
    protectRunFiles(session, true);
    // The run that follows at once has its reading given with the opening, and it prepares the
    // template folder while the reader opens the file (writing nothing into index.xsl then); the
    // window's start-up, which writes the style-sheet link, waits for the opening first. A
    // database that cannot be opened is what the start-up says first either way.
    const bool atOnce = run == RunFollows::AtOnce;
    if (atOnce)
        ReadAheadForRun(session.database(), session.options(), session.clock().today());
    beginOpeningDatabase(session);
    std::optional<Expected<StartedProgram, StartupFailure>> program;
    QList<qint64> installedBefore;
    if (atOnce) {
        installedBefore = installedFilesState(session);
        program = prepareTemplate(session, run);
    }
    if (const auto opened = finishOpeningDatabase(session); !opened) {
        // The template folder was prepared meanwhile: the closing line says what it got.
        if (atOnce && installedFilesState(session) != installedBefore)
            session.TemplateFilesInstalled = session.SNXinformation.TemplateFolder;
        return unexpected(opened.error());
    }
    if (!program)
        program = prepareTemplate(session, run);
    if (*program)
        nameResultFile(session);
    return std::move(*program);
}

void StartProgramOnThread(
    Session& session, StartupFace& face, QObject& home, QThread& thread,
    std::optional<GivenCollection> given, const CallGate& calls,
    std::function<void(Expected<StartedProgram, StartupFailure> started)> done) {
    // The work is posted to an object of the start-up's thread, which goes with it.
    auto* worker = new QObject;
    worker->moveToThread(&thread);
    QMetaObject::invokeMethod(
        worker,
        HandOver([&session, &face, &home, worker, given = std::move(given), calls,
                  done = std::move(done)] {
            // The face's calls and the messages wait through `calls`.
            const CallGateScope asking(calls);
            FaceOnThread faceOnThread(face, home);
            // The settings are read here: the log follows LogMode as read, not as it was.
            session.log().handSettingsTo(QThread::currentThread());
            auto started = std::make_shared<Expected<StartedProgram, StartupFailure>>(
                StartProgram(session, faceOnThread, given ? &*given : nullptr));
            session.log().takeLogMode();
            session.log().handSettingsTo(nullptr);
            QMetaObject::invokeMethod(&home,
                                      HandOver([done, started] { done(std::move(*started)); }),
                                      Qt::QueuedConnection);
            worker->deleteLater();
        }),
        Qt::QueuedConnection);
}

Expected<StartedProgram, StartupFailure> OpenCollection(Session& session, StartupFace& face,
                                                        const QString& givenDatabase) {
    if (const auto begun = beginStartup(session); !begun)
        return unexpected(begun.error());
    if (const auto found = findCollection(session, face, givenDatabase); !found)
        return unexpected(found.error());
    protectRunFiles(session, false);
    if (const auto opened = openDatabase(session); !opened)
        return unexpected(opened.error());
    return StartedProgram();
}

Expected<QString, QString> LinkLeftByRun(Session& session, bool linkedByRun) {
    StartedProgram program = session.program();
    const QString cssFile = program.linkStyleSheet;
    if (cssFile.isEmpty())
        return QString();
    program.linkStyleSheet.clear();
    program.templateLinked = linkedByRun;
    QString repaired;
    Expected<bool, QString> linked = false;
    if (!linkedByRun)
        linked = InsertCSSlink(program.indexXslFile, program.indexBackupFile, cssFile,
                               &session.log(), &repaired);
    if (linked)
        program.templateLinked = program.templateLinked || *linked;
    session.setStarted(std::move(program));
    if (!linked)
        return unexpected(linked.error());
    return repaired.isEmpty() ? repaired : repaired + QLatin1Char('.');
}

void FinishStartup(Session& session, StartedProgram program) {
    session.setStarted(std::move(program));
    session.WriteToLog(proName, QStringLiteral("Created"));
}

QStringList
ProgramClosing(Session& session, qint64 gridLines,
               const std::function<Expected<void, QString>(const QString&)>& saveResult) {
    const QString closing = QStringLiteral("frmMain.FormClose");
    QStringList failures;
    // A settings file that could not be read, or was too large to, is left as it is (as said at
    // the start). One reading of the file for both
    // questions, and one write when a value changed.
    if (IniSettingsStore* ini = session.settingsIni()) {
        SettingsUpdate update(*ini);
        if (ini->ReadError().isEmpty() && ini->Refusal().isEmpty()) {
            const bool written = WriteSettings(*ini, session.settings, WrittenOnClose);
            if (!update.end() || !written)
                failures << settingsNotSaved(*ini);
        }
    }
    session.database().close();
    if (session.StartupComplete()) {
        const QString& resultFile = session.global().ResultFn;
        if (session.global().SaveResultFile && GridWorthKeeping(gridLines)) {
            if (const auto saved = saveResult(resultFile); !saved)
                failures << QStringLiteral("The result file \"") + resultFile +
                                QStringLiteral("\" could not be written: ") + saved.error();
        } else if (!resultFile.isEmpty() && DoesFileExist(resultFile)) {
            DeleteSingleFile(resultFile);
        }
    }
    for (const QString& failure : std::as_const(failures))
        session.WriteToLog(closing, failure);
    session.WriteToLog(closing, QStringLiteral("Exit"));
    return failures;
}

} // namespace natalis
