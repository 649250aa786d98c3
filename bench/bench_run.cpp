// bench_run [--quick] [FOLDER]: whole headless runs (start-up, reading, both sections, the merge
// into index.xsl) over generated collections of 10 rows to 3,000,000 rows, side by side with
// `mdb-export FILE ArtistPerson > /dev/null` of the same file, and the figures the program is held
// to:
//   - time: the best wall time of each over alternating runs, the median of the pairwise ratios
//     (each run of the program against the export beside it) and the CPU time (user and system,
//     the reader included). Nine runs of each, three at 3,000,000 rows; at 10 and 10,000 rows,
//     where a run takes milliseconds and one wake-up of a process late by a few tenths of one
//     moves its ratio by a tenth, 101 and 31 runs, so that the median stands still;
//   - memory: the peak resident memory of the program and of its database reader, added;
//   - the 10-row ratio again with every file on a memory file system (/dev/shm), to tell the
//     program's own time from the disk's waits (told, not held to a target);
//   - what a headless run loads and does: the window libraries it maps (none wanted), the reader
//     processes it starts and the times it replaces index.xsl (once each wanted).
// --quick leaves out the 3,000,000-row collection. The program is the Natalis beside this
// benchmark. The collections are written into FOLDER (default: a folder under the system's
// temporary folder) and kept for the next time.
#include "benchspawn.h"
#include "syntheticcollection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Timing {
    double seconds = -1;
    double cpuSeconds = 0;
    long peakKb = 0;      // of the process and the children it waited for, the largest
    long childPeakKb = 0; // the largest peak sampled among its children (the reader)
    QSet<QString> mapped; // libraries the process mapped, when asked for
};

long highWaterKb(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

QList<pid_t> childrenOf(pid_t pid) {
    QList<pid_t> children;
    QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& child : file.readAll().split(' '))
            if (!child.trimmed().isEmpty())
                children << child.trimmed().toInt();
    return children;
}

// A child counts once it runs the reader: between its fork and its exec it still shares the
// program's memory.
bool isReader(pid_t pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("natalis-mdbrea");
}

void addMappedLibraries(pid_t pid, QSet<QString>& into) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash >= 0 && line.contains(".so"))
            into << QFileInfo(QString::fromLocal8Bit(line.mid(slash))).fileName();
    }
}

// What a run samples while it goes on, five times a millisecond.
enum class Sampling {
    None,     // nothing: a timed run, which a sampling thread would slow down
    Memory,   // its children's memory
    Libraries // its children's memory and the libraries it maps
};

// Runs the command with its output thrown away; its time, CPU and memory (its children's only
// when sampled), or -1 seconds when it failed.
Timing runCommand(const QStringList& command, Sampling sampling) {
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = bench::spawnQuiet(command);
    Timing timing;
    if (pid < 0)
        return timing;

    std::atomic<bool> done = false;
    std::thread sampler;
    if (sampling != Sampling::None)
        sampler = std::thread([&] {
            while (!done) {
                for (const pid_t child : childrenOf(pid))
                    if (isReader(child))
                        timing.childPeakKb = std::max(timing.childPeakKb, highWaterKb(child));
                if (sampling == Sampling::Libraries)
                    addMappedLibraries(pid, timing.mapped);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    int status = 0;
    rusage usage{};
    // The child stays a zombie until waited for, so the sampler never reads a reused pid.
    siginfo_t info{};
    waitid(P_PID, pid, &info, WEXITED | WNOWAIT);
    done = true;
    if (sampler.joinable())
        sampler.join();
    const pid_t waited = wait4(pid, &status, 0, &usage);
    const double elapsed = timer.nsecsElapsed() / 1e9;
    if (waited != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return timing;
    timing.seconds = elapsed;
    timing.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                        (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    timing.peakKb = usage.ru_maxrss;
    return timing;
}

struct Comparison {
    Timing program; // best wall and CPU times, largest memory
    Timing exported;
    double medianRatio = 0;
    bool ok = false;
};

Timing better(Timing best, const Timing& t) {
    if (best.seconds < 0 || t.seconds < best.seconds)
        best.seconds = t.seconds;
    if (best.cpuSeconds == 0 || t.cpuSeconds < best.cpuSeconds)
        best.cpuSeconds = t.cpuSeconds;
    best.peakKb = std::max(best.peakKb, t.peakKb);
    best.childPeakKb = std::max(best.childPeakKb, t.childPeakKb);
    return best;
}

// The program and the export in turns, so that a change of the machine's load falls on both;
// neither is sampled while it is timed (on two cores the sampling thread would take its time
// from the program and its reader, and from nothing of the single export). The reader's memory
// comes from runs of their own. `beforeRun` is done before each run of the program,
// outside its time.
Comparison compare(int times, const QStringList& program, const QStringList& exported,
                   const std::function<void()>& beforeRun) {
    Comparison c;
    std::vector<double> ratios;
    for (int i = 0; i < times; ++i) {
        beforeRun();
        const Timing p = runCommand(program, Sampling::None);
        const Timing e = runCommand(exported, Sampling::None);
        if (p.seconds < 0 || e.seconds < 0)
            return c;
        c.program = better(c.program, p);
        c.exported = better(c.exported, e);
        ratios.push_back(p.seconds / e.seconds);
    }
    // A short-lived reader is caught by a few of these runs only.
    for (int i = 0; i < std::max(3, times / 10); ++i) {
        beforeRun();
        const Timing sampled = runCommand(program, Sampling::Memory);
        if (sampled.seconds < 0)
            return c;
        c.program.peakKb = std::max(c.program.peakKb, sampled.peakKb);
        c.program.childPeakKb = std::max(c.program.childPeakKb, sampled.childPeakKb);
    }
    std::sort(ratios.begin(), ratios.end());
    c.medianRatio = ratios[ratios.size() / 2];
    c.ok = true;
    return c;
}

bool writeHostTemplate(const QString& folder) {
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/index.xsl"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<xsl:stylesheet version=\"1.0\" "
               "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
               "<xsl:template match=\"/\">\n<html><head><title>Start</title>\n"
               "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n</head><body>\n"
               "<!-- Database information -->\n<p>Collection</p>\n</body></html>\n"
               "</xsl:template>\n</xsl:stylesheet>\n");
    return true;
}

// The reader processes a run starts and the times it puts a new index.xsl in place, from a
// trace of one run; -1 each when strace is missing.
std::pair<int, int> traceRun(const QStringList& run, const QString& folder) {
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        return {-1, -1};
    const QString log = folder + QStringLiteral("/trace.txt");
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(strace,
                  QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                              QStringLiteral("trace=execve,rename,renameat,renameat2"),
                              QStringLiteral("-o"), log} +
                      run);
    if (!process.waitForFinished(120000))
        return {-1, -1};
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {-1, -1};
    int readers = 0;
    int writes = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.contains("execve(") && line.contains("mdbreader") && !line.contains("ENOENT"))
            ++readers;
        if (line.contains("rename") && line.contains("/index.xsl\"") && !line.contains("= -1"))
            ++writes;
    }
    file.remove();
    return {readers, writes};
}

// Where a run with HOME in `folder` keeps its result files.
QString resultFolderIn(const QString& folder) {
    return folder + QStringLiteral("/home/Documents/QELdatafiles/Natalis/ResultFiles");
}

// Each run keeps its grid as a result file named by the second it ended in. Runs a few
// milliseconds apart would replace the file of the run before, which a daily run never does
// (and which costs the freeing of that file's blocks): each run starts without them.
void removeResultFilesIn(const QString& resultFolder) {
    QDir results(resultFolder, QStringLiteral("result *.htm"), QDir::NoSort, QDir::Files);
    for (const QString& name : results.entryList())
        results.remove(name);
}

// The 10-row run with the collection, the template and the user's folders on a memory file
// system, beside the export of that copy: the median ratio without the disk's waits (the sync
// of index.xsl and of the result file, and the freeing of the backup they replace); -1 when
// there is no such file system or a run failed.
double medianRatioInMemory(const QString& collection, const QStringList& tenRowRun) {
    const QString memory = QStringLiteral("/dev/shm");
    if (!QFileInfo(memory).isDir() || !QFileInfo(memory).isWritable())
        return -1;
    QTemporaryDir folder(memory + QStringLiteral("/natalis-bench-XXXXXX"));
    const QString file = folder.filePath(QStringLiteral("collection.mdb"));
    const QString templates = folder.filePath(QStringLiteral("templates"));
    if (!folder.isValid() || !QFile::copy(collection, file) || !writeHostTemplate(templates))
        return -1;
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(folder.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    QStringList run = tenRowRun;
    run[3] = file;
    run[5] = templates;
    const QString results = resultFolderIn(folder.path());
    Comparison c;
    if (runCommand(run, Sampling::None).seconds >= 0)
        c = compare(101, run, {QStringLiteral("mdb-export"), file, QStringLiteral("ArtistPerson")},
                    [&results] { removeResultFilesIn(results); });
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", config);
    return c.ok ? c.medianRatio : -1;
}

const char* verdict(bool met) {
    return met ? "met" : "NOT MET";
}

double mb(long kb) {
    return kb / 1024.0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool quick = arguments.removeAll(QStringLiteral("--quick")) > 0;
    const QString folder = !arguments.isEmpty()
                               ? arguments.first()
                               : QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                                     QStringLiteral("/natalis-bench");
    QDir().mkpath(folder);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Natalis");
    // A settings folder of its own, so that the user's settings play no part.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + QStringLiteral("/config")));
    qputenv("HOME", QFile::encodeName(folder + QStringLiteral("/home")));

    QFile load(QStringLiteral("/proc/loadavg"));
    load.open(QIODevice::ReadOnly);
    std::printf("Machine: %d cores, load %s\n", QThread::idealThreadCount(),
                load.readAll().trimmed().constData());
    std::printf("%-9s %9s %9s %7s %7s %8s %8s %6s %9s %9s %9s\n", "rows", "run best", "export",
                "ratio", "median", "run CPU", "exp CPU", "CPU x", "program", "reader", "together");

    struct Target {
        std::uint64_t rows;
        double ratio; // the most the median ratio may be; 0: none
    };
    std::vector<Target> sizes{{10, 3.0}, {10000, 1.2}, {100000, 0.30}, {1000000, 0.20}};
    if (!quick)
        sizes.push_back({3000000, 0});
    const QString resultFolder = resultFolderIn(folder);
    const auto removeResultFiles = [&resultFolder] { removeResultFilesIn(resultFolder); };
    QMap<std::uint64_t, long> together;
    QMap<std::uint64_t, double> medians;
    QStringList missed;
    QStringList firstRun;
    for (const Target& size : sizes) {
        const QString file = QStringLiteral("%1/collection-%2.mdb").arg(folder).arg(size.rows);
        if (!QFileInfo::exists(file)) {
            if (const auto written =
                    jet::writeSyntheticCollection(file.toStdString(), size.rows, 7);
                !written) {
                std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(file),
                             written.error().c_str());
                return 1;
            }
        }
        const QString templates = QStringLiteral("%1/templates-%2").arg(folder).arg(size.rows);
        if (!writeHostTemplate(templates)) {
            std::fprintf(stderr, "Cannot write the template folder %s\n", qPrintable(templates));
            return 1;
        }
        // 28 December: the forthcoming window crosses the year end.
        const QStringList run{program,
                              QStringLiteral("--headless"),
                              QStringLiteral("--database"),
                              file,
                              QStringLiteral("--templates"),
                              templates,
                              QStringLiteral("--today"),
                              QStringLiteral("2014-12-28")};
        // The first run on a fresh template also links the style sheet and installs the pictures.
        if (size.rows == 10)
            firstRun = run;
        if (runCommand(run, Sampling::None).seconds < 0) {
            std::fprintf(stderr, "The run over %s failed.\n", qPrintable(file));
            return 1;
        }
        if (!QFileInfo(resultFolder).isDir())
            std::fprintf(stderr,
                         "The result files are not in %s: each run replaces the one "
                         "before in the same second.\n",
                         qPrintable(resultFolder));
        const Comparison c =
            compare(size.rows <= 10        ? 101
                    : size.rows <= 10000   ? 31
                    : size.rows >= 3000000 ? 3
                                           : 9,
                    run, {QStringLiteral("mdb-export"), file, QStringLiteral("ArtistPerson")},
                    removeResultFiles);
        if (!c.ok) {
            std::fprintf(stderr, "A run over %s failed.\n", qPrintable(file));
            return 1;
        }
        const long sum = c.program.peakKb + c.program.childPeakKb;
        together[size.rows] = sum;
        std::printf("%-9llu %7.3f s %7.3f s %6.2fx %6.2fx %6.3f s %6.3f s %5.2fx %6.1f MB %6.1f MB "
                    "%6.1f MB\n",
                    static_cast<unsigned long long>(size.rows), c.program.seconds,
                    c.exported.seconds, c.program.seconds / c.exported.seconds, c.medianRatio,
                    c.program.cpuSeconds, c.exported.cpuSeconds,
                    c.program.cpuSeconds / c.exported.cpuSeconds, mb(c.program.peakKb),
                    mb(c.program.childPeakKb), mb(sum));
        medians[size.rows] = c.medianRatio;
    }

    if (const double inMemory =
            medianRatioInMemory(folder + QStringLiteral("/collection-10.mdb"), firstRun);
        inMemory > 0)
        std::printf("\n10 rows with every file on a memory file system (no disk waits): median "
                    "ratio %.2fx\n",
                    inMemory);

    std::printf("\nTargets\n");
    const auto line = [&](const QString& what, bool met) {
        std::printf("  %-70s %s\n", qPrintable(what), verdict(met));
        if (!met)
            missed << what;
    };
    for (const Target& size : sizes)
        if (size.ratio > 0)
            line(QStringLiteral("%1 rows: median ratio %2x, at most %3x wanted")
                     .arg(size.rows)
                     .arg(medians.value(size.rows), 0, 'f', 2)
                     .arg(size.ratio, 0, 'f', 2),
                 medians.value(size.rows) <= size.ratio);
    const long at1M = together.value(1000000);
    const long at10K = together.value(10000);
    line(QStringLiteral("1,000,000 rows: program and reader %1 MB, at most 35 MB")
             .arg(mb(at1M), 0, 'f', 1),
         at1M <= 35 * 1024);
    line(QStringLiteral("1,000,000 rows: %1 MB above 10,000 rows, at most 10 MB")
             .arg(mb(at1M - at10K), 0, 'f', 1),
         at1M - at10K <= 10 * 1024);
    if (together.contains(3000000)) {
        const double perMillion = mb(together.value(3000000) - at1M) / 2;
        line(QStringLiteral("beyond 1,000,000 rows: %1 MB per million rows, at most 5 MB")
                 .arg(perMillion, 0, 'f', 1),
             perMillion <= 5);
    }

    // What a headless run maps, starts and writes (on the 100,000-row collection, which lives
    // long enough to be looked at).
    QStringList mid = firstRun;
    mid[3] = QStringLiteral("%1/collection-100000.mdb").arg(folder);
    mid[5] = QStringLiteral("%1/templates-100000").arg(folder);
    const Timing mapped = runCommand(mid, Sampling::Libraries);
    QStringList windowLibraries;
    for (const QString& library : mapped.mapped)
        for (const char* name : {"Qt6Widgets", "Qt6Gui", "Qt6PrintSupport", "Qt6Network"})
            if (library.contains(QLatin1String(name)))
                windowLibraries << library;
    windowLibraries.sort();
    line(QStringLiteral("a headless run maps %1 libraries; window or network ones: %2")
             .arg(mapped.mapped.size())
             .arg(windowLibraries.isEmpty() ? QStringLiteral("none") : windowLibraries.join(u' ')),
         windowLibraries.isEmpty());
    QTemporaryDir fresh(folder + QStringLiteral("/fresh-XXXXXX"));
    QStringList freshRun = firstRun;
    freshRun[5] = fresh.path();
    writeHostTemplate(fresh.path());
    const auto [readers, writes] = traceRun(freshRun, folder);
    if (readers < 0) {
        std::printf("  (strace is missing: reader processes and writes not counted)\n");
    } else {
        line(QStringLiteral("a run on a fresh template starts %1 reader process(es), one wanted")
                 .arg(readers),
             readers == 1);
        line(QStringLiteral("a run on a fresh template replaces index.xsl %1 time(s), once wanted")
                 .arg(writes),
             writes == 1);
    }
    std::printf("\n%s\n",
                missed.isEmpty()
                    ? "Every target met."
                    : qPrintable(QStringLiteral("%1 target(s) not met.").arg(missed.size())));
    return 0;
}
