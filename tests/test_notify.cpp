// The notification's texts and the once-per-day rule; what the program does with a server's
// answers (and its silence) and how its helper waits, on a private session bus with the tests'
// own notification server. What is found in a collection and how a real server shows it is
// tested by scripts/test_headless_notify.sh.
#include "notify/announcements.h"
#include "settings/settingsstore.h"
#include "support/collectionfixture.h"
#include "support/privatebus.h"
#include "support/testfiles.h"
#include "support/translations.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

using namespace natalis;

namespace {

const QString notifyService = QStringLiteral("org.freedesktop.Notifications");
const QByteArray quietSettings = "[General]\nNotifyDaysAhead=0\nLogMode=1\n";

// A user of the test's own on a private session bus, with the tests' notification server, and
// a collection with a birthday on the day of the runs (15 April 2014).
struct NotifyUser {
    test::PrivateBus bus;
    QTemporaryDir dir;
    QString home = dir.filePath(QStringLiteral("home"));
    QString config = dir.filePath(QStringLiteral("config"));
    QString runtime = dir.filePath(QStringLiteral("run"));
    QString temp = dir.filePath(QStringLiteral("tmp"));
    QString templates = dir.filePath(QStringLiteral("Templates"));
    QString record = dir.filePath(QStringLiteral("notified.jsonl"));
    QString collection;
    std::unique_ptr<QProcess> server;
    QByteArray out, err;

    NotifyUser() {
        for (const QString& folder : {home, config + QStringLiteral("/QEL"), runtime, temp})
            QDir().mkpath(folder);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(templates);
        QFile::copy(QStringLiteral(NATALIS_BINARY_DIR "/demo/Templates/index.xsl"),
                    templates + QStringLiteral("/index.xsl"));
        collection = test::writeCollection(
            dir.path(), {{1, "Ann Born", "Born, Ann", false, "19800415", std::nullopt, 2}});
        settings(quietSettings);
    }
    ~NotifyUser() { stopServer(); }
    QString settingsFile() const { return config + QStringLiteral("/QEL/Natalis.ini"); }
    void settings(const QByteArray& text) const { test::WriteBytes(settingsFile(), text); }

    // The tests' server on the bus, answering Notify as `mode` says.
    bool startServer(const QString& capabilities, const QString& mode = QStringLiteral("accept")) {
        stopServer();
        server = std::make_unique<QProcess>();
        server->setProcessEnvironment(bus.environment());
        server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server->start(QStringLiteral(NATALIS_BINARY_DIR "/tests/natalis-test-notifyserver"),
                      {QStringLiteral("--record"), record, QStringLiteral("--capabilities"),
                       capabilities, QStringLiteral("--notify"), mode});
        return server->waitForStarted(5000) && bus.waitForOwner(notifyService, true);
    }
    void stopServer() {
        if (!server)
            return;
        server->kill();
        server->waitForFinished(5000);
        server.reset();
        bus.waitForOwner(notifyService, false);
    }

    // A headless run as on 15 April 2014; its exit status, or -1 when it did not end.
    int run() {
        QProcess p;
        QProcessEnvironment env = bus.environment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("TMPDIR"), temp);
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NATALIS_BINARY_DIR "/Natalis"),
                {QStringLiteral("--headless"), QStringLiteral("--database"), collection,
                 QStringLiteral("--templates"), templates, QStringLiteral("--today"),
                 QStringLiteral("2014-04-15")});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        out = p.readAllStandardOutput();
        err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // What the server was sent, one object per Notify call.
    QList<QJsonObject> notified() const {
        QList<QJsonObject> calls;
        for (const QByteArray& line : test::ReadBytes(record).split('\n'))
            if (!line.isEmpty())
                calls << QJsonDocument::fromJson(line).object();
        return calls;
    }
    bool shown() const { return out.contains("Notification shown: 1 birthday today"); }
    bool remembered() const { return test::ReadText(settingsFile()).contains("LastNotified="); }

    // The process ids of this user's notification helpers (a process that has ended has no
    // command line left).
    QList<qint64> helpers() const {
        QList<qint64> found;
        QDirIterator proc(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (proc.hasNext()) {
            bool number = false;
            const qint64 pid = proc.next().section(QLatin1Char('/'), -1).toLongLong(&number);
            const QByteArray command = test::ReadBytes(proc.filePath() + "/cmdline");
            if (number && command.contains("--show-notification") &&
                command.contains(QFile::encodeName(dir.path())))
                found << pid;
        }
        return found;
    }
};

// A folder whose files nobody may change, root included: a read-only file system of its own
// for root, a folder without write permission for anyone else. Empty when none can be made.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& at) : m_at(QFile::encodeName(at)) {
        QDir().mkpath(at);
        m_mounted =
            ::getuid() == 0 && ::mount("tmpfs", m_at.constData(), "tmpfs", 0, "mode=0755") == 0;
        m_usable = m_mounted || ::getuid() != 0;
    }
    ~ReadOnlyFolder() {
        if (m_mounted) {
            ::umount(m_at.constData());
            return;
        }
        // Writable again, so that the temporary folder can be removed.
        QFile::setPermissions(QFile::decodeName(m_at), ownerAll);
        QDirIterator all(QFile::decodeName(m_at), QDir::Dirs | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext())
            QFile::setPermissions(all.next(), ownerAll);
    }
    bool usable() const { return m_usable; }
    // After its files are written.
    bool seal() {
        if (m_mounted)
            return ::mount(nullptr, m_at.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) ==
                   0;
        QDirIterator all(QFile::decodeName(m_at), QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QString path = all.next();
            QFile::setPermissions(path, all.fileInfo().isDir() ? QFile::ReadOwner | QFile::ExeOwner
                                                               : QFile::ReadOwner);
        }
        return QFile::setPermissions(QFile::decodeName(m_at), QFile::ReadOwner | QFile::ExeOwner);
    }

private:
    static constexpr QFile::Permissions ownerAll =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QByteArray m_at;
    bool m_mounted = false;
    bool m_usable = false;
};

const QDate today(2025, 3, 12); // a Wednesday

Announcement make(Announcement::Kind kind, const QString& name, std::optional<int> years,
                  int inDays = 0, bool group = false, const QString& type = "Singer") {
    static qint32 id = 0;
    Announcement a;
    a.kind = kind;
    a.id = ++id;
    a.name = name;
    a.type = type;
    a.group = group;
    a.day = today.addDays(inDays);
    a.years = years;
    return a;
}

} // namespace

class TestNotify : public QObject {
    Q_OBJECT
private slots:
    // English, as the program speaks it without a translation: with its plural forms.
    void initTestCase() {
        InstallTranslations(QStringLiteral(NATALIS_BINARY_DIR "/translations"), {});
    }

    void composing_data() {
        QTest::addColumn<std::vector<Announcement>>("announcements");
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("body");
        using A = Announcement;
        QTest::newRow("births and deaths today")
            << std::vector<A>{make(A::BornToday, "Ann", 45), make(A::BornToday, "Bo", {}),
                              make(A::DiedToday, "Cy", 1)}
            << 1 << true << "2 birthdays and 1 death day today"
            << "Ann (Singer), 45 today\nBo (Singer), birthday today\n"
               "Cy (Singer), died 1 year ago today";
        QTest::newRow("groups")
            << std::vector<A>{make(A::BornToday, "Band", 10, 0, true, "Group"),
                              make(A::DiedToday, "Duo", {}, 0, true, "Group")}
            << 1 << true << "1 birthday and 1 death day today"
            << "Band (Group), formed 10 years ago today\nDuo (Group), disbanded on this day";
        // The dead and the disbanded have no age: years since, and the year of the end.
        const auto ended = [](A a, std::optional<int> year) {
            a.ended = true;
            a.endYear = year;
            return a;
        };
        QTest::newRow("the dead")
            << std::vector<A>{ended(make(A::BornToday, "Jane Birkin", 80), 2023),
                              ended(make(A::BornToday, "Bach", 339, 0, false, "Composer"), 1750),
                              ended(make(A::BornToday, "Anon", {}), {}),
                              ended(make(A::BornToday, "Duo", 60, 0, true, "Group"), 1970),
                              ended(make(A::Birthday, "Nina", 92, 1), 2003)}
            << 1 << false << "4 birthdays today, 1 birthday tomorrow"
            << "Jane Birkin (Singer), born 80 years ago today (died 2023)\n"
               "Bach (Composer), born 339 years ago today (died 1750)\n"
               "Anon (Singer), born on this day (died)\n"
               "Duo (Group), formed 60 years ago today (disbanded 1970)\n"
               "Nina (Singer), born 92 years ago tomorrow (died 2003)";
        QTest::newRow("coming days only")
            << std::vector<A>{make(A::Birthday, "Eve", 30, 1), make(A::Birthday, "Fay", {}, 2)} << 3
            << false << "2 birthdays in the next 3 days"
            << "Eve (Singer), 30 tomorrow\nFay (Singer), birthday on Friday 14 March";
        QTest::newRow("today and tomorrow")
            << std::vector<A>{make(A::BornToday, "Gil", 2), make(A::Birthday, "Hal", 3, 1)} << 1
            << false << "1 birthday today, 1 birthday tomorrow"
            << "Gil (Singer), 2 today\nHal (Singer), 3 tomorrow";
        QTest::newRow("markup escaped")
            << std::vector<A>{make(A::BornToday, "Tom <b>&</b> Jerry", 5, 0, false, "R&B")} << 1
            << true << "1 birthday today"
            << "Tom &lt;b&gt;&amp;&lt;/b&gt; Jerry (R&amp;B), 5 today";
        QTest::newRow("no markup: as it is")
            << std::vector<A>{make(A::BornToday, "Tom <b>&</b> Jerry", 5, 0, false, "R&B")} << 1
            << false << "1 birthday today"
            << "Tom <b>&</b> Jerry (R&B), 5 today";
    }
    void composing() {
        QFETCH(std::vector<Announcement>, announcements);
        QFETCH(int, daysAhead);
        QFETCH(bool, markup);
        const NotificationText text = ComposeNotification(announcements, today, daysAhead, markup);
        QTEST(text.summary, "summary");
        QTEST(text.body, "body");
    }

    void atMostEightLines() {
        for (const int count : {8, 9, 20}) {
            std::vector<Announcement> many;
            for (int i = 0; i < count; ++i)
                many.push_back(make(Announcement::BornToday, QStringLiteral("P%1").arg(i), 20));
            const QStringList lines =
                ComposeNotification(many, today, 1, false).body.split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), 8);
            QCOMPARE(lines.last(), count == 8 ? QStringLiteral("P7 (Singer), 20 today")
                                              : QStringLiteral("and %1 more").arg(count - 7));
        }
    }

    void oncePerDayAndSetOfNames() {
        QTemporaryDir dir;
        IniSettingsStore store(dir.filePath(QStringLiteral("Natalis.ini")));
        const std::vector<Announcement> ann{make(Announcement::BornToday, "Ann", 45)};
        std::vector<Announcement> more = ann;
        more.push_back(make(Announcement::Birthday, "Bo", 3, 1));
        const QString digest = AnnouncementDigest(ann);
        QCOMPARE(AnnouncementDigest(ann), digest);
        QVERIFY(AnnouncementDigest(more) != digest);

        QVERIFY(!AlreadyAnnounced(store, today, digest));
        QVERIFY(RememberAnnouncement(store, today, digest));
        QVERIFY(AlreadyAnnounced(store, today, digest));
        QVERIFY(!AlreadyAnnounced(store, today, AnnouncementDigest(more))); // a name more
        QVERIFY(!AlreadyAnnounced(store, today.addDays(1), digest));        // the next day
    }

    // A notification the server did not take (it refused it, never answered, or ended during
    // the call) is said to be not shown, with the reason, and is not remembered for the day: the
    // next run shows it. A server that never answers costs the run a few seconds, not more.
    // Both ways are covered: the run sending itself (no actions), and the helper that waits for
    // the action sending for the run.
    void aNotificationTheServerDidNotTakeIsNotShown_data() {
        QTest::addColumn<QString>("capabilities");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("reason");
        const QString refused =
            QStringLiteral("the notification service refused it (the test server refuses "
                           "notifications)");
        const QString silent =
            QStringLiteral("the notification service did not answer within 3 seconds");
        const QString died = QStringLiteral("the notification service ended without answering");
        QTest::newRow("refused, sent by the run") << "body"
                                                  << "refuse" << refused;
        QTest::newRow("refused, sent by the helper") << "actions,body"
                                                     << "refuse" << refused;
        QTest::newRow("never answered, sent by the run") << "body"
                                                         << "silent" << silent;
        QTest::newRow("never answered, sent by the helper") << "actions,body"
                                                            << "silent" << silent;
        QTest::newRow("ended during the call, sent by the helper") << "actions,body"
                                                                   << "die" << died;
    }
    void aNotificationTheServerDidNotTakeIsNotShown() {
        QFETCH(QString, capabilities);
        QFETCH(QString, mode);
        QFETCH(QString, reason);
        NotifyUser user;
        QVERIFY2(user.bus.isValid(), qPrintable(user.bus.errorString()));
        QVERIFY(user.startServer(capabilities, mode));
        QCOMPARE(user.run(), 0);
        QCOMPARE(user.notified().size(), 1); // it reached the server
        QVERIFY2(!user.shown(), user.out.constData());
        QVERIFY2(
            user.err.contains("Warning: The notification could not be shown: " + reason.toUtf8()),
            user.err.constData());
        QVERIFY(!user.remembered());
        QTRY_VERIFY_WITH_TIMEOUT(user.helpers().isEmpty(), 10000);

        QVERIFY(user.startServer(capabilities));
        QCOMPARE(user.run(), 0);
        QVERIFY2(user.shown(), user.err.constData());
        QVERIFY(user.remembered());
    }

    // Settings that cannot be saved keep LastNotified from being stored: the run says so and the
    // user's runtime folder keeps it, so later runs of the day show nothing more. Where nothing
    // can keep it, each run shows the notification again, but in the place of the one before,
    // and one helper waits for them all.
    void oneHelperWaitsWhenTheSettingsCannotBeSaved_data() {
        QTest::addColumn<bool>("runtimeKeepsIt");
        QTest::newRow("the runtime folder keeps it") << true;
        QTest::newRow("nothing keeps it") << false;
    }
    void oneHelperWaitsWhenTheSettingsCannotBeSaved() {
        QFETCH(bool, runtimeKeepsIt);
        NotifyUser user;
        QVERIFY2(user.bus.isValid(), qPrintable(user.bus.errorString()));
        ReadOnlyFolder sealed(user.dir.filePath(QStringLiteral("sealed")));
        if (!sealed.usable())
            QSKIP("A folder that root cannot write needs a file system mounted by root.");
        user.config = user.dir.filePath(QStringLiteral("sealed/config"));
        user.settings(quietSettings);
        if (!runtimeKeepsIt) {
            user.runtime = user.dir.filePath(QStringLiteral("sealed/run"));
            user.temp = user.dir.filePath(QStringLiteral("sealed/tmp"));
            QVERIFY(QDir().mkpath(user.runtime) && QDir().mkpath(user.temp));
            QFile::setPermissions(user.runtime,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QVERIFY(sealed.seal());
        QVERIFY(user.startServer(QStringLiteral("actions,body")));

        constexpr int runs = 3;
        for (int i = 0; i < runs; ++i) {
            user.run();
            QVERIFY2(user.shown() == (i == 0 || !runtimeKeepsIt), user.out.constData());
            if (user.shown())
                QVERIFY2(user.err.contains("Warning: LastNotified could not be stored in the "
                                           "settings file \"" +
                                           QFile::encodeName(user.settingsFile())) &&
                             user.err.contains(runtimeKeepsIt
                                                   ? "keeps it until the session ends"
                                                   : "the next run shows the notification again"),
                         user.err.constData());
            QTRY_COMPARE_WITH_TIMEOUT(user.helpers().size(), 1, 10000);
        }
        const QList<QJsonObject> calls = user.notified();
        QCOMPARE(calls.size(), runtimeKeepsIt ? 1 : runs);
        for (const QJsonObject& call : calls.mid(1))
            QCOMPARE(call.value(QStringLiteral("replaces_id")), calls[0].value("id"));
    }

    // The helper that waits for the notification's action ends with its session bus.
    void theHelperEndsWithItsBus() {
        NotifyUser user;
        QVERIFY2(user.bus.isValid(), qPrintable(user.bus.errorString()));
        QVERIFY(user.startServer(QStringLiteral("actions,body")));
        QCOMPARE(user.run(), 0);
        QVERIFY2(user.shown(), user.err.constData());
        QTRY_COMPARE_WITH_TIMEOUT(user.helpers().size(), 1, 10000);
        user.bus.end();
        QTRY_VERIFY_WITH_TIMEOUT(user.helpers().isEmpty(), 5000);
    }
};

QTEST_GUILESS_MAIN(TestNotify)
#include "test_notify.moc"
