// The update check against a real HTTP server on 127.0.0.1: the information file, the questions
// and messages in their order, the update file's download into the chosen folder, and what
// goes wrong on the way.

#include "app/session.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "update/updatecheck.h"
#include "update/updates.h"

#include "support/httpserver.h"
#include "support/scriptedmessages.h"
#include "support/testfiles.h"
#include "support/updatecheckrun.h"

#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace natalis;
using natalis::test::HttpResponse;
using natalis::test::HttpServer;

namespace {

// The information file's path on the test server. init never serves it, so each test that needs it
// calls serveInformation or serves it itself.
const QByteArray infPath = "/download/Natalis.inf";
// The last segment of this path is the name the download is saved under in the chosen folder.
const QByteArray updatePath = "/download/Natalis-1.3.tar.gz";

// The face of the check as a test sees it: the folder chooser answers from `folder`, and
// everything shown is recorded.
class RecordingFace : public UpdateCheckFace {
public:
    // ChooseFolder returns this whatever caption it is given. init sets it to the downloads
    // folder.
    QString folder;
    QStringList releaseNotes;
    QStringList folderCaptions;
    QStringList folderStarts;
    QList<DownloadTarget> targets;
    QList<DownloadProgress> progress;
    // Counts CloseDownloadProgress calls. The download tests expect exactly one for each download
    // shown.
    int closed = 0;
    // Holds the cancel callback only while progress is shown; CloseDownloadProgress clears it.
    // This is why onProgress checks it before calling.
    std::function<void()> cancel;
    // Runs at each progress report, while the download goes on.
    std::function<void(const DownloadProgress&)> onProgress;

    // Runs inside ShowReleaseNotes, after the first question is answered and before the download
    // question. runsOneCheckAtATime starts a second check here.
    std::function<void()> onReleaseNotes;

    void ShowReleaseNotes(const QString& url) override {
        releaseNotes << url;
        if (onReleaseNotes)
            onReleaseNotes();
    }
    QString ChooseFolder(const QString& caption, const QString& startFolder) override {
        folderCaptions << caption;
        folderStarts << startFolder;
        return folder;
    }
    void ShowDownloadProgress(const DownloadTarget& target,
                              std::function<void()> cancelDownload) override {
        targets << target;
        // The callback is stored so a test can cancel from inside UpdateDownloadProgress, while
        // the download is still running.
        cancel = std::move(cancelDownload);
    }
    void UpdateDownloadProgress(const DownloadProgress& p) override {
        progress << p;
        if (onProgress)
            onProgress(p);
    }
    void CloseDownloadProgress() override {
        ++closed;
        cancel = nullptr;
    }
};

// A message as one line: kind, buttons, the texts with the headline shown as "H" and line
// breaks as " / ".
QString said(const MessageRequest& r) {
    QString text1 = r.Text1;
    // Removing the headline keeps the expected lines independent of its wording. For example, the
    // headline followed by "A new version is available." becomes "H A new version is available.".
    if (text1.startsWith(UpdateCheckHeadline()))
        text1 = QStringLiteral("H ") + text1.mid(UpdateCheckHeadline().size());
    // A two-line Text1 is joined with " / ", as downloadQuestion shows, so each message fits on
    // one line.
    text1.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    // For example, type 4 with buttons "OK" and "" and a Text1 of only the headline gives "H "
    // trimmed to "H", producing noNewVersion exactly. The multi-argument arg fills %2 to %5 in
    // order.
    return QStringLiteral("%1 [%2/%3] %4 * %5")
        .arg(r.MsgType)
        .arg(r.btn1, r.btn2, text1.trimmed(), r.Text2);
}

QStringList said(const ScriptedMessages& messages) {
    QStringList lines;
    for (const MessageRequest& r : messages.calls)
        lines << said(r);
    return lines;
}

const QString newVersion =
    QStringLiteral("2 [Yes/No] H A new version is available. * Do you want to see the release "
                   "notes?");
// Both versions in the text come from the check: 1.2 is m_setup.Version, and %1 is the version
// offered.
QString downloadQuestion(const QString& version) {
    return QStringLiteral("2 [Yes/No] H You are using version 1.2. / Version %1 is available for "
                          "download. * Do you want to download the update now?")
        .arg(version);
}
const QString noNewVersion = QStringLiteral("4 [OK/] H * No new version is available!");

// Each byte depends on its index, so a lost, repeated or reordered piece changes the comparison.
// For example, i=0 gives 'a', i=1 gives 'h', and i=13 gives (91+1)%26=14, which is 'o'.
QByteArray installerBytes(int size = 48 * 1024) {
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0; i < size; ++i)
        bytes.append(char('a' + (i * 7 + i / 13) % 26));
    return bytes;
}

// The files in a folder, hidden ones too (a left-over temporary file would be hidden).
QStringList filesIn(const QString& folder) {
    // Hidden and System are included so a leftover dot-named temporary file still shows up in the
    // exact lists the tests compare against.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// init gives each test a fresh folder, server, scripted answers and face. cleanup frees them
// before the next test.
class TestUpdateCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<RecordingFace> m_face;
    UpdateCheckSetup m_setup;

    QString downloads() const { return m_dir->filePath(QStringLiteral("downloads")); }
    // This is where the check stores the downloaded information file locally. Most tests expect it
    // to be gone afterwards.
    QString infFile() const { return m_setup.INFfileName; }

    // The information file: the version line and the address of the update file on the server.
    void serveInformation(const QByteArray& firstLine, const QByteArray& address = QByteArray()) {
        // A null address, the default, points at updatePath on this server. A given address lets a
        // test offer bad or foreign ones.
        const QByteArray second = address.isNull()
                                      ? m_server->address(QString::fromLatin1(updatePath)).toUtf8()
                                      : address;
        // The two lines are joined with CRLF, matching the line ends the information-file rows
        // accept.
        m_server->serve(infPath, HttpResponse::Ok(firstLine + "\r\n" + second + "\r\n"));
    }

    void check(UpdateCheck* reuse = nullptr) {
        // Lets a test run the same UpdateCheck object twice to see what carries over between
        // checks.
        if (reuse) {
            QVERIFY(test::RunToEnd(*reuse));
            return;
        }
        // A new check for each call otherwise, destroyed when check returns.
        UpdateCheck check(m_setup, *m_messages, *m_face);
        QVERIFY(test::RunToEnd(check));
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir().mkpath(downloads()));
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("data"))));
        m_server = std::make_unique<HttpServer>();
        // The server is started before m_setup is filled in, because address() needs the port it
        // listens on.
        QVERIFY(m_server->start());
        m_messages = std::make_unique<ScriptedMessages>();
        m_face = std::make_unique<RecordingFace>();
        m_face->folder = downloads();
        // m_setup is reset because data-driven rows and single tests change its fields.
        m_setup = UpdateCheckSetup();
        m_setup.INFfileURL = m_server->address(QString::fromLatin1(infPath));
        m_setup.INFfileName = m_dir->filePath(QStringLiteral("data/Natalis.inf"));
        m_setup.ReleaseNotesURL =
            m_server->address(QStringLiteral("/download/Natalis-ReleaseNotes.htm"));
        m_setup.Version = QStringLiteral("1.2");
        // The number for 1.2 under the scheme the information-file rows show: major×1,000,000 +
        // minor×10,000 + third×100 + fourth.
        m_setup.VersionN = 1020000;
        // With DontTell on, an up-to-date result says nothing, as comparesVersions checks.
        m_setup.DontTell = true;
        m_setup.DocumentsFolder = m_dir->filePath(QStringLiteral("Documents"));
        // The update file is always served. Tests that need another answer serve over it.
        m_server->serve(updatePath, HttpResponse::Ok(installerBytes()));
    }

    // Freed in the reverse order of creation, so the server is stopped before its temporary folder
    // is removed.
    void cleanup() {
        m_face.reset();
        m_messages.reset();
        m_server.reset();
        m_dir.reset();
    }

    void readsTheInformationFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("version");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("address");

        // Worked example: 10×1,000,000 + 53×10,000 + 1×100 + 2 = 10,530,102.
        QTest::newRow("four parts")
            << QByteArray("10.53.1.2\nhttp://q/a.zip\n") << QStringLiteral("10.53.1.2")
            << qint64(10530102) << QStringLiteral("http://q/a.zip");
        // Missing third and fourth parts count as 0, and a last line without a line end is still
        // read.
        QTest::newRow("two parts") << QByteArray("10.53\nhttp://q/a.zip") << QStringLiteral("10.53")
                                   << qint64(10530000) << QStringLiteral("http://q/a.zip");
        // Only the text before the first blank on the version line counts as the version.
        QTest::newRow("a date after the version")
            << QByteArray("10.53 2024-05-01\nhttp://q/a.zip") << QStringLiteral("10.53")
            << qint64(10530000) << QStringLiteral("http://q/a.zip");
        // The UTF-8 byte-order mark and surrounding blanks are removed and lines after the second
        // are ignored. 10.53.2 gives 10,530,200.
        QTest::newRow("CR LF, byte-order mark, blanks and further lines")
            << QByteArray("\xEF\xBB\xBF  10.53.2  \r\n  http://q/a.zip  \r\nnotes\r\n")
            << QStringLiteral("10.53.2") << qint64(10530200) << QStringLiteral("http://q/a.zip");
        // A lone CR ends a line, and a tab ends the version just as a blank does.
        QTest::newRow("tab after the version, CR line ends")
            << QByteArray("10.53\tbeta\rhttp://q/a.zip\r") << QStringLiteral("10.53")
            << qint64(10530000) << QStringLiteral("http://q/a.zip");
        // The explicit length 22 is needed because the literal contains NUL bytes, and the const
        // char* constructor would stop at the first one. That is 2 mark bytes plus 10 UTF-16
        // units.
        QTest::newRow("UTF-16 with its mark")
            << QByteArray("\xFF\xFE"
                          "1\0.\0"
                          "5\0\r\0\n\0h\0:\0/\0/\0q\0",
                          22)
            << QStringLiteral("1.5") << qint64(1050000) << QStringLiteral("h://q");
        // The non-numeric part counts 0: 10×1,000,000 + 0 + 3×100 = 10,000,300. The text is kept
        // as written.
        QTest::newRow("non-numeric parts count 0")
            << QByteArray("10.x.3\n") << QStringLiteral("10.x.3") << qint64(10000300) << QString();
        // With no second line, the address stays empty.
        QTest::newRow("one line only")
            << QByteArray("2.0") << QStringLiteral("2.0") << qint64(2000000) << QString();
        // Empty input gives an empty version, 0 and an empty address.
        QTest::newRow("empty") << QByteArray() << QString() << qint64(0) << QString();
    }
    void readsTheInformationFile() {
        QFETCH(QByteArray, bytes);
        const UpdateInformation info = ReadUpdateInformation(bytes);
        QFETCH(QString, version);
        QCOMPARE(info.versionText, version);
        QFETCH(qint64, number);
        QCOMPARE(info.VersionN, number);
        QFETCH(QString, address);
        QCOMPARE(info.UpdateFileURL, address);
    }

    void takesTheFileNameFromTheAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name"); // empty: refused
        QTest::addColumn<QString>("reason");

        QTest::newRow("plain") << QStringLiteral("https://q.example/download/Natalis-1.3.tar.gz")
                               << QStringLiteral("Natalis-1.3.tar.gz") << QString();
        // The query is dropped before the name is taken, even when it contains a slash.
        QTest::newRow("query left out") << QStringLiteral("http://q/get/setup.deb?from=site/x")
                                        << QStringLiteral("setup.deb") << QString();
        // Percent escapes are decoded, so %20 becomes a blank in the saved name.
        QTest::newRow("escaped blank") << QStringLiteral("http://q/d/Natalis%201.3.zip")
                                       << QStringLiteral("Natalis 1.3.zip") << QString();
        QTest::newRow("ends in /")
            << QStringLiteral("http://q/download/") << QString() << QStringLiteral("names no file");
        // %2E%2E decodes to "..", which is refused as naming no file.
        QTest::newRow("dot dot") << QStringLiteral("http://q/download/%2E%2E") << QString()
                                 << QStringLiteral("names no file but");
        // The escaped slash is refused as a path separator after decoding, not treated as part of
        // a name.
        QTest::newRow("escaped slash") << QStringLiteral("http://q/download/..%2F..%2Fbashrc")
                                       << QString() << QStringLiteral("path separator");
        QTest::newRow("escaped backslash") << QStringLiteral("http://q/download/a%5Cb.exe")
                                           << QString() << QStringLiteral("path separator");
        // Decoded control characters such as a line break or a tab are refused.
        QTest::newRow("line break") << QStringLiteral("http://q/download/setup%0A.deb") << QString()
                                    << QStringLiteral("holds a control character");
        QTest::newRow("tab") << QStringLiteral("http://q/download/set%09up.deb") << QString()
                             << QStringLiteral("holds a control character");
        // A leading dot is refused because the saved file would be hidden.
        QTest::newRow("hidden") << QStringLiteral("http://q/download/.bashrc") << QString()
                                << QStringLiteral("the file would be hidden");
        // Dots inside the name are accepted; only a leading dot or a bare ".." is refused.
        QTest::newRow("dot inside") << QStringLiteral("http://q/download/setup.1.deb")
                                    << QStringLiteral("setup.1.deb") << QString();
        // Only http and https addresses are accepted, whatever path they name.
        QTest::newRow("not the web") << QStringLiteral("file:///etc/passwd") << QString()
                                     << QStringLiteral("not an http or https address");
        QTest::newRow("ftp") << QStringLiteral("ftp://q/Natalis.zip") << QString()
                             << QStringLiteral("not an http or https address");
        QTest::newRow("missing") << QString() << QString() << QStringLiteral("names no address");
    }
    void takesTheFileNameFromTheAddress() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        // The result converts to bool and offers error() on failure and * on success.
        const auto got = UpdateFileNameOf(address);
        if (name.isEmpty()) {
            QVERIFY(!got);
            QFETCH(QString, reason);
            // Each reason is matched as a substring of the error, so its full wording can change
            // around it.
            QVERIFY2(got.error().contains(reason), qPrintable(got.error()));
        } else {
            // The conditional reads error() only when got has failed.
            QVERIFY2(got, got ? "" : qPrintable(got.error()));
            QCOMPARE(*got, name);
        }
    }

    // Newer, same and older versions, with DontTell on and off.
    void comparesVersions_data() {
        QTest::addColumn<QByteArray>("firstLine");
        QTest::addColumn<bool>("dontTell");
        QTest::addColumn<QStringList>("messages");

        // Every case runs twice, once with DontTell on and once with it off.
        for (bool dontTell : {true, false}) {
            const char* tell = dontTell ? "DontTell on" : "DontTell off";
            QTest::addRow("newer, %s", tell)
                << QByteArray("1.3") << dontTell
                << QStringList{newVersion, downloadQuestion(QStringLiteral("1.3"))};
            QTest::addRow("newer with a date, %s", tell)
                << QByteArray("1.2.5 2024-05-01") << dontTell
                << QStringList{newVersion, downloadQuestion(QStringLiteral("1.2.5"))};
            QTest::addRow("newer in the fourth part, %s", tell)
                << QByteArray("1.2.0.1") << dontTell
                << QStringList{newVersion, downloadQuestion(QStringLiteral("1.2"))};
            QTest::addRow("same, %s", tell)
                << QByteArray("1.2.0.0") << dontTell
                << (dontTell ? QStringList() : QStringList{noNewVersion});
            QTest::addRow("same in two parts, %s", tell)
                << QByteArray("1.2") << dontTell
                << (dontTell ? QStringList() : QStringList{noNewVersion});
            // 1.1.99 gives 1,000,000 + 10,000 + 9,900 = 1,019,900, below 1,020,000.
            QTest::addRow("older, %s", tell)
                << QByteArray("1.1.99") << dontTell
                << (dontTell ? QStringList() : QStringList{noNewVersion});
        }
    }
    void comparesVersions() {
        QFETCH(QByteArray, firstLine);
        QFETCH(bool, dontTell);
        m_setup.DontTell = dontTell;
        serveInformation(firstLine);
        // Every question is answered No, so the check stops after the download question.
        m_messages->defaultAnswer = false; // no release notes, no download

        check();
        QFETCH(QStringList, messages);

        QCOMPARE(said(*m_messages), messages);
        QVERIFY(m_face->releaseNotes.isEmpty());
        QVERIFY(m_face->folderCaptions.isEmpty());
        // The local copy of the information file is deleted once it has been read.
        QVERIFY2(!QFile::exists(infFile()), "the information file is deleted after use");
        QCOMPARE(m_server->requestsFor(infPath).size(), 1);
        // Declining the download means the update file is never requested.
        QVERIFY(m_server->requestsFor(updatePath).isEmpty());
    }

    // The whole way: release notes (seen or declined), the download question, the folder
    // chooser, the download with its progress, the end message.
    // Both downloads come from a server that trickles them: the check returns at once and goes
    // on as they come, and no event loop of its own turns meanwhile.
    void waitsWithoutALoopOfItsOwn() {
        HttpResponse information = HttpResponse::Ok(
            "1.3\r\n" + m_server->address(QString::fromLatin1(updatePath)).toUtf8() + "\r\n");
        // The information file arrives 4 bytes every 20 ms, and the update file 4096 bytes every
        // 20 ms. The 48 KiB update therefore takes about 12 pieces, roughly 240 ms.
        information.trickleBytes = 4;
        information.trickleMs = 20;
        m_server->serve(infPath, information);
        HttpResponse update = HttpResponse::Ok(installerBytes());
        update.trickleBytes = 4096;
        update.trickleMs = 20;
        m_server->serve(updatePath, update);
        // No to the release notes, yes to the download.
        m_messages->answers = {false, true};
        int deepest = 0;
        int ticks = 0;
        QTimer timer;
        // Each tick records the current thread's loop level. A nested QEventLoop::exec running
        // during a tick would raise it above 0.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            deepest = std::max(deepest, QThread::currentThread()->loopLevel());
        });
        timer.start(5);
        UpdateCheck check(m_setup, *m_messages, *m_face);
        // CheckForUpdates returns at once. The check is still running and no question has been
        // asked, because the information file is still trickling in.
        check.CheckForUpdates();
        QVERIFY(check.isRunning());
        QVERIFY(m_messages->calls.isEmpty());
        // QTRY_VERIFY_WITH_TIMEOUT keeps processing events in the test's own loop while it waits,
        // which drives both the check and the timer.
        QTRY_VERIFY_WITH_TIMEOUT(!check.isRunning(), 60000);
        // More than ten ticks show the timer really ran while the check was under way.
        QVERIFY(ticks > 10);
        QCOMPARE(deepest, 0);
        // Three messages: the new-version question, the download question and the end message.
        QCOMPARE(m_messages->calls.size(), 3);
        QCOMPARE(test::ReadBytes(downloads() + QStringLiteral("/Natalis-1.3.tar.gz")),
                 installerBytes());
    }

    void downloadsTheUpdate_data() {
        QTest::addColumn<bool>("seeReleaseNotes");
        QTest::newRow("release notes seen") << true;
        QTest::newRow("release notes declined") << false;
    }
    void downloadsTheUpdate() {
        QFETCH(bool, seeReleaseNotes);
        serveInformation("1.3 2024-05-01");
        // answerNext queues the answers in order: first for the release notes, then for the
        // download.
        m_messages->answerNext(seeReleaseNotes);
        m_messages->answerNext(true);

        check();

        const QString target = downloads() + QStringLiteral("/Natalis-1.3.tar.gz");
        QCOMPARE(said(*m_messages),
                 (QStringList{newVersion, downloadQuestion(QStringLiteral("1.3")),
                              QStringLiteral("4 [OK/] H ") + target +
                                  QStringLiteral(" * has been downloaded!")}));
        QCOMPARE(m_face->releaseNotes,
                 seeReleaseNotes ? QStringList{m_setup.ReleaseNotesURL} : QStringList());
        // The folder chooser is asked once, with this caption.
        QCOMPARE(m_face->folderCaptions,
                 QStringList{QStringLiteral("Select folder for the updatefile")});
        // The chooser starts in DocumentsFolder, not in the folder the face then returns.
        QCOMPARE(m_face->folderStarts, QStringList{m_setup.DocumentsFolder});
        QCOMPARE(test::ReadBytes(target), installerBytes());
        // Only the finished file remains, with no temporary file beside it.
        QCOMPARE(filesIn(downloads()), QStringList{QStringLiteral("Natalis-1.3.tar.gz")});
        QVERIFY(!QFile::exists(infFile()));

        QCOMPARE(m_face->targets.size(), 1);
        const DownloadTarget& shown = m_face->targets.first();
        QCOMPARE(shown.fileName, QStringLiteral("Natalis-1.3.tar.gz"));
        // The server is shown as host:port taken from the update file's address.
        QCOMPARE(shown.server, QStringLiteral("127.0.0.1:%1").arg(m_server->serverPort()));
        QCOMPARE(shown.folder, downloads());
        QCOMPARE(shown.file, target);
        QCOMPARE(m_face->closed, 1);
        QVERIFY(!m_face->progress.isEmpty());
        // The last progress report has all bytes received, and the total matches the update file's
        // size.
        QCOMPARE(m_face->progress.last().received, qint64(installerBytes().size()));
        QCOMPARE(m_face->progress.last().total, qint64(installerBytes().size()));
    }

    void sendsTheUserAgentWebCopy() {
        serveInformation("1.3");
        check();
        // Two requests reach the server: the information file and the update file.
        QCOMPARE(m_server->requests.size(), 2);
        for (const auto& request : m_server->requests)
            QCOMPARE(request.headers.value("user-agent"), QByteArray("WebCopy"));
    }

    // An existing file is replaced only when the user says yes, and only by a complete file.
    void asksBeforeOverwriting_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void asksBeforeOverwriting() {
        QFETCH(bool, overwrite);
        const QString target = downloads() + QStringLiteral("/Natalis-1.3.tar.gz");
        QVERIFY(test::WriteBytes(target, "the old installer"));
        serveInformation("1.3");
        // The third answer is for the overwrite question, which is asked only because the file
        // already exists.
        m_messages->answers = {false, true, overwrite};

        check();

        const QString question = QStringLiteral("2 [Yes/No] H ") + target +
                                 QStringLiteral(" already exists. * Do you want to overwrite it?");
        const QString end =
            overwrite
                ? QStringLiteral("4 [OK/] H ") + target + QStringLiteral(" * has been downloaded!")
                : QStringLiteral("4 [OK/] H * Download was cancelled by the user!");
        QCOMPARE(said(*m_messages),
                 (QStringList{newVersion, downloadQuestion(QStringLiteral("1.3")), question, end}));
        QCOMPARE(test::ReadBytes(target),
                 overwrite ? installerBytes() : QByteArray("the old installer"));
        // Answering No means the update file is never fetched. Answering Yes fetches it once.
        QCOMPARE(m_server->requestsFor(updatePath).size(), overwrite ? 1 : 0);
        // Either way the folder holds only the one file, with no temporary file left behind.
        QCOMPARE(filesIn(downloads()), QStringList{QStringLiteral("Natalis-1.3.tar.gz")});
    }

    // A link at the name (a synced folder's, say) stays a link: the file it points to is the
    // one replaced.
    void writesThroughALinkAtTheName() {
        const QString target = downloads() + QStringLiteral("/Natalis-1.3.tar.gz");
        const QString real = m_dir->filePath(QStringLiteral("elsewhere.tar.gz"));
        QVERIFY(test::WriteBytes(real, "the old installer"));
        // QFile::link creates a symbolic link, so the name in downloads points at a file outside
        // the folder.
        QVERIFY(QFile::link(real, target));
        serveInformation("1.3");
        m_messages->answers = {false, true, true};

        check();

        // The name is still a link after the download.
        QVERIFY(QFileInfo(target).isSymLink());
        // The new content went into the file the link points to.
        QCOMPARE(test::ReadBytes(real), installerBytes());
    }

    // Cancel while the server trickles the file: nothing under the name, the old file kept.
    void cancelsASlowDownload() {
        const QString target = downloads() + QStringLiteral("/Natalis-1.3.tar.gz");
        QVERIFY(test::WriteBytes(target, "the old installer"));
        // 400 KiB sent 2048 bytes every 20 ms would take about 4 s. Cancelling after 8 KiB comes
        // after about four pieces.
        HttpResponse slow = HttpResponse::Ok(installerBytes(400 * 1024));
        slow.trickleBytes = 2048;
        slow.trickleMs = 20;
        m_server->serve(updatePath, slow);
        serveInformation("1.3");
        m_messages->answers = {false, true, true};
        m_face->onProgress = [this](const DownloadProgress& p) {
            // cancel is checked first because CloseDownloadProgress clears it, and a report may
            // still arrive afterwards.
            if (p.received >= 8 * 1024 && m_face->cancel)
                m_face->cancel();
        };

        check();

        // A cancelled download ends with this message, which differs from the "cancelled by the
        // user" message after declining to overwrite.
        QCOMPARE(said(*m_messages).last(),
                 QStringLiteral("4 [OK/] H * Download has been cancelled!"));
        // The old file is left as it was, and no partial file remains.
        QCOMPARE(test::ReadBytes(target), QByteArray("the old installer"));
        QCOMPARE(filesIn(downloads()), QStringList{QStringLiteral("Natalis-1.3.tar.gz")});
        QVERIFY(m_face->progress.last().received < 400 * 1024);
        QCOMPARE(m_face->closed, 1);
    }

    // A 404 or a dropped connection for either file is reported; the next check on the same
    // object starts clean and judges only its own downloads.
    void reportsFailedDownloads_data() {
        QTest::addColumn<bool>("informationFile");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("reason");
        QTest::newRow("information file 404") << true << false << QStringLiteral("404 Not Found");
        QTest::newRow("information file dropped") << true << true << QStringLiteral("ended");
        QTest::newRow("update file 404") << false << false << QStringLiteral("404 Not Found");
        QTest::newRow("update file dropped") << false << true << QStringLiteral("ended");
    }
    void reportsFailedDownloads() {
        QFETCH(bool, informationFile);
        QFETCH(bool, dropped);
        QFETCH(QString, reason);
        serveInformation("1.3");
        // Only one of the two files is broken; the other keeps its good response.
        const QByteArray path = informationFile ? infPath : updatePath;
        const HttpResponse good =
            informationFile ? m_server->responseFor(infPath) : HttpResponse::Ok(installerBytes());
        HttpResponse broken = HttpResponse::NotFound();
        if (dropped) {
            broken = good;
            // dropAfter makes the server close the connection halfway through the good body.
            broken.dropAfter = good.body.size() / 2;
        }
        m_server->serve(path, broken);
        // Yes to every question, so a broken update file is reached after the release notes and
        // the download question.
        m_messages->defaultAnswer = true;

        UpdateCheck reused(m_setup, *m_messages, *m_face);
        check(&reused);

        const MessageRequest& error = m_messages->last();
        QCOMPARE(error.MsgType, int(MsgError));
        QCOMPARE(error.btn1, QStringLiteral("OK"));
        QCOMPARE(error.Text1,
                 UpdateCheckHeadline() + (informationFile
                                              ? QStringLiteral("Error downloading info-file!")
                                              : QStringLiteral("Error downloading updatefile!")));
        QVERIFY2(error.Text2.contains(reason), qPrintable(error.Text2));
        // A failed information file gives only its error. A failed update file comes after the two
        // questions, making three messages.
        QCOMPARE(m_messages->calls.size(), informationFile ? 1 : 3);
        QCOMPARE(filesIn(downloads()), QStringList());
        QVERIFY(!QFile::exists(infFile()));
        // A failed information file ends the check with the error cleared; a failed update file
        // leaves it for the next check to clear.
        QCOMPARE(!reused.DownloadResult, !informationFile);

        // The next check, with the server mended, reports no error of the last one.
        m_server->serve(path, good);
        // Messages from the first run are cleared so the comparison sees only the second run's
        // messages.
        m_messages->calls.clear();
        // The same object runs again. defaultAnswer is still true, so the release notes are shown
        // and the download is accepted.
        check(&reused);
        QCOMPARE(said(*m_messages),
                 (QStringList{newVersion, downloadQuestion(QStringLiteral("1.3")),
                              QStringLiteral("4 [OK/] H ") + downloads() +
                                  QStringLiteral("/Natalis-1.3.tar.gz * has been downloaded!")}));
        // DownloadResult is set by this check's own successful download.
        QVERIFY(reused.DownloadResult);
        QCOMPARE(test::ReadBytes(downloads() + QStringLiteral("/Natalis-1.3.tar.gz")),
                 installerBytes());
    }

    // Compressed data the network layer cannot unpack are reported with a reason, even where
    // the layer names none.
    void damagedCompressedDataSayWhy_data() {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        // zlib's own form, not gzip's: the header does not fit.
        QTest::newRow("gzip, zlib data") << QByteArray("gzip") << qCompress(installerBytes());
        // 300 bytes of 0xff are not valid deflate or brotli data.
        QTest::newRow("deflate, noise") << QByteArray("deflate") << QByteArray(300, '\xff');
        QTest::newRow("br, noise") << QByteArray("br") << QByteArray(300, '\xff');
    }
    void damagedCompressedDataSayWhy() {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        serveInformation("1.3");
        HttpResponse damaged = HttpResponse::Ok(body);
        damaged.headers.append({"Content-Encoding", encoding});
        m_server->serve(updatePath, damaged);
        m_messages->defaultAnswer = true;
        check();
        const MessageRequest& error = m_messages->last();
        QCOMPARE(error.Text1,
                 UpdateCheckHeadline() + QStringLiteral("Error downloading updatefile!"));
        // The pattern matches a colon followed, after any blanks, by an opening parenthesis. Text2
        // must contain no such spot.
        QVERIFY2(!error.Text2.contains(QRegularExpression(QStringLiteral(":\\s*\\("))),
                 qPrintable(error.Text2));
        QVERIFY2(error.Text2.contains(QStringLiteral("damaged")), qPrintable(error.Text2));
        // No partial update file is left in the downloads folder.
        QCOMPARE(filesIn(downloads()), QStringList());
    }

    // An information file that could not be downloaded leaves an earlier one where it was.
    void keepsTheInformationFileOfAnEarlierCheck() {
        // init serves no information file, so this check's download fails while an earlier file
        // already sits at the local name.
        QVERIFY(test::WriteBytes(infFile(), "1.0\r\n"));
        check();
        QCOMPARE(m_messages->last().Text1,
                 UpdateCheckHeadline() + QStringLiteral("Error downloading info-file!"));
        // The earlier file is kept byte for byte.
        QCOMPARE(test::ReadBytes(infFile()), QByteArray("1.0\r\n"));
    }

    // An address without a usable file name ends the download before anything is fetched.
    void refusesAddressesWithoutAFileName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ends in /")
            << QStringLiteral("/download/") << QStringLiteral("names no file");
        // The error text is markup, so the quotes around ".." appear as entities.
        QTest::newRow("dot dot") << QStringLiteral("/download/%2E%2E")
                                 << QStringLiteral("names no file but &quot;..&quot;");
        QTest::newRow("escaped slash")
            << QStringLiteral("/download/x%2F..%2Fy") << QStringLiteral("path separator");
        QTest::newRow("line break")
            << QStringLiteral("/download/setup%0A.deb") << QStringLiteral("control character");
        QTest::newRow("hidden") << QStringLiteral("/download/.profile")
                                << QStringLiteral("the file would be hidden");
    }
    void refusesAddressesWithoutAFileName() {
        QFETCH(QString, path);
        const QString address =
            QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
        serveInformation("1.3", address.toUtf8());
        m_messages->answers = {false, true};

        check();

        const MessageRequest& error = m_messages->last();
        QCOMPARE(m_messages->calls.size(), 3);
        QCOMPARE(error.MsgType, int(MsgError));
        QCOMPARE(error.Text1,
                 UpdateCheckHeadline() + QStringLiteral("Error downloading updatefile!"));
        QFETCH(QString, reason);
        QVERIFY2(error.Text2.contains(reason), qPrintable(error.Text2));
        QCOMPARE(m_server->requests.size(), 1); // the information file only
        // The refusal comes before any download progress is shown.
        QVERIFY(m_face->targets.isEmpty());
        QCOMPARE(filesIn(downloads()), QStringList());
    }

    // Redirects are followed on the web and refused off it.
    void followsOnlyWebRedirects_data() {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<bool>("followed");
        QTest::addColumn<QString>("refusal");
        const QString notWeb = QStringLiteral("not an http or https address");
        // A redirect to a path on the same server is followed.
        QTest::newRow("same server")
            << QByteArray("/mirror/Natalis-1.3.tar.gz") << true << QString();
        QTest::newRow("a local file") << QByteArray("file:///etc/passwd") << false << notWeb;
        QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/Natalis-1.3.tar.gz") << false << notWeb;
        // /step leads to /mirror, a second hop that is still followed.
        QTest::newRow("two steps") << QByteArray("/step") << true << QString();
        // updatePath points to /loop, and /loop points back to updatePath, so the chain never ends
        // and is refused.
        QTest::newRow("round and round")
            << QByteArray("/loop") << false << QStringLiteral("sent the download on too often");
    }
    void followsOnlyWebRedirects() {
        QFETCH(QByteArray, location);
        QFETCH(bool, followed);
        QFETCH(QString, refusal);
        // updatePath's response is replaced by a redirect to this row's location.
        m_server->serve(updatePath, HttpResponse::Redirect(location));
        m_server->serve("/mirror/Natalis-1.3.tar.gz", HttpResponse::Ok(installerBytes()));
        m_server->serve("/loop", HttpResponse::Redirect(updatePath));
        m_server->serve("/step", HttpResponse::Redirect("/mirror/Natalis-1.3.tar.gz"));
        serveInformation("1.3");
        m_messages->answers = {false, true};

        check();

        const QString target = downloads() + QStringLiteral("/Natalis-1.3.tar.gz");
        if (followed) {
            QCOMPARE(said(*m_messages).last(), QStringLiteral("4 [OK/] H ") + target +
                                                   QStringLiteral(" * has been downloaded!"));
            QCOMPARE(test::ReadBytes(target), installerBytes());
            return;
        }
        const MessageRequest& error = m_messages->last();
        QCOMPARE(error.Text1,
                 UpdateCheckHeadline() + QStringLiteral("Error downloading updatefile!"));
        QVERIFY2(error.Text2.contains(refusal), qPrintable(error.Text2));
        QCOMPARE(filesIn(downloads()), QStringList());
    }

    // A runaway download stops at the limit, whether the server announced its size or not.
    void stopsAtTheSizeLimit_data() {
        QTest::addColumn<bool>("announced");
        QTest::newRow("size announced") << true;
        QTest::newRow("size not announced") << false;
    }
    void stopsAtTheSizeLimit() {
        // A 16 KiB limit against a 64 KiB body, reported in the error as "16 KB".
        m_setup.updateFileLimits.maxBytes = 16 * 1024;
        HttpResponse big = HttpResponse::Ok(installerBytes(64 * 1024));
        QFETCH(bool, announced);
        // Without a length header, the limit can only be enforced while the bytes arrive.
        big.sendLength = announced;
        m_server->serve(updatePath, big);
        serveInformation("1.3");
        m_messages->answers = {false, true};

        check();

        const MessageRequest& error = m_messages->last();
        QCOMPARE(error.Text1,
                 UpdateCheckHeadline() + QStringLiteral("Error downloading updatefile!"));
        QVERIFY2(error.Text2.contains(QStringLiteral("16 KB")), qPrintable(error.Text2));
        QCOMPARE(filesIn(downloads()), QStringList());
    }

    void limitsTheInformationFile() {
        // The body is 5 + 4096 bytes, above the 1024-byte limit.
        m_setup.informationFileLimits.maxBytes = 1024;
        m_server->serve(infPath, HttpResponse::Ok("1.3\r\n" + QByteArray(4096, 'x')));
        check();
        // The information-file error is the only message.
        QCOMPARE(said(*m_messages).size(), 1);
        QCOMPARE(m_messages->last().Text1,
                 UpdateCheckHeadline() + QStringLiteral("Error downloading info-file!"));
        QVERIFY(!QFile::exists(infFile()));
    }

    // A server that stops sending is given up after the stall time, one that sends too slowly
    // after the longest time a download may take.
    void givesUpOnASlowServer_data() {
        QTest::addColumn<bool>("informationFile");
        QTest::addColumn<int>("pieceMs");
        QTest::addColumn<QString>("reason");
        // After the first 16 bytes the next piece is 60 s away, so the 300 ms stall time ends the
        // download first.
        QTest::newRow("update file stalls") << false << 60000 << QStringLiteral("Nothing arrived");
        QTest::newRow("information file stalls")
            << true << 60000 << QStringLiteral("Nothing arrived");
        // At 16 bytes every 50 ms, no gap reaches the 300 ms stall time. The 8 KiB of padding
        // alone needs about 512 pieces, roughly 25.6 s, far past the 600 ms maximum.
        QTest::newRow("information file too slow") << true << 50 << QStringLiteral("took longer");
    }
    void givesUpOnASlowServer() {
        QFETCH(bool, informationFile);
        QFETCH(int, pieceMs);
        QFETCH(QString, reason);
        m_setup.updateFileLimits.stallTimeoutMs = 300;
        m_setup.informationFileLimits.stallTimeoutMs = 300;
        m_setup.informationFileLimits.maxDurationMs = 600;
        serveInformation("1.3");
        const QByteArray path = informationFile ? infPath : updatePath;
        HttpResponse slow = m_server->responseFor(path);
        // Newline padding lengthens the transfer, and for the information file it only adds lines
        // after the second, which are ignored.
        slow.body += QByteArray(8 * 1024, '\n');
        slow.trickleBytes = 16;
        slow.trickleMs = pieceMs;
        m_server->serve(path, slow);
        m_messages->answers = {false, true};

        check();

        const MessageRequest& error = m_messages->last();
        QCOMPARE(error.Text1,
                 UpdateCheckHeadline() + (informationFile
                                              ? QStringLiteral("Error downloading info-file!")
                                              : QStringLiteral("Error downloading updatefile!")));
        QVERIFY2(error.Text2.contains(reason), qPrintable(error.Text2));
        QCOMPARE(filesIn(downloads()), QStringList());
        QVERIFY(!QFile::exists(infFile()));
    }

    // A folder under the file's name is not replaced, and nothing is fetched for it.
    void leavesAFolderUnderTheNameAlone() {
        // A folder takes the exact name the update file would get.
        QVERIFY(QDir().mkpath(downloads() + QStringLiteral("/Natalis-1.3.tar.gz")));
        serveInformation("1.3");
        m_messages->answers = {false, true};
        check();
        const MessageRequest& error = m_messages->last();
        QCOMPARE(m_messages->calls.size(), 3);
        QCOMPARE(error.Text1,
                 UpdateCheckHeadline() + QStringLiteral("Error downloading updatefile!"));
        QVERIFY2(error.Text2.contains(QStringLiteral("is a folder")), qPrintable(error.Text2));
        // The folder is found before the update file is requested.
        QVERIFY(m_server->requestsFor(updatePath).isEmpty());
    }

    // A check started while another one waits for the user (the timer's and "Check now")
    // returns at once.
    void runsOneCheckAtATime() {
        serveInformation("1.3");
        // Yes to the release notes, which runs onReleaseNotes, then No to the download.
        m_messages->answers = {true, false};
        UpdateCheck first(m_setup, *m_messages, *m_face);
        bool secondWasRunning = true;
        m_face->onReleaseNotes = [&] {
            const auto asked = m_server->requestsFor(infPath).size();
            // The second check is started while the first waits inside ShowReleaseNotes, and it is
            // destroyed at the end of the lambda.
            UpdateCheck second(m_setup, *m_messages, *m_face);
            second.CheckForUpdates();
            secondWasRunning = m_server->requestsFor(infPath).size() != asked;
        };
        QVERIFY(test::RunToEnd(first));
        QVERIFY(!secondWasRunning);
        QCOMPARE(said(*m_messages),
                 (QStringList{newVersion, downloadQuestion(QStringLiteral("1.3"))}));
        QCOMPARE(m_server->requestsFor(infPath).size(), 1);
        // Once the first has ended, the next check runs.
        m_face->onReleaseNotes = {};
        // New answers for the second run of first: No to the release notes, No to the download.
        m_messages->answers = {false, false};
        // Once the first run has ended, the same object starts a new check and requests the
        // information file again.
        QVERIFY(test::RunToEnd(first));
        QCOMPARE(m_server->requestsFor(infPath).size(), 2);
    }

    void saysSoWithoutAConnection() {
        serveInformation("1.3");
        UpdateCheck check(m_setup, *m_messages, *m_face);
        // With no connection reported, nothing is requested from the server and a single message
        // is shown.
        check.connectionAvailable = [](const QUrl&) { return false; };
        QVERIFY(test::RunToEnd(check));
        QCOMPARE(
            said(*m_messages),
            QStringList{QStringLiteral("3 [Continue/] H * You're not connected to the internet!")});
        QVERIFY(m_server->requests.isEmpty());
    }

    // The check that runs by itself tells nobody that the site is out of reach: the reason goes
    // to its caller. What the site answers is still asked and said as always.
    void theTimersCheckFailsQuietly_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no connection")
            << QString() << false << "You're not connected to the internet!";
        QTest::newRow("nobody listens")
            << "http://127.0.0.1:1/download/Natalis.inf" << true << "Error downloading info-file! ";
        QTest::newRow("no information file") << "/download/missing.inf" << true << "404";
    }
    void theTimersCheckFailsQuietly() {
        QFETCH(QString, site);
        QFETCH(bool, connected);
        QFETCH(QString, reason);
        serveInformation("1.3");
        // An empty site keeps init's address. A path starting with "/" is on the test server, and
        // anything else is a full address.
        if (site.startsWith(QLatin1Char('/')))
            m_setup.INFfileURL = m_server->address(site);
        else if (!site.isEmpty())
            m_setup.INFfileURL = site;
        QString told;
        // Setting unreachable marks this as the timer's check: failures to reach the site go to
        // this callback instead of a message.
        m_setup.unreachable = [&told](const QString& why) { told = why; };
        {
            UpdateCheck check(m_setup, *m_messages, *m_face);
            check.connectionAvailable = [connected](const QUrl&) { return connected; };
            QVERIFY(test::RunToEnd(check));
        }
        QVERIFY2(told.contains(reason), qPrintable(told));
        QCOMPARE(said(*m_messages), QStringList());

        // The same site asked by the user ("Check now") is a message.
        m_setup.unreachable = nullptr;
        // With unreachable cleared, the same failure becomes one error message.
        UpdateCheck asked(m_setup, *m_messages, *m_face);
        asked.connectionAvailable = [connected](const QUrl&) { return connected; };
        QVERIFY(test::RunToEnd(asked));
        QCOMPARE(m_messages->calls.size(), 1);
        QCOMPARE(m_messages->last().MsgType, int(MsgError));
    }

    void theTimersCheckStillOffersANewVersion() {
        serveInformation("1.3");
        QString told;
        m_setup.unreachable = [&told](const QString& why) { told = why; };
        // No to both questions, so the check stops after the download question.
        m_messages->defaultAnswer = false;
        check();
        // Finding a new version is not a failure, so nothing is passed to unreachable.
        QVERIFY(told.isEmpty());
        QCOMPARE(said(*m_messages),
                 (QStringList{newVersion, downloadQuestion(QStringLiteral("1.3"))}));
    }

    // Texts from the server are shown as text, never as markup of the message.
    void escapesTextsFromTheServer() {
        // %3C and %3E decode to "<" and ">", so the saved name is a<b>.zip.
        serveInformation("1.3",
                         m_server->address(QStringLiteral("/download/a%3Cb%3E.zip")).toUtf8());
        m_server->serve("/download/a%3Cb%3E.zip", HttpResponse::Ok("x"));
        m_messages->answers = {false, true};
        check();
        // The end message shows the name escaped, so its angle brackets appear as text and not as
        // markup.
        QCOMPARE(m_messages->last().Text1,
                 UpdateCheckHeadline() + downloads() + QStringLiteral("/a&lt;b&gt;.zip"));
        QCOMPARE(filesIn(downloads()), QStringList{QStringLiteral("a<b>.zip")});
    }

    void worksOverHttps() {
        // The test needs a TLS backend to serve and fetch https addresses.
        QVERIFY2(QSslSocket::supportsSsl(), "Qt's TLS backend (OpenSSL) is missing");
        const QString fixtures = QStringLiteral(NATALIS_TESTS_DIR "/fixtures/tls/");
        QFile certFile(fixtures + QStringLiteral("localhost.crt"));
        QFile keyFile(fixtures + QStringLiteral("localhost.key"));
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QSslCertificate certificate(&certFile, QSsl::Pem);
        const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
        QVERIFY(!certificate.isNull() && !key.isNull());

        // The test trusts its own certificate; the program uses the system's trust as it is.
        QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
        // A copy of the earlier default configuration, restored by the guard.
        const QSslConfiguration before = trust;
        trust.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trust);
        // qScopeGuard restores the earlier trust when the test function returns, including through
        // a failed QVERIFY.
        auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(before); });

        HttpServer secure;
        QVERIFY(secure.startTls(certificate, key));
        secure.serve(
            infPath,
            HttpResponse::Ok("1.3\r\n" + secure.address(QString::fromLatin1(updatePath)).toUtf8()));
        secure.serve(updatePath, HttpResponse::Ok(installerBytes()));
        m_setup.INFfileURL = secure.address(QString::fromLatin1(infPath));
        QVERIFY(m_setup.INFfileURL.startsWith(QLatin1String("https://")));
        m_messages->answers = {false, true};

        check();

        QCOMPARE(said(*m_messages).last(),
                 QStringLiteral("4 [OK/] H ") + downloads() +
                     QStringLiteral("/Natalis-1.3.tar.gz * has been downloaded!"));
        QCOMPARE(test::ReadBytes(downloads() + QStringLiteral("/Natalis-1.3.tar.gz")),
                 installerBytes());
        // Both the information file and the update file came from the secure server.
        QCOMPARE(secure.requests.size(), 2);

        // Sent on from the secure address to an insecure one, the download stops.
        m_server->serve(updatePath, HttpResponse::Ok(installerBytes()));
        // The secure server now sends the update file on to the plain http server.
        secure.serve(updatePath, HttpResponse::Redirect(
                                     m_server->address(QString::fromLatin1(updatePath)).toUtf8()));
        // Removing the first download lets the final list show that nothing new was saved.
        QFile::remove(downloads() + QStringLiteral("/Natalis-1.3.tar.gz"));
        m_messages->answers = {false, true};
        check();
        QVERIFY2(m_messages->last().Text2.contains(
                     QStringLiteral("from a secure address to the insecure")),
                 qPrintable(m_messages->last().Text2));
        // The plain server is never asked, so the redirect was refused before it was followed.
        QVERIFY(m_server->requestsFor(updatePath).isEmpty());
        QCOMPARE(filesIn(downloads()), QStringList());
    }

    // The program's own wiring: NATALIS_SITE_URL names the site; only the timer's check moves
    // NextCheck, and stores it.
    void onlyTheTimerMovesNextCheck() {
        // The program reads the site's address from NATALIS_SITE_URL, and the guard clears the
        // variable when the test returns.
        qputenv("NATALIS_SITE_URL", m_server->address(QStringLiteral("/")).toUtf8());
        auto unset = qScopeGuard([] { qunsetenv("NATALIS_SITE_URL"); });
        const QString program = m_dir->filePath(QStringLiteral("bin/Natalis"));
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("bin"))));
        // executablePath points at a link in the temporary folder to the built program.
        QVERIFY(QFile::link(QStringLiteral(NATALIS_BINARY_DIR "/Natalis"), program));

        SessionSetup setup;
        setup.executablePath = program;
        setup.documentsFolder = m_dir->filePath(QStringLiteral("Documents"));
        setup.configFolder = m_dir->filePath(QStringLiteral("config"));
        setup.screenSize = QSize(1366, 768);
        // The clock is fixed at 15 June 2024.
        setup.clock = std::make_unique<FixedClock>(QDate(2024, 6, 15));
        // The process lookup always answers with an empty path.
        setup.runningProcessPath = [](const QString&) { return QString(); };
        Session ctx(*m_messages, std::move(setup));
        ReadStartupSettings(*ctx.settingsIni(), ctx.settings, ctx.clock().today());
        ctx.setStarted({});
        // The information file's address is the site's address with download/Natalis.inf appended.
        QCOMPARE(ctx.APPinformation.INFfileURL,
                 m_server->address(QStringLiteral("/download/Natalis.inf")));
        // With fresh settings NextCheck is today, so the timer's check is due.
        QCOMPARE(ctx.options().NextCheck.date(), QDate(2024, 6, 15));
        QVERIFY(UpdateCheckDue(ctx.options(), &ctx.clock(), ctx.QuietMode, !ctx.StartupComplete()));
        // 0.9 is older than the running version. With DontTell off, the result is reported as "No
        // new version is available!".
        m_server->serve(infPath, HttpResponse::Ok("0.9\r\n"));
        ctx.global().DontTell = false;

        // "Check now" goes on after it has returned and ends with the check's end.
        const auto checkNow = [&] {
            bool ended = false;
            // The shared_ptr's deleter does nothing, so m_face keeps owning the face. The last
            // callback runs when the check ends.
            CheckForUpdates(ctx.APPinformation, ctx.global(), *m_messages,
                            std::shared_ptr<UpdateCheckFace>(m_face.get(), [](UpdateCheckFace*) {}),
                            nullptr, [&ended] { ended = true; });
            QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        };
        checkNow();
        QCOMPARE(said(*m_messages), QStringList{noNewVersion});
        // "Check now" neither moves NextCheck nor writes it to the settings file.
        QCOMPARE(ctx.options().NextCheck.date(), QDate(2024, 6, 15));
        QVERIFY(!ctx.settingsIni()->ValueExists(QString(), QStringLiteral("NextCheck")));

        // A CheckDays of 5 moves the next check from 15 June to 20 June at midnight.
        ctx.options().CheckDays = 5;
        checkNow();
        // ScheduleNextUpdateCheck is the step that moves NextCheck and stores it in the settings
        // file.
        QVERIFY(ScheduleNextUpdateCheck(ctx.settings, &ctx.clock(), ctx.settingsIni()));
        QCOMPARE(m_messages->calls.size(), 2);
        QCOMPARE(ctx.options().NextCheck, QDateTime(QDate(2024, 6, 20), QTime(0, 0)));
        QCOMPARE(
            ctx.settingsIni()->ReadDate(QString(), QStringLiteral("NextCheck"), QDateTime()).date(),
            QDate(2024, 6, 20));
        // With NextCheck on 20 June, the check is no longer due on 15 June.
        QVERIFY(
            !UpdateCheckDue(ctx.options(), &ctx.clock(), ctx.QuietMode, !ctx.StartupComplete()));
        QCOMPARE(m_server->requestsFor(infPath).size(), 2);
    }

    void decidesWhenTheTimerChecks_data() {
        QTest::addColumn<int>("daysToNextCheck");
        QTest::addColumn<bool>("checkUpdates");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("incomplete");
        QTest::addColumn<bool>("due");
        // Midnight of today is before the clock's 18:30, so the check is due.
        QTest::newRow("today") << 0 << true << false << false << true;
        QTest::newRow("yesterday") << -1 << true << false << false << true;
        // Midnight tomorrow is still ahead, so the check is not due.
        QTest::newRow("tomorrow") << 1 << true << false << false << false;
        QTest::newRow("switched off") << 0 << false << false << false << false;
        // Quiet mode holds the check back even when it is due.
        QTest::newRow("quiet mode") << 0 << true << true << false << false;
        // An incomplete start-up also holds the check back.
        QTest::newRow("start-up incomplete") << 0 << true << false << true << false;
    }
    void decidesWhenTheTimerChecks() {
        // The clock is fixed at 15 June 2024, 18:30. Each NextCheck is set to midnight on the day
        // offset from it.
        FixedClock clock(QDate(2024, 6, 15), QTime(18, 30));
        ProgramOptions options;
        QFETCH(int, daysToNextCheck);
        options.NextCheck = QDateTime(QDate(2024, 6, 15).addDays(daysToNextCheck), QTime(0, 0));
        QFETCH(bool, checkUpdates);
        options.CheckUpdates = checkUpdates;
        QFETCH(bool, quiet);
        QFETCH(bool, incomplete);
        QFETCH(bool, due);
        QCOMPARE(UpdateCheckDue(options, &clock, quiet, incomplete), due);
    }
};

// QTEST_GUILESS_MAIN uses a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "test_updatecheck.moc"
