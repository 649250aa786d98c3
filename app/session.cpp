#include "app/session.h"

#include "app/programfiles.h"
#include "data/database.h"
#include "data/dataserver.h"
#include "notify/sessionbus.h"
#include "platform/system.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/files.h"
#include "support/fileversion.h"
#include "support/logfile.h"
#include "support/messagedialog.h"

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

Session::Session(MessageDialog& messages, SessionSetup setup)
    : QuietMode(setup.quietMode), ServerMode(setup.serverMode), m_messages(messages) {
    m_clock = setup.clock ? std::move(setup.clock) : std::make_unique<Clock>();
    m_log = std::make_unique<LogFile>(settings.LogMode, *m_clock);
    m_database = std::make_unique<CollectionDatabase>(m_log.get(), setup.readerTimeoutMs);
    const bool hasHome = ensureHome();

    const QString executable =
        setup.executablePath.isEmpty() ? StartedProgramPath() : setup.executablePath;
    const QString site = siteUrl(setup.siteUrl);
    locateProgram(executable, site);
    if (hasHome || !setup.configFolder.isEmpty())
        openSettingsStores(setup.configFolder);
    // Without a home folder nothing is created anywhere: the start-up stops first.
    if (hasHome || !setup.documentsFolder.isEmpty())
        makeWorkingFolders(setup.documentsFolder);
    m_log->SetFileName(APPinformation.LogFilename);
    if (!APPinformation.LogFilename.isEmpty())
        protectFile(APPinformation.LogFilename, OwnFile::Log);
    describeProgram(executable, setup.executablePath.isEmpty(), site,
                    setup.screenSize.value_or(QSize(0, 0)));
    findHost(setup.runningProcessPath);

    // The messages log what they show, under the program's name, and the log reports its
    // failing writes through them.
    m_log->SetMessages(&m_messages);
    m_messages.SetLog(m_log.get());
    m_messages.SetCaption(APPinformation.Name);
    if (setup.hostDataServer)
        setDataServer(
            SessionBusDataServer(DataServerNames::ForHost(HostProductName(IsVideoVariant()))));

    if (!hasHome)
        m_creationFailure = StartupFailure{
            StartupStop::NoHome, QStringLiteral("Your home folder cannot be found!"),
            APPinformation.Name + QStringLiteral(" keeps its settings and files in your home "
                                                 "folder: set HOME to it.")};
}

// The program's name is the file name it was started by, so a copy or a link under another
// name keeps its own settings and data folder. Its data lie by the file a link leads to.
void Session::locateProgram(const QString& executable, const QString& site) {
    AppInformation& app = APPinformation;
    const QFileInfo executableInfo(executable);
    const QString realFile = executableInfo.canonicalFilePath().isEmpty()
                                 ? executableInfo.absoluteFilePath()
                                 : executableInfo.canonicalFilePath();
    if (!executable.isEmpty())
        app.Name = ProgramNameOf(executable, realFile);
    app.ProgramDir = ProgramDataFolder(realFile);
    app.ProgramFile = executableInfo.absoluteFilePath();
    app.WebName = site + app.Name + QStringLiteral(".htm");
}

// A value that cannot be read is used as its default, and said so.
void Session::openSettingsStores(const QString& configFolder) {
    m_settingsIni = std::make_unique<IniSettingsStore>(
        IniSettingsStore::fileNameForKey(APPinformation.Name, configFolder));
    m_commonIni = std::make_unique<IniSettingsStore>(
        IniSettingsStore::fileNameForKey(QStringLiteral("Common"), configFolder));
    protectFile(m_settingsIni->FileName(), OwnFile::Settings,
                QStringLiteral("the program's settings file"));
    protectFile(m_commonIni->FileName(), OwnFile::Settings,
                QStringLiteral("the viewer's settings file"));
    for (SettingsStore* store : {m_settingsIni.get(), m_commonIni.get()}) {
        store->SetUnreadableValueHandler([this, store](const UnreadableValue& value) {
            const QString text = DescribeUnreadableValue(value, store->Location());
            if (!UnreadableSettings.contains(text))
                UnreadableSettings << text;
            WriteToLog(QStringLiteral("frmMain.ReadSettings"),
                       DescribeUnreadableValue(value, store->Location(), EnglishText));
        });
    }
}

// A folder that cannot be created is replaced by the documents folder itself.
void Session::makeWorkingFolders(const QString& givenDocuments) {
    AppInformation& app = APPinformation;
    const QString documentsDir = withSeparator(documentsFolder(givenDocuments));
    const QString dataFiles = documentsDir + QStringLiteral("QELdatafiles/");
    app.Data = createdOr(dataFiles + app.Name + QLatin1Char('/'), documentsDir);
    app.ResDir = app.Data + QStringLiteral("ResultFiles/");
    app.TmpDir = createdOr(dataFiles + QStringLiteral("Temp/"), documentsDir);
    app.TempDir = createdOr(app.Data + QStringLiteral("Temp/"), documentsDir);
    app.TmpServerDir = app.TmpDir + QStringLiteral("DataServer/");
    app.LogFilename = app.Data + QStringLiteral("QELlogfile.txt");
    app.PrinterSettings = dataFiles + QStringLiteral("PrinterSettings.ini");
}

void Session::describeProgram(const QString& executable, bool running, const QString& site,
                              const QSize& screen) {
    AppInformation& app = APPinformation;
    app.Computername = LocalComputerName();
    app.WinVersion = OSVersionText();
    app.UserName = LocalUserName();

    app.AGversion = app.JetVersion = QStringLiteral("Unknown");
    app.iTunesVersion = app.iTunesMusicFolder = app.BASSversion = app.AudioDevice =
        QStringLiteral("Unknown");

    app.ReleaseNotesURL =
        site + QStringLiteral("download/") + app.Name + QStringLiteral("-ReleaseNotes.htm");
    app.INFfileURL = site + QStringLiteral("download/") + app.Name + QStringLiteral(".inf");
    app.INFfileName = app.Data + app.Name + QStringLiteral(".inf");

    // Without version information the version is 0.0 and the texts are empty.
    const QHash<QString, QString> versionInfo =
        running ? RunningVersionInfo(executable) : FileVersionInfoIfAny(executable);
    app.ProdName = versionInfo.value(QStringLiteral("ProductName"));
    app.Copyright = versionInfo.value(QStringLiteral("LegalCopyright"));
    app.VersionN = VersionToNumber(versionInfo.value(QStringLiteral("FileVersion")));
    app.Version = FormatVersion(app.VersionN, 4);
    // The day the version was released; a file without that information gives its own date.
    const QDate released =
        QDate::fromString(versionInfo.value(QStringLiteral("ReleaseDate")), Qt::ISODate);
    app.VersionDate =
        released.isValid() ? QDateTime(released, QTime(0, 0)) : FileWriteTime(executable);

    app.ScreenWidth = screen.width();
    app.ScreenHeight = screen.height();

    global().ResultSearch = QStringLiteral("result*.htm");
}

void Session::findHost(const std::function<QString(const QString&)>& runningProcessPath) {
    HostInformation& host = SNXinformation;
    host.Version = QStringLiteral("Unknown");
    host.VersionN = 0;
    host.ReqVersion = IsVideoVariant() ? 9240000 : 9000000;
    // Whether the host runs is asked of the data server when it is set, unless told here.
    m_askServerForRunningHost = !runningProcessPath;
    if (runningProcessPath)
        host.FullPathname = runningProcessPath(HostProductName(IsVideoVariant()).toLower());
    host.Running = !host.FullPathname.isEmpty();
    host.Status = QStringLiteral("Not connected");
}

Session::~Session() {
    m_settingsIni.reset();
    m_commonIni.reset();

    // The host's temporary files for this program; what cannot be deleted stays.
    const QString serverTemp = APPinformation.TmpServerDir;
    if (!serverTemp.isEmpty() && QFileInfo(serverTemp).isDir())
        DeleteFolderContent(serverTemp);

    // Only a host that was already running when the program started is told to quit: on the
    // bus that says this program is done with it; a host the bus started for this program ends
    // by itself once its clients have gone.
    if (SNXinformation.Running && m_dataServer && m_dataServer->IsConnected())
        (void)m_dataServer->Quit(); // the program ends whatever the host answers
    m_dataServer.reset();

    WriteToLog(QStringLiteral("TDM.DataModuleDestroy"), QStringLiteral("Exit"));
    m_messages.SetLog(nullptr);
}

Messages& Session::messages() const {
    return m_messages;
}

void Session::setDataServer(std::unique_ptr<DataServer> dataServer) {
    m_dataServer = std::move(dataServer);
    // A host that offers the data server before this program asked for it was running at start,
    // whoever started it; a host of the same name elsewhere on the machine is not this user's.
    if (m_askServerForRunningHost && m_dataServer) {
        const std::optional<QString> running = m_dataServer->RunningInstanceExecutable();
        SNXinformation.Running = running.has_value();
        SNXinformation.FullPathname = running.value_or(QString());
    }
}

void Session::protectFile(const QString& fileName, OwnFile kind, const QString& description) {
    if (!fileName.isEmpty())
        m_protected.push_back(std::make_unique<ProtectedFile>(fileName, kind, description));
}

void Session::setStarted(StartedProgram program) {
    m_started = std::move(program);
}

void Session::WriteToLog(const QString& proName, const QString& logText) const {
    m_log->WriteToLog(proName, logText);
}

RunContext Session::runContext() const {
    RunContext run;
    run.options = settings.program;
    run.today = m_clock->today();
    run.clock = m_clock.get();
    run.log = m_log.get();
    run.database = m_database.get();
    run.dataServer = m_dataServer.get();
    run.refreshHost = SNXinformation.Running;
    run.quietMode = QuietMode;
    run.serverMode = ServerMode;
    run.logMode = settings.LogMode;
    run.indexXslFile = program().indexXslFile;
    run.indexBackupFile = program().indexBackupFile;
    run.linkStyleSheet = program().linkStyleSheet;
    run.checkedTemplateFile = APPinformation.Data + QStringLiteral("QELcheckedtemplate.txt");
    run.forthcomingListFile = APPinformation.Data + QStringLiteral("QELforthcoming.txt");
    run.programFile = APPinformation.ProgramFile;
    return run;
}

CollectionCalendarSource Session::calendarSource() const {
    CollectionCalendarSource source;
    source.app = APPinformation;
    source.collectionFile = SNXinformation.DBname;
    source.database = m_database.get();
    source.options = &settings.program;
    source.clock = m_clock.get();
    source.log = m_log.get();
    return source;
}

} // namespace natalis
