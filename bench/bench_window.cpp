// bench_window [FOLDER] [ROWS] [PARTS]: the windows' figures on a generated collection
// of ROWS artists and persons (default 1,000,000). PARTS is a comma-separated choice of the parts
// below (default all of them): run, host, paint, export, explore, startup, update. Run it under a
// real X server with a window manager, as the tests' test_windowmanners_x11 does:
//
//     tests/scripts/with_openbox.sh build/bench_window [FOLDER] [ROWS] [PARTS]
//
// (without a display it runs offscreen). It is run by hand, never by ctest.
//
// run: the same run through the main window and through the headless face, on the named
// collection.
//
// The headless run is the program itself: `Natalis --headless --database F --templates D --today
// 2024-03-01`, timed from start to exit. The window run is the main window in this process, timed
// from its creation (the start-up on the same collection) through Start and the whole run to its
// closing. Meanwhile a 10 ms timer runs on the event loop; its longest gap between two firings
// shows how long the window ever went without answering, and the processor time of the window's
// thread between two firings how much of that was the window's own work. The two faces run in
// turn, fifteen rounds; each window run is compared with the headless run beside it, and the
// median of these pairwise ratios is the figure: a round disturbed by the machine's other work
// moves both runs of its pair, and on a virtual machine whose rounds wander by a fifth either
// way, the median of fifteen moves by a few hundredths where that of three moved by a tenth. The
// medians of the wall times and of the processor times (the reader program's included, which a
// loaded machine disturbs much less) are shown as well. Last, Abort is pressed from another thread
// during a section, as a click arrives, and the time until the section has stopped (its "Process
// aborted by user" line is in the grid) is shown.
//
// Targets: the longest gap at most 50 ms, Abort within 50 ms, window / headless at most 1.1.
//
// host: a run from Start (F5) until index.xsl has been replaced, the window asking the stand-in
// host on a bus of the bench's own for its collection, beside the headless face asking the same
// host (`Natalis --headless`), in turn, five rounds each.
// paint: the first paint of the main window beside that of a bare Qt Widgets window of the same
// size, in turn. In-process (five rounds each): the window's creation, the start-up on the
// collection and its showing. As whole processes (thirty rounds each), the target's figure: the
// program started as a desktop starts it, asking the stand-in host for the collection, from its
// start to its main window's first paint, beside bench_bare_window's start to its paint; and the
// medians of the steps both report on their way (the windows' code running, QApplication made,
// the session ready, the window built, the start-up ended), which show where the time goes.
// export, explore, startup, update: the longest gap of the window's event loop (the 10 ms timer
// above) while the calendar export writes the collection's calendar; after a double click on an
// artist's line while the host takes 30 s to answer (the stand-in host's --explore-delay); during
// a start-up whose index.xsl is 60 MB; during an update check whose server trickles its answer.
//
// The collection is written into FOLDER (default: a folder under the system's temporary folder)
// and kept for the next time.
#include "app/session.h"
#include "app/startup.h"
#include "app/widgets/mainwindow.h"
#include "app/widgets/resultsgridview.h"
#include "calendar/widgets/exportdialog.h"
#include "cli/consolemessages.h"
#include "data/dbusdataserver.h"
#include "support/clock.h"
#include "support/httpserver.h"
#include "support/privatebus.h"
#include "update/updatecheck.h"

#include "benchspawn.h"
#include "syntheticcollection.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QHostAddress>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace natalis;

namespace {

const QDate benchDay(2024, 3, 1);
const QString program = QStringLiteral(NATALIS_BINARY_DIR "/Natalis");

const char* const indexXsl =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
    "<xsl:template match=\"/\">\n<html><body>\n<!-- Database information -->\n"
    "<p>Collection</p>\n</body></html>\n</xsl:template>\n</xsl:stylesheet>\n";

bool writeTemplate(const QString& folder) {
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/index.xsl"));
    return file.open(QIODevice::WriteOnly) && file.write(indexXsl) > 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// "min / median / max" of the rounds, each scaled by `scale` and printed with `format`.
std::string spread(const std::vector<double>& values, double scale = 1,
                   const char* format = "%.2f") {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::string text;
    for (const double value : {*low, median(values), *high}) {
        char number[32];
        std::snprintf(number, sizeof number, format, value * scale);
        text += (text.empty() ? "" : " / ") + std::string(number);
    }
    return text + " (min / median / max of " + std::to_string(values.size()) + ")";
}

// How often each of the shorter parts is repeated.
constexpr int partRounds = 3;

// The processor time (user and system) this process has spent so far, or its waited-for children
// (and theirs): the reader program that each face starts, the headless program itself.
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The processor time of the calling thread alone.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

double cpuSecondsAll() {
    return cpuSeconds(RUSAGE_SELF) + cpuSeconds(RUSAGE_CHILDREN);
}

// Counts the paint events of the object it watches.
class PaintCounter : public QObject {
public:
    int count = 0;
    // With a clock: its reading at the first paint, in seconds.
    const QElapsedTimer* clock = nullptr;
    double firstAt = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && count++ == 0 && clock)
            firstAt = double(clock->nsecsElapsed()) / 1e9;
        return QObject::eventFilter(watched, event);
    }
};

struct WindowFigures {
    double total = 0;   // creation, start-up, run, closing
    double startup = 0; // creation and start-up, to the press of Start
    double cpu = 0;     // the processor time of the same, the reader program's included
    double run = 0;     // Start to the end of the run
    double runCpu = 0;  // the processor time of the same, all threads and the reader program
    double windowThreadCpu = 0; // the window's thread alone during the run
    qint64 maxGap = 0;          // the longest time between two firings of the timer
    // The most processor time the window's thread spent between two firings: the longest
    // stretch of the window's own work, whatever the machine's other work delays it by.
    double maxBusy = 0;
    int timerTicks = 0;
    int gridPaints = 0; // times the grid was painted during the run
    qint64 lines = 0;
    bool ok = false;
};

// The main window over a fresh home folder, started as the program starts it.
struct StartedWindow {
    ConsoleMessages messages{false};
    Session session;
    TFrmMain window;

    explicit StartedWindow(const QTemporaryDir& home)
        : session(messages, setupIn(home)), window(session) {}

    static SessionSetup setupIn(const QTemporaryDir& home) {
        SessionSetup setup;
        setup.executablePath = program;
        setup.documentsFolder = home.filePath(QStringLiteral("Documents"));
        setup.configFolder = home.filePath(QStringLiteral("config"));
        setup.screenSize = QSize(1366, 768);
        setup.clock = std::make_unique<FixedClock>(benchDay, QTime(10, 0));
        setup.runningProcessPath = [](const QString&) { return QString(); };
        return setup;
    }

    // The start-up on the named collection, or (without one) on the host's.
    bool start(const QString& database, const QString& templates) {
        const GivenCollection given{database, templates};
        return started(create(&given));
    }
    bool startAskingHost() { return started(create(nullptr)); }

    // FormCreate, and the event loop turned until its start-up has ended.
    bool create(const GivenCollection* given) {
        std::optional<bool> created;
        QEventLoop loop;
        QObject::connect(&window, &TFrmMain::startupEnded, &loop, [&](bool ok) {
            created = ok;
            loop.quit();
        });
        window.FormCreate(given);
        if (!created)
            loop.exec();
        return *created;
    }

private:
    bool started(bool created) {
        if (!created) {
            std::fprintf(stderr, "window start-up failed: %s / %s\n",
                         qPrintable(window.StartupFailed()->text1),
                         qPrintable(window.StartupFailed()->text2));
            return false;
        }
        window.ShowAsStarted();
        return true;
    }
};

WindowFigures runWindow(const QString& database, const QString& templates) {
    WindowFigures figures;
    QTemporaryDir home;
    QElapsedTimer total;
    total.start();
    const double cpuBefore = cpuSecondsAll();
    {
        StartedWindow started(home);
        TFrmMain& window = started.window;
        if (!started.start(database, templates))
            return figures;
        QEventLoop running;
        QObject::connect(&window, &TFrmMain::runFinished, &running, &QEventLoop::quit);

        // The event loop's heartbeat during the run.
        QElapsedTimer sinceTick;
        double cpuAtTick = threadCpuSeconds();
        QTimer heartbeat;
        heartbeat.setInterval(10);
        heartbeat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            if (sinceTick.isValid())
                figures.maxGap = std::max(figures.maxGap, sinceTick.elapsed());
            sinceTick.start();
            const double cpu = threadCpuSeconds();
            figures.maxBusy = std::max(figures.maxBusy, cpu - cpuAtTick);
            cpuAtTick = cpu;
            ++figures.timerTicks;
        });
        heartbeat.start();
        PaintCounter paints;
        window.GridView()->viewport()->installEventFilter(&paints);
        figures.startup = total.nsecsElapsed() / 1e9;
        sinceTick.start();
        QElapsedTimer run;
        run.start();
        const double runCpuBefore = cpuSecondsAll();
        const double threadCpuBefore = threadCpuSeconds();
        window.btnExecute->click();
        running.exec();
        figures.run = run.elapsed() / 1000.0;
        figures.runCpu = cpuSecondsAll() - runCpuBefore;
        figures.windowThreadCpu = threadCpuSeconds() - threadCpuBefore;
        figures.maxGap = std::max(figures.maxGap, sinceTick.elapsed());
        figures.maxBusy = std::max(figures.maxBusy, threadCpuSeconds() - cpuAtTick);
        heartbeat.stop();
        figures.gridPaints = paints.count;
        figures.lines = window.Grid().lineCount();
        figures.ok = window.Driver().result().written;
        window.close();
    }
    figures.total = total.elapsed() / 1000.0;
    figures.cpu = cpuSecondsAll() - cpuBefore;
    return figures;
}

// Abort pressed from outside the event loop (as a user's click arrives) once the forthcoming
// section has begun; the time until the section has stopped, in milliseconds; -1 when it could not
// be measured.
qint64 abortLatency(const QString& database, const QString& templates) {
    QTemporaryDir home;
    StartedWindow started(home);
    TFrmMain& window = started.window;
    if (!started.start(database, templates))
        return -1;

    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> pressedAt{-1};
    qint64 stoppedAt = -1;
    std::thread presser;
    bool forthcoming = false;
    QObject::connect(&window.Grid(), &ResultsGrid::lineAdded, [&](const GridLine& line) {
        if (line.Text.startsWith(QStringLiteral("Checking ForthComingBirthdays")))
            forthcoming = true;
        // The section has stopped: the line is said where it stops.
        if (line.Text == QStringLiteral("Process aborted by user") && stoppedAt < 0)
            stoppedAt = clock.elapsed();
    });
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (forthcoming && !presser.joinable() && window.btnAbort->isVisible()) {
            // A little into the section (which a fast run gets through in a few tens of
            // milliseconds), from another thread, as the window system delivers a click.
            presser = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                pressedAt = clock.elapsed();
                QMetaObject::invokeMethod(window.btnAbort, "click", Qt::QueuedConnection);
            });
        }
    });
    watch.start();
    QEventLoop running;
    QObject::connect(&window, &TFrmMain::runFinished, &running, &QEventLoop::quit);
    window.btnExecute->click();
    running.exec();
    watch.stop();
    if (presser.joinable())
        presser.join();
    window.close();
    return pressedAt >= 0 && stoppedAt >= 0 ? stoppedAt - pressedAt : -1;
}

struct HeadlessFigures {
    double total = 0;
    double cpu = 0; // the program's processor time, its reader program's included
};

HeadlessFigures runHeadless(const QString& database, const QString& templates, bool* ok) {
    QTemporaryDir home;
    QProcess natalis;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    natalis.setProcessEnvironment(env);
    natalis.setStandardOutputFile(QProcess::nullDevice());
    natalis.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
    natalis.start(program, {QStringLiteral("--headless"), QStringLiteral("--database"), database,
                            QStringLiteral("--templates"), templates, QStringLiteral("--today"),
                            benchDay.toString(Qt::ISODate)});
    *ok = natalis.waitForFinished(600000) && natalis.exitStatus() == QProcess::NormalExit &&
          (natalis.exitCode() == 0 || natalis.exitCode() == 3);
    return {timer.elapsed() / 1000.0, cpuSeconds(RUSAGE_CHILDREN) - cpuBefore};
}

// The event loop's heartbeat: a 10 ms timer; the longest gap between two firings is the
// longest the window's thread went without answering.
class Heartbeat {
public:
    Heartbeat() {
        m_timer.setInterval(10);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.elapsed());
            m_since.start();
        });
        m_since.start();
        m_timer.start();
    }
    qint64 longestGap() const { return std::max(m_longest, m_since.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// Turns the event loop until `done` says so or `timeoutMs` have passed; false on the time-out.
bool turnUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start();
    if (!done())
        loop.exec();
    return done();
}

void printGap(const char* what, qint64 gapMs, double seconds) {
    std::printf("longest event-loop gap: %-34s %6lld ms in %.2f s (target at most 50 ms) %s\n",
                what, static_cast<long long>(gapMs), seconds, gapMs <= 50 ? "ok" : "MISSED");
    std::fflush(stdout);
}

// The longest gaps of the rounds of one part, and whether the worst met the target.
void printGaps(const char* what, const std::vector<double>& gapsMs) {
    const double worst = *std::max_element(gapsMs.begin(), gapsMs.end());
    std::printf("%s: longest event-loop gap, ms: %s (target at most 50 ms) %s\n", what,
                spread(gapsMs, 1, "%.0f").c_str(), worst <= 50 ? "ok" : "MISSED");
    std::fflush(stdout);
}

// The stand-in host on a bus of the bench's own, with the collection open.
struct BenchHost {
    test::PrivateBus bus;
    QProcess* host = nullptr;
    BenchHost(const QString& database, const QStringList& more = {}) {
        if (bus.isValid())
            host = bus.startHost(QStringList{QStringLiteral("--database"), database} + more);
    }
    bool ok() const { return host != nullptr; }
    void use(Session& session) {
        session.setDataServer(std::make_unique<DBusDataServer>(
            DataServerNames::ForHost(QStringLiteral("Sonarch")), bus.connection()));
    }
};

// A copy of the collection in `hostFolder`, where the host finds its template folder beside it.
QString hostCollection(const QString& database, const QString& hostFolder) {
    QDir().mkpath(hostFolder);
    const QString copy = hostFolder + QStringLiteral("/Collection.mdb");
    if (!QFileInfo::exists(copy))
        QFile::copy(database, copy);
    // The page the host renders for an artist.
    QDir().mkpath(hostFolder + QStringLiteral("/Templates"));
    QFile::copy(QStringLiteral(NATALIS_BINARY_DIR "/demo/Templates/ArtistPerson.xsl"),
                hostFolder + QStringLiteral("/Templates/ArtistPerson.xsl"));
    return copy;
}

// host: Start to index.xsl replaced, the window asking the host; `Natalis --headless` asking it.
void benchHost(const QString& database, const QString& folder) {
    const QString hostDatabase = hostCollection(database, folder + QStringLiteral("/host"));
    const QString templates = QFileInfo(hostDatabase).path() + QStringLiteral("/Templates");
    const QString indexFile = templates + QStringLiteral("/index.xsl");
    BenchHost host(hostDatabase);
    if (!host.ok()) {
        std::fprintf(stderr, "host: the stand-in host did not start\n");
        return;
    }
    std::vector<double> window, headless;
    for (int round = 0; round < 5; ++round) {
        writeTemplate(templates);
        {
            QTemporaryDir home;
            QProcess natalis;
            QProcessEnvironment env = host.bus.environment();
            env.insert(QStringLiteral("HOME"), home.path());
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
            natalis.setProcessEnvironment(env);
            natalis.setStandardOutputFile(QProcess::nullDevice());
            natalis.setStandardErrorFile(QProcess::nullDevice());
            QElapsedTimer clock;
            clock.start();
            natalis.start(program, {QStringLiteral("--headless"), QStringLiteral("--today"),
                                    benchDay.toString(Qt::ISODate)});
            if (!natalis.waitForFinished(600000) || natalis.exitCode() != 0) {
                std::fprintf(stderr, "host: the headless run failed (%d)\n", natalis.exitCode());
                return;
            }
            headless.push_back(clock.elapsed() / 1000.0);
        }
        writeTemplate(templates);
        {
            QTemporaryDir home;
            StartedWindow started(home);
            host.use(started.session);
            if (!started.startAskingHost())
                return;
            // The start-up's own work on index.xsl (the style sheet's link) is over first.
            turnUntil([] { return false; }, 300);
            // Replaced: another file under the name than the one there at Start.
            const auto fileId = [&indexFile] {
                struct stat info {};
                return ::stat(QFile::encodeName(indexFile).constData(), &info) == 0
                           ? std::uint64_t(info.st_ino)
                           : std::uint64_t(0);
            };
            const std::uint64_t before = fileId();
            QFileSystemWatcher watcher({indexFile, templates});
            bool replaced = false;
            const auto look = [&] { replaced = replaced || fileId() != before; };
            QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, look);
            QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, look);
            bool ended = false;
            QObject::connect(&started.window, &TFrmMain::runFinished, [&] { ended = true; });
            QElapsedTimer clock;
            clock.start();
            started.window.btnExecute->click(); // what F5 presses
            turnUntil([&] { return replaced || ended; }, 600000);
            window.push_back(clock.elapsed() / 1000.0);
            turnUntil([&] { return ended; }, 600000);
            started.window.close();
        }
        std::printf("host round %d: headless %.2f s, window (F5 to index.xsl replaced) %.2f s\n",
                    round + 1, headless.back(), window.back());
        std::fflush(stdout);
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < window.size(); ++i)
        ratios.push_back(window[i] / headless[i]);
    std::printf("host: window, F5 to index.xsl replaced, ms  %s\n",
                spread(window, 1000, "%.0f").c_str());
    std::printf("host: headless face, whole run, ms          %s\n",
                spread(headless, 1000, "%.0f").c_str());
    std::printf("host: window / headless, each round         %s (target at most 1.15) %s\n",
                spread(ratios).c_str(), median(ratios) <= 1.15 ? "ok" : "MISSED");
}

// The first paint of a program started as a whole process: from just before its start to the
// paint itself, which its window reports through the pipe named in NATALIS_FIRST_PAINT_REPORT,
// with the steps it reports on its way there (the windows' code running, its QApplication
// made, ...), each in seconds from the start. The process is ended once it has painted.
struct ProcessPaint {
    double seconds = -1; // -1: no paint within a minute
    QSize size;
    std::map<QByteArray, double> steps;
};

ProcessPaint processFirstPaint(const QStringList& command, QProcessEnvironment env,
                               const QString& pipe) {
    ProcessPaint paint;
    ::unlink(QFile::encodeName(pipe).constData());
    if (::mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0)
        return paint;
    // Open before the start, so that the program's report never waits for its reader; open for
    // writing too, so that the pipe does not read as ended between the program's lines.
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return paint;
    env.insert(QStringLiteral("NATALIS_FIRST_PAINT_REPORT"), pipe);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = bench::spawnQuiet(command, env.toStringList());
    const qint64 startNs = qint64(start.tv_sec) * 1000000000 + start.tv_nsec;
    const auto sinceStart = [startNs](const QByteArray& ns) {
        return double(ns.toLongLong() - startNs) / 1e9;
    };
    // Step lines "<step> <ns>", then the paint's "<ns> <width> <height>".
    QByteArray received;
    const auto paintLine = [&received]() -> std::optional<QList<QByteArray>> {
        for (const QByteArray& line : received.split('\n')) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            bool number = false;
            words.first().toLongLong(&number);
            if (number && words.size() == 3)
                return words;
        }
        return std::nullopt;
    };
    for (int waited = 0; pid > 0 && !paintLine() && waited < 60000; waited += 100) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) > 0) {
            char bytes[256];
            const ssize_t got = ::read(fd, bytes, sizeof bytes);
            if (got > 0)
                received.append(bytes, got);
        } else if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            break; // ended without a paint
        }
    }
    ::close(fd);
    ::unlink(QFile::encodeName(pipe).constData());
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    for (const QByteArray& line : received.split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 2)
            paint.steps[words[0]] = sinceStart(words[1]);
    }
    if (const auto words = paintLine()) {
        paint.seconds = sinceStart(words->at(0));
        paint.size = QSize(words->at(1).toInt(), words->at(2).toInt());
    }
    return paint;
}

void printPaintFigures(const char* what, const std::vector<double>& mainWindow,
                       const std::vector<double>& bare, const char* goal) {
    std::vector<double> ratios;
    for (size_t i = 0; i < mainWindow.size(); ++i)
        ratios.push_back(mainWindow[i] / bare[i]);
    std::printf("paint, %s: the main window, ms   %s\n", what,
                spread(mainWindow, 1000, "%.1f").c_str());
    std::printf("paint, %s: a bare window, ms     %s\n", what, spread(bare, 1000, "%.1f").c_str());
    std::printf("paint, %s: main / bare, each round  %s (target at most 1.3) %s%s\n", what,
                spread(ratios).c_str(), median(ratios) <= 1.3 ? "ok" : "MISSED", goal);
    std::fflush(stdout);
}

// paint: the first paint of the main window beside that of a bare window of the same size,
// measured twice. In-process: the window's creation, the start-up on the collection and its
// showing, beside a bare QWidget's showing, in this process. As whole processes, which is the
// target's measure: the program's window face (`Natalis` without arguments, asking the stand-in
// host for its collection, as a desktop start does) from its start to its main window's first
// paint, beside bench_bare_window's, with Qt's own start included in both; the same user's
// home and template folder each time, as one user starts it day by day.
void benchPaint(const QString& database, const QString& folder) {
    const QString templates = folder + QStringLiteral("/templates-paint");
    std::vector<double> mainWindow, bare;
    QSize size(800, 600);
    // Read at the paint itself: what the window does after it, or the loop's polling, is not
    // counted.
    const auto firstPaint = [](QWidget& window, QElapsedTimer& clock) {
        PaintCounter paints;
        paints.clock = &clock;
        window.installEventFilter(&paints);
        window.show();
        turnUntil([&] { return paints.count > 0; }, 60000);
        return paints.firstAt;
    };
    for (int round = 0; round < 5; ++round) {
        writeTemplate(templates);
        {
            QElapsedTimer clock;
            clock.start();
            QTemporaryDir home;
            StartedWindow started(home);
            const GivenCollection given{database, templates};
            if (!started.create(&given)) {
                std::fprintf(stderr, "paint: the window's start-up failed\n");
                return;
            }
            mainWindow.push_back(firstPaint(started.window, clock));
            size = started.window.size();
            started.window.close();
        }
        {
            QElapsedTimer clock;
            clock.start();
            QWidget window;
            window.resize(size);
            bare.push_back(firstPaint(window, clock));
        }
        std::printf("paint round %d, in-process: main window %.1f ms, bare window %.1f ms\n",
                    round + 1, mainWindow.back() * 1000, bare.back() * 1000);
    }
    printPaintFigures("in-process", mainWindow, bare, "");

    const QString hostDatabase = hostCollection(database, folder + QStringLiteral("/host-paint"));
    BenchHost host(hostDatabase);
    if (!host.ok()) {
        std::fprintf(stderr, "paint: the stand-in host did not start\n");
        return;
    }
    const QString hostTemplates = QFileInfo(hostDatabase).path() + QStringLiteral("/Templates");
    const QStringList bareProgram{QStringLiteral(NATALIS_BINARY_DIR "/bench_bare_window")};
    mainWindow.clear();
    bare.clear();
    // One user's starts: the first round (not counted) is the first start in a fresh home,
    // which writes the settings and links the style sheet into index.xsl; it also brings the
    // programs' files into memory.
    writeTemplate(hostTemplates);
    QTemporaryDir home;
    // 30 rounds: a start of a few tens of milliseconds varies by a quarter from one to the next.
    constexpr int processRounds = 30;
    std::map<QByteArray, std::vector<double>> mainSteps, bareSteps;
    for (int round = 0; round <= processRounds; ++round) {
        QProcessEnvironment env = host.bus.environment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        const QString pipe = home.filePath(QStringLiteral("painted"));
        const ProcessPaint program =
            processFirstPaint({QStringLiteral(NATALIS_BINARY_DIR "/Natalis")}, env, pipe);
        if (program.seconds < 0) {
            std::fprintf(stderr, "paint: the program's window did not paint\n");
            return;
        }
        const ProcessPaint window =
            processFirstPaint(bareProgram + QStringList{QString::number(program.size.width()),
                                                        QString::number(program.size.height())},
                              env, pipe);
        if (window.seconds < 0) {
            std::fprintf(stderr, "paint: the bare window did not paint\n");
            return;
        }
        if (round == 0)
            continue;
        mainWindow.push_back(program.seconds);
        bare.push_back(window.seconds);
        for (const auto& [step, seconds] : program.steps)
            mainSteps[step].push_back(seconds);
        for (const auto& [step, seconds] : window.steps)
            bareSteps[step].push_back(seconds);
        std::printf("paint round %d, processes: main window %.1f ms, bare window %.1f ms "
                    "(%d x %d)\n",
                    round, program.seconds * 1000, window.seconds * 1000, program.size.width(),
                    program.size.height());
        std::fflush(stdout);
    }
    printPaintFigures("processes", mainWindow, bare, "   <- the target's figure");
    // Where the time goes, each step's median in ms from the start: the windows' code running
    // (for Natalis, its window module loaded), its QApplication made, the session, the
    // instance guard and the bus ready, the main window built, the start-up ended, the paint.
    const auto stepLine = [](const std::map<QByteArray, std::vector<double>>& steps,
                             std::vector<double> paints) {
        std::string line;
        const auto add = [&line](const char* step, const std::vector<double>& seconds) {
            char text[64];
            std::snprintf(text, sizeof text, "%s %.1f  ", step, median(seconds) * 1000);
            line += text;
        };
        for (const char* step : {"windows", "application", "session", "window", "started"}) {
            const auto found = steps.find(step);
            if (found != steps.end())
                add(step, found->second);
        }
        add("paint", paints);
        return line;
    };
    std::printf("paint, processes: main window's steps, ms  %s\n",
                stepLine(mainSteps, mainWindow).c_str());
    std::printf("paint, processes: bare window's steps, ms  %s\n",
                stepLine(bareSteps, bare).c_str());
}

// export: the calendar export of the whole collection from the main window.
double benchExport(const QString& database, const QString& folder) {
    const QString templates = folder + QStringLiteral("/templates-export");
    writeTemplate(templates);
    QTemporaryDir home;
    StartedWindow started(home);
    if (!started.start(database, templates))
        return -1;
    const QString file = home.filePath(QStringLiteral("birthdays.ics"));
    std::optional<bool> written;
    Heartbeat heartbeat;
    QElapsedTimer clock;
    clock.start();
    ExportCalendar(
        &started.window, started.session.calendarSource(), nullptr,
        [&](QWidget*, const QString&) {
            return CalendarFileChoice{file, false};
        },
        [&](bool w) { written = w; });
    turnUntil([&] { return written.has_value(); }, 600000);
    const qint64 gap = heartbeat.longestGap();
    printGap("calendar export", gap, clock.elapsed() / 1000.0);
    if (!written.value_or(false))
        std::fprintf(stderr, "export: the calendar was not written\n");
    started.window.close();
    return double(gap);
}

// explore: a double click on an artist's line while the host takes 30 s to answer.
double benchExplore(const QString& database, const QString& folder) {
    const QString hostDatabase = hostCollection(database, folder + QStringLiteral("/host-slow"));
    writeTemplate(QFileInfo(hostDatabase).path() + QStringLiteral("/Templates"));
    BenchHost host(hostDatabase, {QStringLiteral("--explore-delay"), QStringLiteral("30000")});
    if (!host.ok()) {
        std::fprintf(stderr, "explore: the stand-in host did not start\n");
        return -1;
    }
    QTemporaryDir home;
    StartedWindow started(home);
    host.use(started.session);
    if (!started.startAskingHost())
        return -1;
    started.window.Grid().AddGridLine(1, QStringLiteral("An artist"));
    Heartbeat heartbeat;
    QElapsedTimer clock;
    clock.start();
    started.window.STGDblClickCell(int(started.window.Grid().lineCount()) - 1);
    // Until the host has answered, and a little after.
    turnUntil([&] { return clock.elapsed() > 31000; }, 32000);
    const qint64 gap = heartbeat.longestGap();
    printGap("double click, host answers in 30 s", gap, clock.elapsed() / 1000.0);
    started.window.close();
    return double(gap);
}

// startup: the start-up on a template of 60 MB.
double benchStartup(const QString& database, const QString& folder) {
    const QString templates = folder + QStringLiteral("/templates-60mb");
    QDir().mkpath(templates);
    {
        QFile file(templates + QStringLiteral("/index.xsl"));
        if (!file.open(QIODevice::WriteOnly))
            return -1;
        const QByteArray text(indexXsl);
        const qsizetype at = text.indexOf("<p>Collection</p>");
        file.write(text.left(at));
        const QByteArray paragraph = "<p>A long start page, written for the bench.</p>\n";
        for (qint64 written = 0; written < 60 * 1024 * 1024; written += paragraph.size())
            file.write(paragraph);
        file.write(text.mid(at));
    }
    QTemporaryDir home;
    Heartbeat heartbeat;
    QElapsedTimer clock;
    clock.start();
    StartedWindow started(home);
    const bool ok = started.start(database, templates);
    // The window's first frames after the start-up count as well.
    turnUntil([] { return false; }, 500);
    const qint64 gap = heartbeat.longestGap();
    printGap("start-up, 60 MB index.xsl", gap, clock.elapsed() / 1000.0);
    if (ok)
        started.window.close();
    return double(gap);
}

class SilentFace : public UpdateCheckFace {
public:
    void ShowReleaseNotes(const QString&) override {}
    QString ChooseFolder(const QString&, const QString&) override { return {}; }
    void ShowDownloadProgress(const DownloadTarget&, std::function<void()>) override {}
    void UpdateDownloadProgress(const DownloadProgress&) override {}
    void CloseDownloadProgress() override {}
};

// update: an update check whose server trickles the information file.
double benchUpdate() {
    test::HttpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "update: the bench's server did not start\n");
        return -1;
    }
    test::HttpResponse information =
        test::HttpResponse::Ok("1.0\r\nhttp://127.0.0.1:1/Natalis-1.0.tar.gz\r\n");
    information.trickleBytes = 2;
    information.trickleMs = 50;
    server.serve("/download/Natalis.inf", information);
    QTemporaryDir home;
    UpdateCheckSetup setup;
    setup.INFfileURL = server.address(QStringLiteral("/download/Natalis.inf"));
    setup.INFfileName = home.filePath(QStringLiteral("Natalis.inf"));
    setup.Version = QStringLiteral("1.0");
    setup.VersionN = 1000000;
    ConsoleMessages messages{false};
    SilentFace face;
    UpdateCheck check(setup, messages, face);
    Heartbeat heartbeat;
    QElapsedTimer clock;
    clock.start();
    check.CheckForUpdates();
    turnUntil([&] { return !check.isRunning(); }, 120000);
    const qint64 gap = heartbeat.longestGap();
    printGap("update check, trickled answer", gap, clock.elapsed() / 1000.0);
    return double(gap);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString folder =
        args.value(1, QDir::tempPath() + QStringLiteral("/natalis-bench-window"));
    const quint64 rows = args.value(2, QStringLiteral("1000000")).toULongLong();
    const QStringList parts =
        args.value(3, QStringLiteral("run,host,paint,export,explore,startup,update"))
            .split(QLatin1Char(','));
    if (rows == 0 || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "usage: bench_window [FOLDER] [ROWS] [PARTS]\n");
        return 2;
    }
    const QString database = folder + QStringLiteral("/synthetic-%1.mdb").arg(rows);
    if (!QFileInfo::exists(database)) {
        std::printf("writing %s ...\n", qPrintable(database));
        std::fflush(stdout);
        if (const auto written = jet::writeSyntheticCollection(database.toStdString(), rows, 1);
            !written) {
            std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(database),
                         written.error().c_str());
            return 1;
        }
    }

    if (parts.contains(QStringLiteral("host")))
        benchHost(database, folder);
    if (parts.contains(QStringLiteral("paint")))
        benchPaint(database, folder);
    // The parts that measure the event loop's longest gap, each a few rounds.
    const auto gaps = [&parts](const char* part, const std::function<double()>& round) {
        if (!parts.contains(QLatin1String(part)))
            return;
        std::vector<double> gapsMs;
        for (int i = 0; i < partRounds; ++i) {
            const double gap = round();
            if (gap < 0)
                return;
            gapsMs.push_back(gap);
        }
        printGaps(part, gapsMs);
    };
    gaps("export", [&] { return benchExport(database, folder); });
    gaps("explore", [&] { return benchExplore(database, folder); });
    gaps("startup", [&] { return benchStartup(database, folder); });
    gaps("update", [] { return benchUpdate(); });
    if (!parts.contains(QStringLiteral("run")))
        return 0;

    constexpr int rounds = 15;
    std::vector<double> headless, headlessCpu, windowTotal, windowCpu, windowRun, pairRatios,
        runGaps;
    qint64 maxGap = 0;
    double maxBusy = 0;
    qint64 lines = 0;
    for (int i = 0; i < rounds; ++i) {
        const QString templates = folder + QStringLiteral("/templates-headless");
        writeTemplate(templates);
        bool ok = false;
        const HeadlessFigures h = runHeadless(database, templates, &ok);
        headless.push_back(h.total);
        headlessCpu.push_back(h.cpu);
        if (!ok) {
            std::fprintf(stderr, "the headless run failed\n");
            return 1;
        }
        const QString windowTemplates = folder + QStringLiteral("/templates-window");
        writeTemplate(windowTemplates);
        const WindowFigures w = runWindow(database, windowTemplates);
        if (!w.ok) {
            std::fprintf(stderr, "the window run failed\n");
            return 1;
        }
        windowTotal.push_back(w.total);
        windowCpu.push_back(w.cpu);
        windowRun.push_back(w.run);
        pairRatios.push_back(w.total / h.total);
        maxGap = std::max(maxGap, w.maxGap);
        runGaps.push_back(double(w.maxGap));
        maxBusy = std::max(maxBusy, w.maxBusy);
        lines = w.lines;
        std::printf(
            "round %d: headless %.2f s (%.2f s cpu), window %.2f s (%.2f s cpu; run %.2f s), "
            "%lld grid lines, longest timer gap %lld ms (%.0f ms of the window's own work)\n"
            "         the run: %.2f s cpu, of it %.2f s on the window's thread; %d paints of the "
            "grid\n",
            i + 1, headless.back(), h.cpu, w.total, w.cpu, w.run, static_cast<long long>(w.lines),
            static_cast<long long>(w.maxGap), w.maxBusy * 1000, w.runCpu, w.windowThreadCpu,
            w.gridPaints);
        // The same in milliseconds, for comparing two builds closely.
        std::printf("         in ms: headless %.1f, window %.1f (start-up %.1f, run %.1f, closing "
                    "%.1f); the window's thread during the run %.1f ms cpu\n",
                    h.total * 1000, w.total * 1000, w.startup * 1000, w.run * 1000,
                    (w.total - w.startup - w.run) * 1000, w.windowThreadCpu * 1000);
        std::fflush(stdout);
    }
    const QString abortTemplates = folder + QStringLiteral("/templates-abort");
    writeTemplate(abortTemplates);
    const qint64 abortMs = abortLatency(database, abortTemplates);
    const double ratio = median(pairRatios);
    const bool abortOk = abortMs >= 0 && abortMs <= 50;
    std::printf("\n%llu rows, %lld grid lines\n", static_cast<unsigned long long>(rows),
                static_cast<long long>(lines));
    std::printf("headless run (process, median)        %.2f s\n", median(headless));
    std::printf("window: start-up, run, closing        %.2f s\n", median(windowTotal));
    std::printf("window: the run alone                 %.2f s\n", median(windowRun));
    std::printf("window / headless, medians of the two  %.2f\n",
                median(windowTotal) / median(headless));
    // On a loaded machine the wall times wander with the others' work; the processor time
    // does much less.
    std::printf("headless processor time (median)      %.2f s\n", median(headlessCpu));
    std::printf("window processor time (median)        %.2f s\n", median(windowCpu));
    std::printf("window / headless, processor time     %.2f\n",
                median(windowCpu) / median(headlessCpu));
    std::printf("longest event-loop gap (10 ms timer)  %lld ms (target at most 50 ms) %s\n",
                static_cast<long long>(maxGap), maxGap <= 50 ? "ok" : "MISSED");
    std::printf("  of it the window's own work, at most  %.0f ms\n", maxBusy * 1000);
    std::printf("longest event-loop gap, each round, ms  %s\n", spread(runGaps, 1, "%.0f").c_str());
    std::printf("window / headless, each round          %s\n", spread(pairRatios).c_str());
    std::printf("Abort: from the press to the stop     %lld ms (target at most 50 ms) %s\n",
                static_cast<long long>(abortMs), abortOk ? "ok" : "MISSED");
    std::sort(pairRatios.begin(), pairRatios.end());
    std::printf("window / headless, each round          %.2f to %.2f (quartiles %.2f, %.2f)\n",
                pairRatios.front(), pairRatios.back(), pairRatios[pairRatios.size() / 4],
                pairRatios[pairRatios.size() * 3 / 4]);
    std::printf("window / headless (median of rounds)  %.2f   (target at most 1.10) %s\n", ratio,
                ratio <= 1.1 ? "ok" : "MISSED");
    return 0;
}
