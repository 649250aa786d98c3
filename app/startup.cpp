#include "app/startup.h"

#include "app/context.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/dataserver.h"
#include "report/cssinstall.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/error.h"
#include "support/fileoperations.h"
#include "support/messages.h"

#include <QDir>
#include <QFileInfo>

namespace natalis {

namespace {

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
            ctx.FailStartup(proName, noDefault, cannotContinue);
            return false;
        }
        const QString chosen = face.ChooseDatabase(host.Dir);
        if (chosen.isEmpty()) {
            ctx.StartupErrorText1 = QStringLiteral("No default DBname has been chosen!");
            ctx.StartupErrorText2 = cannotContinue;
            return false;
        }
        host.DBname = chosen;
        host.Dir = folderOf(chosen);
        options.DefaultDBname = chosen;
        if (ctx.settingsIni)
            WriteSetting(*ctx.settingsIni, *findSetting(QStringLiteral("DefaultDBname")), chosen);
    }

    if (!DoesFileExist(options.DefaultDBname)) {
        ctx.FailStartup(proName, QStringLiteral("Default DBname does not exists!"),
                        options.DefaultDBname);
        return false;
    }
    host.DBname = options.DefaultDBname;
    host.Dir = folderOf(host.DBname);
    try {
        ctx.dataServer->SetDatabase(host.DBname);
        host.TemplateFolder = ReadTemplateFolder(ctx);
        ctx.WriteToLog(proName, QStringLiteral("DBopen=") + ctx.dataServer->Database());
    } catch (const Error& e) {
        ctx.FailStartup(
            proName, QStringLiteral("Cannot connect to ") + DataServerName(ctx) + QLatin1Char('!'),
            QStringLiteral("Error: ") + e.message());
        return false;
    }
    return true;
}

// The host's data server names the collection and its template folder; a newly started host
// is given the default database first.
bool askHost(Context& ctx, StartupFace& face) {
    const AppInformation& app = ctx.APPinformation;
    const HostInformation& host = ctx.SNXinformation;
    const QString product = HostProductName(ctx);
    {
        SplashScope splash(face, !ctx.QuietMode);
        if (!ctx.QuietMode)
            face.ShowSplash(app.Name, QStringLiteral("<P align=\"center\">Connecting to ") +
                                          product + QStringLiteral("<BR>Please wait.....</P>"));
        const bool connected = ConnectToDataServer(ctx, 0);
        splash.close();
        if (!connected)
            return false;
    }

    if (host.NewInstance && !supplyDefaultDatabase(ctx, face))
        return false;

    if (host.DBname.isEmpty()) {
        ctx.FailStartup(proName,
                        QStringLiteral("No database open in ") + product + QLatin1Char('.'),
                        app.Name + QStringLiteral(" cannot continue!"));
        return false;
    }
    return true;
}

} // namespace

bool StartProgram(Context& ctx, StartupFace& face, const GivenCollection* given) {
    const AppInformation& app = ctx.APPinformation;
    HostInformation& host = ctx.SNXinformation;

    ctx.StartupIncomplete = true;
    if (ctx.settingsIni)
        ReadLogMode(*ctx.settingsIni, ctx.settings);
    ctx.WriteToLog(app.Name, QStringLiteral("---------- Program started ----------"));
    if (ctx.settingsIni) {
        DeleteObsoleteSettings(*ctx.settingsIni);
        ReadSettings(*ctx.settingsIni, ctx.settings, ctx.clock->today());
    }

    if (given) {
        host.DBname = QFileInfo(given->database).absoluteFilePath();
        host.Dir = folderOf(host.DBname);
        host.TemplateFolder = QDir(given->templateFolder).absolutePath() + QLatin1Char('/');
    } else if (!askHost(ctx, face)) {
        return false;
    }

    // Every file name is appended to the template folder: an empty or relative one would send
    // the style sheet and index.xsl into whatever folder the program was started from.
    if (host.TemplateFolder.isEmpty() || QDir::isRelativePath(host.TemplateFolder)) {
        ctx.FailStartup(
            proName, QStringLiteral("Cannot connect to ") + DataServerName(ctx) + QLatin1Char('!'),
            QStringLiteral("Error: The data server reports no full template folder "
                           "(\"") +
                host.TemplateFolder + QStringLiteral("\")."));
        return false;
    }
    if (!ctx.database->OpenDatabase(ctx, host.DBname))
        return false;

    InstallCSSfile(ctx, host.TemplateFolder, app.ProgramDir + QStringLiteral("templates/"),
                   QStringLiteral("style-BirthDates.css"));
    CopyImages(ctx);
    ctx.IndexXslFile = host.TemplateFolder + QStringLiteral("index.xsl");
    ctx.IndexBackupFile = host.TemplateFolder + QStringLiteral("index-backup.xsl");
    // Without a readable template no run can do anything: say so now rather than at the run.
    try {
        InsertCSSlink(ctx);
    } catch (const Error& e) {
        ctx.FailStartup(proName, e.message(), app.Name + QStringLiteral(" cannot continue!"));
        return false;
    }
    return true;
}

} // namespace natalis
