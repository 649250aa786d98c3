/*
 * Checks LogFile, which appends fixed-width, time-stamped lines to a UTF-8 file with CRLF endings,
 * and LogTimestamp, which formats a stamp in a given locale. Each test builds a LogFile from a
 * bool log-mode flag and a FixedClock, then sets a file name and sometimes a message sink before
 * calling WriteToLog. The flag is a variable the test can flip between calls, and the fixed clock
 * makes every stamp the same, so whole lines can be compared exactly. The failure tests aim the
 * file name at a folder or through a plain file, then count what ScriptedMessages or
 * ConsoleMessages receive, even when that sink logs its own message back into the failing log.
 */
#include "cli/consolemessages.h"
#include "support/clock.h"
#include "support/logfile.h"

#include "support/capturedoutput.h"
#include "support/scriptedmessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <thread>

using namespace natalis;

namespace {

// Gives an empty array when the file cannot be opened, so a file that does not exist compares as
// empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray bom("\xEF\xBB\xBF");

// A log in log mode whose file name is a folder: every write fails.
struct FailingLog {
    // Declared before log so that dir, logMode and clock are built before log takes logMode and
    // clock. Members are initialised in declaration order.
    QTemporaryDir dir;
    bool logMode = true;
    FixedClock clock{QDate(2024, 6, 15)};
    LogFile log{logMode, clock};
    // The file name is the temporary folder itself, so opening it for writing fails with "Is a
    // directory".
    FailingLog() { log.SetFileName(dir.path()); }
};

} // namespace

class TestLogFile : public QObject {
    Q_OBJECT
private slots:
    void nothingWhileLogModeIsOff() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("QELlogfile.txt"));
        bool logMode = false;
        FixedClock clock(QDate(2024, 6, 15));
        ScriptedMessages messages;
        LogFile log(logMode, clock);
        log.SetFileName(name);
        log.SetMessages(&messages);
        log.WriteToLog(QStringLiteral("frmMain.FormCreate"), QStringLiteral("Enter"));
        QVERIFY(!QFile::exists(name));

        // An existing file is not touched either.
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier");
        f.close();
        log.WriteToLog(QStringLiteral("frmMain.FormCreate"), QStringLiteral("Enter"));
        QCOMPARE(readAll(name), QByteArray("earlier"));

        logMode = true; // read on every call
        log.WriteToLog(QStringLiteral("frmMain.FormCreate"), QStringLiteral("Enter"));
        // A full line is 24 + 30 + 3 + 100 = 157 characters, so more than 157 bytes means a line
        // was written after the 7 earlier bytes.
        QVERIFY(readAll(name).size() > 157);
        QVERIFY(messages.calls.isEmpty());
    }

    void twoProgramStartsMakeOneFile() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("QELlogfile.txt"));
        bool logMode = true;
        FixedClock clock(QDateTime(QDate(2024, 6, 5), QTime(9, 5, 7, 42)));
        const QString longName = QStringLiteral("frmMain.ProcessThisDayArtistsAndMore"); // 36
        // The time stamps follow the locale's own date form.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        // Puts the system locale back when the test ends, so the German default does not reach
        // later tests.
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        {
            LogFile first(logMode, clock);
            first.SetFileName(name);
            first.WriteToLog(QStringLiteral("Natalis"),
                             QStringLiteral("---------- Program started ----------"));
            first.WriteToLog(QStringLiteral("TDM.OpenDatabase"), QString());
        }
        {
            LogFile second(logMode, clock);
            second.SetFileName(name);
            second.WriteToLog(QStringLiteral("Natalis"),
                              QStringLiteral("---------- Program started ----------"));
            second.WriteToLog(longName, QStringLiteral("Enter"));
            second.WriteToLog(QStringLiteral("TDM.ShowSMD"), QStringLiteral("Ä ö ü ß – 日本"));
        }

        const QByteArray bytes = readAll(name);
        QVERIFY(bytes.startsWith(bom));
        // The second LogFile appends to a file that is no longer empty, and the mark is written
        // only once.
        QCOMPARE(bytes.count(bom), 1);
        QVERIFY(bytes.endsWith("\r\n"));
        const QStringList lines =
            QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QCOMPARE(bytes.count("\r\n"), 5);
        // Equal counts of "\r\n" and '\n' mean no line ends with a bare LF.
        QCOMPARE(bytes.count('\n'), 5);

        // 9:05:07 and 42 ms in the German short form give a two-digit year, a zero-padded hour and
        // three-digit milliseconds.
        const QString stamp = QStringLiteral("05.06.24 09:05:07.042");
        QCOMPARE(lines[0],
                 stamp.leftJustified(24) + QStringLiteral("Natalis").leftJustified(30) +
                     QStringLiteral(" - ") +
                     QStringLiteral("---------- Program started ----------").leftJustified(100));
        for (int i : {0, 1, 2, 4}) {
            QCOMPARE(lines[i].size(), 157);
            QCOMPARE(lines[i].mid(54, 3), QStringLiteral(" - "));
            QVERIFY(lines[i].startsWith(stamp));
        }
        // An empty text still gives the whole padded line.
        QCOMPARE(lines[1].mid(57), QString(100, QLatin1Char(' ')));
        // A name longer than its field is written whole and pushes the rest right.
        QCOMPARE(lines[3].size(), 157 + 6);
        QCOMPARE(lines[3].mid(24, 36 + 3), longName + QStringLiteral(" - "));
        QCOMPARE(lines[4].mid(57).trimmed(), QStringLiteral("Ä ö ü ß – 日本"));
    }

    void emptyFileGetsTheMark() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("QELlogfile.txt"));
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        bool logMode = true;
        FixedClock clock(QDate(2024, 6, 15));
        LogFile log(logMode, clock);
        log.SetFileName(name);
        log.WriteToLog(QStringLiteral("a"), QStringLiteral("b"));
        QVERIFY(readAll(name).startsWith(bom));
        // 3 bytes of mark, one 157-character line and CRLF, so 162 bytes.
        QCOMPARE(readAll(name).size(), 3 + 157 + 2);
    }

    void timestamp_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("German") << "de_DE"
                                << "05.06.24 21:05:07.042";
        // The expected stamp keeps a 24-hour clock even though the locale's own short time uses
        // AM/PM.
        QTest::newRow("US: 24-hour clock all the same") << "en_US"
                                                        << "6/5/24 21:05:07.042";
        QTest::newRow("Finnish time separator") << "fi_FI"
                                                << "5.6.2024 21.05.07.042";
        QTest::newRow("a word between hours and minutes") << "fr_CA"
                                                          << "2024-06-05 21:05:07.042";
    }
    void timestamp() {
        QFETCH(QString, locale);
        QFETCH(QString, stamp);
        const QDateTime at(QDate(2024, 6, 5), QTime(21, 5, 7, 42));
        QCOMPARE(LogTimestamp(at, QLocale(locale)), stamp);
    }

    // Real failures that hold even for root, who passes every permission check.
    void failureIsReportedOncePerCallWithoutLooping_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("reason");
        QTest::newRow("path is a folder") << "QELlogfile.txt"
                                          << "Is a directory";
        QTest::newRow("folder is a file") << "blocker/QELlogfile.txt"
                                          << "Not a directory";
    }
    void failureIsReportedOncePerCallWithoutLooping() {
        QFETCH(QString, relative);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // A folder named like the log makes the first row fail as a directory. The plain file
        // "blocker" makes the second row fail because a path goes through it.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("QELlogfile.txt")));
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        bool logMode = true;
        FixedClock clock(QDate(2024, 6, 15));
        if (QDir::isAbsolutePath(relative) && !QFileInfo(relative).absoluteDir().exists())
            QSKIP("no such folder here");
        LogFile log(logMode, clock);
        log.SetFileName(dir.filePath(relative));
        ScriptedMessages messages;
        messages.SetLog(&log); // the dialog logs what it shows, as it does in the program
        log.SetMessages(&messages);

        log.WriteToLog(QStringLiteral("frmMain.FormCreate"), QStringLiteral("Enter"));
        // The dialog logs its message into the same failing log, and still only one message is
        // shown per WriteToLog.
        QCOMPARE(messages.calls.size(), 1);
        const MessageRequest& shown = messages.last();
        QCOMPARE(shown.MsgType, int(MsgError));
        QCOMPARE(shown.btn1, QStringLiteral("Continue"));
        QCOMPARE(shown.btn2, QString());
        QVERIFY2(shown.Text1.startsWith(QStringLiteral("Error: ")), qPrintable(shown.Text1));
        QVERIFY2(shown.Text1.contains(reason), qPrintable(shown.Text1));
        QCOMPARE(shown.Text2, QStringLiteral("Failed to write to logfile."));

        // Every later call reports again, once.
        log.WriteToLog(QStringLiteral("frmMain.FormShow"), QStringLiteral("Enter"));
        log.WriteToLog(QStringLiteral("frmMain.FormShow"), QStringLiteral("Exit"));
        QCOMPARE(messages.calls.size(), 3);
        // The log never creates the missing folder on its way to the file.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("blocker/QELlogfile.txt"))));
    }

    // A run's thread logs while the window's thread reports a failure, whose report keeps its
    // own line out: every line of both is tried or left out, and each failure is reported.
    void failureReportedWhileAnotherThreadLogs() {
        FailingLog failing;
        LogFile& log = failing.log;
        ScriptedMessages messages;
        messages.SetLog(&log);
        log.SetMessages(&messages);
        constexpr int lines = 300;
        std::thread run([&log] {
            for (int i = 0; i < lines; ++i)
                log.WriteToLog(QStringLiteral("RunDriver.work"), QStringLiteral("Enter"));
        });
        for (int i = 0; i < lines; ++i)
            log.WriteToLog(QStringLiteral("frmMain.FormShow"), QStringLiteral("Enter"));
        run.join();
        // Each of this thread's 300 failing writes is reported at once, a single time.
        QCOMPARE(messages.calls.size(), lines);
        // The run's failures are reported on this thread, as its events come; those of its lines
        // that came while this thread was reporting were left out (on a busy machine, all of
        // them may have).
        QCoreApplication::processEvents();
        const qsizetype reported = messages.calls.size();
        // The run thread's failures arrive as events handled on this thread, at most one report
        // each, so the total is no more than 600.
        QVERIFY(reported <= 2 * lines);
        // A line of the run while nothing is being reported is reported, once.
        std::thread([&log] {
            log.WriteToLog(QStringLiteral("RunDriver.work"), QStringLiteral("Exit"));
        }).join();
        QCoreApplication::processEvents();
        // With nothing else being reported, the one new line from another thread adds exactly one
        // report once its event is handled.
        QCOMPARE(messages.calls.size(), reported + 1);
    }

    void failureOnTheConsoleFace() {
        FailingLog failing;
        LogFile& log = failing.log;
        const QByteArray printed = CapturedOutput([&](std::FILE* out) {
            ConsoleMessages console(false, out);
            console.SetLog(&log);
            log.SetMessages(&console);
            log.WriteToLog(QStringLiteral("TDM.OpenDatabase"), QStringLiteral("Enter"));
            log.WriteToLog(QStringLiteral("TDM.OpenDatabase"), QStringLiteral("Exit"));
            // Detached before console goes out of scope, because failing.log outlives the lambda.
            log.SetMessages(nullptr);
        });
        // Each failure prints the reason line and then the indented second text, one block per
        // failed write.
        QCOMPARE(printed, QByteArray("Error: Is a directory\n  Failed to write to logfile.\n"
                                     "Error: Is a directory\n  Failed to write to logfile.\n"));
    }
};

// A core application without a GUI is enough, and it still lets processEvents deliver the reports
// posted from other threads.
QTEST_GUILESS_MAIN(TestLogFile)
#include "test_logfile.moc"
