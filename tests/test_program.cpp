// The desktop program with the stand-in host on a private session bus: the quiet run from start
// to end (in this process and as the program itself), a quiet start without a host, the splash
// and the default database of a newly started host, the double click on a record line, the
// single-instance guard against a running program, and the fallback without a display.
#include "app/widgets/program.h"
#include "app/widgets/resultsgridview.h"
#include "app/widgets/singleinstance.h"
#include "app/widgets/splash.h"
#include "data/connection.h"
#include "data/dbusdataserver.h"
#include "notify/dbusnotifications.h"
#include "report/resultsgrid.h"
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "support/privatebus.h"
#include "support/translations.h"
#include "support/windowharness.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QThread>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace natalis;
using namespace natalis::test;

namespace {

// Counts the showings of a window, and of the splash anywhere in the program.
class ShowWatcher : public QObject {
public:
    int windowShows = 0;
    int splashShows = 0;
    QString splashText;
    QObject* window = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (watched == window)
                ++windowShows;
            if (auto* splash = qobject_cast<TFrmSplash*>(watched)) {
                ++splashShows;
                splashText = splash->caption() + QLatin1Char('|') + splash->text();
            }
        }
        return false;
    }
};

void useBus(WindowHarness& h, PrivateBus& bus) {
    h.session->setDataServer(std::make_unique<DBusDataServer>(
        DataServerNames::ForHost(QStringLiteral("Sonarch")), bus.connection()));
}

// The environment of the program started as a process: its own home, settings, runtime folder
// and the test's bus, windows offscreen.
QProcessEnvironment programEnvironment(PrivateBus& bus, const QString& home) {
    QProcessEnvironment env = bus.environment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QDir(home).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program's settings: log everything.
    QDir(home).mkpath(QStringLiteral("config/QEL"));
    QFile ini(home + QStringLiteral("/config/QEL/Natalis.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[General]\nLogMode=1\n");
    return env;
}

QString programLog(const QString& home) {
    return fileText(home + QStringLiteral("/Documents/QELdatafiles/Natalis/QELlogfile.txt"));
}

const QString program = QStringLiteral(NATALIS_BINARY_DIR "/Natalis");

// A runtime folder and a temporary folder of a test's own, the environment's while it lives.
struct GuardFolders {
    QTemporaryDir dir;
    QString runtime = dir.filePath(QStringLiteral("runtime"));
    QString temp = dir.filePath(QStringLiteral("tmp"));
    QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    QByteArray oldTemp = qgetenv("TMPDIR");

    GuardFolders() {
        QDir().mkpath(runtime);
        QDir().mkpath(temp);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        qputenv("TMPDIR", QFile::encodeName(temp));
    }
    ~GuardFolders() {
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        qputenv("TMPDIR", oldTemp);
    }
};

// The grid's first line of an artist or person; -1 when there is none.
int firstRecordRow(const GridLines& lines) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind() == GridLine::Kind::Record)
            return int(i);
    return -1;
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateBus> m_bus;

    // The tests' notification server on the private bus, recording what it is sent into
    // `record`; returns once it has taken its name.
    void startNotifyServer(QProcess& server, const QString& record, const QStringList& mode) {
        const QString ready = m_bus->path(QStringLiteral("ready"));
        QFile::remove(ready);
        server.setProcessEnvironment(m_bus->environment());
        server.start(
            QStringLiteral(NATALIS_BINARY_DIR "/tests/natalis-test-notifyserver"),
            QStringList{QStringLiteral("--record"), record, QStringLiteral("--ready"), ready} +
                mode);
        QTRY_VERIFY(QFileInfo::exists(ready));
    }

private slots:
    // The program takes its texts, English plural forms included, from its translations first.
    void initTestCase() {
        InstallTranslations(QStringLiteral(NATALIS_BINARY_DIR "/translations"), {});
    }
    void init() {
        m_bus = std::make_unique<PrivateBus>();
        if (!m_bus->isValid())
            QSKIP(qPrintable(QStringLiteral("no private bus: ") + m_bus->errorString()));
    }
    void cleanup() { m_bus.reset(); }

    // natalis quiet: never shown, the block written, the host refreshed, the program ended, and
    // the log says so.
    void quietRunFromStartToEnd() {
        WindowOptions options;
        options.quiet = true;
        options.runningHost = StandInHostPath();
        options.settings = {QStringLiteral("LogMode=1")};
        WindowHarness h(options);
        const GivenCollection demo = h.copyDemo();
        const QString hostLog = h.path(QStringLiteral("host.log"));
        QVERIFY(m_bus->startHost(
            {QStringLiteral("--database"), demo.database, QStringLiteral("--log"), hostLog}));
        useBus(h, *m_bus);
        ShowWatcher watcher;
        watcher.window = h.window.get();
        qApp->installEventFilter(&watcher);

        QVERIFY(h.start(nullptr));
        QVERIFY(h.window->IsHiddenInTray());
        QVERIFY(h.window->timStart().isActive());
        QTRY_VERIFY_WITH_TIMEOUT(h.window->IsClosed(), 60000);
        qApp->removeEventFilter(&watcher);

        QCOMPARE(watcher.windowShows, 0);
        QCOMPARE(watcher.splashShows, 0); // no splash in quiet mode
        QVERIFY(h.messages.calls.isEmpty());
        const QStringList grid = h.gridTexts();
        QCOMPARE(grid.first(), QStringLiteral("Quiet operation started"));
        QCOMPARE(grid.last(), QStringLiteral("Quiet operation finished"));
        QVERIFY(fileText(demo.templateFolder + QStringLiteral("/index.xsl"))
                    .contains(QStringLiteral("ThisDayTable")));
        QTRY_VERIFY(fileText(hostLog).contains(QStringLiteral("RefreshView(Explorer, false)")));
        const QString log = h.logText();
        for (const char* line :
             {"Started in system tray", "Created", "Hidden", "frmMain.btnExecuteClick", "Exit"})
            QVERIFY2(log.contains(QLatin1String(line)), line);
        // The quiet run ends by closing, which keeps the result file.
        QVERIFY(QFileInfo::exists(h.session->global().ResultFn));
    }

    // A window run notifies through the test's own server, and its "Show" brings the window
    // back.
    void windowRunNotifiesAndShowBringsTheWindowUp() {
        const QString record = m_bus->path(QStringLiteral("notified.jsonl"));
        QProcess server;
        startNotifyServer(server, record,
                          {QStringLiteral("--capabilities"), QStringLiteral("actions,body-markup"),
                           QStringLiteral("--invoke"), QStringLiteral("show")});

        WindowOptions options;
        options.today = QDate(2024, 3, 21); // the demo collection's Bach and Mussorgsky
        options.settings = {QStringLiteral("NotifyDaysAhead=0")};
        WindowHarness h(options);
        const GivenCollection demo = h.copyDemo();
        DBusNotifications notifications(m_bus->connection());
        SetWindowRunEnd(*h.window, *h.session, notifications, true);
        QVERIFY(h.start(&demo));
        h.window->hide();
        h.runOnce();

        QVERIFY(h.gridTexts().contains(QStringLiteral("Notification shown: 2 birthdays today")));
        QTRY_VERIFY(!fileText(record).isEmpty());
        const QJsonObject sent = QJsonDocument::fromJson(fileText(record).toUtf8()).object();
        QCOMPARE(sent.value(QStringLiteral("app_name")).toString(), QStringLiteral("Natalis"));
        QVERIFY(
            sent.value(QStringLiteral("body"))
                .toString()
                .startsWith(QStringLiteral(
                    "Johann Sebastian Bach (Composer), born 339 years ago today (died 1750)\n")));
        QTRY_VERIFY(h.window->isVisible());
        server.terminate();
        server.waitForFinished();
    }

    // The work after a run (the notification here, its server slow to answer) ends before the
    // controls come back; what it keeps in the settings is written on the window's thread, and an
    // options save meanwhile is kept beside it. The window is then fitted to the grid with the
    // notification's line, the focus is on Start again and the outcome is announced.
    void runEndsAfterTheWorkAfterIt() {
        const QString record = m_bus->path(QStringLiteral("notified.jsonl"));
        QProcess server;
        startNotifyServer(server, record,
                          {QStringLiteral("--capabilities"), QStringLiteral("actions"),
                           QStringLiteral("--notify"), QStringLiteral("slow")});
        const auto stopServer = qScopeGuard([&server] {
            server.terminate();
            server.waitForFinished();
        });

        WindowOptions options;
        options.today = QDate(2024, 3, 21); // the demo collection's Bach and Mussorgsky
        options.settings = {QStringLiteral("NotifyDaysAhead=0")};
        WindowHarness h(options);
        const GivenCollection demo = h.copyDemo();
        DBusNotifications notifications(m_bus->connection());
        SetWindowRunEnd(*h.window, *h.session, notifications, true);
        QVERIFY(h.start(&demo));
        TFrmMain& w = *h.window;
        w.resize(w.minimumWidth(), w.height());
        QApplication::setActiveWindow(&w);
        w.btnExecute->setFocus();
        QTest::keyClick(w.btnExecute, Qt::Key_Space);
        QVERIFY(w.IsRunning());

        // The server holds its answer: the run's end is under way.
        QTRY_VERIFY_WITH_TIMEOUT(!fileText(record).isEmpty(), 60000);
        QVERIFY(w.IsRunning());
        for (QWidget* control :
             {static_cast<QWidget*>(w.btnExecute), static_cast<QWidget*>(w.btnClose)})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        // An options save meanwhile, as the dialog's OK makes it.
        h.session->options().DaysAhead = 12;
        QVERIFY(WriteSettings(*h.session->settingsIni(), h.session->settings, WrittenOnOptions));

        QTRY_VERIFY_WITH_TIMEOUT(!w.IsRunning(), 30000);
        QVERIFY(w.btnExecute->isEnabled() && w.btnClose->isEnabled());
        QCOMPARE(h.gridTexts().last(), QStringLiteral("Notification shown: 2 birthdays today"));
        const QString settings = h.settingsFile();
        QVERIFY2(settings.contains(QStringLiteral("LastNotified=")), qPrintable(settings));
        QVERIFY2(settings.contains(QStringLiteral("DaysAhead=12")), qPrintable(settings));
        QCOMPARE(h.session->settingsIni()->writingThreads(),
                 QList<Qt::HANDLE>{QThread::currentThreadId()});

        // The grid shows whole, its longest line included, once the window has taken its size.
        ResultsGridView* view = w.GridView();
        const auto columnsWidth = [view] {
            int width = 0;
            for (int c = 0; c < view->model()->columnCount(); ++c)
                width += view->columnWidth(c);
            return width;
        };
        QTRY_VERIFY(!view->horizontalScrollBar()->isVisible());
        QVERIFY2(columnsWidth() <= view->viewport()->width(),
                 qPrintable(
                     QStringLiteral("%1 > %2").arg(columnsWidth()).arg(view->viewport()->width())));

        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.btnExecute));
        const auto* outcome = w.findChild<QLabel*>(QStringLiteral("runOutcome"));
        QVERIFY(outcome);
        QCOMPARE(outcome->accessibleName(),
                 QStringLiteral("Run finished: 2 birthdays today, %1 forthcoming; Index.xsl "
                                "updated")
                     .arg(w.Driver().result().counters.ForthcomingFound));
    }

    void quietRunAsTheProgram() {
        QTemporaryDir home;
        const QString templates = home.filePath(QStringLiteral("Templates"));
        QDir().mkpath(templates);
        for (const QString& name : {QStringLiteral("index.xsl"), QStringLiteral("ArtistPerson.xsl"),
                                    QStringLiteral("style.css")})
            QFile::copy(QStringLiteral(NATALIS_BINARY_DIR "/demo/Templates/") + name,
                        templates + QLatin1Char('/') + name);
        const QString database = home.filePath(QStringLiteral("Collection.mdb"));
        QFile::copy(QStringLiteral(NATALIS_BINARY_DIR "/demo/Collection.mdb"), database);
        const QString hostLog = home.filePath(QStringLiteral("host.log"));
        QVERIFY(m_bus->startHost(
            {QStringLiteral("--database"), database, QStringLiteral("--log"), hostLog}));

        QProcess natalis;
        natalis.setProcessEnvironment(programEnvironment(*m_bus, home.path()));
        natalis.start(program, {QStringLiteral("quiet")});
        QVERIFY(natalis.waitForFinished(120000));
        QCOMPARE(natalis.exitStatus(), QProcess::NormalExit);
        QCOMPARE(natalis.exitCode(), 0);
        QVERIFY(fileText(templates + QStringLiteral("/index.xsl"))
                    .contains(QStringLiteral("ThisDayTable")));
        QVERIFY(fileText(hostLog).contains(QStringLiteral("RefreshView(Explorer, false)")));
        const QString log = programLog(home.path());
        QVERIFY2(log.contains(QStringLiteral("Started in system tray")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("frmMain.FormClose")));
    }

    // The program run in the desktop's language notifies in it, with its plural forms: what the
    // notification server receives, the button's label and the grid's line say it.
    void notifiesInTheDesktopsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("bach");
        QTest::addColumn<QString>("show");
        QTest::addColumn<QString>("gridLine");
        QTest::newRow("de") << "de"
                            << "Heute 2 Geburtstage"
                            << "Johann Sebastian Bach (Composer), heute vor 339 Jahren geboren "
                               "(gestorben 1750)"
                            << "Anzeigen"
                            << "Benachrichtigung angezeigt: Heute 2 Geburtstage";
        QTest::newRow("fr") << "fr"
                            << "2 anniversaires aujourd'hui"
                            << "Johann Sebastian Bach (Composer), né aujourd'hui, il y a 339 ans "
                               "(mort en 1750)"
                            << "Afficher"
                            << "Notification affichée : 2 anniversaires aujourd'hui";
    }
    void notifiesInTheDesktopsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, summary);
        QFETCH(QString, bach);
        QFETCH(QString, show);
        QFETCH(QString, gridLine);
        const QString record = m_bus->path(QStringLiteral("notified.jsonl"));
        QProcess server;
        startNotifyServer(server, record,
                          {QStringLiteral("--capabilities"), QStringLiteral("actions")});
        const auto stopServer = qScopeGuard([&server] {
            server.terminate();
            server.waitForFinished();
        });
        QTemporaryDir home;
        const QString templates = home.filePath(QStringLiteral("Templates"));
        QDir().mkpath(templates);
        QFile::copy(QStringLiteral(NATALIS_BINARY_DIR "/demo/Templates/index.xsl"),
                    templates + QStringLiteral("/index.xsl"));
        const QString database = home.filePath(QStringLiteral("Collection.mdb"));
        QFile::copy(QStringLiteral(NATALIS_BINARY_DIR "/demo/Collection.mdb"), database);
        QProcessEnvironment env = programEnvironment(*m_bus, home.path());
        env.insert(QStringLiteral("LANGUAGE"), language);
        QFile ini(home.filePath(QStringLiteral("config/QEL/Natalis.ini")));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("NotifyDaysAhead=0\n");
        ini.close();

        QProcess natalis;
        natalis.setProcessEnvironment(env);
        natalis.start(program, {QStringLiteral("--headless"), QStringLiteral("--database"),
                                database, QStringLiteral("--templates"), templates,
                                QStringLiteral("--today"), QStringLiteral("2024-03-21")});
        QVERIFY(natalis.waitForFinished(120000));
        const QString out = QString::fromUtf8(natalis.readAllStandardOutput());
        QVERIFY2(out.contains(gridLine), qPrintable(out));
        QTRY_VERIFY(!fileText(record).isEmpty());
        const QJsonObject sent = QJsonDocument::fromJson(fileText(record).toUtf8()).object();
        QCOMPARE(sent.value(QStringLiteral("summary")).toString(), summary);
        const QString body = sent.value(QStringLiteral("body")).toString();
        QVERIFY2(body.startsWith(bach + QLatin1Char('\n')), qPrintable(body));
        QCOMPARE(sent.value(QStringLiteral("actions")).toVariant().toStringList(),
                 (QStringList{QStringLiteral("show"), show}));
    }

    void quietStartWithoutAHostShowsTheWindow() {
        WindowOptions options;
        options.quiet = true;
        WindowHarness h(options);
        useBus(h, *m_bus); // nothing owns the host's name and nothing can start it
        QVERIFY(!h.start(nullptr));
        QVERIFY(h.window->isVisible());
        QTRY_VERIFY(h.window->IsClosed());
        QCOMPARE(h.messages.calls.size(), 1);
        QCOMPARE(h.messages.last().Text1,
                 QStringLiteral("Cannot connect to new instance of Sonarch.Dataserver!"));
        QVERIFY(h.messages.last().Text2.startsWith(QStringLiteral("Error: ")));
        QCOMPARE(h.messages.last().btn1, QStringLiteral("Exit Program"));
    }

    // The host's own reasons to stop the start-up, each shown by the early exit.
    void earlyExitForTheHostsReasons_data() {
        QTest::addColumn<bool>("newHost");
        QTest::addColumn<QString>("text1");
        QTest::newRow("running host without a database") << false << "No database open in Sonarch.";
        QTest::newRow("new host, default database missing")
            << true << "Default DBname does not exists!";
    }
    void earlyExitForTheHostsReasons() {
        QFETCH(bool, newHost);
        QFETCH(QString, text1);
        WindowOptions options;
        const QString missing = QDir::temp().filePath(QStringLiteral("no-such-natalis.mdb"));
        options.settings = {QStringLiteral("DefaultDBname=") + missing};
        if (newHost)
            QVERIFY(m_bus->installService());
        else
            QVERIFY(m_bus->startHost({}));
        WindowHarness h(options);
        useBus(h, *m_bus);
        QVERIFY(!h.start(nullptr));
        QTRY_VERIFY(h.window->IsClosed());
        QCOMPARE(h.messages.calls.size(), 1);
        QCOMPARE(h.messages.last().btn1, QStringLiteral("Exit Program"));
        QCOMPARE(h.messages.last().Text1, text1);
        QCOMPARE(h.messages.last().Text2,
                 newHost ? missing : QStringLiteral("Natalis cannot continue!"));
    }

    // The program's own start: the start-up begins while the window is still being built and
    // asks the host meanwhile; the splash shows once the window's event loop turns, goes when the
    // host has answered, and the window comes up started.
    void startUpBeginsWhileTheWindowIsBuilt() {
        WindowOptions options;
        options.runningHost = StandInHostPath();
        WindowHarness h(options);
        const GivenCollection demo = h.copyDemo();
        QVERIFY(m_bus->startHost({QStringLiteral("--database"), demo.database}));
        h.window.reset();
        useBus(h, *m_bus);
        ShowWatcher watcher;
        qApp->installEventFilter(&watcher);
        h.window =
            std::make_unique<TFrmMain>(*h.session, nullptr, TFrmMain::StartupBegins::WhileBuilding);
        std::optional<bool> started;
        QObject::connect(h.window.get(), &TFrmMain::startupEnded, [&](bool ok) { started = ok; });
        h.window->FormCreate(); // begun already: nothing more
        QTRY_VERIFY_WITH_TIMEOUT(started.has_value(), 60000);
        qApp->removeEventFilter(&watcher);
        QVERIFY(*started);
        QCOMPARE(watcher.splashShows, 1);
        QCOMPARE(watcher.splashText,
                 QStringLiteral("Natalis|Connecting to Sonarch\nPlease wait....."));
        QVERIFY(!h.window->Splash());
        QCOMPARE(h.session->SNXinformation.DBname, demo.database);
        h.window->ShowAsStarted();
        QVERIFY(h.window->isVisible());
    }

    // A newly started host has no database: the program offers its file chooser.
    void newHostGetsTheDefaultDatabase_data() {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("text1");
        QTest::newRow("declined") << false << false << "No default DBname!";
        QTest::newRow("chooser cancelled") << true << false << "No default DBname has been chosen!";
        QTest::newRow("file chosen") << true << true << QString();
    }
    void newHostGetsTheDefaultDatabase() {
        QFETCH(bool, choose);
        QFETCH(bool, chosen);
        QFETCH(QString, text1);
        QVERIFY(m_bus->installService());
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        useBus(h, *m_bus);
        ShowWatcher watcher;
        qApp->installEventFilter(&watcher);
        bool splashGoneAtQuestion = false;
        bool askedOnTheWindowsThread = false;
        h.messages.whileShown = [&](const MessageRequest&) {
            splashGoneAtQuestion = h.window->Splash() == nullptr;
            askedOnTheWindowsThread = QThread::currentThread() == h.window->thread();
        };
        h.messages.answerNext(choose);
        QString chooserFolder;
        h.window->chooseDatabaseFile = [&](QWidget*, const QString& folder) {
            chooserFolder = folder;
            return chosen ? demo.database : QString();
        };

        const bool started = h.create();
        qApp->removeEventFilter(&watcher);
        QCOMPARE(watcher.splashShows, 1);
        QCOMPARE(watcher.splashText,
                 QStringLiteral("Natalis|Connecting to Sonarch\nPlease wait....."));
        QVERIFY(splashGoneAtQuestion);
        QVERIFY(askedOnTheWindowsThread);
        const MessageRequest& question = h.messages.calls.first();
        QCOMPARE(question.Text1, QStringLiteral("No default DBname!"));
        QCOMPARE(question.Text2, QStringLiteral("Would you like to select a default DBname?"));
        QCOMPARE(question.btn1, QStringLiteral("Yes"));
        QCOMPARE(question.btn2, QStringLiteral("Exit program"));
        QCOMPARE(started, chosen);
        if (!chosen) {
            QCOMPARE(h.window->StartupFailed()->text1, text1);
            QCOMPARE(h.window->StartupFailed()->text2, QStringLiteral("Natalis cannot continue!"));
            return;
        }
        QCOMPARE(h.session->SNXinformation.DBname, demo.database);
        QVERIFY(h.settingsFile().contains(QStringLiteral("DefaultDBname=") + demo.database));
        QCOMPARE(*h.session->dataServer()->Database(), demo.database);
    }

    // The program ends while the start-up waits for an answer on the window's thread (here
    // the window goes while its question is open): the question counts as declined, and the
    // window's end does not wait for a start-up that waits for it.
    void windowGoesWhileTheStartUpAsks() {
        QVERIFY(m_bus->installService());
        auto h = std::make_unique<WindowHarness>();
        useBus(*h, *m_bus);
        std::optional<bool> ended;
        QObject::connect(h->window.get(), &TFrmMain::startupEnded,
                         [&ended](bool ok) { ended = ok; });
        h->messages.whileShown = [&](const MessageRequest&) { h->window.reset(); };
        h->window->FormCreate();
        QTRY_VERIFY_WITH_TIMEOUT(!h->window, 60000);
        QCOMPARE(h->messages.calls.size(), 1);
        QCOMPARE(h->messages.last().Text1, QStringLiteral("No default DBname!"));
        QVERIFY(!h->session->StartupComplete());
        QCoreApplication::processEvents();
        QVERIFY(!ended); // told to nobody: the window has gone
    }

    // A second start asks the first to come up while the first still starts (here while its
    // question is open): the window comes up once its start-up has ended, not half-started.
    void comingUpWaitsForTheStartUp() {
        QVERIFY(m_bus->installService());
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        useBus(h, *m_bus);
        bool shownHalfStarted = false;
        h.messages.whileShown = [&](const MessageRequest&) {
            h.window->ShowApplication();
            shownHalfStarted = h.window->isVisible();
        };
        h.window->chooseDatabaseFile = [&](QWidget*, const QString&) { return demo.database; };
        QVERIFY(h.create());
        QVERIFY(!shownHalfStarted);
        QVERIFY(h.window->isVisible());
    }

    // A double click on a record line shows it in the host; status lines do nothing; a failing
    // call is reported and leaves the grid as it was.
    // The start-up reads and rewrites a large index.xsl on a thread of its own: the window's
    // event loop keeps turning meanwhile.
    void startUpLeavesTheEventLoopTurning() {
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        const QString index = demo.templateFolder + QStringLiteral("/index.xsl");
        QByteArray text = fileText(index).toUtf8();
        const qsizetype at = text.indexOf("-->") + 3;
        QVERIFY(at > 3);
        const QByteArray line = "A long start page, written for the test.\n";
        text.insert(at, "\n<!--\n" + line.repeated(8 * 1024 * 1024 / line.size()) + "-->");
        QFile file(index);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        file.close();

        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer heartbeat;
        heartbeat.setInterval(5);
        heartbeat.setTimerType(Qt::PreciseTimer);
        connect(&heartbeat, &QTimer::timeout,
                [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        QElapsedTimer startup;
        startup.start();
        sinceTick.start();
        heartbeat.start();
        QVERIFY(h.create(&demo));
        const qint64 took = startup.elapsed();
        longestGap = std::max(longestGap, sinceTick.elapsed());
        heartbeat.stop();
        QVERIFY(h.window->StartupFailed() == std::nullopt);
        QVERIFY(fileText(index).contains(QStringLiteral("style-BirthDates.css")));
        // Waiting on the window's thread, the whole start-up would be one gap.
        QVERIFY2(
            longestGap * 4 < took,
            qPrintable(QStringLiteral("longest gap %1 ms of %2 ms").arg(longestGap).arg(took)));
    }

    void doubleClickShowsTheRecordInTheHost() {
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        const QString hostLog = h.path(QStringLiteral("host.log"));
        QVERIFY(m_bus->startHost(
            {QStringLiteral("--database"), demo.database, QStringLiteral("--log"), hostLog}));
        useBus(h, *m_bus);
        QVERIFY(h.start(nullptr));
        TFrmMain& w = *h.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        h.runOnce();
        ResultsGridView* view = w.GridView();
        const auto& lines = w.Grid().lines();
        const int record = firstRecordRow(lines);
        QVERIFY(record > 0);
        const auto doubleClick = [&](int row) {
            const QModelIndex index = view->model()->index(row, 1);
            view->scrollTo(index);
            // As the window system delivers a double click: a click, then the second press.
            const QPoint at = view->visualRect(index).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        };
        doubleClick(record);
        QTRY_VERIFY(fileText(hostLog).contains(
            QStringLiteral("Explore(ArtistPerson.xsl, ID=%1)").arg(lines[size_t(record)].Number)));
        const int explored = int(fileText(hostLog).count(QStringLiteral("Explore(")));
        doubleClick(0); // the status line "Checking ThisDayInHistory (n)"
        QCOMPARE(int(fileText(hostLog).count(QStringLiteral("Explore("))), explored);
        QVERIFY(h.messages.calls.isEmpty());

        w.Grid().AddGridLine(99999, QStringLiteral("Nobody"));
        const auto before = w.Grid().lines().size();
        doubleClick(int(before) - 1);
        QTRY_COMPARE(h.messages.calls.size(), 1);
        QCOMPARE(h.messages.last().Text1, QStringLiteral("Problem showing track information"));
        QVERIFY(h.messages.last().Text2.startsWith(QStringLiteral("Error: ")));
        QCOMPARE(h.messages.last().btn1, QStringLiteral("Continue"));
        QCOMPARE(w.Grid().lines().size(), before);
    }

    // A host that takes its time to show an artist: the window's thread goes on meanwhile (a
    // timer keeps firing), and the grid says that the host has not answered yet.
    void doubleClickOnABusyHost() {
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        QVERIFY(m_bus->startHost({QStringLiteral("--database"), demo.database,
                                  QStringLiteral("--explore-delay"), QStringLiteral("30000")}));
        useBus(h, *m_bus);
        QVERIFY(h.start(nullptr));
        TFrmMain& w = *h.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        h.runOnce();
        const auto& lines = w.Grid().lines();
        const int record = firstRecordRow(lines);
        QVERIFY(record > 0);
        const size_t before = lines.size();
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(10);
        w.STGDblClickCell(record);
        const int ticksAtReturn = ticks;
        QTRY_COMPARE_WITH_TIMEOUT(w.Grid().lines().size(), before + 1, 10000);
        QCOMPARE(w.Grid().lines().back().Text,
                 QStringLiteral("Sonarch.Dataserver has not answered yet."));
        QCOMPARE(w.Grid().lines().back().kind(), GridLine::Kind::Status);
        QVERIFY(ticks > ticksAtReturn + 10);
        QVERIFY(h.messages.calls.isEmpty());
    }

    // A second start finds the first, says so and brings it to the front; a guard left by a
    // killed instance does not block the next one.
    void oneInstancePerUserAndProgram() {
        QTemporaryDir home;
        const QString database = home.filePath(QStringLiteral("Collection.mdb"));
        QFile::copy(QStringLiteral(NATALIS_BINARY_DIR "/demo/Collection.mdb"), database);
        QDir().mkpath(home.filePath(QStringLiteral("Templates")));
        QFile::copy(QStringLiteral(NATALIS_BINARY_DIR "/demo/Templates/index.xsl"),
                    home.filePath(QStringLiteral("Templates/index.xsl")));
        QVERIFY(m_bus->startHost({QStringLiteral("--database"), database}));

        const QProcessEnvironment env = programEnvironment(*m_bus, home.path());
        qputenv("XDG_RUNTIME_DIR", env.value(QStringLiteral("XDG_RUNTIME_DIR")).toLocal8Bit());
        QProcess first;
        first.setProcessEnvironment(env);
        first.start(program, QStringList());
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(programLog(home.path()).contains(QStringLiteral("FormShow")),
                                 60000);

        SingleInstanceGuard second(QStringLiteral("Natalis"));
        QVERIFY(!second.TryToBeFirst());
        ScriptedMessages messages;
        AppInstRejected(messages, second, QStringLiteral("Natalis"));
        QCOMPARE(messages.calls.size(), 1);
        QCOMPARE(messages.last().MsgType, int(MsgError));
        QCOMPARE(messages.last().Text1, QStringLiteral("Natalis is limited to one instance!"));
        QVERIFY(messages.last().Text2.isEmpty());
        QCOMPARE(messages.last().btn1, QStringLiteral("OK"));
        QTRY_VERIFY(programLog(home.path()).contains(QStringLiteral("Trying to ShowApplication")));

        // The video variant is another program.
        SingleInstanceGuard video(QStringLiteral("NatalisV"));
        QVERIFY(video.TryToBeFirst());

        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished());
        QVERIFY(QFileInfo::exists(SingleInstanceGuard::SocketPath(QStringLiteral("Natalis"))));
        SingleInstanceGuard next(QStringLiteral("Natalis"));
        QVERIFY(next.TryToBeFirst());
        SingleInstanceGuard later(QStringLiteral("Natalis"));
        QVERIFY(!later.TryToBeFirst());
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // A runtime folder that cannot take the guard's socket (a folder lies at its path, or the
    // folder cannot be written) moves the guard to the user's private folder and says so; a
    // later start finds it there. A message longer than any request, without a line end, ends
    // its connection, and the guard goes on answering.
    void instanceGuardFallsBackAndBoundsItsMessages_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("folder at the socket path") << false;
        QTest::newRow("runtime folder cannot be written") << true;
    }
    void instanceGuardFallsBackAndBoundsItsMessages() {
        QFETCH(bool, readOnly);
        const GuardFolders folders;
        const QString& runtime = folders.runtime;
        const QString& temp = folders.temp;
        const auto restore = qScopeGuard([&] {
            if (readOnly)
                ::umount(QFile::encodeName(runtime).constData());
        });
        const QString name = QStringLiteral("NatalisGuardTest");
        if (readOnly) {
            // Even root cannot write a read-only file system.
            if (::getuid() != 0 || ::mount("tmpfs", QFile::encodeName(runtime).constData(), "tmpfs",
                                           MS_RDONLY, "mode=0700") != 0)
                QSKIP("A read-only folder needs root here.");
        } else {
            QVERIFY(QDir().mkpath(SingleInstanceGuard::SocketPath(name)));
        }
        QVERIFY(SingleInstanceGuard::SocketPath(name).startsWith(runtime));

        SingleInstanceGuard first(name);
        QVERIFY(first.TryToBeFirst());
        const QString fallback = SingleInstanceGuard::FallbackSocketPath(name);
        QVERIFY(fallback.startsWith(temp));
        QLocalSocket probe; // the first instance answers there
        probe.connectToServer(fallback);
        QVERIFY(probe.waitForConnected(2000));
        probe.abort();
        QVERIFY2(first.Notice().contains(QStringLiteral("listens at ") + fallback),
                 qPrintable(first.Notice()));
        QCOMPARE(int(QFileInfo(QFileInfo(fallback).path()).permissions() & 0x0077), 0);

        SingleInstanceGuard second(name);
        QVERIFY(!second.TryToBeFirst());
        QSignalSpy activations(&first, &SingleInstanceGuard::activationRequested);
        QVERIFY(second.ActivateFirst());
        QTRY_COMPARE(activations.size(), 1);

        QLocalSocket flood;
        flood.connectToServer(fallback);
        QVERIFY(flood.waitForConnected(1000));
        const QByteArray block(64 * 1024, 'x');
        QElapsedTimer sending;
        sending.start();
        qint64 sent = 0;
        while (flood.state() == QLocalSocket::ConnectedState && sending.elapsed() < 10000) {
            if (flood.bytesToWrite() < block.size())
                sent += flood.write(block);
            QCoreApplication::processEvents();
        }
        QCOMPARE(flood.state(), QLocalSocket::UnconnectedState);
        QVERIFY(sent < 64 * 1024 * 1024);
        QVERIFY(second.ActivateFirst());
        QTRY_COMPARE(activations.size(), 2);
    }

    // A socket another user left in the private folder while it could be entered by all is
    // never written to: a later start does not take it for the first instance, removes it and
    // listens there itself, and the folder is made private again.
    void instanceGuardRemovesASocketOfAnotherUser() {
        if (::getuid() != 0)
            QSKIP("A socket of another user needs root here.");
        const GuardFolders folders;
        const QString& temp = folders.temp;
        const QString name = QStringLiteral("NatalisForeignTest");
        // A folder at the runtime socket's path sends the guard to the private folder.
        QVERIFY(QDir().mkpath(SingleInstanceGuard::SocketPath(name)));
        const QString fallback = SingleInstanceGuard::FallbackSocketPath(name);
        const QByteArray folder = QFile::encodeName(QFileInfo(fallback).path());
        QVERIFY(QDir().mkpath(QFileInfo(fallback).path()));
        for (const QString& open : {folders.dir.path(), temp})
            QVERIFY(::chmod(QFile::encodeName(open).constData(), 0711) == 0);
        QVERIFY(::chmod(folder.constData(), 0777) == 0);

        // The other user's listener reports the bytes of each connection when it ends.
        int ready[2], report[2];
        QVERIFY(::pipe(ready) == 0 && ::pipe(report) == 0);
        const QByteArray path = QFile::encodeName(fallback);
        const pid_t other = ::fork();
        QVERIFY(other >= 0);
        if (other == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(1);
            const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
            if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(listener, 4) != 0)
                ::_exit(2);
            (void)!::write(ready[1], "r", 1);
            for (;;) {
                const int connection = ::accept(listener, nullptr, nullptr);
                char buffer[256];
                ssize_t n = 0;
                unsigned char total = 0;
                while ((n = ::read(connection, buffer, sizeof buffer)) > 0)
                    total = static_cast<unsigned char>(total + n);
                ::close(connection);
                (void)!::write(report[1], &total, 1);
            }
        }
        const auto restore = qScopeGuard([&] {
            ::kill(other, SIGKILL);
            ::waitpid(other, nullptr, 0);
            for (int fd : {ready[0], ready[1], report[0], report[1]})
                ::close(fd);
        });
        const auto received = [&]() -> int {
            pollfd wait{report[0], POLLIN, 0};
            unsigned char total = 0;
            if (::poll(&wait, 1, 10000) != 1 || ::read(report[0], &total, 1) != 1)
                return -1;
            return total;
        };
        char byte = 0;
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        struct stat planted {};
        QVERIFY(::stat(path.constData(), &planted) == 0 && planted.st_uid == 65534);

        SingleInstanceGuard second(name);
        QVERIFY(!second.ActivateFirst());
        QCOMPARE(received(), 0);

        SingleInstanceGuard first(name);
        QVERIFY(first.TryToBeFirst());
        QCOMPARE(received(), 0);
        QVERIFY2(first.Notice().contains(QStringLiteral("A socket of another user at ") + fallback +
                                         QStringLiteral(" was not answered")),
                 qPrintable(first.Notice()));
        struct stat ours {};
        QVERIFY(::stat(path.constData(), &ours) == 0 && ours.st_uid == ::getuid());
        QVERIFY(::stat(folder.constData(), &ours) == 0 && (ours.st_mode & 077) == 0);
        QSignalSpy activations(&first, &SingleInstanceGuard::activationRequested);
        QVERIFY(!second.TryToBeFirst());
        QVERIFY(second.ActivateFirst());
        QTRY_COMPARE(activations.size(), 1);
    }

    void withoutADisplayTheHeadlessFaceRuns() {
        QTemporaryDir home;
        QProcessEnvironment env = programEnvironment(*m_bus, home.path());
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess natalis;
        natalis.setProcessEnvironment(env);
        natalis.start(program, {QStringLiteral("quiet")});
        QVERIFY(natalis.waitForFinished(60000));
        QVERIFY(QString::fromLocal8Bit(natalis.readAllStandardError())
                    .contains(QStringLiteral("finds no display; running without a window")));
        QCOMPARE(natalis.exitCode(), 1); // no host on the bus

        // A platform that needs a display server is no display by itself.
        const auto with = [](std::initializer_list<std::pair<const char*, const char*>> values) {
            QProcessEnvironment e;
            for (const auto& [name, value] : values)
                e.insert(QLatin1String(name), QLatin1String(value));
            return HasDisplay(e);
        };
        QVERIFY(!with({{"QT_QPA_PLATFORM", "xcb"}}));
        QVERIFY(!with({{"QT_QPA_PLATFORM", "wayland;xcb"}}));
        QVERIFY(with({{"QT_QPA_PLATFORM", "offscreen"}}));
        QVERIFY(with({{"QT_QPA_PLATFORM", "vnc:size=800x600"}}));
        QVERIFY(with({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}}));
        QVERIFY(with({{"WAYLAND_DISPLAY", "wayland-0"}}));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        natalis.setProcessEnvironment(env);
        natalis.start(program, {QStringLiteral("quiet")});
        QVERIFY(natalis.waitForFinished(60000));
        QCOMPARE(natalis.exitStatus(), QProcess::NormalExit);
        QCOMPARE(natalis.exitCode(), 1);
    }
};

QTEST_MAIN(TestProgram)
#include "test_program.moc"
