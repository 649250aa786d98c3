// bench_window [FOLDER] [ROWS]: the same run through the main window (offscreen) and through the
// headless face, on a generated collection of ROWS artists and persons (default 1,000,000).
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
// Targets: the longest gap at most 50 ms, Abort within 50 ms, window / headless at most 1.1. The
// collection is written into FOLDER (default: a folder under the system's temporary folder) and
// kept for the next time.
#include "app/session.h"
#include "app/startup.h"
#include "app/widgets/mainwindow.h"
#include "app/widgets/resultsgridview.h"
#include "support/clock.h"
#include "support/consolemessages.h"

#include "syntheticcollection.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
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

    bool start(const QString& database, const QString& templates) {
        const GivenCollection given{database, templates};
        if (!window.FormCreate(&given)) {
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

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString folder =
        args.value(1, QDir::tempPath() + QStringLiteral("/natalis-bench-window"));
    const quint64 rows = args.value(2, QStringLiteral("1000000")).toULongLong();
    if (rows == 0 || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "usage: bench_window [FOLDER] [ROWS]\n");
        return 2;
    }
    const QString database = folder + QStringLiteral("/synthetic-%1.mdb").arg(rows);
    if (!QFileInfo::exists(database)) {
        std::printf("writing %s ...\n", qPrintable(database));
        std::fflush(stdout);
        jet::writeSyntheticCollection(database.toStdString(), rows, 1);
    }

    constexpr int rounds = 15;
    std::vector<double> headless, headlessCpu, windowTotal, windowCpu, windowRun, pairRatios;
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
