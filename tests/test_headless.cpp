// The headless face as a user meets it: the program itself started on real collections and
// template folders, its output, exit status, result file, log, and what a full disk or a
// missing folder does to it.
#include "support/collectionfixture.h"
#include "support/privatebus.h"
#include "support/testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
    // The program started (a link or a copy of it may stand in), and what its environment
    // adds or takes away (an empty value takes away).
    QString programPath = program;
    QHash<QString, QString> environment;
    // Standard output a pipe whose reader has already ended, as after `| head -c 10`.
    bool outputReaderGone = false;

    // Runs the program headless on the collection, as on 15 April 2014.
    int run(const QString& database, QStringList more = {}) {
        return runWith(QStringList{QStringLiteral("--headless"), QStringLiteral("--database"),
                                   database, QStringLiteral("--templates"), templates,
                                   QStringLiteral("--today"), QStringLiteral("2014-04-15")} +
                       more);
    }
    int runWith(const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
            if (it.value().isEmpty())
                env.remove(it.key());
            else
                env.insert(it.key(), it.value());
        }
        p.setProcessEnvironment(env);
        int output[2] = {-1, -1};
        if (outputReaderGone) {
            if (::pipe2(output, O_CLOEXEC) != 0)
                return -1;
            ::close(output[0]);
            // A shell's default for the signal, whatever this test program has set.
            p.setChildProcessModifier([end = output[1]] {
                ::dup2(end, STDOUT_FILENO);
                ::signal(SIGPIPE, SIG_DFL);
            });
        }
        p.start(programPath, arguments);
        if (outputReaderGone)
            ::close(output[1]);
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
    QStringList errLines() const {
        return QString::fromUtf8(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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

// The opens of the files in a folder and the files moved into it, as the kernel reports them.
class FolderWatch {
public:
    explicit FolderWatch(const QString& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_MOVED_TO);
    }
    ~FolderWatch() { ::close(m_fd); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    struct Counts {
        int opened = 0;
        int replaced = 0;
    };
    // What happened to the file `name` since the last call.
    Counts take(const QByteArray& name) {
        Counts counts;
        alignas(inotify_event) char buffer[16384];
        for (ssize_t size; (size = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (const char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && name == event->name) {
                    counts.opened += (event->mask & IN_OPEN) ? 1 : 0;
                    counts.replaced += (event->mask & IN_MOVED_TO) ? 1 : 0;
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return counts;
    }

private:
    int m_fd;
};

// Reader processes that have the file open, whoever their parent is now.
int readersOf(const QString& database) {
    int count = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray cmdline =
            test::ReadBytes(QStringLiteral("/proc/%1/cmdline").arg(pid)).replace('\0', ' ');
        if (cmdline.contains("natalis-mdbreader") && cmdline.contains(QFile::encodeName(database)))
            ++count;
    }
    return count;
}

class TestHeadless : public QObject {
    Q_OBJECT
private slots:
    // A headless run ends as a quiet run from the tray: its closing line, the result file kept
    // by the rows rule, and the log's lines of a whole program life.
    void endsAsAQuietRunDoes() {
        User user;
        user.settings("LogMode=1\n");
        const test::CountingReader readers(user.dir.path());
        QCOMPARE(user.run(user.collection(threePeople())), 0);
        // One reader process: the one started with the program opens the file and reads it.
        QCOMPARE(readers.starts(), 1);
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
        // One human line ends it: what was written where.
        QCOMPARE(user.errLines().last(),
                 QStringLiteral("Natalis wrote 2 this-day entries and 1 forthcoming birthday "
                                "into %1/index.xsl.")
                     .arg(user.templates));

        // Without SaveResultFile no result file is kept; --result still writes its copy.
        User other;
        other.settings("SaveResultFile=0\n");
        const QString copy = other.dir.filePath(QStringLiteral("copy.htm"));
        QCOMPARE(other.run(other.collection(threePeople()), {QStringLiteral("--result"), copy}), 0);
        QVERIFY(other.resultFiles().isEmpty());
        QVERIFY(test::ReadText(copy).contains(QStringLiteral("<td>Alice</td>")));
    }

    // The desktop's language: --help, the closing line, the page's own texts and month names
    // and the calendar's events are in it; a language without a translation is English as
    // ever. A text the user stored stays as it is; the log stays English.
    void speaksTheDesktopsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("mistake");
        QTest::newRow("de") << "de"
                            << "Aufruf: Natalis"
                            << "Natalis hat 2 Einträge für diesen Tag und 1 kommenden Geburtstag "
                               "in %1/index.xsl geschrieben."
                            << "Dieser Tag in der Geschichte: 15. April 2014"
                            << "SUMMARY:Geboren: Alice"
                            << "Die Einstellung \"CheckDays\"";
        QTest::newRow("fr") << "fr_FR:de"
                            << "Utilisation : Natalis"
                            << "Natalis a écrit 2 entrées du jour et 1 anniversaire à venir dans "
                               "%1/index.xsl."
                            << "Ce jour dans l'histoire : 15. avril 2014"
                            << "SUMMARY:Né: Alice"
                            << "Le paramètre \"CheckDays\"";
        QTest::newRow("no translation") << "ja"
                                        << "Usage: Natalis"
                                        << "Natalis wrote 2 this-day entries and 1 forthcoming "
                                           "birthday into %1/index.xsl."
                                        << "This day in history: 15. April 2014"
                                        << "SUMMARY:Born: Alice"
                                        << "The setting \"CheckDays\"";
    }
    void speaksTheDesktopsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, help);
        QFETCH(QString, closing);
        QFETCH(QString, heading);
        QFETCH(QString, event);
        QFETCH(QString, mistake);
        User user;
        user.settings("LogMode=1\nForthAgeText=Years\nCheckDays=often\n");
        user.environment.insert(QStringLiteral("LANGUAGE"), language);
        QCOMPARE(user.runWith({QStringLiteral("--help")}), 0);
        QVERIFY2(user.outLines().first().startsWith(help), user.out.constData());

        const QString database = user.collection(threePeople());
        QCOMPARE(user.run(database), 0);
        QCOMPARE(user.errLines().last(), closing.arg(user.templates));
        const QString page = test::ReadText(user.templates + QStringLiteral("/index.xsl"));
        QVERIFY2(page.contains(heading), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral(">Years<")));
        QVERIFY2(QString::fromUtf8(user.err).contains(mistake), user.err.constData());
        QVERIFY(user.log().contains(QStringLiteral("The setting \"CheckDays\" of ")));

        QCOMPARE(user.runWith({QStringLiteral("--ics"), QStringLiteral("-"),
                               QStringLiteral("--database"), database}),
                 0);
        QVERIFY2(QString::fromUtf8(user.out).contains(event), user.out.constData());
    }

    // The settings file is read once as the program starts and once as it ends, and written
    // only where a value changes: at the start for an obsolete value removed, at the end for
    // values it did not hold yet.
    void theSettingsFileIsReadOnceAtEachEnd() {
        User user;
        user.settings("DaysAhead=5\nNotify=0\n[WindowPosition]\nForm1.Top=3\n");
        const QString database = user.collection(threePeople());
        FolderWatch watch(user.config + QStringLiteral("/QEL"));
        QCOMPARE(user.run(database), 0);
        const auto first = watch.take("Natalis.ini");
        QCOMPARE(first.opened, 2);
        QCOMPARE(first.replaced, 2);
        QCOMPARE(user.run(database), 0);
        const auto second = watch.take("Natalis.ini");
        QCOMPARE(second.opened, 2);
        QCOMPARE(second.replaced, 0);
        const QString ini = test::ReadText(user.config + QStringLiteral("/QEL/Natalis.ini"));
        QVERIFY(!ini.contains(QStringLiteral("Form1.Top")));
        QVERIFY(ini.contains(QStringLiteral("DaysAhead=5")));
    }

    // The style-sheet link and the block go into index.xsl in one write: the backup is the host's
    // template as it was, not a linked copy of it. Where the block stands in the head itself,
    // the link is written on its own, and the page still gets both.
    void theLinkAndTheBlockAreOneWrite() {
        User user;
        user.settings("LogMode=1\n");
        QCOMPARE(user.run(user.collection(threePeople())), 0);
        const QByteArray page = test::ReadBytes(user.templates + QStringLiteral("/index.xsl"));
        QVERIFY(page.contains("href=\"style-BirthDates.css\"/>"));
        QVERIFY(page.contains("<!-- Begin Natalis -->"));
        QCOMPARE(test::ReadBytes(user.templates + QStringLiteral("/index-backup.xsl")),
                 hostTemplate);
        QVERIFY2(user.log().contains(QStringLiteral("Style sheet link inserted")),
                 qPrintable(user.log()));

        User inHead;
        QByteArray headAnchor = hostTemplate;
        headAnchor.replace("</head><body>\n<!-- Database information -->\n",
                           "<!-- Database information -->\n</head><body>\n");
        QVERIFY(test::WriteBytes(inHead.templates + QStringLiteral("/index.xsl"), headAnchor));
        QCOMPARE(inHead.run(inHead.collection(threePeople())), 0);
        const QByteArray linked = test::ReadBytes(inHead.templates + QStringLiteral("/index.xsl"));
        QVERIFY(linked.contains("href=\"style-BirthDates.css\"/>"));
        QVERIFY(linked.contains("<!-- Begin Natalis -->"));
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
        QVERIFY(help.readAllStandardOutput().contains("3  written, but rows"));
    }

    // A row whose name lies in a damaged memo is one of them, named by its ID with the reason.
    void rowWithADamagedMemoIsLeftOut() {
        User user;
        test::CollectionOptions options;
        options.memoNames = true;
        auto persons = test::numberedPersons(3, QStringLiteral("19500415"));
        persons[1].name = QString(1500, QLatin1Char('L'));
        QFile file(test::writeCollection(user.dir.path(), persons, test::defaultTypes(), options));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // The long name's pointer to its long-value row leads past the end of the file.
        const qsizetype head = bytes.indexOf(QByteArray::fromHex("de050040"));
        QVERIFY(head > 0);
        bytes.replace(head + 4, 4, QByteArray::fromHex("00ff7f00"));
        QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
        file.close();
        QCOMPARE(user.run(file.fileName()), 3);
        QVERIFY2(user.out.contains("The row with ID 2 of the table \"ArtistPerson\" was left out: "
                                   "the memo in the column \"Name\" points to page 32767"),
                 user.out.constData());
        const QString page = test::ReadText(user.templates + QStringLiteral("/index.xsl"));
        QVERIFY(page.contains(QStringLiteral("Person 3")));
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
        // The page as the host wrote it again: its backup has to be written (one as this program
        // writes it would be kept as the backup without taking room).
        QVERIFY(test::WriteBytes(user.templates + QStringLiteral("/index.xsl"), hostTemplate));
        const QByteArray index = test::ReadBytes(user.templates + QStringLiteral("/index.xsl"));
        // Without a backup to replace, the run frees no room on the full disk.
        const QString backup = user.templates + QStringLiteral("/index-backup.xsl");
        QVERIFY(QFile::remove(backup));
        const QString result = user.dir.filePath(QStringLiteral("small/result.htm"));
        // A second user whose page has room but whose home is on the full disk.
        User homeOnDisk;
        homeOnDisk.home = user.dir.filePath(QStringLiteral("small/home"));
        homeOnDisk.data = homeOnDisk.home + QStringLiteral("/Documents/QELdatafiles/Natalis/");
        QVERIFY(QDir().mkpath(homeOnDisk.data + QStringLiteral("ResultFiles")));
        disk.fill();

        QCOMPARE(user.run(database, {QStringLiteral("--result"), result}), 1);
        QVERIFY2((user.out + user.err).contains("No space left on device"),
                 (user.out + user.err).constData());
        QVERIFY(!user.out.contains("Index.xsl updated!"));
        QCOMPARE(test::ReadBytes(user.templates + QStringLiteral("/index.xsl")), index);
        // A backup put in place holds the template's bytes.
        QVERIFY(!QFileInfo::exists(backup) || test::ReadBytes(backup) == index);
        const QByteArray stored = test::ReadBytes(user.config + QStringLiteral("/QEL/Natalis.ini"));
        QVERIFY2(stored.contains("Heading=Mine") && stored.contains("DaysAhead=9"),
                 stored.constData());
        QVERIFY(!QFileInfo::exists(result) || QFileInfo(result).size() > 0);
        // Nothing half-written is left behind.
        QDirIterator parts(user.dir.filePath(QStringLiteral("small")), {QStringLiteral("*part*")},
                           QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY(!parts.hasNext());

        // The page is written, but the result file the program keeps cannot be: the run says
        // so, with a status of its own, and its closing line says both.
        QCOMPARE(homeOnDisk.run(homeOnDisk.collection(threePeople())), 5);
        QVERIFY(homeOnDisk.out.contains("Index.xsl updated!"));
        QVERIFY2(homeOnDisk.err.contains("Error: The result file \"") &&
                     homeOnDisk.err.contains("could not be written: No space left on device"),
                 homeOnDisk.err.constData());
        QVERIFY(homeOnDisk.resultFiles().isEmpty());
        const QString closing = homeOnDisk.errLines().last();
        QVERIFY2(closing.startsWith(QLatin1String("Natalis wrote 2 this-day entries")) &&
                     closing.contains(QLatin1String(", but the result file \"")) &&
                     closing.endsWith(QLatin1String("could not be written.")),
                 qPrintable(closing));
    }

    // The reader of a named collection starts before the options are read; options that ask
    // for no run end it with the program.
    void refusedOptionsLeaveNoReader() {
        User user;
        const QString database = user.collection(threePeople());
        QCOMPARE(user.runWith({QStringLiteral("--headless"), QStringLiteral("--database"), database,
                               QStringLiteral("--templates"), user.templates,
                               QStringLiteral("--today"), QStringLiteral("someday")}),
                 2);
        QVERIFY(QString::fromUtf8(user.err).contains(QStringLiteral("--today needs a date")));
        QTRY_COMPARE(readersOf(database), 0);
    }

    // Every stop says what to do next after the program's own texts, and the last line of
    // standard error says what became of index.xsl.
    void everyStopSaysWhatToDoNext_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("said"); // in this order on standard error
        const QString byHand = QStringLiteral("--database FILE --templates DIR");
        const QString stopped =
            QStringLiteral("Natalis stopped before the run: nothing was written.");
        QTest::newRow("no session bus")
            << "no bus" << 1
            << QStringList{"Cannot connect to new instance of Sonarch.Dataserver!",
                           "Hint: There is no session bus", byHand, stopped};
        QTest::newRow("no host")
            << "no host" << 1
            << QStringList{"Cannot connect to new instance of Sonarch.Dataserver!",
                           "Hint: Sonarch is not running and the session bus cannot start it",
                           byHand, stopped};
        QTest::newRow("new host without a default collection")
            << "new host" << 1
            << QStringList{"No default DBname!",
                           "Natalis cannot continue!",
                           "Hint: Sonarch was not running",
                           "DefaultDBname=",
                           "/QEL/Natalis.ini",
                           byHand,
                           stopped};
        QTest::newRow("no insertion point")
            << "no markers" << 1
            << QStringList{"Could not find insertion point!",
                           "Hint: ",
                           "\"<!-- Begin Natalis -->\" (setting StartInsert)",
                           "\"<!-- End Natalis -->\" below it (setting EndInsert)",
                           "\"<!-- Database information -->\"",
                           "added the style-sheet link to",
                           "but wrote no sections: it has no place for the sections."};
        QTest::newRow("markup that would break the template")
            << "bad markup" << 1
            << QStringList{"Error: Not written: the new block would break the template",
                           "Hint: The setting Heading (",
                           "/QEL/Natalis.ini holds markup",
                           "\"&amp;\"",
                           "added the style-sheet link to",
                           "but wrote no sections: the new block would break it."};
        // The link the run was to write with its block is written all the same.
        QTest::newRow("a result file that cannot be written")
            << "result" << 5
            << QStringList{"Could not write the result file \"", "Natalis wrote",
                           "but the result file \"",
                           "could not be written (No such file or "
                           "directory)."};
        QTest::newRow("unknown keyword")
            << "keyword" << 0
            << QStringList{"Ignored in the first argument: QUITE, XYZ", "Natalis wrote"};
        QTest::newRow("unreadable settings")
            << "settings" << 0
            << QStringList{"The setting \"ShowHeading\" of ",
                           "is \"maybe\"",
                           "the default \"1\" is used.",
                           "The setting \"DaysAhead\"",
                           "is \"seven\"",
                           "the default \"7\" is used.",
                           "Natalis wrote 1 forthcoming birthday into"};
        QTest::newRow("program moved away from its style sheet and pictures")
            << "moved" << 4
            << QStringList{"\"style-BirthDates.css\" does not exist in",
                           "Copy of images failed",
                           "Hint: ",
                           "/templates/style-BirthDates.css and ",
                           "/img/ are missing",
                           "Reinstall it",
                           "; its style sheet or pictures are missing, so the page will look "
                           "wrong."};
    }
    void everyStopSaysWhatToDoNext() {
        QFETCH(QString, situation);
        QFETCH(int, status);
        QFETCH(QStringList, said);
        User user;
        const QString database = user.collection(threePeople());
        QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--today"),
                              QStringLiteral("2014-04-15")};
        const QStringList byHand{QStringLiteral("--database"), database,
                                 QStringLiteral("--templates"), user.templates};
        std::unique_ptr<test::PrivateBus> bus;
        const auto onPrivateBus = [&] {
            bus = std::make_unique<test::PrivateBus>();
            QVERIFY2(bus->isValid(), qPrintable(bus->errorString()));
            user.environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
        };
        if (situation == QLatin1String("no bus")) {
            user.environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                    QStringLiteral("unix:path=") +
                                        user.dir.filePath(QStringLiteral("no-bus")));
        } else if (situation == QLatin1String("no host")) {
            onPrivateBus();
        } else if (situation == QLatin1String("new host")) {
            onPrivateBus();
            QVERIFY(bus->installService());
        } else if (situation == QLatin1String("no markers")) {
            QByteArray bare = hostTemplate;
            bare.replace("<!-- Database information -->", "<!-- Other -->");
            QVERIFY(test::WriteBytes(user.templates + QStringLiteral("/index.xsl"), bare));
            arguments << byHand;
        } else if (situation == QLatin1String("bad markup")) {
            user.settings("Heading=Rock & Roll\n");
            arguments << byHand;
        } else if (situation == QLatin1String("result")) {
            arguments << byHand << QStringLiteral("--result")
                      << user.dir.filePath(QStringLiteral("no/such/folder/result.htm"));
        } else if (situation == QLatin1String("keyword")) {
            arguments << QStringLiteral("quite,server,xyz") << byHand;
        } else if (situation == QLatin1String("settings")) {
            user.settings("DaysAhead=seven\nShowThisDay=no\nShowHeading=maybe\n"
                          "ShowForthComing=Yes\n");
            arguments << byHand;
        } else if (situation == QLatin1String("moved")) {
            // A copy of the program alone, with nothing of its data in the XDG data folders.
            const QString bin = user.dir.filePath(QStringLiteral("elsewhere"));
            QVERIFY(QDir().mkpath(bin));
            user.programPath = bin + QStringLiteral("/Natalis");
            QVERIFY(QFile::copy(program, user.programPath));
            user.environment.insert(QStringLiteral("XDG_DATA_HOME"), bin);
            user.environment.insert(QStringLiteral("XDG_DATA_DIRS"), bin);
            arguments << byHand;
        }
        QCOMPARE(user.runWith(arguments), status);
        const QString err = QString::fromUtf8(user.err);
        qsizetype at = 0;
        for (const QString& text : said) {
            const qsizetype found = err.indexOf(text, at);
            QVERIFY2(
                found >= 0,
                qPrintable(QStringLiteral("\"%1\" not found in order in:\n%2").arg(text, err)));
            at = found + text.size();
        }
        // The summary is the last line.
        const QString last = user.errLines().last();
        QVERIFY2(
            last.startsWith(QLatin1String("Natalis ")) &&
                (last.contains(QLatin1String("index.xsl")) ||
                 last == QLatin1String("Natalis stopped before the run: nothing was written.")),
            qPrintable(last));
    }

    // A link named NatalisV runs as the video variant: it says so, asks Vidarch's data server
    // for the collection, and keeps its own settings and data folder.
    // As the written page shows them: the update link names the program file as it was
    // started, ".EXE" and all, and the installed style sheet and pictures keep the program's
    // own write times, so that a newer program sheet is seen to be newer.
    void updateLinkAndInstalledFilesAsTheRunLeavesThem() {
        User user;
        const QString bin = user.dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        user.programPath = bin + QStringLiteral("/Natalis.EXE");
        QVERIFY(QFile::link(program, user.programPath));
        QCOMPARE(user.run(user.collection(threePeople())), 0);
        const QString page = test::ReadText(user.templates + QStringLiteral("/index.xsl"));
        QVERIFY2(page.contains(QStringLiteral("href=\"CMD:RUN:&quot;") + user.programPath +
                               QStringLiteral("&quot; &quot;quiet&quot;\"")),
                 qPrintable(page));
        const QString shared = QStringLiteral(NATALIS_BINARY_DIR "/");
        for (const QString& name : {QStringLiteral("templates/style-BirthDates.css"),
                                    QStringLiteral("img/QEL-img-BirthDates.png")}) {
            QDirIterator installed(user.templates, {QFileInfo(name).fileName()}, QDir::Files,
                                   QDirIterator::Subdirectories);
            QVERIFY2(installed.hasNext(), qPrintable(name));
            QCOMPARE(QFileInfo(installed.next()).lastModified().toSecsSinceEpoch(),
                     QFileInfo(shared + name).lastModified().toSecsSinceEpoch());
        }
    }

    // Every character of a name arrives whole in the grid, the page, the result file and the
    // calendar: emoji and other characters above U+FFFF, combining marks, CJK, whether the
    // collection stores the texts compressed or plain.
    void everyCharacterOfANameArrivesWhole_data() {
        QTest::addColumn<int>("form");
        QTest::newRow("compressed") << int(jet::TextForm::Compressed);
        QTest::newRow("plain") << int(jet::TextForm::Plain);
    }
    void everyCharacterOfANameArrivesWhole() {
        QFETCH(int, form);
        const QString bjork = QStringLiteral("Björk 🎤");
        const QString zoe = QStringLiteral("Zoe\u0308 Kravitz");
        const QString joe = QStringLiteral("久石譲");
        const QString taro = QStringLiteral("𠮷田 太郎 🎻");
        const QString composer = QStringLiteral("Composer 🎼");
        User user;
        test::CollectionOptions options;
        options.textForm = jet::TextForm(form);
        const QString database = test::writeCollection(
            user.dir.path(),
            {{1, bjork, bjork, false, QStringLiteral("19650415"), std::nullopt, 2},
             {2, zoe, zoe, false, QStringLiteral("19881201"), QStringLiteral("20140415"), 2},
             {3, joe, joe, false, QStringLiteral("19501206"), std::nullopt, 1},
             {4, taro, taro, false, QStringLiteral("19700417"), std::nullopt, 1}},
            {{1, composer, QStringLiteral("Writes music 🎶"), 0x0000C0},
             {2, QStringLiteral("Singer"), std::nullopt, 16777215}},
            options);
        const QString result = user.dir.filePath(QStringLiteral("result.htm"));
        QCOMPARE(user.run(database, {QStringLiteral("--result"), result}), 0);
        const QString grid = QString::fromUtf8(user.out);
        const QString page = test::ReadText(user.templates + QStringLiteral("/index.xsl"));
        const QString resultText = test::ReadText(result);
        for (const QString& name : {bjork, zoe, taro, composer}) {
            QVERIFY2(grid.contains(name), qPrintable(name + QStringLiteral(" in\n") + grid));
            QVERIFY2(page.contains(name), qPrintable(name));
            QVERIFY2(resultText.contains(name), qPrintable(name));
        }

        const QString ics = user.dir.filePath(QStringLiteral("birthdays.ics"));
        QCOMPARE(user.runWith({QStringLiteral("--headless"), QStringLiteral("--ics"), ics,
                               QStringLiteral("--database"), database}),
                 0);
        // Long lines of a calendar are folded: unfolded, every name is there.
        const QString calendar = test::ReadText(ics).remove(QStringLiteral("\r\n "));
        for (const QString& name : {bjork, zoe, joe, taro})
            QVERIFY2(calendar.contains(QStringLiteral("SUMMARY:Born: ") + name),
                     qPrintable(name + QStringLiteral(" in\n") + calendar));
        for (const QString& text : {grid, page, resultText, calendar})
            QVERIFY(!text.contains(QStringLiteral("??")));
    }

    // The README's steps: the user starts the stand-in host on their collection and runs
    // Natalis, twice. Both runs work on it, and it keeps running for its user after each.
    void aHostTheUserStartedKeepsRunning() {
        User user;
        const QString database = user.collection(threePeople());
        test::PrivateBus bus;
        QVERIFY2(bus.isValid(), qPrintable(bus.errorString()));
        // Were the host to end, the bus would start a new one, without a collection.
        QVERIFY(bus.installService());
        const QString hostLog = user.dir.filePath(QStringLiteral("host.log"));
        QProcess* host = bus.startHost(
            {QStringLiteral("--database"), database, QStringLiteral("--log"), hostLog});
        QVERIFY(host);
        user.environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        for (int run = 1; run <= 2; ++run) {
            QCOMPARE(user.runWith({QStringLiteral("--headless"), QStringLiteral("--today"),
                                   QStringLiteral("2014-04-15")}),
                     0);
            QVERIFY2(user.errLines().last().contains(QStringLiteral("wrote 2 this-day")),
                     user.err.constData());
            QCOMPARE(test::ReadText(hostLog).count(QStringLiteral(": Quit")), run);
            QCOMPARE(host->state(), QProcess::Running);
        }
        QVERIFY(bus.isOwned(QStringLiteral("Sonarch.Dataserver")));
        QVERIFY(!host->waitForFinished(500));
    }

    // A host the bus started for a run ends once the run is over.
    void aHostTheBusStartedEndsAfterTheRun() {
        User user;
        const QString database = user.collection(threePeople());
        user.settings("DefaultDBname=" + database.toUtf8() + "\n");
        test::PrivateBus bus;
        QVERIFY2(bus.isValid(), qPrintable(bus.errorString()));
        const QString hostLog = user.dir.filePath(QStringLiteral("host.log"));
        QVERIFY(bus.installService({QStringLiteral("--log"), hostLog}));
        user.environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        QCOMPARE(user.runWith({QStringLiteral("--headless"), QStringLiteral("--today"),
                               QStringLiteral("2014-04-15")}),
                 0);
        QVERIFY(test::ReadText(hostLog).contains(QStringLiteral("Database=") + database));
        QVERIFY(bus.waitForOwner(QStringLiteral("Sonarch.Dataserver"), false));
        QVERIFY2(test::ReadText(hostLog).contains(QStringLiteral("Ending: the last client")),
                 qPrintable(test::ReadText(hostLog)));
    }

    void aLinkNamedNatalisVIsTheVideoVariant() {
        User user;
        const QString database = user.collection(threePeople());
        const QString bin = user.dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        user.programPath = bin + QStringLiteral("/NatalisV");
        QVERIFY(QFile::link(program, user.programPath));

        QCOMPARE(user.runWith({QStringLiteral("--version")}), 0);
        QVERIFY2(user.out.startsWith("NatalisV ") && user.out.contains("Vidarch"),
                 user.out.constData());

        test::PrivateBus bus;
        QVERIFY2(bus.isValid(), qPrintable(bus.errorString()));
        QVERIFY(bus.startHost({QStringLiteral("--database"), database},
                              test::StandInHostPath(QStringLiteral("vidarch")),
                              QStringLiteral("Vidarch.Dataserver")));
        user.environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        QCOMPARE(user.runWith({QStringLiteral("--headless"), QStringLiteral("--today"),
                               QStringLiteral("2014-04-15")}),
                 0);
        QVERIFY2(user.errLines().last().startsWith(QLatin1String("NatalisV wrote 2 this-day")),
                 user.err.constData());
        QVERIFY(test::ReadText(user.templates + QStringLiteral("/index.xsl"))
                    .contains(QStringLiteral("Carl")));
        QVERIFY(QFileInfo::exists(user.config + QStringLiteral("/QEL/NatalisV.ini")));
        QVERIFY(QFileInfo(user.home + QStringLiteral("/Documents/QELdatafiles/NatalisV")).isDir());
        QVERIFY(!QFileInfo::exists(user.config + QStringLiteral("/QEL/Natalis.ini")));
        // The data came from beside the program the link leads to.
        QVERIFY(QFileInfo::exists(user.templates + QStringLiteral("/style-BirthDates.css")));
    }

    // A FIFO or a device where a file is to be written is refused before anything is written,
    // and stays what it was (the FIFO's reader would get nothing, the device would be gone).
    void specialFilesAreNeverReplaced() {
        User user;
        const QString database = user.collection(threePeople());
        const QString index = user.templates + QStringLiteral("/index.xsl");
        const QByteArray page = test::ReadBytes(index);
        const QString fifo = user.dir.filePath(QStringLiteral("fifo"));
        const QString device = user.dir.filePath(QStringLiteral("device"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // A private node like the null device, in the temporary folder.
        const bool haveDevice =
            ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        const auto kind = [](const QString& path) {
            struct stat info {};
            return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT
                                                                            : 0u;
        };
        for (const QString& node : {fifo, device}) {
            if (node == device && !haveDevice)
                continue;
            const bool isFifo = node == fifo;
            const QString said = isFifo ? QStringLiteral("it is a FIFO, not a regular file")
                                        : QStringLiteral("it is a character device, not a "
                                                         "regular file");
            QCOMPARE(user.runWith({QStringLiteral("--headless"), QStringLiteral("--ics"), node,
                                   QStringLiteral("--database"), database}),
                     1);
            QVERIFY2(user.err.contains(said.toUtf8()), user.err.constData());
            QCOMPARE(user.run(database, {QStringLiteral("--result"), node}), 1);
            QVERIFY2(user.err.contains(said.toUtf8()), user.err.constData());
            QCOMPARE(kind(node), isFifo ? unsigned(S_IFIFO) : unsigned(S_IFCHR));
            // Refused before the start-up: nothing was installed or linked.
            QCOMPARE(test::ReadBytes(index), page);
            QVERIFY(!QFileInfo::exists(user.templates + QStringLiteral("/style-BirthDates.css")));
        }
        if (!haveDevice)
            QSKIP("No device node can be made here (needs root); the FIFO was refused.");
    }

    // A result file that would replace one of the run's own files is refused before anything
    // is written to it, whether it is named itself or through a link: the page is written all
    // the same, the file stays what it was, and the closing line says why, with status 5.
    void resultFilesNeverReplaceTheRunsOwnFiles_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("said");
        QTest::newRow("the collection")
            << QStringLiteral("collection") << QStringLiteral("it is the collection database");
        QTest::newRow("a link to it")
            << QStringLiteral("link") << QStringLiteral("it is the collection database \"");
        QTest::newRow("index.xsl")
            << QStringLiteral("index") << QStringLiteral("it is the start page's template");
        QTest::newRow("the settings file")
            << QStringLiteral("settings") << QStringLiteral("it is the program's settings file");
    }
    void resultFilesNeverReplaceTheRunsOwnFiles() {
        QFETCH(QString, target);
        QFETCH(QString, said);
        User user;
        user.settings("Notify=0\n");
        const QString database = user.collection(threePeople());
        const QString index = user.templates + QStringLiteral("/index.xsl");
        const QString settings = user.config + QStringLiteral("/QEL/Natalis.ini");
        QString result = target == QLatin1String("index")      ? index
                         : target == QLatin1String("settings") ? settings
                                                               : database;
        if (target == QLatin1String("link")) {
            result = user.dir.filePath(QStringLiteral("result.htm"));
            QVERIFY(QFile::link(database, result));
        }
        const QByteArray collection = test::ReadBytes(database);
        QCOMPARE(user.run(database, {QStringLiteral("--result"), result}), 5);
        QVERIFY(!test::ReadBytes(result).startsWith("<!DOCTYPE html>"));
        QCOMPARE(test::ReadBytes(database), collection);
        QVERIFY(test::ReadText(index).contains(QStringLiteral("Carl")));
        QVERIFY(test::ReadBytes(settings).contains("Notify=0"));
        if (target == QLatin1String("link"))
            QVERIFY(QFileInfo(result).isSymLink());
        const QString closing = user.errLines().last();
        QVERIFY2(closing.startsWith(QLatin1String("Natalis wrote 2 this-day entries")) &&
                     closing.contains(QStringLiteral(", but the result file \"%1\" could not be "
                                                     "written (")
                                          .arg(result)) &&
                     closing.contains(said),
                 qPrintable(closing));
    }

    // The backup is the template as it stood, byte for byte, whether the run or the start-up's
    // style-sheet link wrote it, and whatever the template's line ends and byte-order mark.
    void theBackupIsTheTemplatesOwnBytes() {
        User user;
        const QString index = user.templates + QStringLiteral("/index.xsl");
        const QString backup = user.templates + QStringLiteral("/index-backup.xsl");
        // No byte-order mark, LF line ends, no link to the program's style sheet yet.
        const QByteArray page = test::ReadBytes(index);
        QCOMPARE(user.run(user.collection(threePeople())), 0);
        QCOMPARE(test::ReadBytes(backup), page);
        // A collection without the host's tables: the run stops, but the start-up's link is
        // written, with a backup of the template's own bytes.
        QVERIFY(test::WriteBytes(index, page));
        test::CollectionOptions noTables;
        noTables.withPersonTable = noTables.withTypeTable = false;
        noTables.extraTablesAndColumns = true;
        noTables.fileName = QStringLiteral("other.mdb");
        const QString other = test::writeCollection(user.dir.path(), {}, {}, noTables);
        QCOMPARE(user.run(other), 1);
        QCOMPARE(test::ReadBytes(backup), page);
        const QString closing = user.errLines().last();
        if (test::ReadBytes(index) != page)
            QVERIFY2(closing.contains(QStringLiteral("added the style-sheet link")),
                     qPrintable(closing));
    }

    // A collection that cannot be opened stops the start-up; the closing line says exactly
    // what was written before (the style sheet and pictures go into the template folder while
    // the reader opens the file), and index.xsl is untouched.
    void aFailedOpeningSaysWhatWasWritten() {
        User user;
        const QString index = user.templates + QStringLiteral("/index.xsl");
        const QByteArray page = test::ReadBytes(index);
        const QString broken = user.dir.filePath(QStringLiteral("broken.mdb"));
        QVERIFY(test::WriteBytes(broken, QByteArray(8192, 'x')));
        QCOMPARE(user.run(broken), 1);
        QCOMPARE(test::ReadBytes(index), page);
        const bool installed =
            QFileInfo::exists(user.templates + QStringLiteral("/style-BirthDates.css"));
        const QString closing = user.errLines().last();
        if (installed)
            QVERIFY2(closing == QStringLiteral("Natalis stopped before the run: it wrote nothing "
                                               "but its style sheet and pictures in %1/.")
                                    .arg(user.templates),
                     qPrintable(closing));
        else
            QCOMPARE(closing,
                     QStringLiteral("Natalis stopped before the run: nothing was written."));
        // Once they are there, a second failed start-up writes nothing.
        QCOMPARE(user.run(broken), 1);
        QCOMPARE(user.errLines().last(),
                 QStringLiteral("Natalis stopped before the run: nothing was written."));
    }

    // An option that names a job (--ics, --result) means no window, whatever the platform; the
    // calendar goes to standard output with "--ics -", its summary to standard error.
    void aJobOnTheCommandLineOpensNoWindow() {
        User user;
        const QString database = user.collection(threePeople());
        const QString calendar = user.dir.filePath(QStringLiteral("birthdays.ics"));
        QCOMPARE(user.runWith(
                     {QStringLiteral("--ics"), calendar, QStringLiteral("--database"), database}),
                 0);
        QVERIFY(test::ReadBytes(calendar).startsWith("BEGIN:VCALENDAR\r\n"));

        QCOMPARE(user.runWith({QStringLiteral("--ics"), QStringLiteral("-"),
                               QStringLiteral("--database"), database}),
                 0);
        QVERIFY2(user.out.startsWith("BEGIN:VCALENDAR\r\n") &&
                     user.out.endsWith("END:VCALENDAR\r\n") && user.out.count("BEGIN:VEVENT") == 3,
                 user.out.constData());
        QVERIFY2(user.err.contains("3 birthdays written to \"standard output\"."),
                 user.err.constData());
        QVERIFY(!QFileInfo::exists(QStringLiteral("-")));

        const QString copy = user.dir.filePath(QStringLiteral("copy.htm"));
        QCOMPARE(
            user.runWith({QStringLiteral("--database"), database, QStringLiteral("--templates"),
                          user.templates, QStringLiteral("--today"), QStringLiteral("2014-04-15"),
                          QStringLiteral("--result"), copy}),
            0);
        QVERIFY(test::ReadText(copy).contains(QStringLiteral("<td>Carl</td>")));
    }

    // A reader of standard output that stops early is said in the closing line: a calendar for
    // standard output is not written (status 1); a run still writes index.xsl, with its grid
    // lines lost (status 5).
    void aStoppedReaderOfStandardOutputIsSaid() {
        User user;
        user.outputReaderGone = true;
        const QString database = user.collection(threePeople());
        QCOMPARE(user.runWith({QStringLiteral("--ics"), QStringLiteral("-"),
                               QStringLiteral("--database"), database}),
                 1);
        QCOMPARE(user.errLines().last(),
                 QStringLiteral("The calendar \"standard output\" could not "
                                "be written: the reader of standard "
                                "output stopped"));

        QCOMPARE(user.run(database), 5);
        QVERIFY2(user.errLines().last().endsWith(
                     QStringLiteral(", but the reader of standard output stopped.")),
                 user.err.constData());
        QVERIFY(test::ReadText(user.templates + QStringLiteral("/index.xsl"))
                    .contains(QStringLiteral("Carl")));
    }

    // A settings file that is there but cannot be read stops the start-up, names the file, and
    // nothing is written: no page built from the defaults, the file not rewritten.
    void anUnreadableSettingsFileStopsTheStartUp() {
        User user;
        const QString index = user.templates + QStringLiteral("/index.xsl");
        const QByteArray page = test::ReadBytes(index);
        const QString ini = user.config + QStringLiteral("/QEL/Natalis.ini");
        // As root no permission keeps a file from being read: a folder in its place cannot be.
        QVERIFY(QDir().mkpath(ini));
        QCOMPARE(user.run(user.collection(threePeople())), 1);
        QVERIFY2(user.err.contains(("The settings file \"" + ini + "\" cannot be read").toUtf8()),
                 user.err.constData());
        QVERIFY(user.err.contains("Hint: Natalis stops rather than work with default settings"));
        QVERIFY(!user.err.contains("could not be saved"));
        QCOMPARE(user.errLines().last(),
                 QStringLiteral("Natalis stopped before the run: nothing was written."));
        QCOMPARE(test::ReadBytes(index), page);
        QVERIFY(!QFileInfo::exists(user.templates + QStringLiteral("/style-BirthDates.css")));
        QVERIFY(QFileInfo(ini).isDir());

        // UTF-16 without its byte-order mark cannot be told from other bytes: not read either.
        QVERIFY(QDir(ini).removeRecursively());
        QByteArray utf16;
        for (char c : QByteArray("[General]\nHeading=Mine\n"))
            utf16.append(c).append('\0');
        QVERIFY(test::WriteBytes(ini, utf16));
        QCOMPARE(user.run(user.collection(threePeople())), 1);
        QVERIFY2(user.err.contains("cannot be read: it is not a text file"), user.err.constData());
        QCOMPARE(test::ReadBytes(ini), utf16);
        QCOMPARE(test::ReadBytes(index), page);
    }

    // A settings file too large to read is said and left as it is: the run goes on with the
    // defaults, and the end of the run does not save over it.
    void aSettingsFileTooLargeIsSaidAndLeftAlone() {
        User user;
        const QString ini = user.config + QStringLiteral("/QEL/Natalis.ini");
        const QByteArray bytes = "[General]\nHeading=Mine\n; " + QByteArray(2 << 20, 'x') + "\n";
        QVERIFY(test::WriteBytes(ini, bytes));
        QCOMPARE(user.run(user.collection(threePeople())), 0);
        QVERIFY2(user.err.contains(("The settings file \"" + ini + "\" is too large (").toUtf8()),
                 user.err.constData());
        QVERIFY(!user.err.contains("could not be saved"));
        QVERIFY(!test::ReadText(user.templates + QStringLiteral("/index.xsl"))
                     .contains(QStringLiteral("Mine")));
        QCOMPARE(test::ReadBytes(ini), bytes);
    }

    // A settings file saved as UTF-16 (by its byte-order mark) is read and written back so.
    void aUtf16SettingsFileIsReadAndKept_data() {
        QTest::addColumn<bool>("littleEndian");
        QTest::newRow("UTF-16 LE") << true;
        QTest::newRow("UTF-16 BE") << false;
    }
    void aUtf16SettingsFileIsReadAndKept() {
        QFETCH(bool, littleEndian);
        User user;
        const QString ini = user.config + QStringLiteral("/QEL/Natalis.ini");
        const QString text = QStringLiteral("[General]\r\nHeading=Geburtstage \u00e4\u20ac\r\n"
                                            "[WindowPosition]\r\nForm1.Top=5\r\n");
        QStringEncoder encoder(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                               QStringEncoder::Flag::WriteBom);
        QVERIFY(test::WriteBytes(ini, encoder.encode(text)));
        QCOMPARE(user.run(user.collection(threePeople())), 0);
        QVERIFY2(test::ReadText(user.templates + QStringLiteral("/index.xsl"))
                     .contains(QStringLiteral("Geburtstage \u00e4\u20ac")),
                 user.err.constData());
        // Rewritten (the obsolete value went, the window position came) in UTF-16 throughout.
        const QByteArray stored = test::ReadBytes(ini);
        QVERIFY(stored.startsWith(littleEndian ? "\xFF\xFE" : "\xFE\xFF"));
        QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString read = decoder.decode(stored.mid(2));
        QVERIFY(!decoder.hasError());
        QVERIFY2(read.contains(QStringLiteral("Heading=Geburtstage \u00e4\u20ac")) &&
                     read.contains(QStringLiteral("frmMain.Top=")) &&
                     !read.contains(QStringLiteral("Form1.Top")),
                 qPrintable(read));
    }

    // A value outside its range is reported like an unreadable one and taken as the nearest
    // value in range once, at load: the heading and the rows agree.
    void outOfRangeSettingsAreReportedAndClamped_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("used");
        QTest::newRow("0") << QByteArray("0") << 1;
        QTest::newRow("-1") << QByteArray("-1") << 1;
        QTest::newRow("31") << QByteArray("31") << 30;
        QTest::newRow("2147483647") << QByteArray("2147483647") << 30;
    }
    void outOfRangeSettingsAreReportedAndClamped() {
        QFETCH(QByteArray, stored);
        QFETCH(int, used);
        User user;
        user.settings("DaysAhead=" + stored + "\nLogMode=2\n");
        QCOMPARE(user.run(user.collection(threePeople())), 0);
        const QString err = QString::fromUtf8(user.err);
        QVERIFY2(err.contains(QStringLiteral("The setting \"DaysAhead\" of ")) &&
                     err.contains(QStringLiteral("is \"%1\", which is not a whole number from 1 "
                                                 "to 30: \"%2\" is used instead.")
                                      .arg(QString::fromLatin1(stored))
                                      .arg(used)),
                 qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("\"LogMode\" of ")) &&
                     err.contains(QStringLiteral("is \"2\", which is not 1 or 0, true or false, "
                                                 "yes or no: \"1\" is used instead.")),
                 qPrintable(err));
        const QString page = test::ReadText(user.templates + QStringLiteral("/index.xsl"));
        QVERIFY2(page.contains(QStringLiteral("Forthcoming birthdays (%1 days ahead)").arg(used)),
                 qPrintable(page));
        // Carl's birthday two days ahead is in the section only when it covers two days.
        QCOMPARE(page.count(QStringLiteral("Carl")), used >= 2 ? 1 : 0);
        QVERIFY(QFileInfo::exists(user.data + QStringLiteral("QELlogfile.txt")));
    }

    // One stray 8-bit byte in a UTF-8 template: the page keeps every other character as it
    // was, and the repair is said in the grid and on standard error, also when the start-up
    // already rewrote the template to link the style sheet.
    void aStrayByteInTheTemplateIsRepairedAlone() {
        User user;
        QByteArray page = hostTemplate;
        page.replace("<!-- Database information -->",
                     "<p>Gr\xC3\xB6\xC3\x9F"
                     "e</p>\n<p>caf\xE9</p>\n<!-- Database information -->");
        QVERIFY(test::WriteBytes(user.templates + QStringLiteral("/index.xsl"), page));
        QCOMPARE(user.run(user.collection(threePeople())), 0);
        const QString written = test::ReadText(user.templates + QStringLiteral("/index.xsl"));
        QVERIFY2(written.contains(QStringLiteral("<p>Gr\u00f6\u00dfe</p>")) &&
                     written.contains(QStringLiteral("<p>caf\u00e9</p>")),
                 qPrintable(written));
        const QString said = QStringLiteral("is UTF-8 but 1 byte is no UTF-8 (line 7)");
        QVERIFY2(QString::fromUtf8(user.err).contains(QStringLiteral("Warning: ")) &&
                     QString::fromUtf8(user.err).contains(said),
                 user.err.constData());
        QVERIFY2(QString::fromUtf8(user.out).contains(said), user.out.constData());
    }

    // A reader ended by a signal is not a damaged file: the message says so and names the
    // signal.
    void aKilledReaderIsNotADamagedFile() {
        User user;
        const QString database = user.dir.filePath(QStringLiteral("large.mdb"));
        QProcess generate;
        generate.start(QStringLiteral(NATALIS_BINARY_DIR "/tools/gencollection/gencollection"),
                       {database, QStringLiteral("400000")});
        QVERIFY(generate.waitForFinished(120000) && generate.exitCode() == 0);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), user.home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), user.config);
        p.setProcessEnvironment(env);
        p.start(program, {QStringLiteral("--headless"), QStringLiteral("--database"), database,
                          QStringLiteral("--templates"), user.templates});
        QVERIFY(p.waitForStarted());
        // The reader the program started, killed as an out-of-memory killer or a user would.
        bool killed = false;
        for (int i = 0; i < 20000 && !killed && p.state() == QProcess::Running; ++i) {
            const QString tasks = QStringLiteral("/proc/%1/task/").arg(p.processId());
            QString children;
            for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                children += test::ReadText(tasks + task + QStringLiteral("/children"));
            for (const QString& child : children.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString exe =
                    QFileInfo(QStringLiteral("/proc/%1/exe").arg(child)).symLinkTarget();
                if (exe.endsWith(QLatin1String("/natalis-mdbreader")))
                    killed = ::kill(child.toInt(), SIGKILL) == 0;
            }
            QThread::usleep(500);
        }
        QVERIFY2(killed, "the reader was not seen running");
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("The database reader stopped unexpectedly")) &&
                     err.contains(QStringLiteral("(signal 9, Killed). The file may be fine: try "
                                                 "again.")) &&
                     !err.contains(QStringLiteral("damaged")),
                 qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(TestHeadless)
#include "test_headless.moc"
