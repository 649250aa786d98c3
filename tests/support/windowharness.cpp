/*
 * Builds a main window over a real session whose documents and settings folders live in a
 * QTemporaryDir, then drives it through start-up and runs and reads back what it left behind. The
 * constructor fills a SessionSetup with paths inside the folder, a FixedClock, a canned
 * running-host lookup and an optional pre-written settings file, and only then creates the session
 * and the window on it. create and start wait on the window's startupEnded signal, and runOnce
 * waits on IsRunning. The destructor drops the window before the session, the reverse of
 * construction.
 */
#include "windowharness.h"

#include "settings/settingsstore.h"
#include "support/clock.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

#include <optional>

namespace natalis::test {

// Missing and unreadable files both give an empty string, so a caller cannot tell a missing file
// from an empty one.
QString fileText(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

namespace {
// Copies only the plain files at the top level; subfolders are skipped. QFile::copy does not
// overwrite an existing target, and its result is ignored, so failures pass silently.
void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files))
        QFile::copy(entry.filePath(), QDir(to).filePath(entry.fileName()));
}
} // namespace

WindowHarness::WindowHarness(WindowOptions options) {
    SessionSetup setup;
    // The program's style sheet and pictures lie beside the built program.
    setup.executablePath = QStringLiteral(NATALIS_BINARY_DIR "/Natalis");
    setup.documentsFolder = path(QStringLiteral("Documents"));
    setup.configFolder = path(QStringLiteral("config"));
    setup.siteUrl = options.siteUrl;
    setup.screenSize = QSize(1366, 768);
    setup.clock = std::make_unique<FixedClock>(options.today, QTime(10, 30, 15));
    const QString host = options.runningHost;
    // The lookup ignores the path it is asked about and always answers the one host string from
    // the options.
    setup.runningProcessPath = [host](const QString&) { return host; };
    // The file is written before the Session is built, so it is already on disk when the session
    // starts. Its name comes from the same IniSettingsStore key that settingsFile() reads.
    // Example: settings {"A=1", "B=2"} give "[General]\nA=1\nB=2\n".
    if (!options.settings.isEmpty()) {
        const QString ini =
            IniSettingsStore::fileNameForKey(QStringLiteral("Natalis"), setup.configFolder);
        QDir().mkpath(QFileInfo(ini).path());
        QFile file(ini);
        if (file.open(QIODevice::WriteOnly))
            file.write(("[General]\n" + options.settings.join(QLatin1Char('\n')) + "\n").toUtf8());
    }
    setup.quietMode = options.quiet;
    // The session holds the scripted messages member, which is declared before it and so outlives
    // it.
    session = std::make_unique<Session>(messages, std::move(setup));
    window = std::make_unique<TFrmMain>(*session);
}

// Closes only a window that is still shown and not already closed, then drops the window before
// the session it was built on.
WindowHarness::~WindowHarness() {
    if (window && !window->IsClosed() && window->isVisible())
        window->close();
    window.reset();
    session.reset();
}

GivenCollection WindowHarness::copyDemo() {
    const QString demo = QStringLiteral(NATALIS_BINARY_DIR "/demo/");
    // QFile::copy refuses an existing target, so a second copyDemo in one harness keeps the first
    // copy.
    QFile::copy(demo + QStringLiteral("Collection.mdb"), path(QStringLiteral("Collection.mdb")));
    copyFolder(demo + QStringLiteral("Templates"), path(QStringLiteral("Templates")));
    return {path(QStringLiteral("Collection.mdb")), path(QStringLiteral("Templates"))};
}

bool WindowHarness::create(const GivenCollection* given) {
    // An empty optional means start-up has not ended yet. Once the signal arrives, its flag tells
    // success from failure.
    std::optional<bool> started;
    QObject::connect(window.get(), &TFrmMain::startupEnded, window.get(),
                     [&started](bool ok) { started = ok; });
    window->FormCreate(given);
    // The start-up works on its own thread; the window hears of its end through its event loop.
    if (!QTest::qWaitFor([&started] { return started.has_value(); }, 300000))
        qWarning("the start-up did not end");
    return started.value_or(false);
}

bool WindowHarness::start(const GivenCollection* given) {
    const bool started = create(given);
    // The window is shown even after a failed start-up, and the create result is still returned to
    // the caller.
    window->ShowAsStarted();
    return started;
}

void WindowHarness::runOnce() {
    // QTRY polls while the event loop turns, for up to five minutes, and fails the current test if
    // the window is still running.
    QTest::mouseClick(window->btnExecute, Qt::LeftButton);
    // The run works on its own thread; the window hears of its end through its event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsRunning(), 300000);
}

QString WindowHarness::settingsFile() const {
    return fileText(IniSettingsStore::fileNameForKey(QStringLiteral("Natalis"),
                                                     path(QStringLiteral("config"))));
}

QString WindowHarness::logText() const {
    return fileText(session->APPinformation.LogFilename);
}

QStringList WindowHarness::gridTexts() const {
    QStringList texts;
    for (const GridLine& line : window->Grid().lines())
        texts << line.Text;
    return texts;
}

} // namespace natalis::test
