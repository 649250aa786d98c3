// The headless face as a user meets it: the program itself started on real collections and
// template folders, its output, exit status, result file, log, and what a full disk or a
// missing folder does to it.
#include "support/collectionfixture.h"
#include "support/testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

using namespace natalis;

namespace {

const QString program = QStringLiteral(NATALIS_BINARY_DIR "/Natalis");

// On 15 April 2014: Alice born today, Bob died today, Carl's birthday in two days.
std::vector<test::PersonRow> threePeople() {
    return {{1, "Alice", "Alice", false, "19500415", std::nullopt, 2},
            {2, "Bob", "Bob", false, "19200301", "20000415", 2},
            {3, "Carl", "Carl", false, "19600417", std::nullopt, 1}};
}

const QByteArray hostTemplate = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<xsl:stylesheet version=\"1.0\" "
                                "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                                "<xsl:template match=\"/\"><html><head>\n"
                                "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n"
                                "</head><body>\n<!-- Database information -->\n</body></html>\n"
                                "</xsl:template>\n</xsl:stylesheet>\n";

// A user of their own: home, settings and template folder in a temporary folder.
struct User {
    QTemporaryDir dir;
    QString home = dir.filePath(QStringLiteral("home"));
    QString config = dir.filePath(QStringLiteral("config"));
    QString templates = dir.filePath(QStringLiteral("Templates"));
    QString data = home + QStringLiteral("/Documents/QELdatafiles/Natalis/");
    QByteArray out, err;
    int status = -1;

    User() {
        QDir().mkpath(home);
        QDir().mkpath(config + QStringLiteral("/QEL"));
        QDir().mkpath(templates);
        test::WriteBytes(templates + QStringLiteral("/index.xsl"), hostTemplate);
    }
    void settings(const QByteArray& lines) {
        test::WriteBytes(config + QStringLiteral("/QEL/Natalis.ini"), "[General]\n" + lines);
    }
    QString collection(const std::vector<test::PersonRow>& persons) {
        return test::writeCollection(dir.path(), persons);
    }
    // Runs the program headless on the collection, as on 15 April 2014.
    int run(const QString& database, QStringList more = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        p.setProcessEnvironment(env);
        p.start(program, QStringList{QStringLiteral("--headless"), QStringLiteral("--database"),
                                     database, QStringLiteral("--templates"), templates,
                                     QStringLiteral("--today"), QStringLiteral("2014-04-15")} +
                             more);
        if (!p.waitForFinished(60000))
            return -1;
        out = p.readAllStandardOutput();
        err = p.readAllStandardError();
        status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return status;
    }
    QStringList outLines() const {
        return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList resultFiles() const {
        return QDir(data + QStringLiteral("ResultFiles"))
            .entryList({QStringLiteral("result*.htm")});
    }
    QString log() const { return test::ReadText(data + QStringLiteral("QELlogfile.txt")); }
};

// A small file system of its own where the test may fill the disk; empty when none can be made.
class SmallDisk {
public:
    explicit SmallDisk(const QString& at, const char* size) : m_at(at) {
        QDir().mkpath(at);
        const QByteArray options = QByteArray("size=") + size;
        m_mounted = ::getuid() == 0 && ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs",
                                               0, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount(QFile::encodeName(m_at).constData());
    }
    bool mounted() const { return m_mounted; }
    // Fills the disk up to its last few bytes.
    void fill() {
        QFile filler(m_at + QStringLiteral("/filler"));
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        for (int i = 0; i < 64 && filler.write("x", 1) == 1 && filler.flush(); ++i) {
        }
    }

private:
    QString m_at;
    bool m_mounted = false;
};

} // namespace

class TestHeadless : public QObject {
    Q_OBJECT
private slots:
    // A headless run ends as a quiet run from the tray: its closing line, the result file kept
    // by the rows rule, and the log's lines of a whole program life.
    void endsAsAQuietRunDoes() {
        User user;
        user.settings("LogMode=1\n");
        QCOMPARE(user.run(user.collection(threePeople())), 0);
        const QStringList lines = user.outLines();
        QVERIFY2(lines.last().contains(QStringLiteral("Quiet operation finished")),
                 user.out.constData());
        QCOMPARE(user.resultFiles().size(), 1);
        const QString result =
            test::ReadText(user.data + QStringLiteral("ResultFiles/") + user.resultFiles().first());
        QVERIFY(result.contains(QStringLiteral("<td>Carl</td>")));
        QVERIFY(result.contains(QStringLiteral("Quiet operation finished")));
        const QString log = user.log();
        QVERIFY2(log.contains(QStringLiteral("Created")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("frmMain.FormClose")));
        QVERIFY(log.indexOf(QStringLiteral("Created")) < log.indexOf(QStringLiteral("Exit")));

        // Without SaveResultFile no result file is kept; --result still writes its copy.
        User other;
        other.settings("SaveResultFile=0\n");
        const QString copy = other.dir.filePath(QStringLiteral("copy.htm"));
        QCOMPARE(other.run(other.collection(threePeople()), {QStringLiteral("--result"), copy}), 0);
        QVERIFY(other.resultFiles().isEmpty());
        QVERIFY(test::ReadText(copy).contains(QStringLiteral("<td>Alice</td>")));
    }

    // A start-up that stops after the database was opened still closes it, in the log too.
    void aStoppedStartUpClosesTheDatabase() {
        User user;
        user.settings("LogMode=1\n");
        QFile::remove(user.templates + QStringLiteral("/index.xsl"));
        QCOMPARE(user.run(user.collection(threePeople())), 1);
        const QString log = user.log();
        QVERIFY2(log.contains(QStringLiteral("is now open")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("Database is now closed")));
        QVERIFY(log.contains(QStringLiteral("Exit")));
        QVERIFY(user.resultFiles().isEmpty());
    }

    // A template folder that is not there is an error before anything is written.
    void aMissingTemplateFolderIsNotCreated() {
        User user;
        user.templates = user.dir.filePath(QStringLiteral("no/such/folder"));
        QCOMPARE(user.run(user.collection(threePeople())), 1);
        QVERIFY2(user.err.contains("does not exist"), user.err.constData());
        QVERIFY(!QFileInfo::exists(user.templates));
    }

    // A tab or line break inside a name keeps each grid line on one line of six fields.
    void namesWithTabsStayOnTheirLine() {
        User user;
        QCOMPARE(user.run(user.collection(
                     {{1, QStringLiteral("Ann\tLee\nSmith\rJr"), QStringLiteral("Ann"), false,
                       QStringLiteral("19500415"), std::nullopt, 1}})),
                 0);
        bool found = false;
        for (const QString& line : user.outLines()) {
            QCOMPARE(line.count(QLatin1Char('\t')), 5);
            found = found || line.contains(QStringLiteral("Ann Lee Smith Jr"));
        }
        QVERIFY2(found, user.out.constData());
    }

    // Rows the database library refuses give the run a status of its own: written, with rows
    // left out. --help says so.
    void damagedRowsHaveTheirOwnExitStatus() {
        User user;
        const auto persons = test::numberedPersons(40, QStringLiteral("19500415"));
        const QString file = user.collection(persons);
        QVERIFY(test::BreakRows(file, "Person 1", {2}));
        QCOMPARE(user.run(file), 3);
        QVERIFY(user.out.contains("are damaged and were left out"));
        QVERIFY(test::ReadText(user.templates + QStringLiteral("/index.xsl"))
                    .contains(QStringLiteral("Person 40")));
        QProcess help;
        help.start(program, {QStringLiteral("--headless"), QStringLiteral("--help")});
        QVERIFY(help.waitForFinished());
        QVERIFY(help.readAllStandardOutput().contains("3 written, but rows"));
    }

    // A full disk loses nothing and claims nothing: index.xsl and its backup stay whole, the
    // settings file keeps every value, no result file is left empty, and the run says why.
    void aFullDiskLosesNothing() {
        User user;
        SmallDisk disk(user.dir.filePath(QStringLiteral("small")), "256k");
        if (!disk.mounted())
            QSKIP(
                "A small file system can only be mounted as root; the full-disk case is not run.");
        const QString database = user.collection(threePeople());
        user.templates = user.dir.filePath(QStringLiteral("small/Templates"));
        user.config = user.dir.filePath(QStringLiteral("small/config"));
        QDir().mkpath(user.templates);
        QDir().mkpath(user.config + QStringLiteral("/QEL"));
        QVERIFY(test::WriteBytes(user.templates + QStringLiteral("/index.xsl"), hostTemplate));
        // A first run on room enough installs the style sheet and pictures and writes a block.
        QCOMPARE(user.run(database), 0);
        // An obsolete value makes the start-up rewrite the settings file.
        const QByteArray settings = "[General]\nHeading=Mine\nDaysAhead=9\n[WindowPosition]\n"
                                    "Form1.Top=5\n";
        QVERIFY(test::WriteBytes(user.config + QStringLiteral("/QEL/Natalis.ini"), settings));
        const QByteArray index = test::ReadBytes(user.templates + QStringLiteral("/index.xsl"));
        const QByteArray backup =
            test::ReadBytes(user.templates + QStringLiteral("/index-backup.xsl"));
        const QString result = user.dir.filePath(QStringLiteral("small/result.htm"));
        disk.fill();

        QCOMPARE(user.run(database, {QStringLiteral("--result"), result}), 1);
        QVERIFY2((user.out + user.err).contains("No space left on device"),
                 (user.out + user.err).constData());
        QVERIFY(!user.out.contains("Index.xsl updated!"));
        QCOMPARE(test::ReadBytes(user.templates + QStringLiteral("/index.xsl")), index);
        QCOMPARE(test::ReadBytes(user.templates + QStringLiteral("/index-backup.xsl")), backup);
        const QByteArray stored = test::ReadBytes(user.config + QStringLiteral("/QEL/Natalis.ini"));
        QVERIFY2(stored.contains("Heading=Mine") && stored.contains("DaysAhead=9"),
                 stored.constData());
        QVERIFY(!QFileInfo::exists(result) || QFileInfo(result).size() > 0);
        // Nothing half-written is left behind.
        QDirIterator parts(user.dir.filePath(QStringLiteral("small")), {QStringLiteral("*part*")},
                           QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY(!parts.hasNext());
    }
};

QTEST_GUILESS_MAIN(TestHeadless)
#include "test_headless.moc"
