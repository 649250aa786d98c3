#include "app/startup.h"

#include "app/context.h"
#include "app/programfiles.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/dataserver.h"
#include "platform/system.h"
#include "report/cssinstall.h"
#include "report/resultfile.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/files.h"
#include "support/fileversion.h"
#include "support/logfile.h"
#include "support/messages.h"
#include "support/safefile.h"

#include <QDir>
#include <QFileInfo>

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

QString folderOf(const QString& file) {
    return QFileInfo(file).path();
}

QString productOf(const Context& ctx) {
    return HostProductName(ctx.APPinformation.IsVideoVariant());
}

QString serviceOf(const Context& ctx) {
    return DataServerName(productOf(ctx));
}

// The start-up texts of a failed connection.
void failConnection(Context& ctx, const ConnectFailure& failure) {
    const QString proName = QStringLiteral("TDM.ConnectToDataServer");
    const QString service = serviceOf(ctx);
    switch (failure.kind) {
    case ConnectFailure::NoComponent:
        ctx.failStartup(proName, StartupStop::HostUnreachable,
                        QStringLiteral("Cannot connect to new instance of ") + service +
                            QLatin1Char('!'),
                        QStringLiteral("Error: there is no data server component."));
        break;
    case ConnectFailure::CannotConnectNew:
        ctx.failStartup(proName, StartupStop::HostUnreachable,
                        QStringLiteral("Cannot connect to new instance of ") + service +
                            QLatin1Char('!'),
                        QStringLiteral("Error: ") + failure.detail);
        break;
    case ConnectFailure::VersionTooOld:
        ctx.SNXinformation.Version = failure.detail;
        ctx.SNXinformation.VersionN = VersionToNumber(failure.detail);
        ctx.failStartup(proName, StartupStop::HostTooOld,
                        QStringLiteral("Your ") + productOf(ctx) + QStringLiteral(" version (") +
                            failure.detail + QStringLiteral(") is not compatible with ") +
                            ctx.APPinformation.Name,
                        QStringLiteral("Required version is min. ") +
                            FormatVersion(ctx.SNXinformation.ReqVersion, 2) + QLatin1Char(')'));
        break;
    case ConnectFailure::Refused:
        ctx.failStartup(proName, StartupStop::HostRefused,
                        QStringLiteral("Cannot connect to ") + service + QLatin1Char('!'),
                        QStringLiteral("Error: ") + failure.detail);
        break;
    }
}

// The start-up texts of a database that cannot be opened.
void failDatabase(Context& ctx, const DatabaseFailure& failure) {
    const QString proName = QStringLiteral("TDM.OpenDatabase");
    switch (failure.kind) {
    case DatabaseFailure::FileMissing:
        ctx.failStartup(proName, StartupStop::DatabaseMissing,
                        QStringLiteral("Database: \"") + failure.detail +
                            QStringLiteral("\" does not exist!"),
                        QStringLiteral("Please select a correct database."));
        break;
    case DatabaseFailure::NoReader:
        // Stands where the database engine would be missing: nothing can read the file.
        ctx.WriteToLog(proName, QStringLiteral("The database reader could not be started: ") +
                                    failure.detail);
        ctx.failStartup(proName, StartupStop::NoReader,
                        QStringLiteral("No database engine is installed!"),
                        ctx.APPinformation.Name + QStringLiteral(" cannot continue."));
        break;
    default:
        ctx.failStartup(proName, StartupStop::DatabaseUnreadable,
                        QStringLiteral("Error: ") + failure.detail,
                        QStringLiteral("Unrecognized database format."));
        break;
    }
}

// A newly started host has no database open: give it the default one.
bool supplyDefaultDatabase(Context& ctx, StartupFace& face) {
    HostInformation& host = ctx.SNXinformation;
    ProgramOptions& options = ctx.options();
    const QString cannotContinue = ctx.APPinformation.Name + QStringLiteral(" cannot continue!");

    if (options.DefaultDBname.isEmpty()) {
        const QString noDefault = QStringLiteral("No default DBname!");
        const bool choose =
            face.CanChooseDatabase() &&
            ctx.messages->ShowSMD(MsgError, 1, QStringLiteral("Yes"),
                                  QStringLiteral("Exit program"), noDefault,
                                  QStringLiteral("Would you like to select a default DBname?"));
        if (!choose) {
            ctx.failStartup(proName, StartupStop::NoDefaultDatabase, noDefault, cannotContinue);
            return false;
        }
        const QString chosen = face.ChooseDatabase(host.Dir);
        if (chosen.isEmpty()) {
            ctx.StartupStopped = StartupStop::NoDatabaseChosen;
            ctx.StartupErrorText1 = QStringLiteral("No default DBname has been chosen!");
            ctx.StartupErrorText2 = cannotContinue;
            return false;
        }
        host.DBname = chosen;
        host.Dir = folderOf(chosen);
        options.DefaultDBname = chosen;
        if (ctx.settingsIni &&
            !WriteSetting(*ctx.settingsIni, *findSetting(QStringLiteral("DefaultDBname")), chosen))
            ctx.WriteToLog(proName, settingsNotSaved(*ctx.settingsIni));
    }

    if (!DoesFileExist(options.DefaultDBname)) {
        ctx.failStartup(proName, StartupStop::DefaultDatabaseMissing,
                        QStringLiteral("Default DBname does not exists!"), options.DefaultDBname);
        return false;
    }
    host.DBname = options.DefaultDBname;
    host.Dir = folderOf(host.DBname);
    auto refused = [&](const QString& message) {
        ctx.failStartup(proName, StartupStop::HostRefused,
                        QStringLiteral("Cannot connect to ") + serviceOf(ctx) + QLatin1Char('!'),
                        QStringLiteral("Error: ") + message);
        return false;
    };
    if (const auto set = ctx.dataServer->SetDatabase(host.DBname); !set)
        return refused(set.error());
    const auto folder = ReadTemplateFolder(*ctx.dataServer);
    if (!folder)
        return refused(folder.error());
    host.TemplateFolder = *folder;
    const auto opened = ctx.dataServer->Database();
    if (!opened)
        return refused(opened.error());
    ctx.WriteToLog(proName, QStringLiteral("DBopen=") + *opened);
    return true;
}

// The host's data server names the collection and its template folder; a newly started host
// is given the default database first.
bool askHost(Context& ctx, StartupFace& face) {
    const AppInformation& app = ctx.APPinformation;
    const HostInformation& host = ctx.SNXinformation;
    const QString product = productOf(ctx);
    {
        SplashScope splash(face, !ctx.QuietMode);
        if (!ctx.QuietMode)
            face.ShowSplash(app.Name, QStringLiteral("<P align=\"center\">Connecting to ") +
                                          product + QStringLiteral("<BR>Please wait.....</P>"));
        const bool connected = ConnectToHost(ctx);
        splash.close();
        if (!connected)
            return false;
    }

    if (host.NewInstance && !supplyDefaultDatabase(ctx, face))
        return false;

    if (host.DBname.isEmpty()) {
        ctx.failStartup(proName, StartupStop::NoDatabaseOpen,
                        QStringLiteral("No database open in ") + product + QLatin1Char('.'),
                        app.Name + QStringLiteral(" cannot continue!"));
        return false;
    }
    return true;
}

// The first steps of every start-up: the log switch, the obsolete values removed, the settings.
// False when the data module already failed (no home folder: nothing may be written anywhere).
bool beginStartup(Context& ctx) {
    ctx.StartupIncomplete = true;
    if (!ctx.StartupErrorText1.isEmpty())
        return false;
    // The first log line goes by the log switch, before anything else is read.
    const auto started = [&ctx] {
        ctx.WriteToLog(ctx.APPinformation.Name,
                       QStringLiteral("---------- Program started ----------"));
    };
    if (ctx.settingsIni)
        ReadStartupSettings(*ctx.settingsIni, ctx.settings, ctx.clock->today(), started);
    else
        started();
    // Lines of the settings files that nothing reads are said with the unreadable values.
    for (const auto& [store, key] : {std::pair{ctx.settingsIni, SettingsKey::Program},
                                     std::pair{ctx.commonIni, SettingsKey::Common}}) {
        if (!store)
            continue;
        for (const QString& stray :
             store->StrayLines([key](const QString&section, const QString&name) {
                 return IsKnownSetting(key, section, name);
             })) {
            if (!ctx.UnreadableSettings.contains(stray))
                ctx.UnreadableSettings << stray;
            ctx.WriteToLog(QStringLiteral("frmMain.ReadSettings"), stray);
        }
    }
    return true;
}

void useGivenDatabase(Context& ctx, const QString& database) {
    ctx.SNXinformation.DBname = QFileInfo(database).absoluteFilePath();
    ctx.SNXinformation.Dir = folderOf(ctx.SNXinformation.DBname);
}

bool openDatabase(Context& ctx) {
    const auto opened = ctx.database->OpenDatabase(ctx.SNXinformation.DBname);
    if (!opened) {
        failDatabase(ctx, opened.error());
        return false;
    }
    ctx.APPinformation.JetVersion = opened->jetVersion;
    return true;
}

} // namespace

bool ConnectToHost(Context& ctx) {
    const auto connected = ConnectToDataServer(ctx.dataServer, ctx.SNXinformation,
                                               ctx.APPinformation.TmpServerDir, ctx.log);
    if (!connected) {
        failConnection(ctx, connected.error());
        return false;
    }
    ctx.SNXinformation = *connected;
    return true;
}

bool StartProgram(Context& ctx, StartupFace& face, const GivenCollection* given) {
    AppInformation& app = ctx.APPinformation;
    HostInformation& host = ctx.SNXinformation;

    if (!beginStartup(ctx))
        return false;

    if (given) {
        useGivenDatabase(ctx, given->database);
        host.TemplateFolder = QDir(given->templateFolder).absolutePath() + QLatin1Char('/');
    } else if (!askHost(ctx, face)) {
        return false;
    }

    // Every file name is appended to the template folder: an empty or relative one would send
    // the style sheet and index.xsl into whatever folder the program was started from.
    if (host.TemplateFolder.isEmpty() || QDir::isRelativePath(host.TemplateFolder)) {
        ctx.failStartup(proName, StartupStop::HostRefused,
                        QStringLiteral("Cannot connect to ") + serviceOf(ctx) + QLatin1Char('!'),
                        QStringLiteral("Error: The data server reports no full template folder "
                                       "(\"") +
                            host.TemplateFolder + QStringLiteral("\")."));
        return false;
    }
    // Nothing is written into a template folder that is not there.
    if (!DoesFolderExist(host.TemplateFolder)) {
        ctx.failStartup(proName, StartupStop::NoTemplateFolder,
                        QStringLiteral("The template folder \"") + host.TemplateFolder +
                            QStringLiteral("\" does not exist!"),
                        app.Name + QStringLiteral(" cannot continue!"));
        return false;
    }
    if (!openDatabase(ctx))
        return false;

    RemoveStaleTemporaryFiles(host.TemplateFolder);
    // ProgramDir is where the data module found the program's data (ProgramDataFolder).
    InstallCSSfile(*ctx.messages, ctx.log, host.TemplateFolder,
                   app.ProgramDir + QStringLiteral("templates/"), ProgramStyleSheetName());
    CopyImages(*ctx.messages, ctx.log, app.ProgramDir + QStringLiteral("img/"),
               host.TemplateFolder);
    ctx.IndexXslFile = host.TemplateFolder + QStringLiteral("index.xsl");
    ctx.IndexBackupFile = host.TemplateFolder + QStringLiteral("index-backup.xsl");
    // Without a readable template no run can do anything: say so now rather than at the run.
    if (const auto linked =
            InsertCSSlink(ctx.IndexXslFile, ctx.IndexBackupFile, ctx.options().CSSfile, ctx.log);
        !linked) {
        ctx.failStartup(proName, StartupStop::TemplateUnreadable, linked.error(),
                        app.Name + QStringLiteral(" cannot continue!"));
        return false;
    }

    // Where the grid is kept as a result file when the program ends.
    if (!QDir().mkpath(app.ResDir))
        app.ResDir = DocumentsFolder(true);
    ctx.global().ResultFn = app.ResDir + QStringLiteral("result ") +
                            ctx.clock->now().toString(QStringLiteral("yyyyMMdd hhmmss")) +
                            QStringLiteral(".htm");
    return true;
}

bool OpenCollection(Context& ctx, StartupFace& face, const QString& givenDatabase) {
    if (!beginStartup(ctx))
        return false;
    if (!givenDatabase.isEmpty())
        useGivenDatabase(ctx, givenDatabase);
    else if (!askHost(ctx, face))
        return false;
    return openDatabase(ctx);
}

void FinishStartup(Context& ctx) {
    ctx.StartupIncomplete = false;
    ctx.WriteToLog(proName, QStringLiteral("Created"));
}

QStringList
ProgramClosing(Context& ctx, qint64 gridLines,
               const std::function<Expected<void, QString>(const QString&)>& saveResult) {
    const QString closing = QStringLiteral("frmMain.FormClose");
    QStringList failures;
    if (ctx.settingsIni && !WriteSettings(*ctx.settingsIni, ctx.settings, WrittenOnClose))
        failures << settingsNotSaved(*ctx.settingsIni);
    if (ctx.database)
        ctx.database->CloseDatabase();
    if (!ctx.StartupIncomplete) {
        const QString& resultFile = ctx.global().ResultFn;
        if (ctx.global().SaveResultFile && GridWorthKeeping(gridLines)) {
            if (const auto saved = saveResult(resultFile); !saved)
                failures << QStringLiteral("The result file \"") + resultFile +
                                QStringLiteral("\" could not be written: ") + saved.error();
        } else if (!resultFile.isEmpty() && DoesFileExist(resultFile)) {
            DeleteSingleFile(resultFile);
        }
    }
    for (const QString& failure : std::as_const(failures))
        ctx.WriteToLog(closing, failure);
    ctx.WriteToLog(closing, QStringLiteral("Exit"));
    return failures;
}

} // namespace natalis
