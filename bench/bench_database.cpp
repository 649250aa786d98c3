// bench_database [--calendar] [FOLDER]: times the database part of a run on generated collections
// of 10,000, 100,000 and 1,000,000 rows: the reading (one read of this day and the next 7 days)
// and the whole part (opening, reading, both selections walked), beside the time of one
// `mdb-export FILE ArtistPerson > /dev/null`, and shows the peak memory of this process and of
// the reader. With --calendar it times the calendar export instead (opening, every row read,
// the iCalendar file written and synced, FOLDER/collection-ROWS.ics), beside the same
// mdb-export. Each size runs in a process of its own so that its peaks are its own. The reader is
// found as the program finds it (NATALIS_MDBREADER, else beside this program). The collections
// are written into FOLDER (default: a folder under the system's temporary folder) and kept for
// the next time.
#include "calendar/calendarexport.h"
#include "data/database.h"
#include "data/selections.h"
#include "settings/options.h"
#include "settings/settingsstore.h"

#include "benchcollection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace natalis;

struct Figures {
    double seconds = 0;     // the whole database part, or the whole export
    double readSeconds = 0; // the reading alone
    long thisDay = 0;       // with --calendar: the events written
    long forthcoming = 0;   // with --calendar: the rows left out
    double fileMb = 0;      // with --calendar: the calendar's size
    long peakKb = 0;        // the program's own peak resident memory
    long readerPeakKb = 0;  // the reader process's peak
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

// The memory figures of a finished reading.
void closeFigures(Figures& figures) {
    figures.peakKb = peakResidentKb();
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    figures.readerPeakKb = usage.ru_maxrss;
    figures.ok = true;
}

// The database part of one run, as the run driver does it.
Figures runDatabasePart(const QString& file) {
    Figures figures;
    CollectionDatabase db;
    QElapsedTimer timer;
    timer.start();
    const auto info = db.open(file);
    if (!info) {
        std::fprintf(stderr, "%s\n", qPrintable(info.error().detail));
        return figures;
    }
    const QDate today(2025, 4, 15);
    QElapsedTimer reading;
    reading.start();
    const auto rows = db.read(ThisDayMonthDays(today), ForthcomingMonthDays(today, 7));
    figures.readSeconds = reading.nsecsElapsed() / 1e9;
    if (!rows) {
        std::fprintf(stderr, "%s\n", qPrintable(rows.error().detail));
        return figures;
    }
    const auto walk = [](const Selection& selection) {
        long n = 0;
        for (const SelectedRow& row : selection.rows)
            n += row.person->Name.value_or(QString()).size() > 0 ? 1 : 0;
        return n;
    };
    const auto thisDay = SelectThisDay(**rows);
    const auto forthcoming = SelectForthcoming(**rows);
    if (!thisDay || !forthcoming) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(thisDay ? forthcoming.error().detail : thisDay.error().detail));
        return figures;
    }
    figures.thisDay = thisDay->count;
    figures.forthcoming = forthcoming->count;
    walk(*thisDay);
    walk(*forthcoming);
    db.close();
    figures.seconds = timer.nsecsElapsed() / 1e9;
    closeFigures(figures);
    return figures;
}

// The calendar export, as `natalis --headless --ics` makes it.
Figures runCalendarExport(const QString& file) {
    Figures figures;
    // The defaults, read from a settings file that is not there yet.
    const QTemporaryDir config;
    IniSettingsStore programIni(config.filePath(QStringLiteral("Natalis.ini")));
    SettingsRecords settings;
    ReadSettings(programIni, settings, QDate(2025, 4, 15));
    CalendarSettings calendar;
    calendar.fileName = QString(file).replace(QStringLiteral(".mdb"), QStringLiteral(".ics"));
    calendar.productId = QStringLiteral("-//QEL//Natalis bench//EN");
    calendar.stamp = QDateTime::currentDateTime();
    CollectionDatabase db;
    QElapsedTimer timer;
    timer.start();
    if (const auto info = db.open(file); !info) {
        std::fprintf(stderr, "%s\n", qPrintable(info.error().detail));
        return figures;
    }
    const auto result = ExportCalendar(db, settings.program, calendar);
    if (!result) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error()));
        return figures;
    }
    db.close();
    figures.seconds = timer.nsecsElapsed() / 1e9;
    figures.thisDay = result->birthdays;
    figures.forthcoming = result->skipped;
    figures.fileMb = QFileInfo(calendar.fileName).size() / (1024.0 * 1024.0);
    closeFigures(figures);
    return figures;
}

// Runs the database part (or the export) in a child process and takes its figures back through
// a pipe.
Figures measure(const QString& file, bool calendar) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        const Figures f = calendar ? runCalendarExport(file) : runDatabasePart(file);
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

// The best of three runs of each, so that a busy moment of the machine does not count.
struct Best {
    Figures figures;
    double readSeconds = -1;
    double exportSeconds = -1;
};

std::optional<Best> bestOfThree(const QString& file, bool calendar) {
    Best best;
    for (int i = 0; i < 3; ++i) {
        const Figures f = measure(file, calendar);
        if (!f.ok)
            return std::nullopt;
        if (i == 0 || f.seconds < best.figures.seconds)
            best.figures = f;
        if (best.readSeconds < 0 || f.readSeconds < best.readSeconds)
            best.readSeconds = f.readSeconds;
        const double e = timeExport(file);
        if (e >= 0 && (best.exportSeconds < 0 || e < best.exportSeconds))
            best.exportSeconds = e;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const bool calendar = argc > 1 && std::strcmp(argv[1], "--calendar") == 0;
    const int folderArg = calendar ? 2 : 1;
    const QString folder = argc > folderArg
                               ? QString::fromLocal8Bit(argv[folderArg])
                               : QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                                     QStringLiteral("/natalis-bench");
    QDir().mkpath(folder);
    if (calendar)
        std::printf("%10s %10s %7s %12s %9s %9s %9s %9s %10s\n", "rows", "export s", "ratio",
                    "mdb-export s", "events", "left out", "file MB", "peak MB", "reader MB");
    else
        std::printf("%10s %10s %7s %12s %7s %12s %9s %11s %9s %10s\n", "rows", "reading s", "ratio",
                    "database s", "ratio", "mdb-export s", "this day", "forthcoming", "peak MB",
                    "reader MB");
    long firstPeak = -1;
    long firstReaderPeak = -1;
    bool targetsMet = true;
    for (const std::uint64_t rows : {10000ull, 100000ull, 1000000ull}) {
        const QString file = bench::Collection(folder, rows);
        if (file.isEmpty())
            return 1;
        const auto measured = bestOfThree(file, calendar);
        if (!measured) {
            std::fprintf(stderr, "The %s failed on %s\n",
                         calendar ? "calendar export" : "database part", qPrintable(file));
            return 1;
        }
        const Figures& best = measured->figures;
        const double bestRead = measured->readSeconds;
        const double exportSeconds = measured->exportSeconds;
        const double readRatio = exportSeconds > 0 ? bestRead / exportSeconds : 0;
        const double ratio = exportSeconds > 0 ? best.seconds / exportSeconds : 0;
        if (firstPeak < 0) {
            firstPeak = best.peakKb;
            firstReaderPeak = best.readerPeakKb;
        }
        if (calendar) {
            if (rows == 1000000ull)
                targetsMet = targetsMet && ratio <= 1.5;
            targetsMet = targetsMet && best.peakKb - firstPeak <= 10 * 1024 &&
                         best.readerPeakKb - firstReaderPeak <= 10 * 1024;
            std::printf("%10llu %10.3f %6.2fx %12.3f %9ld %9ld %9.1f %9.1f %10.1f\n",
                        static_cast<unsigned long long>(rows), best.seconds, ratio, exportSeconds,
                        best.thisDay, best.forthcoming, best.fileMb, best.peakKb / 1024.0,
                        best.readerPeakKb / 1024.0);
            continue;
        }
        if (rows == 1000000ull)
            targetsMet = targetsMet && readRatio < 0.2 && ratio <= 0.3;
        targetsMet = targetsMet && best.peakKb - firstPeak <= 10 * 1024;
        std::printf("%10llu %10.3f %6.2fx %12.3f %6.2fx %12.3f %9ld %11ld %9.1f %10.1f\n",
                    static_cast<unsigned long long>(rows), bestRead, readRatio, best.seconds, ratio,
                    exportSeconds, best.thisDay, best.forthcoming, best.peakKb / 1024.0,
                    best.readerPeakKb / 1024.0);
    }
    if (calendar)
        std::printf("Targets (at 1M the export at most 1.5x one mdb-export; the peaks of the "
                    "program and of the reader at 1M within 10 MB of 10K): %s\n",
                    targetsMet ? "met" : "NOT met");
    else
        std::printf("Targets (at 1M the reading under 0.2x and the database part at most 0.3x "
                    "one mdb-export; peak at 1M within 10 MB of 10K): %s\n",
                    targetsMet ? "met" : "NOT met");
    return 0;
}
