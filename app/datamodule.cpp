#include "app/datamodule.h"

#include "app/context.h"
#include "app/programfiles.h"
#include "data/database.h"
#include "data/dataserver.h"
#include "platform/system.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/error.h"
#include "support/files.h"
#include "support/fileversion.h"
#include "support/logfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace natalis {

namespace {

QString withSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The folder, created with every missing parent when needed; the fallback when that fails.
QString createdOr(const QString& folder, const QString& fallback) {
    return QDir().mkpath(folder) ? folder : fallback;
}

// The user's home from the password database when HOME is not set, so that no folder is ever
// made under "/"; false when there is none.
bool ensureHome() {
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return true;
    const QString home = PasswordDatabaseHome();
    if (home.isEmpty())
        return false;
    qputenv("HOME", QFile::encodeName(home));
    return true;
}

QString documentsFolder(const QString& given) {
    QString folder = given.isEmpty() ? DocumentsFolder(false) : given;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString siteUrl(const QString& given) {
    QString url = given;
    if (url.isEmpty())
        url = qEnvironmentVariable("NATALIS_SITE_URL");
    if (url.isEmpty())
        url = DefaultSiteUrl();
    return withSeparator(url);
}

} // namespace

QString DefaultSiteUrl() {
    return QStringLiteral("https://www.qel.example/");
}

DataModule::DataModule(Context& ctx, DataModuleSetup setup) : m_ctx(ctx) {
    DataModuleCreate(setup);
}

DataModule::~DataModule() {
    DataModuleDestroy();
}

bool DataModule::IsVideoVariant() const {
    return m_ctx.APPinformation.IsVideoVariant();
}

void DataModule::DataModuleCreate(DataModuleSetup& setup) {
    AppInformation& app = m_ctx.APPinformation;
    HostInformation& host = m_ctx.SNXinformation;

    m_clock = setup.clock ? std::move(setup.clock) : std::make_unique<Clock>();
    m_log = std::make_unique<LogFile>(m_ctx.settings.LogMode, *m_clock);
    m_database = std::make_unique<CollectionDatabase>(m_log.get());
    const bool hasHome = ensureHome();
    m_ctx.clock = m_clock.get();
    m_ctx.log = m_log.get();
    m_ctx.database = m_database.get();

    // The program's name is the file name it was started by, so a copy or a link under another
    // name keeps its own settings and data folder. Its data lie by the file a link leads to.
    const QString executable =
        setup.executablePath.isEmpty() ? StartedProgramPath() : setup.executablePath;
    const QFileInfo executableInfo(executable);
    const QString realFile = executableInfo.canonicalFilePath().isEmpty()
                                 ? executableInfo.absoluteFilePath()
                                 : executableInfo.canonicalFilePath();
    if (!executable.isEmpty())
        app.Name = ProgramNameOf(executable, realFile);
    app.ProgramDir = ProgramDataFolder(realFile);
    app.ProgramFile = executableInfo.absoluteFilePath();
    const QString site = siteUrl(setup.siteUrl);
    app.WebName = site + app.Name + QStringLiteral(".htm");

    if (hasHome || !setup.configFolder.isEmpty()) {
        m_settingsIni = std::make_unique<IniSettingsStore>(
            IniSettingsStore::fileNameForKey(app.Name, setup.configFolder));
        m_commonIni = std::make_unique<IniSettingsStore>(
            IniSettingsStore::fileNameForKey(QStringLiteral("Common"), setup.configFolder));
    }
    m_ctx.settingsIni = m_settingsIni.get();
    m_ctx.commonIni = m_commonIni.get();
    // A value that cannot be read is used as its default, and said so.
    for (SettingsStore* store : {m_ctx.settingsIni, m_ctx.commonIni}) {
        if (!store)
            continue;
        store->SetUnreadableValueHandler([this, store](const UnreadableValue& value) {
            const QString text = DescribeUnreadableValue(value, store->Location());
            if (!m_ctx.UnreadableSettings.contains(text))
                m_ctx.UnreadableSettings << text;
            m_ctx.WriteToLog(QStringLiteral("frmMain.ReadSettings"), text);
        });
    }

    // A folder that cannot be created is replaced by the documents folder itself.
    // Without a home folder nothing is created anywhere: the start-up stops first.
    if (hasHome || !setup.documentsFolder.isEmpty()) {
        const QString documents = documentsFolder(setup.documentsFolder);
        const QString documentsDir = withSeparator(documents);
        const QString dataFiles = documentsDir + QStringLiteral("QELdatafiles/");
        app.Data = createdOr(dataFiles + app.Name + QLatin1Char('/'), documentsDir);
        app.ResDir = app.Data + QStringLiteral("ResultFiles/");
        app.TmpDir = createdOr(dataFiles + QStringLiteral("Temp/"), documentsDir);
        app.TempDir = createdOr(app.Data + QStringLiteral("Temp/"), documentsDir);
        app.TmpServerDir = app.TmpDir + QStringLiteral("DataServer/");
        app.LogFilename = app.Data + QStringLiteral("QELlogfile.txt");
        app.PrinterSettings = dataFiles + QStringLiteral("PrinterSettings.ini");
    }
    m_log->SetFileName(app.LogFilename);

    app.Computername = LocalComputerName();
    app.WinVersion = OSVersionText();
    app.UserName = LocalUserName();

    app.AGversion = app.JetVersion = QStringLiteral("Unknown");
    host.Version = QStringLiteral("Unknown");
    host.VersionN = 0;
    host.ReqVersion = IsVideoVariant() ? 9240000 : 9000000;
    app.iTunesVersion = app.iTunesMusicFolder = app.BASSversion = app.AudioDevice =
        QStringLiteral("Unknown");

    app.ReleaseNotesURL =
        site + QStringLiteral("download/") + app.Name + QStringLiteral("-ReleaseNotes.htm");
    app.INFfileURL = site + QStringLiteral("download/") + app.Name + QStringLiteral(".inf");
    app.INFfileName = app.Data + app.Name + QStringLiteral(".inf");

    // Without version information the version is 0.0 and the texts are empty.
    QHash<QString, QString> versionInfo;
    try {
        versionInfo = FileVersionInfo(executable);
    } catch (const Error&) {
    }
    app.ProdName = versionInfo.value(QStringLiteral("ProductName"));
    app.Copyright = versionInfo.value(QStringLiteral("LegalCopyright"));
    app.VersionN = VersionToNumber(versionInfo.value(QStringLiteral("FileVersion")));
    app.Version = FormatVersion(app.VersionN, 4);
    // The day the version was released; a file without that information gives its own date.
    const QDate released =
        QDate::fromString(versionInfo.value(QStringLiteral("ReleaseDate")), Qt::ISODate);
    app.VersionDate =
        released.isValid() ? QDateTime(released, QTime(0, 0)) : FileWriteTime(executable);

    const QSize screen = setup.screenSize.value_or(QSize(GetScreenWidth(), GetScreenHeight()));
    app.ScreenWidth = screen.width();
    app.ScreenHeight = screen.height();

    m_ctx.global().ResultSearch = QStringLiteral("result*.htm");

    // Whether the host runs is asked of the data server when it is set, unless told here.
    m_askServerForRunningHost = !setup.runningProcessPath;
    if (setup.runningProcessPath)
        host.FullPathname = setup.runningProcessPath(HostProductName(IsVideoVariant()).toLower());
    host.Running = !host.FullPathname.isEmpty();
    host.Status = QStringLiteral("Not connected");

    m_ctx.StartupErrorText1.clear();
    m_ctx.StartupErrorText2.clear();
    m_ctx.StartupStopped = StartupStop::None;
    if (!hasHome) {
        m_ctx.StartupStopped = StartupStop::NoHome;
        // The start-up stops with these texts before it writes anything.
        m_ctx.StartupErrorText1 = QStringLiteral("Your home folder cannot be found!");
        m_ctx.StartupErrorText2 =
            app.Name + QStringLiteral(" keeps its settings and files in your home folder: set "
                                      "HOME to it.");
    }
}

void DataModule::DataModuleDestroy() {
    m_ctx.settingsIni = m_ctx.commonIni = nullptr;
    m_settingsIni.reset();
    m_commonIni.reset();

    // The host's temporary files for this program; what cannot be deleted stays.
    const QString serverTemp = m_ctx.APPinformation.TmpServerDir;
    if (!serverTemp.isEmpty() && QFileInfo(serverTemp).isDir())
        DeleteFolderContent(serverTemp);

    // Only a host that was already running when the program started is told to quit: on the
    // bus that says this program is done with it; a host the bus started for this program ends
    // by itself once its clients have gone.
    if (m_ctx.SNXinformation.Running && m_dataServer && m_dataServer->IsConnected())
        (void)m_dataServer->Quit(); // the program ends whatever the host answers
    m_ctx.dataServer = nullptr;
    m_dataServer.reset();

    m_ctx.WriteToLog(QStringLiteral("TDM.DataModuleDestroy"), QStringLiteral("Exit"));
    m_ctx.database = nullptr;
    m_ctx.log = nullptr;
    m_ctx.clock = nullptr;
}

void DataModule::setMessages(Messages* messages) {
    m_ctx.messages = messages;
    m_log->SetMessages(messages);
}

void DataModule::setDataServer(std::unique_ptr<DataServer> dataServer) {
    m_dataServer = std::move(dataServer);
    m_ctx.dataServer = m_dataServer.get();
    // A host that offers the data server before this program asked for it was running at start,
    // whoever started it; a host of the same name elsewhere on the machine is not this user's.
    if (m_askServerForRunningHost && m_dataServer) {
        const std::optional<QString> running = m_dataServer->RunningInstanceExecutable();
        m_ctx.SNXinformation.Running = running.has_value();
        m_ctx.SNXinformation.FullPathname = running.value_or(QString());
    }
}

void DataModule::ReadStartupSettings() {
    if (m_settingsIni)
        natalis::ReadStartupSettings(*m_settingsIni, m_ctx.settings, m_clock->today());
}

} // namespace natalis
