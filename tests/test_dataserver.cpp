// The host's data server on a private session bus, with the stand-in host: the connection, the
// default database for a newly started host, and when the host is refreshed and told to quit.
#include "app/session.h"
#include "app/startup.h"
#include "data/connection.h"
#include "data/dbusdataserver.h"
#include "report/resultsgrid.h"
#include "report/run.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/collectionfixture.h"
#include "support/fakedataserver.h"
#include "support/messagetext.h"
#include "support/privatebus.h"
#include "support/runharness.h"
#include "support/scriptedmessages.h"
#include "support/testfiles.h"
#include "support/translations.h"

#include <QDBusInterface>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace natalis;
using test::PrivateBus;
using test::StandInHostPath;

namespace {

// A copy of the stand-in host, still named after its host, that says it is of another version.
QString hostWithVersion(const QString& folder, const QString& version,
                        const QString& name = QStringLiteral("sonarch")) {
    QFile original(StandInHostPath(name));
    if (!original.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = original.readAll();
    const QByteArray from = "FileVersion=10.0.0.0";
    const QByteArray to = "FileVersion=" + version.toLatin1();
    if (to.size() != from.size() || bytes.count(from) != 1)
        return {};
    bytes.replace(from, to);
    const QString path = folder + QLatin1Char('/') + name;
    if (!test::WriteBytes(path, bytes))
        return {};
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

// A face that keeps the splash's text.
class SplashFace : public StartupFace {
public:
    QString splash;
    void ShowSplash(const QString&, const QString& html) override { splash = html; }
};

} // namespace

class TestDataServer : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PrivateBus> m_bus;
    ScriptedMessages m_messages;
    std::unique_ptr<Session> m_session;
    StartupFailure m_failure; // why the last start-up or connection stopped
    QString m_database;       // a collection file with a "Templates" folder beside it
    QString m_hostLog;

    // The session as the program makes it; `running` is the host process it finds, or unset
    // to ask the bus as the program does.
    Session& dataModule(const std::optional<QString>& running,
                        const QString& program = QStringLiteral("Natalis")) {
        SessionSetup s;
        s.executablePath = m_dir->filePath(QStringLiteral("bin/") + program);
        QDir().mkpath(m_dir->filePath(QStringLiteral("bin")));
        QFile::link(QStringLiteral(NATALIS_BINARY_DIR "/Natalis"), s.executablePath);
        s.documentsFolder = m_dir->filePath(QStringLiteral("Documents"));
        s.configFolder = m_dir->filePath(QStringLiteral("config"));
        s.clock = std::make_unique<FixedClock>(QDate(2024, 5, 6));
        if (running)
            s.runningProcessPath = [running](const QString&) { return *running; };
        // One session at a time.
        m_session.reset();
        m_session = std::make_unique<Session>(m_messages, std::move(s));
        m_session->settings.LogMode = true;
        m_session->settingsIni()->WriteBool(QString(), QStringLiteral("LogMode"),
                                            true); // for the start-up
        const QString product = HostProductName(m_session->IsVideoVariant());
        m_session->setDataServer(std::make_unique<DBusDataServer>(DataServerNames::ForHost(product),
                                                                  m_bus->connection()));
        return *m_session;
    }
    // The start-up and the connection; m_failure says why they stopped.
    bool startProgram(StartupFace& face) {
        const auto started = StartProgram(*m_session, face);
        m_failure = started ? StartupFailure() : started.error();
        return bool(started);
    }
    bool connectToHost() {
        const auto connected = ConnectToHost(*m_session);
        m_failure = connected ? StartupFailure() : connected.error();
        return bool(connected);
    }
    QString log() const { return test::ReadText(m_session->APPinformation.LogFilename); }
    QString hostLog() const { return test::ReadText(m_hostLog); }
    QProcess* startHost(const QString& program = StandInHostPath()) {
        const bool video = program.endsWith(QStringLiteral("vidarch"));
        return m_bus->startHost(
            {QStringLiteral("--database"), m_database, QStringLiteral("--log"), m_hostLog}, program,
            video ? QStringLiteral("Vidarch.Dataserver") : QStringLiteral("Sonarch.Dataserver"));
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorString()));
        m_database = m_dir->filePath(QStringLiteral("music/Collection.mdb"));
        QVERIFY(test::WriteBytes(m_database, "not read here"));
        QDir().mkpath(m_dir->filePath(QStringLiteral("music/Templates")));
        m_hostLog = m_dir->filePath(QStringLiteral("host.log"));
    }
    void cleanup() {
        m_session.reset();
        m_bus.reset();
        m_dir.reset();
    }

    void runningHost() {
        QVERIFY(startHost());
        dataModule(StandInHostPath());
        QVERIFY2(connectToHost(), qPrintable(m_failure.text2));
        const HostInformation& host = m_session->SNXinformation;
        QCOMPARE(host.Status, QStringLiteral("Connected to RunningInstance"));
        QVERIFY(!host.NewInstance);
        QCOMPARE(host.Version, QStringLiteral("10.0.0.0")); // from the executable
        QCOMPARE(host.VersionN, 10000000);
        QCOMPARE(host.DBname, m_database);
        QCOMPARE(host.Dir, m_dir->filePath(QStringLiteral("music")));
        QCOMPARE(host.TemplateFolder, m_dir->filePath(QStringLiteral("music/Templates/")));

        QDBusInterface server(QStringLiteral("Sonarch.Dataserver"), QStringLiteral("/Dataserver"),
                              QStringLiteral("Sonarch.IDataServer"), m_bus->connection());
        QCOMPARE(server.property("TempFolder").toString(), m_session->APPinformation.TmpServerDir);
        QVERIFY(server.property("ExtractImages").toBool());
        QVERIFY(server.property("UseExternalImageFilename").toBool());
        QVERIFY(server.property("ImageFileAutoDelete").toBool());

        const QString text = log();
        for (const QString& line :
             {QStringLiteral("Connected to RunningInstance"),
              QStringLiteral("Database=") + m_database,
              QStringLiteral("TemplateFolder=") + host.TemplateFolder,
              QStringLiteral("TempFolder=") + m_session->APPinformation.TmpServerDir})
            QVERIFY2(text.contains(line), qPrintable(line));
        QVERIFY(!text.contains(QStringLiteral("Version: ")));
    }

    // No host: the bus starts one, its version comes from the data server, and the start-up
    // gives it the default database.
    void newInstanceGetsTheDefaultDatabase() {
        QVERIFY(m_bus->installService({QStringLiteral("--host-version"), QStringLiteral("9.5.0.0"),
                                       QStringLiteral("--log"), m_hostLog}));
        dataModule(QString());
        QVERIFY(m_session->settingsIni()->WriteString(QString(), QStringLiteral("DefaultDBname"),
                                                      m_database));
        StartupFace headless;
        startProgram(headless); // the database itself is not a collection here
        const HostInformation& host = m_session->SNXinformation;
        QVERIFY(host.NewInstance);
        QCOMPARE(host.Status, QStringLiteral("Connected to NewInstance"));
        QCOMPARE(host.Version, QStringLiteral("9.5.0.0"));
        QVERIFY(log().contains(QStringLiteral("Version: 9.5.0.0")));
        QCOMPARE(host.DBname, m_database);
        QCOMPARE(host.Dir, m_dir->filePath(QStringLiteral("music")));
        QCOMPARE(host.TemplateFolder, m_dir->filePath(QStringLiteral("music/Templates/")));
        QVERIFY(log().contains(QStringLiteral("DBopen=") + m_database));
        QVERIFY(hostLog().contains(QStringLiteral("Database=") + m_database));
    }

    void newInstanceWithoutDefaultDatabase_data() {
        QTest::addColumn<QString>("defaultDatabase");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::newRow("none set") << QString() << "No default DBname!"
                                  << "Natalis cannot continue!";
        QTest::newRow("missing") << "/nowhere/Collection.mdb"
                                 << "Default DBname does not exists!"
                                 << "/nowhere/Collection.mdb";
    }
    void newInstanceWithoutDefaultDatabase() {
        QFETCH(QString, defaultDatabase);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QVERIFY(m_bus->installService());
        dataModule(QString());
        QVERIFY(m_session->settingsIni()->WriteString(QString(), QStringLiteral("DefaultDBname"),
                                                      defaultDatabase));
        StartupFace headless; // no file chooser: as if "Exit program" were chosen
        QVERIFY(!startProgram(headless));
        QCOMPARE(m_failure.text1, text1);
        QCOMPARE(m_failure.text2, text2);
        QVERIFY(log().contains(text1 + QLatin1Char('/') + text2));
        QVERIFY(!m_session->StartupComplete());
    }

    void runningHostWithoutDatabaseStopsTheStartup() {
        QVERIFY(m_bus->startHost({}));
        dataModule(StandInHostPath());
        StartupFace headless;
        QVERIFY(!startProgram(headless));
        QCOMPARE(m_failure.text1, QStringLiteral("No database open in Sonarch."));
        QCOMPARE(m_failure.text2, QStringLiteral("Natalis cannot continue!"));
        QVERIFY(log().contains(
            QStringLiteral("No database open in Sonarch./Natalis cannot continue!")));
    }

    // A running host whose data server will not answer: the bus starts a new one; the version
    // was taken from the running executable and is not read again.
    void runningHostThatCannotBeReached() {
        QVERIFY(m_bus->installService({QStringLiteral("--host-version"), QStringLiteral("9.1")}));
        dataModule(StandInHostPath());
        QVERIFY(connectToHost());
        QVERIFY(m_session->SNXinformation.NewInstance);
        QCOMPARE(m_session->SNXinformation.Version, QStringLiteral("10.0.0.0"));
        QVERIFY(!log().contains(QStringLiteral("Version: ")));
        // A host already running at start is told to quit at the end: this one is.
        m_session.reset();
        QVERIFY(m_bus->waitForOwner(QStringLiteral("Sonarch.Dataserver"), false));
    }

    void runningHostBelowMinimumIsNotConnected() {
        QVERIFY(startHost());
        const QString old =
            hostWithVersion(m_dir->filePath(QStringLiteral("old")), QStringLiteral("08.9.0.0"));
        QVERIFY(!old.isEmpty());
        dataModule(old);
        QVERIFY(!connectToHost());
        QCOMPARE(m_failure.text1,
                 QStringLiteral("Your Sonarch version (08.9.0.0) is not compatible with Natalis"));
        QCOMPARE(m_failure.text2, QStringLiteral("Required version is min. 9.0)"));
        QVERIFY(!m_session->dataServer()->IsConnected());
        QVERIFY(!hostLog().contains(QStringLiteral("TempFolder=")));
        QVERIFY(log().contains(m_failure.text1 + QLatin1Char('/') + m_failure.text2));
    }

    void newInstanceBelowMinimum() {
        QVERIFY(m_bus->installService({QStringLiteral("--host-version"), QStringLiteral("8.99")}));
        dataModule(QString());
        QVERIFY(!connectToHost());
        QCOMPARE(m_failure.text1,
                 QStringLiteral("Your Sonarch version (8.99) is not compatible with Natalis"));
        QCOMPARE(m_failure.text2, QStringLiteral("Required version is min. 9.0)"));
    }

    void noHostAnywhere() {
        dataModule(QString());
        QVERIFY(!connectToHost());
        QCOMPARE(m_failure.text1,
                 QStringLiteral("Cannot connect to new instance of Sonarch.Dataserver!"));
        QVERIFY(m_failure.text2.startsWith(QStringLiteral("Error: ")));
        QVERIFY2(m_failure.text2.contains(QStringLiteral("Sonarch.Dataserver")),
                 qPrintable(m_failure.text2));
    }

    // In German the splash and the failure's "Error:" are German; the log keeps the English.
    void startupInTheUsersLanguage() {
        const QString folder = QStringLiteral(NATALIS_BINARY_DIR "/translations");
        QCOMPARE(InstallTranslations(folder, {QStringLiteral("de")}), QStringLiteral("de"));
        const auto english = qScopeGuard([&] { InstallTranslations(folder, {}); });
        dataModule(QString());
        SplashFace face;
        QVERIFY(!startProgram(face));
        QCOMPARE(face.splash, QStringLiteral("<P align=\"center\">Verbindung zu Sonarch wird "
                                             "hergestellt<BR>Bitte warten.....</P>"));
        QVERIFY2(m_failure.text2.startsWith(QStringLiteral("Error: ")),
                 qPrintable(m_failure.text2));
        QVERIFY(log().contains(QStringLiteral("/Error: ")));
        const QString shown = TranslatedMessageText(m_failure.text2);
        QCOMPARE(shown, QStringLiteral("Fehler: ") + m_failure.text2.mid(7));
        // The headline, made with the host's name, as the dialog shows it; the log keeps it so.
        QVERIFY(log().contains(m_failure.text1));
        QCOMPARE(TranslatedMessageText(m_failure.text1),
                 m_failure.text1 == QStringLiteral("Cannot connect to Sonarch.Dataserver!")
                     ? QStringLiteral("Keine Verbindung zu Sonarch.Dataserver!")
                     : QStringLiteral("Keine Verbindung zu einer neuen Instanz von "
                                      "Sonarch.Dataserver!"));
    }

    void noBusAtAll() {
        dataModule(QString());
        m_session->setDataServer(std::make_unique<DBusDataServer>(
            DataServerNames::ForHost(QStringLiteral("Sonarch")),
            QDBusConnection::connectToBus(QStringLiteral("unix:path=") +
                                              m_dir->filePath(QStringLiteral("nobus")),
                                          QStringLiteral("natalis-test-nobus"))));
        QVERIFY(!connectToHost());
        QCOMPARE(m_failure.text1,
                 QStringLiteral("Cannot connect to new instance of Sonarch.Dataserver!"));
        QVERIFY2(
            m_failure.text2.startsWith(QStringLiteral("Error: The session bus cannot be reached")),
            qPrintable(m_failure.text2));
        QDBusConnection::disconnectFromBus(QStringLiteral("natalis-test-nobus"));
    }

    void videoVariantTalksToTheVideoHost() {
        QVERIFY(startHost(StandInHostPath(QStringLiteral("sonarch")))); // not the video host
        dataModule(StandInHostPath(QStringLiteral("vidarch")), QStringLiteral("NatalisV"));
        QCOMPARE(m_session->SNXinformation.ReqVersion, 9240000);
        QVERIFY(!connectToHost());
        QCOMPARE(m_failure.text1,
                 QStringLiteral("Cannot connect to new instance of Vidarch.Dataserver!"));

        QVERIFY(startHost(StandInHostPath(QStringLiteral("vidarch"))));
        dataModule(StandInHostPath(QStringLiteral("vidarch")), QStringLiteral("NatalisV"));
        QVERIFY2(connectToHost(), qPrintable(m_failure.text2));
        QCOMPARE(m_session->SNXinformation.Status, QStringLiteral("Connected to RunningInstance"));
        QCOMPARE(m_session->SNXinformation.TemplateFolder,
                 m_dir->filePath(QStringLiteral("music/Templates/")));

        const QString old = hostWithVersion(m_dir->filePath(QStringLiteral("old")),
                                            QStringLiteral("09.2.0.0"), QStringLiteral("vidarch"));
        dataModule(old, QStringLiteral("NatalisV"));
        QVERIFY(!connectToHost());
        QCOMPARE(m_failure.text1,
                 QStringLiteral("Your Vidarch version (09.2.0.0) is not compatible with NatalisV"));
        QCOMPARE(m_failure.text2, QStringLiteral("Required version is min. 9.24)"));
    }

    // The stand-in host renders the artist page and its start page, and reports a broken
    // template in its log while it goes on serving.
    void hostRendersPagesAndSurvivesBrokenTemplates() {
        m_database = test::writeCollection(
            m_dir->filePath(QStringLiteral("music")),
            {{7, QStringLiteral("Édith Piaf"), QStringLiteral("Piaf, Édith"), false,
              QStringLiteral("19151219"), QStringLiteral("19631010"), 2}});
        const QString templates = m_dir->filePath(QStringLiteral("music/Templates/"));
        QVERIFY(test::WriteBytes(
            templates + QStringLiteral("ArtistPerson.xsl"),
            "<xsl:stylesheet version='1.0' "
            "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
            "<xsl:template match='/'><p><xsl:value-of select='/data/artist/name'/> "
            "<xsl:value-of select='/data/artist/type'/> "
            "<xsl:value-of select='/data/@dataserver'/></p></xsl:template>"
            "</xsl:stylesheet>"));
        QVERIFY(test::WriteBytes(templates + QStringLiteral("index.xsl"),
                                 "<xsl:stylesheet version='1.0'"));
        QVERIFY(startHost());
        DBusDataServer server(DataServerNames::ForHost(QStringLiteral("Sonarch")),
                              m_bus->connection());
        QVERIFY(server.ConnectToRunning());

        QCOMPARE(*server.Explore(QStringLiteral("ArtistPerson.xsl"), QStringLiteral("ID=7")), 1);
        QVERIFY(test::ReadText(templates + QStringLiteral("ArtistPerson-7.html"))
                    .contains(QStringLiteral("<p>Édith PiafSingerYes</p>")));
        QVERIFY(!server.Explore(QStringLiteral("ArtistPerson.xsl"), QStringLiteral("ID=8")));

        QVERIFY(server.RefreshView(QStringLiteral("Explorer"), false));
        QVERIFY(hostLog().contains(QStringLiteral("Error: The template")));
        QVERIFY(!QFile::exists(templates + QStringLiteral("start.html")));
        QCOMPARE(*server.Version(), QStringLiteral("10.0.0.0"));
    }

    // What the data server refuses after the attach ends the connection with its message.
    void dataServerErrorAfterConnecting() {
        dataModule(QString());
        auto fake = std::make_unique<test::FakeDataServer>();
        fake->failOperation = QStringLiteral("TemplateFolder");
        m_session->setDataServer(std::move(fake));
        QVERIFY(!connectToHost());
        QCOMPARE(m_failure.text1, QStringLiteral("Cannot connect to Sonarch.Dataserver!"));
        QCOMPARE(m_failure.text2, QStringLiteral("Error: TemplateFolder failed"));
    }

    // A template folder that is empty or relative would put the program's files wherever it
    // was started from: the start-up stops before anything is written.
    void templateFolderMustBeAFullPath_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative") << QStringLiteral("Templates");
    }
    void templateFolderMustBeAFullPath() {
        QFETCH(QString, folder);
        dataModule(QString());
        auto fake = std::make_unique<test::FakeDataServer>();
        fake->database = m_database;
        fake->templateFolder = folder;
        m_session->setDataServer(std::move(fake));
        StartupFace headless;
        QVERIFY(!startProgram(headless));
        QCOMPARE(m_failure.text1, QStringLiteral("Cannot connect to Sonarch.Dataserver!"));
        QVERIFY2(m_failure.text2.startsWith(
                     QStringLiteral("Error: The data server reports no full template folder")),
                 qPrintable(m_failure.text2));
        QVERIFY(!QFile::exists(QStringLiteral("style-BirthDates.css")));
    }

    // The host's view is refreshed after a run, and the host told to quit at the end, only
    // when it was running when the program started.
    void refreshAndQuitOnlyForAHostRunningAtStart_data() {
        QTest::addColumn<bool>("runningAtStart");
        QTest::newRow("running at start") << true;
        QTest::newRow("started by the program") << false;
    }
    void refreshAndQuitOnlyForAHostRunningAtStart() {
        QFETCH(bool, runningAtStart);
        if (runningAtStart)
            QVERIFY(startHost());
        else
            QVERIFY(m_bus->installService({QStringLiteral("--log"), m_hostLog}));
        dataModule(std::nullopt);
        // The program's own connection to the bus, which ends with it.
        const QString client = QStringLiteral("natalis-test-client");
        m_session->setDataServer(std::make_unique<DBusDataServer>(
            DataServerNames::ForHost(QStringLiteral("Sonarch")),
            QDBusConnection::connectToBus(m_bus->address(), client)));
        QCOMPARE(m_session->SNXinformation.Running, runningAtStart);
        m_session->options().DefaultDBname = m_database;
        QVERIFY(connectToHost());
        QCOMPARE(m_session->SNXinformation.NewInstance, !runningAtStart);
        m_session->dataServer()->SetDatabase(m_database);
        m_session->SNXinformation.TemplateFolder = *ReadTemplateFolder(*m_session->dataServer());

        // A run with every section switched off still merges and then refreshes.
        const QString templates = m_session->SNXinformation.TemplateFolder;
        m_session->setStarted({templates + QStringLiteral("index.xsl"),
                               templates + QStringLiteral("index-backup.xsl")});
        QVERIFY(test::WriteBytes(m_session->program().indexXslFile,
                                 test::hostTemplateLines().join(QLatin1Char('\n')).toUtf8()));
        m_session->options().ShowHeading = m_session->options().ShowThisday =
            m_session->options().ShowForth = false;
        ResultsGrid grid;
        test::RecordingRunView view;
        RunDriver driver(view, grid);
        const RunContext context = m_session->runContext();
        QVERIFY(driver.run(context));
        RefreshHostAfterRun(context);
        QCOMPARE(hostLog().contains(QStringLiteral("RefreshView(Explorer, false)")),
                 runningAtStart);
        if (runningAtStart)
            QVERIFY(QFile::exists(m_session->SNXinformation.TemplateFolder +
                                  QStringLiteral("start.html")));

        // Quit says the program is done: the host its user started keeps running for them; the
        // one the bus started for the program ends once the program has gone.
        m_session.reset();
        QCOMPARE(hostLog().contains(QStringLiteral(": Quit")), runningAtStart);
        QDBusConnection::disconnectFromBus(client);
        QVERIFY(m_bus->waitForOwner(QStringLiteral("Sonarch.Dataserver"), runningAtStart));
        if (runningAtStart)
            QVERIFY(!hostLog().contains(QStringLiteral("Ending")));
        else
            QVERIFY(hostLog().contains(QStringLiteral("Ending: the last client left the bus")));
    }

    // Whether the host was running at start is asked of the bus: the data server's name had an
    // owner, and that owner's executable is the host's, whatever its file is called. A process
    // named like the host that does not offer the data server (another user's, a test's) does
    // not count.
    void runningAtStartIsTheOwnerOnTheBus() {
        const QString stray = m_dir->filePath(QStringLiteral("stray/sonarch"));
        QDir().mkpath(QFileInfo(stray).path());
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), stray));
        QProcess strayHost;
        strayHost.start(stray, {QStringLiteral("60")});
        QVERIFY(strayHost.waitForStarted());
        QVERIFY(m_bus->installService({QStringLiteral("--log"), m_hostLog}));
        dataModule(std::nullopt);
        QVERIFY(!m_session->SNXinformation.Running);
        QCOMPARE(m_session->SNXinformation.FullPathname, QString());
        m_session->options().DefaultDBname = m_database;
        QVERIFY(connectToHost());
        QVERIFY(m_session->SNXinformation.NewInstance);
        m_session.reset();
        QVERIFY(!hostLog().contains(QStringLiteral(": Quit")));
        m_bus->endHosts();
        QVERIFY(!m_bus->isOwned(QStringLiteral("Sonarch.Dataserver")));

        // The user's host, a copy under a name of its own, started before the program.
        const QString own = m_dir->filePath(QStringLiteral("bin dir/my host"));
        QDir().mkpath(QFileInfo(own).path());
        QVERIFY(QFile::copy(StandInHostPath(), own));
        QVERIFY(startHost(own));
        dataModule(std::nullopt);
        QVERIFY(m_session->SNXinformation.Running);
        QCOMPARE(m_session->SNXinformation.FullPathname, QFileInfo(own).canonicalFilePath());
        QVERIFY(connectToHost());
        QCOMPARE(m_session->SNXinformation.Status, QStringLiteral("Connected to RunningInstance"));
        QCOMPARE(m_session->SNXinformation.Version, QStringLiteral("10.0.0.0")); // its file's
        strayHost.kill();
        strayHost.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestDataServer)
#include "test_dataserver.moc"
