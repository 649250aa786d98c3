// bench_run [FOLDER]: times whole headless runs (start-up, reading, both sections, the merge into
// index.xsl) over generated collections of 10,000, 100,000 and 1,000,000 rows, side by side with
// one `mdb-export FILE ArtistPerson > /dev/null` of the same file, best of five each after one
// run that fills the template with its block, and shows the program's peak resident memory.
// The program is the Natalis beside this benchmark. The collections are written into FOLDER
// (default: a folder under the system's temporary folder) and kept for the next time.
#include "syntheticcollection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

struct Timing {
    double seconds = -1;
    long peakKb = 0;
};

// Runs the command with its output thrown away; its time and peak memory, or -1 seconds when it
// failed.
Timing runCommand(const QStringList& command) {
    std::vector<QByteArray> bytes;
    for (const QString& part : command)
        bytes.push_back(part.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& part : bytes)
        argv.push_back(part.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Timing timing;
    if (spawned != 0)
        return timing;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return timing;
    timing.seconds = timer.nsecsElapsed() / 1e9;
    timing.peakKb = usage.ru_maxrss;
    return timing;
}

Timing bestOf(int times, const QStringList& command) {
    Timing best;
    for (int i = 0; i < times; ++i) {
        const Timing t = runCommand(command);
        if (t.seconds < 0)
            return t;
        if (best.seconds < 0 || t.seconds < best.seconds)
            best.seconds = t.seconds;
        best.peakKb = std::max(best.peakKb, t.peakKb);
    }
    return best;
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

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1
                               ? QString::fromLocal8Bit(argv[1])
                               : QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                                     QStringLiteral("/natalis-bench");
    QDir().mkpath(folder);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Natalis");
    // A settings folder of its own, so that the user's settings play no part.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + QStringLiteral("/config")));
    qputenv("HOME", QFile::encodeName(folder + QStringLiteral("/home")));

    std::printf("%-10s %12s %12s %7s %12s\n", "rows", "whole run", "mdb-export", "ratio",
                "peak memory");
    for (const std::uint64_t rows : {10000ull, 100000ull, 1000000ull}) {
        const QString file = QStringLiteral("%1/collection-%2.mdb").arg(folder).arg(rows);
        if (!QFileInfo::exists(file))
            jet::writeSyntheticCollection(file.toStdString(), rows, 7);
        const QString templates = QStringLiteral("%1/templates-%2").arg(folder).arg(rows);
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
        if (runCommand(run).seconds < 0) {
            std::fprintf(stderr, "The run over %s failed.\n", qPrintable(file));
            return 1;
        }
        const Timing whole = bestOf(5, run);
        const Timing exported =
            bestOf(5, {QStringLiteral("mdb-export"), file, QStringLiteral("ArtistPerson")});
        if (whole.seconds < 0 || exported.seconds < 0) {
            std::fprintf(stderr, "A run over %s failed.\n", qPrintable(file));
            return 1;
        }
        std::printf("%-10llu %10.3f s %10.3f s %6.2fx %9.1f MB\n",
                    static_cast<unsigned long long>(rows), whole.seconds, exported.seconds,
                    whole.seconds / exported.seconds, whole.peakKb / 1024.0);
    }
    return 0;
}
