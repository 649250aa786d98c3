// What a start costs the program's file (Natalis: Qt Core, no window library): --version, and a
// headless run on the demo collection beside one mdb-export of the same file. CPU time of the
// process and its children (user + system), the best of the rounds: the machine may be busy, so
// wall times say little.
//
//   bench_start [ROUNDS]     (run from the build folder's parent or anywhere: it finds its own)

#include "benchspawn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the command with its output thrown away; its CPU time in milliseconds, or -1 when it
// failed to start or ended with a status other than `expected`.
double cpuMs(const QStringList& command, int expected = 0) {
    const pid_t pid = bench::spawnQuiet(command);
    if (pid < 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != expected)
        return -1;
    // Every child waited for so far, with the children they waited for (the database reader):
    // this run's share is what it added.
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    static double before = 0;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    const double total = ms(children.ru_utime) + ms(children.ru_stime);
    const double spent = total - before;
    before = total;
    return spent;
}

double best(const QStringList& command, int rounds) {
    double fastest = std::numeric_limits<double>::max();
    for (int i = 0; i < rounds; ++i) {
        const double ms = cpuMs(command);
        if (ms < 0) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(command.join(QLatin1Char(' '))));
            return -1;
        }
        fastest = std::min(fastest, ms);
    }
    return fastest;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rounds = std::max(1, QCoreApplication::arguments().value(1).toInt());
    const QString build = QCoreApplication::applicationDirPath();
    const QString entry = build + QStringLiteral("/Natalis");
    const QString database = build + QStringLiteral("/demo/Collection.mdb");
    QTemporaryDir work;
    const QString templates = work.filePath(QStringLiteral("Templates"));
    QDir().mkpath(templates);
    for (const QFileInfo& file :
         QDir(build + QStringLiteral("/demo/Templates")).entryInfoList(QDir::Files))
        QFile::copy(file.filePath(), templates + QLatin1Char('/') + file.fileName());
    qputenv("HOME", QFile::encodeName(work.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(work.filePath(QStringLiteral("nodata"))));

    const auto run = [&](const QString& program) {
        return QStringList{program,
                           QStringLiteral("--headless"),
                           QStringLiteral("--database"),
                           database,
                           QStringLiteral("--templates"),
                           templates,
                           QStringLiteral("--today"),
                           QStringLiteral("2024-03-21"),
                           QStringLiteral("--no-notify")};
    };
    std::printf("CPU ms, best of %d          Natalis  mdb-export\n", rounds);
    std::printf("--version                 %7.2f\n",
                best({entry, QStringLiteral("--version")}, rounds));
    std::printf(
        "headless run, demo        %7.2f  %10.2f\n", best(run(entry), rounds),
        best({QStringLiteral("/usr/bin/mdb-export"), database, QStringLiteral("ArtistPerson")},
             rounds));
    return 0;
}
