// bench_database [FOLDER]: times the database part of a run (both counts, both row sets walked)
// on generated collections of 10,000, 100,000 and 1,000,000 rows, beside the time of one
// `mdb-export FILE ArtistPerson > /dev/null`, and shows the peak memory of each. Each size runs
// in a process of its own so that its peak is its own. The collections are written into FOLDER
// (default: a folder under the system's temporary folder) and kept for the next time.
#include "app/context.h"
#include "data/database.h"
#include "data/queries.h"
#include "support/error.h"

#include "syntheticcollection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace natalis;

struct Figures {
    double seconds = 0;
    long thisDay = 0;
    long forthcoming = 0;
    long peakKb = 0;       // the program's own peak resident memory
    long readerPeakKb = 0; // the reader process's peak
    bool ok = false;
};

long peakResidentKb() {
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
                break;
        std::fclose(f);
    }
    return kb;
}

// The database part of one run, as the run driver does it.
Figures runDatabasePart(const QString& file) {
    Figures figures;
    Context ctx;
    CollectionDatabase db;
    QElapsedTimer timer;
    timer.start();
    if (!db.OpenDatabase(ctx, file)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(ctx.StartupErrorText1),
                     qPrintable(ctx.StartupErrorText2));
        return figures;
    }
    const QDate today(2025, 4, 15);
    PlanRun(db, today, true, true, 7);
    const auto walk = [](Recordset& rs) {
        long n = 0;
        for (; !rs.EndOfRecordset(); rs.MoveNext())
            n += rs.FieldText(QStringLiteral("Name")).size() > 0 ? 1 : 0;
        return n;
    };
    try {
        std::unique_ptr<Recordset> rs;
        figures.thisDay = CountThisDay(db, TodayKey(today), today);
        if (OpenThisDayRecordset(db, rs, TodayKey(today), today))
            walk(*rs);
        rs.reset();
        const QString list = BuildForthcomingKeyList(today, 7);
        figures.forthcoming = CountForthcoming(db, list, today);
        if (OpenForthcomingRecordset(db, rs, list, today))
            walk(*rs);
        rs.reset();
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return figures;
    }
    db.CloseDatabase(ctx);
    figures.seconds = timer.nsecsElapsed() / 1e9;
    figures.peakKb = peakResidentKb();
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    figures.readerPeakKb = usage.ru_maxrss;
    figures.ok = db.Readings() == 1;
    return figures;
}

// Runs the database part in a child process and takes its figures back through a pipe.
Figures measure(const QString& file) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        const Figures f = runDatabasePart(file);
        (void)!::write(fds[1], &f, sizeof f);
        _exit(0);
    }
    ::close(fds[1]);
    Figures f;
    if (::read(fds[0], &f, sizeof f) != sizeof f)
        f = {};
    ::close(fds[0]);
    waitpid(pid, nullptr, 0);
    return f;
}

double timeExport(const QString& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray path = QFile::encodeName(file);
    char* argv[] = {const_cast<char*>("mdb-export"), const_cast<char*>(path.constData()),
                    const_cast<char*>("ArtistPerson"), nullptr};
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "mdb-export", &actions, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? timer.nsecsElapsed() / 1e9 : -1;
}

} // namespace

int main(int argc, char** argv) {
    const QString folder = argc > 1
                               ? QString::fromLocal8Bit(argv[1])
                               : QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                                     QStringLiteral("/natalis-bench");
    QDir().mkpath(folder);
    std::printf("%10s %12s %12s %7s %11s %11s %12s %10s\n", "rows", "database s", "mdb-export s",
                "ratio", "this day", "forthcoming", "peak MB", "reader MB");
    long firstPeak = -1;
    bool targetsMet = true;
    for (const std::uint64_t rows : {10000ull, 100000ull, 1000000ull}) {
        const QString file = folder + QStringLiteral("/collection-%1.mdb").arg(rows);
        if (!QFileInfo::exists(file)) {
            try {
                jet::writeSyntheticCollection(QFile::encodeName(file).toStdString(), rows, 1);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(file), e.what());
                return 1;
            }
        }
        // The best of three runs of each, so that a busy moment of the machine does not count.
        Figures best;
        double exportSeconds = -1;
        for (int i = 0; i < 3; ++i) {
            const Figures f = measure(file);
            if (!f.ok) {
                std::fprintf(stderr, "The database part failed on %s\n", qPrintable(file));
                return 1;
            }
            if (i == 0 || f.seconds < best.seconds)
                best = f;
            const double e = timeExport(file);
            if (e >= 0 && (exportSeconds < 0 || e < exportSeconds))
                exportSeconds = e;
        }
        const double ratio = exportSeconds > 0 ? best.seconds / exportSeconds : 0;
        if (firstPeak < 0)
            firstPeak = best.peakKb;
        targetsMet = targetsMet && ratio <= 1.0 && best.peakKb - firstPeak <= 10 * 1024;
        std::printf("%10llu %12.3f %12.3f %6.2fx %11ld %11ld %12.1f %10.1f\n",
                    static_cast<unsigned long long>(rows), best.seconds, exportSeconds, ratio,
                    best.thisDay, best.forthcoming, best.peakKb / 1024.0,
                    best.readerPeakKb / 1024.0);
    }
    std::printf("Targets (time at most 1.0x one mdb-export; peak at 1M within 10 MB of 10K): %s\n",
                targetsMet ? "met" : "NOT met");
    return 0;
}
