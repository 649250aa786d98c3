// The about window, the release notes window and the download's progress window, driven on the
// offscreen platform; pages and files come from a real HTTP server on 127.0.0.1.

#include "settings/information.h"
#include "support/clock.h"
#include "support/logfile.h"
#include "update/updatecheck.h"
#include "update/widgets/downloadprogresswindow.h"
#include "update/widgets/releasenoteswindow.h"
#include "update/widgets/updatecheckwindows.h"
#include "viewing/widgets/aboutwindow.h"

#include "support/httpserver.h"
#include "support/scriptedmessages.h"
#include "support/testfiles.h"
#include "support/updatecheckrun.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace natalis;
using natalis::test::HttpResponse;
using natalis::test::HttpServer;

namespace {

// The three paths the local server answers on: the notes page and the INF file are served per
// test, and the update path is the download that the served INF file names.
const QByteArray notesPath = "/download/Natalis-ReleaseNotes.htm";
const QByteArray infPath = "/download/Natalis.inf";
const QByteArray updatePath = "/download/Natalis-1.3.tar.gz";

const QByteArray notesPage =
    "<html><head><meta charset=\"utf-8\"><title>Natalis</title></head><body>"
    "<h1>Natalis 1.3</h1><h2>What is new</h2><ul><li>Birthdays of bands \xE2\x80\x93 "
    "formed and disbanded</li></ul><p><a href=\"/history.htm\">Earlier versions</a></p>"
    "</body></html>";

// These are the fixed program facts the about tests compare against, word for word. The name
// parameter lets data rows try variant names, with ProdName kept equal to it. Version 1.2 with
// VersionN 1020000 matches setup(), so a served version 1.3 is newer.
AppInformation appInformation(const QString& name = QStringLiteral("Natalis")) {
    AppInformation app;
    app.Name = name;
    app.ProdName = name;
    app.Version = QStringLiteral("1.2");
    app.VersionN = 1020000;
    app.VersionDate = QDateTime(QDate(2024, 6, 15), QTime(10, 0));
    app.Copyright = QStringLiteral("Copyright (C) 2026 QEL");
    app.Computername = QStringLiteral("studio");
    app.UserName = QStringLiteral("ann");
    app.WinVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64");
    app.JetVersion = QStringLiteral("4.0");
    return app;
}

// Status and Version are expected to join into the fifth row's note, "Connected to RunningInstance
// (9.2.1)".
HostInformation connectedHost() {
    HostInformation host;
    host.Status = QStringLiteral("Connected to RunningInstance");
    host.Version = QStringLiteral("9.2.1");
    host.DBname = QStringLiteral("/home/ann/Music/Collection.mdb");
    return host;
}

// Acts on the first top-level window of type W as soon as it is visible.
template <class W> void whenShown(const std::function<void(W*)>& act) {
    // Polls every 20 ms by re-arming a single-shot timer until a visible top-level widget of type
    // W exists, then acts once on the first one found. This lets a test act on a window that is
    // opened inside a call that does not return until the window is gone, such as test::RunToEnd.
    QTimer::singleShot(20, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<W*>(widget); window && window->isVisible()) {
                act(window);
                return;
            }
        }
        whenShown<W>(act);
    });
}

// The window face with the folder chooser answered.
class ChosenFolderFace : public WindowUpdateCheckFace {
public:
    // Returns the given folder from ChooseFolder, so the download goes there without a folder
    // dialog.
    ChosenFolderFace(const QString& folder, LogFile* log)
        : WindowUpdateCheckFace(nullptr, log), m_folder(folder) {}
    QString ChooseFolder(const QString&, const QString&) override { return m_folder; }

private:
    QString m_folder;
};

// findChildren searches recursively, so labels nested in layouts' child widgets are collected too,
// in the order Qt returns them.
QStringList labelTexts(const QWidget* window) {
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

// Each test gets a fresh temporary directory, HTTP server and log file from init(), and cleanup()
// drops them again.
class TestUpdateWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Started in init(), so setup() and the tests can build addresses from its port.
    std::unique_ptr<HttpServer> m_server;
    // Passed with m_clock to the LogFile built in init().
    bool m_logMode = true;
    FixedClock m_clock{QDate(2024, 6, 15)};
    std::unique_ptr<LogFile> m_log;

    // Reads the log file from disk, so a check sees only what LogFile has written to the file.
    QString logText() const { return test::ReadText(m_log->FileName()); }

    // Points both URLs at the local server and the INF copy into the temporary directory. The
    // stored version 1.2 is lower than the 1.3 that tests serve, so the check reports an update.
    UpdateCheckSetup setup() const {
        UpdateCheckSetup s;
        s.INFfileURL = m_server->address(QString::fromLatin1(infPath));
        s.INFfileName = m_dir->filePath(QStringLiteral("Natalis.inf"));
        s.ReleaseNotesURL = m_server->address(QString::fromLatin1(notesPath));
        s.Version = QStringLiteral("1.2");
        s.VersionN = 1020000;
        return s;
    }
    // The folder that init() creates and ChosenFolderFace hands out as the download target.
    QString downloads() const { return m_dir->filePath(QStringLiteral("downloads")); }

private slots:
    // The downloads folder must exist before a download test chooses it, and the server must be
    // started before setup() asks it for addresses.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(downloads()));
        m_server = std::make_unique<HttpServer>();
        QVERIFY(m_server->start());
        m_log = std::make_unique<LogFile>(m_logMode, m_clock);
        m_log->SetFileName(m_dir->filePath(QStringLiteral("QELlogfile.txt")));
    }
    // Released in reverse order of creation: the log first, since its file lies in the temporary
    // directory that is dropped last.
    void cleanup() {
        m_log.reset();
        m_server.reset();
        m_dir.reset();
    }

    // The title is "About" before show() and "About Natalis" after, so the program name is put in
    // only when the window is shown.
    void aboutShowsTheProgramAndItsHost() {
        TFrmAbout about(appInformation(), connectedHost(), QPoint(10, 20), m_log.get());
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));

        QCOMPARE(about.windowTitle(), QStringLiteral("About Natalis"));
        QCOMPARE(about.labProgramName()->text(), QStringLiteral("Natalis"));
        // Built from Version and VersionDate: 1.2 and 2024-06-15 give "Version 1.2 of 15 June
        // 2024".
        QCOMPARE(about.labVersion()->text(), QStringLiteral("Version 1.2 of 15 June 2024"));
        QCOMPARE(about.labCopyright()->text(), QStringLiteral("Copyright (C) 2026 QEL"));
        const QStringList captions{
            QStringLiteral("ComputerName"),    QStringLiteral("UserName"),
            QStringLiteral("OperatingSystem"), QStringLiteral("JetEngine"),
            QStringLiteral("Sonarch"),         QStringLiteral("Current Database")};
        // The operating system text is expected broken into two lines, the system's name and its
        // kernel release, while the tooltip checked below keeps the one-line original.
        const QStringList notes{QStringLiteral("studio"),
                                QStringLiteral("ann"),
                                QStringLiteral("Debian GNU/Linux 12 (bookworm)\n6.1.0-18-amd64"),
                                QStringLiteral("4.0"),
                                QStringLiteral("Connected to RunningInstance (9.2.1)"),
                                QStringLiteral("/home/ann/Music/Collection.mdb")};
        // Rows are numbered 1 to 6, so each row is compared with list entry row - 1.
        for (int row = 1; row <= 6; ++row) {
            QCOMPARE(about.rowCaption(row)->text(), captions[row - 1]);
            QCOMPARE(about.rowNote(row)->text(), notes[row - 1]);
        }
        QCOMPARE(about.rowNote(6)->toolTip(), QStringLiteral("/home/ann/Music/Collection.mdb"));
        QCOMPARE(about.labHost()->text(), QStringLiteral("Only for use with Sonarch"));
        // The window takes exactly the class's client size constants.
        QCOMPARE(about.size(), QSize(TFrmAbout::ClientWidth, TFrmAbout::ClientHeight));
        // Every row is read whole on the window's width, the database path too.
        for (int row = 1; row <= 6; ++row)
            QVERIFY(about.rowNote(row)->isVisible());
        // The system's name and its kernel release each fit a line: the release is not broken.
        const QLabel* system = about.rowNote(3);
        // Each line's pixel width must fit the label's contents rectangle. If it did not, the
        // label would have to wrap inside the release or clip it.
        for (const QString& line : system->text().split(QLatin1Char('\n')))
            QVERIFY2(system->fontMetrics().horizontalAdvance(line) <=
                         system->contentsRect().width(),
                     qPrintable(line));
        QCOMPARE(system->toolTip(),
                 QStringLiteral("Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64"));

        // A version of four parts with the longest date is read whole on its plate.
        AppInformation release = appInformation();
        // The longest version and date text is checked against the label's size hint after show(),
        // so the label is not narrower than its text needs. A null log is passed, and the window
        // is expected to work without one.
        release.Version = QStringLiteral("1.0.0.0");
        release.VersionDate = QDateTime(QDate(2026, 9, 30), QTime(0, 0));
        TFrmAbout wide(release, connectedHost(), QPoint(10, 20), nullptr);
        wide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wide));
        QVERIFY2(wide.labVersion()->width() >= wide.labVersion()->sizeHint().width(),
                 qPrintable(wide.labVersion()->text()));
    }

    // Three cases: nothing known yet; a name ending in upper-case V, which switches the host to
    // Vidarch and appends a known host version in brackets; and a lower-case v, which keeps
    // Sonarch.
    void aboutShowsWhatIsNotKnown_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hostVersion");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("hostCaption");
        QTest::addColumn<QString>("hostNote");
        QTest::addColumn<QString>("databaseNote");

        QTest::newRow("not connected yet")
            << QStringLiteral("Natalis") << QStringLiteral("Unknown") << QString()
            << QStringLiteral("Sonarch") << QStringLiteral("Not connected")
            << QStringLiteral("Unknown");
        QTest::newRow("video variant")
            << QStringLiteral("NatalisV") << QStringLiteral("9.24")
            << QStringLiteral("/v/Films.mdb") << QStringLiteral("Vidarch")
            << QStringLiteral("Not connected (9.24)") << QStringLiteral("/v/Films.mdb");
        QTest::newRow("lower-case v is no video variant")
            << QStringLiteral("Natalisv") << QStringLiteral("Unknown") << QString()
            << QStringLiteral("Sonarch") << QStringLiteral("Not connected")
            << QStringLiteral("Unknown");
    }
    // A default HostInformation has no Status, which is expected as "Not connected". An empty
    // DBname is expected as "Unknown", and a host version of "Unknown" adds no bracket. Cleared
    // ProdName and VersionDate leave the program name as Name and the version line without " of"
    // and a date.
    void aboutShowsWhatIsNotKnown() {
        QFETCH(QString, name);
        AppInformation app = appInformation(name);
        app.ProdName.clear();
        app.VersionDate = QDateTime();
        HostInformation host;
        QFETCH(QString, hostVersion);
        host.Version = hostVersion;
        QFETCH(QString, database);
        host.DBname = database;
        TFrmAbout about(app, host, QPoint(10, 20), nullptr);
        about.show();
        QFETCH(QString, hostCaption);
        QCOMPARE(about.labProgramName()->text(), app.Name);
        QCOMPARE(about.labVersion()->text(), QStringLiteral("Version 1.2"));
        QCOMPARE(about.rowCaption(5)->text(), hostCaption);
        QFETCH(QString, hostNote);
        QCOMPARE(about.rowNote(5)->text(), hostNote);
        QFETCH(QString, databaseNote);
        QCOMPARE(about.rowNote(6)->text(), databaseNote);
        QCOMPARE(about.rowNote(6)->toolTip(), about.rowNote(6)->text());
        QCOMPARE(about.labHost()->text(), QStringLiteral("Only for use with ") + hostCaption);
    }

    // 50 pixels right of and below the main window's remembered position, kept on the screen.
    void aboutOpensBesideTheMainWindow_data() {
        QTest::addColumn<QPoint>("main");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("main window at the start") << QPoint(10, 20) << QPoint(60, 70);
        QTest::newRow("main window moved") << QPoint(40, 30) << QPoint(90, 80);
    }
    void aboutOpensBesideTheMainWindow() {
        QFETCH(QPoint, main);
        TFrmAbout about(appInformation(), connectedHost(), main, nullptr);
        about.show();
        QFETCH(QPoint, expected);
        QCOMPARE(about.pos(), expected);
    }
    // A remembered position far beyond the screen must be pulled back so that the frame's top-left
    // corner lies in the available geometry.
    void aboutStaysOnTheScreen() {
        TFrmAbout about(appInformation(), connectedHost(), QPoint(5000, 5000), nullptr);
        about.show();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(about.frameGeometry().topLeft()),
                 "the window's corner is on the screen");
    }

    // Escape hides the window, and the log must hold both the show and the close entries.
    void aboutClosesOnEscape() {
        TFrmAbout about(appInformation(), connectedHost(), QPoint(10, 20), m_log.get());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
        const QString log = logText();
        QVERIFY2(log.contains(QStringLiteral("frmAbout.FormShow")) &&
                     log.contains(QStringLiteral("Enter")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("frmAbout.FormClose")) &&
                     log.contains(QStringLiteral("Closed with caFree")),
                 qPrintable(log));
    }

    // openUrl is replaced to record each URL instead of starting a browser; returning true reports
    // the opening as done.
    void releaseNotesShowTheFetchedPage() {
        m_server->serve(notesPath, HttpResponse::Ok(notesPage, "text/html"));
        TFrmUpdateInfo window(m_server->address(QString::fromLatin1(notesPath)), m_log.get());
        QList<QUrl> opened;
        window.openUrl = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The page is fetched after show(), so the state is polled until it turns Shown.
        QTRY_COMPARE(window.state(), TFrmUpdateInfo::State::Shown);
        QCOMPARE(window.windowTitle(), QStringLiteral("Release Notes"));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window.size(), QSize(TFrmUpdateInfo::ClientWidth, TFrmUpdateInfo::ClientHeight));
        const QString text = window.browser()->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("What is new")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("bands \u2013 formed")), qPrintable(text));
        // value(0) is the first request recorded for the notes path; its user-agent header must be
        // "WebCopy".
        QCOMPARE(m_server->requestsFor(notesPath).value(0).headers.value("user-agent"),
                 QByteArray("WebCopy"));

        // The page's links and the button open the user's browser; other schemes do nothing.
        emit window.browser()->anchorClicked(QUrl(QStringLiteral("/history.htm")));
        // A relative link is resolved against the server, and a file: URL must not reach openUrl.
        // So the expected list holds just the link and then the notes URL from the button, in
        // click order.
        emit window.browser()->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
        QTest::mouseClick(window.openInBrowserButton(), Qt::LeftButton);
        QCOMPARE(opened, (QList<QUrl>{m_server->url(QStringLiteral("/history.htm")),
                                      m_server->url(QString::fromLatin1(notesPath))}));

        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        const QString log = logText();
        QVERIFY2(log.contains(QStringLiteral("frmUpdateInfo.FormShow")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("frmUpdateInfo.FormClose")), qPrintable(log));
    }

    // Nothing is served on the notes path, so the server answers 404. The window must then show a
    // message with the status and the address, and keep the browser button enabled.
    void releaseNotesSayWhyWhenThePageIsMissing() {
        TFrmUpdateInfo window(m_server->address(QString::fromLatin1(notesPath)), nullptr);
        window.show();
        QTRY_COMPARE(window.state(), TFrmUpdateInfo::State::Failed);
        const QString text = window.browser()->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("The release notes cannot be shown.")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("404 Not Found")), qPrintable(text));
        QVERIFY2(text.contains(m_server->address(QString::fromLatin1(notesPath))),
                 qPrintable(text));
        QVERIFY(window.openInBrowserButton()->isEnabled());
    }

    // The check opens the real release notes window when the user wants the notes, and asks
    // about the download after it was closed.
    void theCheckShowsTheReleaseNotesWindow() {
        // The INF body is the new version, a CRLF, and then the download URL.
        m_server->serve(notesPath, HttpResponse::Ok(notesPage, "text/html"));
        m_server->serve(
            infPath, HttpResponse::Ok("1.3\r\n" +
                                      m_server->address(QString::fromLatin1(updatePath)).toUtf8()));
        ScriptedMessages messages;
        // The first answer accepts the release notes and the second declines the download. That
        // makes exactly two message calls, the last being the download question.
        messages.answers = {true, false};
        QString shownText;
        // Runs while the check waits on the notes window: it takes the page text once it is shown,
        // then closes the window with Escape so the check can go on.
        whenShown<TFrmUpdateInfo>([&](TFrmUpdateInfo* window) {
            QTRY_COMPARE(window->state(), TFrmUpdateInfo::State::Shown);
            shownText = window->browser()->toPlainText();
            QTest::keyClick(window, Qt::Key_Escape);
        });

        WindowUpdateCheckFace face(nullptr, m_log.get());
        UpdateCheck check(setup(), messages, face);
        QVERIFY(test::RunToEnd(check));

        QVERIFY2(shownText.contains(QStringLiteral("Natalis 1.3")), qPrintable(shownText));
        QCOMPARE(messages.calls.size(), 2);
        QCOMPARE(messages.last().Text2, QStringLiteral("Do you want to download the update now?"));
    }

    // The progress window shows the download as it goes on and its Cancel stops it.
    void progressWindowCancelsTheDownload() {
        // 300 KB served 4096 bytes every 25 ms takes 75 pieces, about 1.9 s. That keeps the
        // progress window up long enough for the callback below.
        const QByteArray file(300 * 1024, 'n');
        HttpResponse slow = HttpResponse::Ok(file);
        slow.trickleBytes = 4096;
        slow.trickleMs = 25;
        m_server->serve(updatePath, slow);
        m_server->serve(
            infPath, HttpResponse::Ok("1.3\r\n" +
                                      m_server->address(QString::fromLatin1(updatePath)).toUtf8()));
        ScriptedMessages messages;
        // Declines the release notes and accepts the download, which then goes to the folder from
        // ChosenFolderFace.
        messages.answers = {false, true};
        ChosenFolderFace face(downloads(), m_log.get());
        UpdateCheck check(setup(), messages, face);

        QStringList shown;
        QString amount;
        // Waits until a label shows an amount containing " of " and the bar has moved. Only then
        // does it copy the texts and the title and press Cancel.
        whenShown<DownloadProgressWindow>([&](DownloadProgressWindow* window) {
            const auto amountShown = [window] {
                return labelTexts(window).filter(QStringLiteral(" of ")).value(0);
            };
            QTRY_VERIFY(!amountShown().isEmpty());
            QTRY_VERIFY(window->progressBar()->value() > 0);
            shown = labelTexts(window);
            shown << window->windowTitle();
            amount = amountShown();
            QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
        });
        QVERIFY(test::RunToEnd(check));

        for (const QString& text :
             {QStringLiteral("Downloading"), QStringLiteral("File :"),
              QStringLiteral("Natalis-1.3.tar.gz"), QStringLiteral("from"),
              QStringLiteral("127.0.0.1:%1").arg(m_server->serverPort()), QStringLiteral("to"),
              QDir::toNativeSeparators(downloads()), QStringLiteral("Progress :"),
              QStringLiteral("Transfer rate :"), QStringLiteral("Estimated time left :"),
              QStringLiteral("Elapsed time :")})
            QVERIFY2(shown.contains(text),
                     qPrintable(text + QStringLiteral(" in ") + shown.join(QLatin1Char('|'))));
        // The total is 307200 bytes, which is 307200 / 1024 = 300 KB.
        QVERIFY2(amount.endsWith(QStringLiteral(" of 300 KB")), qPrintable(amount));
        QCOMPARE(messages.last().Text2, QStringLiteral("Download has been cancelled!"));
        // A cancelled download leaves no file, hidden or not, in the folder, and the face no
        // longer holds a progress window.
        QVERIFY(QDir(downloads()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(face.progressWindow() == nullptr);
    }

    // Closing the progress window is Cancel too; a finished download closes it by itself.
    void progressWindowCloseBoxCancels() {
        // close() only calls the cancel callback, so the window stays visible until Finish()
        // closes it.
        bool cancelled = false;
        DownloadTarget target;
        target.fileName = QStringLiteral("Natalis-1.3.tar.gz");
        DownloadProgressWindow window(target, [&] { cancelled = true; });
        window.show();
        window.close();
        QVERIFY(cancelled);
        QVERIFY(window.isVisible());
        window.Finish();
        QVERIFY(!window.isVisible());
    }

    // With 1 MB = 1048576 bytes, 1258291 bytes is 1.2 MB and 2831155 bytes is 2.7 MB. A total of
    // -1 gives bytes alone, and received equal to total gives "completed", here 40960 / 1024 = 40
    // KB.
    void formatsProgressTexts_data() {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("amount");
        QTest::newRow("part") << qint64(1258291) << qint64(2831155)
                              << QStringLiteral("1.2 MB of 2.7 MB");
        QTest::newRow("size unknown") << qint64(512) << qint64(-1) << QStringLiteral("512 bytes");
        QTest::newRow("complete") << qint64(40960) << qint64(40960)
                                  << QStringLiteral("40 KB completed");
    }
    void formatsProgressTexts() {
        DownloadProgress progress;
        QFETCH(qint64, received);
        progress.received = received;
        QFETCH(qint64, total);
        progress.total = total;
        QFETCH(QString, amount);
        QCOMPARE(ProgressAmountText(progress), amount);
        // 125 s is 2 min 5 s and is written as "2:05 minutes"; 235520 bytes/s divided by 1024 is
        // 230 KB/sec.
        QCOMPARE(FormatSeconds(7), QStringLiteral("7 sec"));
        QCOMPARE(FormatSeconds(125), QStringLiteral("2:05 minutes"));
        QCOMPARE(FormatTransferRate(235520), QStringLiteral("230 KB/sec"));
    }
};

// QTEST_MAIN builds a QApplication, which the widgets and QApplication::topLevelWidgets in
// whenShown need.
QTEST_MAIN(TestUpdateWindows)
#include "test_updatewindows.moc"
