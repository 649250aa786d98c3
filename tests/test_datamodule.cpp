/*
 * Exercises a Session's start-up and shutdown under Qt Test, along with the free functions that
 * find the program's path, name and data folder. Each slot builds a Session from a SessionSetup
 * that points into a fresh temporary folder, uses a fixed clock and answers the running-process
 * lookup from a lambda. The slots then check the derived folders, URLs, version data, settings
 * files and owned services. init runs before every slot and replaces the temporary folder and the
 * lookup record, so no files or recorded names carry over between slots. Slots that change
 * environment variables set them back or unset them at the end of their body.
 */
#include "app/programfiles.h"
#include "app/session.h"
#include "data/database.h"
#include "platform/system.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/fakedataserver.h"
#include "support/fileversion.h"
#include "support/logfile.h"
#include "support/scriptedmessages.h"
#include "support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace natalis;

namespace {

// The built executable; every link the tests make under another name points at this file.
const QString ourBinary = QStringLiteral(NATALIS_BINARY_DIR "/Natalis");

// Returns an empty string when the file cannot be opened, so a missing file makes a later
// contains() check fail instead of stopping the test.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates the parent folders first, and succeeds only when every byte is written. Tests also use
// it to put a plain file where a folder is expected.
bool writeText(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The session owns its data server; this one leaves its calls behind when it goes.
class WatchedDataServer : public test::FakeDataServer {
public:
    // Keeps a reference to the caller's list. That list must outlive the server, which means it
    // must outlive the Session that takes ownership of it.
    explicit WatchedDataServer(QStringList& calls) : m_out(calls) {}
    // Copies the fake's recorded calls out as it dies, so calls made during the Session's own
    // destruction are still visible to the test.
    ~WatchedDataServer() override { m_out = calls; }

private:
    QStringList& m_out;
};

} // namespace

// Built with QTEST_GUILESS_MAIN, so only a core application runs and the session sees no screen
// unless a size is given.
class TestDataModule : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Only a path: nothing creates it before the session starts, so a test can put a file there to
    // block it.
    QString m_docs;
    QString m_config;
    // Every process name passed to runningProcessPath, in call order. Tests compare it with a
    // single expected name, so one lookup per construction is required.
    QStringList m_lookedFor;
    // One message sink is shared by all sessions the class creates, including two sessions within
    // a single slot.
    ScriptedMessages m_messages;

    // A setup in the test's folders; `program` is a link to our executable under that name.
    SessionSetup setup(const QString& program = QStringLiteral("Natalis"),
                       const QString& runningHost = QString()) {
        SessionSetup s;
        // The executable path carries the requested name but links to the real binary, so version
        // data and program files come from the build tree.
        s.executablePath = m_dir->filePath(QStringLiteral("bin/") + program);
        QDir().mkpath(m_dir->filePath(QStringLiteral("bin")));
        // The result is ignored, so a second setup() with the same name in one slot keeps the link
        // that already points at the binary.
        QFile::link(ourBinary, s.executablePath);
        s.documentsFolder = m_docs;
        s.configFolder = m_config;
        // A fixed site makes every derived URL predictable. Tests clear it to reach the
        // environment variable or the default site.
        s.siteUrl = QStringLiteral("http://localhost:8099/qel");
        // Today is fixed at 2024-05-06, so date-derived values such as NextCheck can be compared
        // exactly.
        s.clock = std::make_unique<FixedClock>(QDate(2024, 5, 6));
        // Records the name asked for and answers with runningHost. An empty answer means no such
        // process is running.
        s.runningProcessPath = [this, runningHost](const QString& name) {
            m_lookedFor << name;
            return runningHost;
        };
        return s;
    }

private slots:
    // Replacing the unique_ptr deletes the previous QTemporaryDir, which removes that folder and
    // everything the last slot left in it.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_docs = m_dir->filePath(QStringLiteral("Documents"));
        m_config = m_dir->filePath(QStringLiteral("config"));
        m_lookedFor.clear();
    }

    void fillsTheProgramInformation() {
        Session ctx(m_messages, setup());
        const AppInformation& app = ctx.APPinformation;
        // Every folder value ends in a slash, so file names are joined to it directly.
        const QString docs = m_docs + QLatin1Char('/');
        const QString data = docs + QStringLiteral("QELdatafiles/Natalis/");

        QCOMPARE(app.Name, QStringLiteral("Natalis"));
        QCOMPARE(app.Data, data);
        QCOMPARE(app.ResDir, data + QStringLiteral("ResultFiles/"));
        QCOMPARE(app.TmpDir, docs + QStringLiteral("QELdatafiles/Temp/"));
        QCOMPARE(app.TempDir, data + QStringLiteral("Temp/"));
        QCOMPARE(app.TmpServerDir, docs + QStringLiteral("QELdatafiles/Temp/DataServer/"));
        // Data, TmpDir and TempDir are created at start-up.
        QVERIFY(QFileInfo(app.Data).isDir() && QFileInfo(app.TmpDir).isDir() &&
                QFileInfo(app.TempDir).isDir());
        // ResDir and TmpServerDir are only named at start-up, not created.
        QVERIFY(!QFileInfo::exists(app.ResDir) && !QFileInfo::exists(app.TmpServerDir));
        QCOMPARE(app.LogFilename, data + QStringLiteral("QELlogfile.txt"));
        QCOMPARE(app.PrinterSettings, docs + QStringLiteral("QELdatafiles/PrinterSettings.ini"));
        QCOMPARE(app.INFfileName, data + QStringLiteral("Natalis.inf"));
        QCOMPARE(app.INFfileURL, QStringLiteral("http://localhost:8099/qel/download/Natalis.inf"));
        QCOMPARE(app.ReleaseNotesURL,
                 QStringLiteral("http://localhost:8099/qel/download/Natalis-ReleaseNotes.htm"));
        // Only the prefix is fixed, because the rest of WebName is derived by code not checked
        // here.
        QVERIFY(app.WebName.startsWith(QLatin1String("http://localhost:8099/qel/")));
        // The program's data are found by the file the link leads to: the build tree's.
        QCOMPARE(app.ProgramDir, QStringLiteral(NATALIS_BINARY_DIR "/"));

        // The version information of the executable.
        const QString fileVersion = FileVersionText(ourBinary).value();
        // The number comes from the executable's version text; Version is that number formatted
        // back into four parts.
        QCOMPARE(app.VersionN, VersionToNumber(fileVersion));
        QVERIFY(app.VersionN > 0);
        QCOMPARE(app.Version, FormatVersion(app.VersionN, 4));
        QCOMPARE(app.ProdName, QStringLiteral("Natalis"));
        QVERIFY(app.Copyright.contains(QLatin1String("QEL")));
        // The release date the version information carries, which the metainfo and the manual
        // page of the build name too: the about window shows the same release as the package.
        QVERIFY(app.VersionDate.isValid());
        // ISO form, e.g. 2024-05-06, which is the form the packaging files are compared with.
        const QString released = app.VersionDate.date().toString(Qt::ISODate);
        const QString metainfo = test::ReadText(
            QStringLiteral(NATALIS_BINARY_DIR "/packaging/example.qel.Natalis.metainfo.xml"));
        // On failure, prints the expected date and version so they can be compared with the
        // packaging file by eye.
        QVERIFY2(
            metainfo.contains(
                QStringLiteral("<release version=\"%1\" date=\"%2\"").arg(fileVersion, released)),
            qPrintable(released + QLatin1Char(' ') + fileVersion));
        const QString manual =
            test::ReadText(QStringLiteral(NATALIS_BINARY_DIR "/packaging/natalis.1"));
        QVERIFY2(
            manual.contains(
                QStringLiteral(".TH NATALIS 1 \"%1\" \"Natalis %2\"").arg(released, fileVersion)),
            qPrintable(manual.section(QLatin1Char('\n'), 0, 2)));

        // These come from the running system, so only their presence is checked.
        QVERIFY(!app.Computername.isEmpty());
        QVERIFY(!app.UserName.isEmpty());
        QVERIFY(!app.WinVersion.trimmed().isEmpty());
        // None of these six values is found on this platform, so each holds the literal text
        // "Unknown".
        for (const QString& unknown : {app.AGversion, app.JetVersion, app.iTunesVersion,
                                       app.iTunesMusicFolder, app.BASSversion, app.AudioDevice})
            QCOMPARE(unknown, QStringLiteral("Unknown"));
        QCOMPARE(app.ScreenWidth, 0); // no display in a core application
        QCOMPARE(ctx.global().ResultSearch, QStringLiteral("result*.htm"));

        const HostInformation& host = ctx.SNXinformation;
        // Construction asks exactly once for a running host, under the default host name the plain
        // program name selects.
        QCOMPARE(m_lookedFor, QStringList{QStringLiteral("sonarch")});
        QVERIFY(!host.Running);
        QCOMPARE(host.FullPathname, QString());
        // The required host version for the plain program name. The name-based rows below show
        // 9240000 for the variant.
        QCOMPARE(host.ReqVersion, qint64(9000000));
        QCOMPARE(host.Version, QStringLiteral("Unknown"));
        QCOMPARE(host.Status, QStringLiteral("Not connected"));

        // The services the session owns.
        QCOMPARE(ctx.clock().today(), QDate(2024, 5, 6));
        // The log service writes to the same file that LogFilename names.
        QCOMPARE(ctx.log().FileName(), app.LogFilename);
        QVERIFY(!ctx.database().isOpen());
        // Settings live under the config folder and are named after the program. Both this file
        // and the shared Common.ini exist right after construction.
        QCOMPARE(ctx.settingsIni()->FileName(), m_config + QStringLiteral("/QEL/Natalis.ini"));
        QVERIFY(QFile::exists(m_config + QStringLiteral("/QEL/Natalis.ini")));
        QVERIFY(QFile::exists(m_config + QStringLiteral("/QEL/Common.ini")));
    }

    // Clearing siteUrl makes the session read NATALIS_SITE_URL. The variable is unset right after
    // the first session, so the second one falls back to DefaultSiteUrl().
    void screenSizeAndSiteCanBeGiven() {
        qputenv("NATALIS_SITE_URL", "https://mirror.test/files/");
        SessionSetup s = setup();
        s.siteUrl.clear();
        // A given screen size replaces the zero size a core application reports.
        s.screenSize = QSize(1920, 1080);
        Session ctx(m_messages, std::move(s));
        qunsetenv("NATALIS_SITE_URL");
        // The trailing slash of the environment value is not doubled before "download".
        QCOMPARE(ctx.APPinformation.INFfileURL,
                 QStringLiteral("https://mirror.test/files/download/Natalis.inf"));
        QCOMPARE(ctx.APPinformation.ScreenWidth, 1920);
        QCOMPARE(ctx.APPinformation.ScreenHeight, 1080);

        SessionSetup plain = setup();
        plain.siteUrl.clear();
        Session other(m_messages, std::move(plain));
        QVERIFY(other.APPinformation.INFfileURL.startsWith(DefaultSiteUrl()));
    }

    // The program name is the file name without ".exe", so every name has its own settings.
    void programNameFromTheFileName_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("host");
        QTest::addColumn<qint64>("required");
        // The ".EXE" extension is removed regardless of case, and the rest of the name keeps its
        // case.
        QTest::newRow("upper case with extension") << "NATALIS.EXE"
                                                   << "NATALIS"
                                                   << "sonarch" << qint64(9000000);
        // A trailing upper-case V selects a different host name and a higher required host
        // version.
        QTest::newRow("video variant") << "NatalisV"
                                       << "NatalisV"
                                       << "vidarch" << qint64(9240000);
        QTest::newRow("video variant with extension") << "NatalisV.Exe"
                                                      << "NatalisV"
                                                      << "vidarch" << qint64(9240000);
        // Only an upper-case V counts, so this row keeps the defaults.
        QTest::newRow("lower-case v is no video variant") << "Natalisv"
                                                          << "Natalisv"
                                                          << "sonarch" << qint64(9000000);
    }
    void programNameFromTheFileName() {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, host);
        QFETCH(qint64, required);
        {
            Session ctx(m_messages, setup(file));
            QCOMPARE(ctx.APPinformation.Name, name);
            // The start page's update link starts the program's real file, ".exe" and all.
            QCOMPARE(QFileInfo(ctx.APPinformation.ProgramFile).fileName(), file);
            QCOMPARE(m_lookedFor, QStringList{host});
            QCOMPARE(ctx.SNXinformation.ReqVersion, required);
            QCOMPARE(ctx.APPinformation.Data,
                     m_docs + QStringLiteral("/QELdatafiles/") + name + QLatin1Char('/'));
            // Writes a key with an empty section name; the check below finds it as Heading= in the
            // name's own file.
            QVERIFY(ctx.settingsIni()->WriteString(QString(), QStringLiteral("Heading"), name));
        }
        const QString own = m_config + QStringLiteral("/QEL/") + name + QStringLiteral(".ini");
        QVERIFY(readText(own).contains(QStringLiteral("Heading=") + name));
        // No settings file under the default name is created when the program runs under another
        // name.
        QVERIFY(!QFile::exists(m_config + QStringLiteral("/QEL/Natalis.ini")));
    }

    // The name the program was started by counts, links kept: a link is found through PATH as
    // the shell found it, or by its path; an argument that does not lead to the program itself
    // gives the program's own file.
    void startedByTheNameItWasGiven() {
        const QString bin = m_dir->filePath(QStringLiteral("bin"));
        const QString other = m_dir->filePath(QStringLiteral("other"));
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(other));
        const QString link = bin + QStringLiteral("/NatalisV");
        QVERIFY(QFile::link(ourBinary, link));
        QVERIFY(QFile::link(ourBinary, other + QStringLiteral("/NatalisV")));
        // A copy is a different file from the binary, so starting by this name does not count as
        // starting the program.
        QVERIFY(QFile::copy(ourBinary, other + QStringLiteral("/sonarch")));
        // A PATH-style list searched left to right, with "other" ahead of "bin".
        const QString path = other + QStringLiteral(":") + bin;

        // A bare name is looked up on the given PATH, and the link found there is returned rather
        // than its target.
        QCOMPARE(StartedProgramPath(QStringLiteral("NatalisV"), ourBinary, bin), link);
        // The first on PATH, as the shell takes it.
        QCOMPARE(StartedProgramPath(QStringLiteral("NatalisV"), ourBinary, path),
                 other + QStringLiteral("/NatalisV"));
        QCOMPARE(StartedProgramPath(link, ourBinary, QString()), link);
        // The copy found on PATH does not lead to the binary, so the program's own file is
        // returned.
        QCOMPARE(StartedProgramPath(QStringLiteral("sonarch"), ourBinary, path), ourBinary);
        QCOMPARE(StartedProgramPath(QStringLiteral("NatalisX"), ourBinary, path), ourBinary);
        // An empty argument and a login-shell style name such as "-bash" both give the program's
        // own file.
        QCOMPARE(StartedProgramPath(QString(), ourBinary, path), ourBinary);
        QCOMPARE(StartedProgramPath(QStringLiteral("-bash"), ourBinary, path), ourBinary);

        // The name comes from the link's file name, not from the file it leads to.
        QCOMPARE(ProgramNameOf(link, ourBinary), QStringLiteral("NatalisV"));
        // The lower-case link for the terminal runs as the program itself; other spellings are
        // names of their own.
        QCOMPARE(ProgramNameOf(bin + QStringLiteral("/natalis"), ourBinary),
                 QStringLiteral("Natalis"));
        // The extension is dropped but the upper case is kept, which gives this spelling a
        // settings file of its own.
        QCOMPARE(ProgramNameOf(bin + QStringLiteral("/NATALIS.EXE"), ourBinary),
                 QStringLiteral("NATALIS"));
        QCOMPARE(ProgramNameOf(ourBinary, ourBinary), QStringLiteral("Natalis"));
    }

    // The program's data: beside it in the build tree, in ../share/natalis/ as installed, else
    // in an XDG data folder; where nothing is found, beside it (so messages name that folder).
    void programDataFolder() {
        const QString root = m_dir->path();
        // Writes the two entries MissingProgramFiles looks for, which makes a folder count as
        // complete.
        const auto makeData = [](const QString& folder) {
            return test::WriteBytes(folder + QStringLiteral("/templates/style-BirthDates.css"),
                                    "p {}") &&
                   QDir().mkpath(folder + QStringLiteral("/img"));
        };
        const QString program = root + QStringLiteral("/usr/bin/Natalis");
        // The program file is never run; only its location matters to the search.
        QVERIFY(test::WriteBytes(program, "not run"));
        // The XDG variables are saved here and put back at the end of the slot.
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/home-data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root + QStringLiteral("/data1:") + root +
                                                   QStringLiteral("/data2")));
        const QString beside = root + QStringLiteral("/usr/bin/");
        // Search order: beside the program, ../share/natalis, XDG_DATA_HOME, then each
        // XDG_DATA_DIRS entry in list order.
        QCOMPARE(ProgramDataCandidates(program),
                 (QStringList{beside, root + QStringLiteral("/usr/share/natalis/"),
                              root + QStringLiteral("/home-data/natalis/"),
                              root + QStringLiteral("/data1/natalis/"),
                              root + QStringLiteral("/data2/natalis/")}));
        // No candidate is complete yet, so the folder beside the program is chosen.
        QCOMPARE(ProgramDataFolder(program), beside);
        // Missing folders are listed with a trailing slash, files without one.
        QCOMPARE(MissingProgramFiles(beside),
                 (QStringList{beside + QStringLiteral("templates/style-BirthDates.css"),
                              beside + QStringLiteral("img/")}));
        QVERIFY(makeData(root + QStringLiteral("/data2/natalis")));
        // Of all the candidates, only data2 is complete, so it wins even though it comes last.
        QCOMPARE(ProgramDataFolder(program), root + QStringLiteral("/data2/natalis/"));
        // Half of it in an earlier folder does not win over all of it in a later one.
        QVERIFY(QDir().mkpath(root + QStringLiteral("/data1/natalis/img")));
        QCOMPARE(ProgramDataFolder(program), root + QStringLiteral("/data2/natalis/"));
        // A complete earlier candidate now exists, so it takes precedence over data2.
        QVERIFY(makeData(root + QStringLiteral("/usr/share/natalis")));
        QCOMPARE(ProgramDataFolder(program), root + QStringLiteral("/usr/share/natalis/"));
        QVERIFY(makeData(root + QStringLiteral("/usr/bin")));
        // Once the folder beside the program is complete, it outranks every other candidate.
        QCOMPARE(ProgramDataFolder(program), beside);
        QVERIFY(MissingProgramFiles(beside).isEmpty());
        // An empty saved value is restored by unsetting, so a variable that was set but empty
        // before ends up unset.
        for (const auto& [name, value] :
             {std::pair{"XDG_DATA_HOME", dataHome}, std::pair{"XDG_DATA_DIRS", dataDirs}}) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    // Without HOME the user's home comes from the password database: nothing is made under "/".
    void homeFromThePasswordDatabase() {
        // HOME is saved and removed so the session must find the home folder elsewhere.
        const QByteArray home = qgetenv("HOME");
        qunsetenv("HOME");
        {
            Session ctx(m_messages, setup());
            QVERIFY(!ctx.creationFailure());
            // Every folder Qt gives from here on (documents, configuration) is under it.
            QCOMPARE(qEnvironmentVariable("HOME"), PasswordDatabaseHome());
            QVERIFY(!PasswordDatabaseHome().isEmpty());
        }
        // Puts the saved value back after the session has been destroyed.
        qputenv("HOME", home);
    }

    void foldersThatCannotBeCreatedFallBack() {
        // A file stands where the data folders would go.
        QVERIFY(writeText(m_docs + QStringLiteral("/QELdatafiles"), "in the way"));
        {
            Session ctx(m_messages, setup());
            // With logging on, the session's destructor writes its exit line, which is checked
            // after the block.
            ctx.settings.LogMode = true;
            const QString docs = m_docs + QLatin1Char('/');
            // Data and TmpDir become the documents folder itself, while the other folders become
            // subfolders of it.
            QCOMPARE(ctx.APPinformation.Data, docs);
            QCOMPARE(ctx.APPinformation.TmpDir, docs);
            QCOMPARE(ctx.APPinformation.TempDir, docs + QStringLiteral("Temp/"));
            QCOMPARE(ctx.APPinformation.ResDir, docs + QStringLiteral("ResultFiles/"));
            QCOMPARE(ctx.APPinformation.TmpServerDir, docs + QStringLiteral("DataServer/"));
            QCOMPARE(ctx.APPinformation.LogFilename, docs + QStringLiteral("QELlogfile.txt"));
        }
        // The log then lies directly in the documents folder.
        QVERIFY(readText(m_docs + QStringLiteral("/QELlogfile.txt"))
                    .contains(QLatin1String("TDM.DataModuleDestroy")));
    }

    // Here the documents path is itself a file, so even the Temp subfolder cannot be made.
    void documentsFolderWhereNothingCanBeCreated() {
        // The documents folder itself cannot take a folder: every folder falls back to it.
        QVERIFY(writeText(m_docs, "not a folder"));
        Session ctx(m_messages, setup());
        const QString docs = m_docs + QLatin1Char('/');
        QCOMPARE(ctx.APPinformation.Data, docs);
        QCOMPARE(ctx.APPinformation.TmpDir, docs);
        // Data, TmpDir and TempDir all end up as the same documents path with a trailing slash.
        QCOMPARE(ctx.APPinformation.TempDir, docs);
    }

    void destructionEmptiesTheServerFolderAndQuitsOnlyAHostRunningAtStart_data() {
        QTest::addColumn<QString>("runningAtStart");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("failOperation");
        QTest::addColumn<bool>("quit");
        // Quit is called only when the host was running at start and the server is connected. When
        // Quit fails, the call is still recorded.
        QTest::newRow("running at start") << "/opt/sonarch/sonarch" << true << "" << true;
        QTest::newRow("started later") << "" << true << "" << false;
        QTest::newRow("never connected") << "/opt/sonarch/sonarch" << false << "" << false;
        QTest::newRow("quit fails") << "/opt/sonarch/sonarch" << true << "Quit" << true;
    }
    void destructionEmptiesTheServerFolderAndQuitsOnlyAHostRunningAtStart() {
        QFETCH(QString, runningAtStart);
        QFETCH(bool, connected);
        QFETCH(QString, failOperation);
        QFETCH(bool, quit);

        // A file outside the server folder; a link to it is placed inside the folder and must not
        // take the file with it.
        const QString outside = m_dir->filePath(QStringLiteral("keep.txt"));
        QVERIFY(writeText(outside, "keep"));
        QStringList calls;
        QString serverDir;
        QString logFile;
        {
            // The second argument is what the process lookup returns, standing for the host's full
            // path when it was running at start.
            Session ctx(m_messages, setup(QStringLiteral("Natalis"), runningAtStart));
            ctx.settings.LogMode = true;
            QCOMPARE(ctx.SNXinformation.Running, !runningAtStart.isEmpty());
            QCOMPARE(ctx.SNXinformation.FullPathname, runningAtStart);
            auto server = std::make_unique<WatchedDataServer>(calls);
            server->connected = connected;
            server->failOperation = failOperation;
            auto* fake = server.get();
            // The session takes ownership and returns the same pointer. The fake dies with the
            // session and hands over its calls then.
            ctx.setDataServer(std::move(server));
            QCOMPARE(ctx.dataServer(), fake);

            serverDir = ctx.APPinformation.TmpServerDir;
            logFile = ctx.APPinformation.LogFilename;
            // The folder receives a nested file, a hidden file, a link to a file and a link to a
            // folder. All of them must go on shutdown.
            QVERIFY(writeText(serverDir + QStringLiteral("page.htm"), "x"));
            QVERIFY(writeText(serverDir + QStringLiteral("images/a.jpg"), "x"));
            QVERIFY(writeText(serverDir + QStringLiteral(".hidden"), "x"));
            QVERIFY(QFile::link(outside, serverDir + QStringLiteral("link")));
            QVERIFY(QFile::link(m_dir->path(), serverDir + QStringLiteral("dirlink")));
        }
        // The folder itself remains after destruction; only its contents are removed.
        QVERIFY(QFileInfo(serverDir).isDir());
        QCOMPARE(QDir(serverDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                           QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(readText(outside), QStringLiteral("keep"));
        // The config folder lies inside the folder the directory link points at, so it still
        // existing shows that link was not followed.
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("config"))));
        // The calls were copied out by WatchedDataServer's destructor during the session's
        // shutdown.
        QCOMPARE(calls.contains(QStringLiteral("Quit")), quit);
        // The name field is padded to its width before the separator.
        QVERIFY(readText(logFile).contains(
            QRegularExpression(QStringLiteral("TDM\\.DataModuleDestroy +- Exit"))));
    }

    void handEditedSettingsReachTheSession() {
        // A hand-written file containing an out-of-range day count, an empty layout value, and a
        // window key that is not kept.
        QVERIFY(writeText(m_config + QStringLiteral("/QEL/Natalis.ini"),
                          "[General]\nShowHeading=0\nLayoutBorn=<i>%name%</i> (%year%)\n"
                          "DaysAhead=45\nLogMode=1\nLayoutDied=\n\n"
                          "[WindowPosition]\nForm1.Top=3\nfrmMain.Left=40\n"));
        Session ctx(m_messages, setup());
        // Called explicitly, with the session's fixed today, to read the startup settings into the
        // session.
        ReadStartupSettings(*ctx.settingsIni(), ctx.settings, ctx.clock().today());
        QVERIFY(ctx.LogMode());
        QVERIFY(!ctx.options().ShowHeading);
        // ShowThisday is missing from the file, so it keeps its default of true.
        QVERIFY(ctx.options().ShowThisday);
        QCOMPARE(ctx.options().Born, QStringLiteral("<i>%name%</i> (%year%)"));
        // An empty value in the file stays empty rather than being replaced by the default.
        QCOMPARE(ctx.options().Died, QString());
        QCOMPARE(ctx.options().DaysAhead, 30); // out of range: the nearest value in range
        // A missing NextCheck is set to midnight of the clock's today.
        QCOMPARE(ctx.options().NextCheck, QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
        // The frmMain.Left key in the file is read into MainLeft.
        QCOMPARE(ctx.global().MainLeft, 40);
        // Form1.Top is removed from the file once the settings have been read.
        QVERIFY(!ctx.settingsIni()->ValueExists(QStringLiteral("WindowPosition"),
                                                QStringLiteral("Form1.Top")));
    }
};

// Runs a QCoreApplication without a display. The moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDataModule)
#include "test_datamodule.moc"
