#include "data/readerclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

#ifndef NATALIS_LIBEXEC_FROM_BIN
#define NATALIS_LIBEXEC_FROM_BIN "../libexec/natalis"
#endif

namespace natalis::reader {

namespace {
constexpr qsizetype maxDiagnostics = 64 * 1024;
constexpr size_t chunkSize = 64 * 1024;

qint64 nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

QString systemError(int error) {
    return QString::fromLocal8Bit(strerror(error));
}

QString describeStatus(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        return QStringLiteral("the reader stopped with signal %1 (%2)")
            .arg(sig)
            .arg(QString::fromLocal8Bit(strsignal(sig)));
    }
    if (WIFEXITED(status))
        return QStringLiteral("the reader ended early with code %1").arg(WEXITSTATUS(status));
    return QStringLiteral("the reader ended early");
}

// A pipe whose ends lie above the standard descriptors, so that redirecting the reader's
// standard output and error never clobbers one end with the other; both close on exec.
bool makePipe(int fds[2]) {
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    for (int i = 0; i < 2; ++i) {
        if (fds[i] > STDERR_FILENO)
            continue;
        const int moved = fcntl(fds[i], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(fds[i]);
        fds[i] = moved;
    }
    if (fds[0] >= 0 && fds[1] >= 0)
        return true;
    for (int i = 0; i < 2; ++i)
        if (fds[i] >= 0)
            ::close(fds[i]);
    return false;
}

void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Starts the reader with its standard output and error on the pipes, its standard input on
// /dev/null, every signal at its default and none blocked. 0 or the system's error number.
int spawnReader(pid_t& pid, const QByteArray& program, const QStringList& arguments, int out,
                int err) {
    std::vector<QByteArray> args{program};
    for (const QString& a : arguments)
        args.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string parentEntry =
        std::string(ParentVariable) + '=' + std::to_string(static_cast<long>(getpid()));
    const size_t nameLength = std::strlen(ParentVariable);
    std::vector<char*> envp;
    for (char** e = environ; e && *e; ++e)
        if (!(std::strncmp(*e, ParentVariable, nameLength) == 0 && (*e)[nameLength] == '='))
            envp.push_back(*e);
    envp.push_back(const_cast<char*>(parentEntry.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const int result =
        posix_spawn(&pid, program.constData(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

void reap(pid_t pid, int* status) {
    while (waitpid(pid, status, 0) < 0 && errno == EINTR) {
    }
}

// Starts the reader on two new pipes: its frames come in data[0], its diagnostics in diag[0]
// (the writing ends are closed here). Empty, or why it could not start (every end closed).
QString startReader(pid_t& pid, const QString& program, const QStringList& arguments, int data[2],
                    int diag[2]) {
    if (!makePipe(data) || !makePipe(diag)) {
        const QString failed = systemError(errno);
        for (int* fd : {&data[0], &data[1], &diag[0], &diag[1]})
            closeFd(*fd);
        return failed;
    }
    const int spawnError =
        spawnReader(pid, QFile::encodeName(program), arguments, data[1], diag[1]);
    closeFd(data[1]);
    closeFd(diag[1]);
    if (spawnError == 0)
        return QString();
    closeFd(data[0]);
    closeFd(diag[0]);
    return program + QStringLiteral(": ") + systemError(spawnError);
}

// Hands every whole frame from `consumed` on in the buffer to `receive` and moves `consumed`
// past it; a frame cut short stays for the next bytes. False when the reader broke the
// protocol or `receive` refused a frame.
bool takeFrames(const QByteArray& buffer, qsizetype& consumed, bool& ended, Outcome& outcome,
                const Receiver& receive) {
    while (buffer.size() - consumed >= FrameHeaderSize) {
        const char* head = buffer.constData() + consumed;
        const auto kind = Frame(std::uint8_t(head[0]));
        const std::uint32_t size = ReadU32(head + 1);
        // Nothing may follow the end, and no frame is that long.
        if (size > MaxFramePayload || ended)
            return false;
        if (buffer.size() - consumed - FrameHeaderSize < qsizetype(size))
            return true;
        const QByteArrayView payload(head + FrameHeaderSize, size);
        consumed += FrameHeaderSize + size;
        if (kind == PhaseFrame)
            outcome.phase = QString::fromUtf8(payload);
        else if (kind == EndFrame)
            ended = true;
        else if (kind != TickFrame && !receive(kind, payload))
            return false;
    }
    return true;
}

// How the reading ended, from the reader's exit `status`: finished only when the reader sent
// its end, nothing after it (`leftover`), and exited by itself.
void settle(Outcome& outcome, int status, bool ended, bool broken, bool leftover) {
    const bool ranToEnd = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    if (WIFSIGNALED(status) && outcome.status != Outcome::TimedOut && !broken)
        outcome.signal = WTERMSIG(status);
    if (outcome.status == Outcome::TimedOut) {
        outcome.detail = QStringLiteral("the reader made no progress and was stopped");
    } else if (ended && !broken && !leftover && ranToEnd) {
        outcome.status = Outcome::Finished;
    } else {
        outcome.status = Outcome::Stopped;
        if (outcome.detail.isEmpty())
            outcome.detail = broken ? QStringLiteral("the reader sent something it should not")
                                    : describeStatus(status);
    }
}
} // namespace

QString ReaderProgram() {
    const QString named = qEnvironmentVariable("NATALIS_MDBREADER");
    if (!named.isEmpty())
        return named;
    // Beside the program in the build tree, under libexec when installed.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString beside = QFileInfo(self).absolutePath() + QStringLiteral("/natalis-mdbreader");
    const QString installed =
        QDir::cleanPath(QFileInfo(self).absolutePath() +
                        QStringLiteral("/" NATALIS_LIBEXEC_FROM_BIN "/natalis-mdbreader"));
    return !QFileInfo(beside).isFile() && QFileInfo(installed).isFile() ? installed : beside;
}

Outcome RunReader(const QString& program, const QStringList& arguments, const Receiver& receive,
                  int idleTimeoutMs) {
    Outcome outcome;
    int data[2] = {-1, -1};
    int diag[2] = {-1, -1};
    pid_t pid = 0;
    if (const QString failed = startReader(pid, program, arguments, data, diag);
        !failed.isEmpty()) {
        outcome.detail = failed;
        return outcome;
    }

    bool ended = false;
    bool broken = false;
    QByteArray buffer;
    qsizetype consumed = 0;
    qint64 lastActivity = nowMs();
    std::vector<char> chunk(chunkSize);
    try {
        while (data[0] >= 0 || diag[0] >= 0) {
            pollfd fds[2] = {{data[0], POLLIN, 0}, {diag[0], POLLIN, 0}};
            const qint64 left = idleTimeoutMs - (nowMs() - lastActivity);
            if (left <= 0) {
                outcome.status = Outcome::TimedOut;
                break;
            }
            const int n = ::poll(fds, 2, static_cast<int>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                outcome.detail = systemError(errno);
                broken = true;
                break;
            }
            if (n == 0)
                continue;
            if (fds[1].revents) {
                const ssize_t got = ::read(diag[0], chunk.data(), chunk.size());
                if (got > 0) {
                    if (outcome.diagnostics.size() < maxDiagnostics)
                        outcome.diagnostics.append(chunk.data(), got);
                } else if (got == 0 || errno != EINTR) {
                    closeFd(diag[0]);
                }
            }
            if (!fds[0].revents)
                continue;
            const ssize_t got = ::read(data[0], chunk.data(), chunk.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                closeFd(data[0]);
                continue;
            }
            lastActivity = nowMs();
            buffer.append(chunk.data(), got);
            if (!takeFrames(buffer, consumed, ended, outcome, receive)) {
                broken = true;
                break;
            }
            buffer.remove(0, consumed);
            consumed = 0;
            // The time `receive` took (writing a file, say) is ours, not the reader's idleness.
            lastActivity = nowMs();
        }
    } catch (...) {
        ::kill(pid, SIGKILL);
        closeFd(data[0]);
        closeFd(diag[0]);
        reap(pid, nullptr);
        throw;
    }
    if (outcome.status == Outcome::TimedOut || broken)
        ::kill(pid, SIGKILL);
    closeFd(data[0]);
    closeFd(diag[0]);
    int status = 0;
    reap(pid, &status);
    settle(outcome, status, ended, broken, buffer.size() > consumed);
    return outcome;
}

QString DamagedText(const Outcome& outcome) {
    QString text = QStringLiteral("The file is damaged: ");
    text += outcome.phase.isEmpty() ? QStringLiteral("reading it failed")
                                    : outcome.phase + QStringLiteral(" failed");
    return text + QStringLiteral(" (") + outcome.detail + QStringLiteral(").");
}

QString StoppedBySignalText(const Outcome& outcome) {
    QString text = QStringLiteral("The database reader stopped unexpectedly");
    if (!outcome.phase.isEmpty())
        text += QStringLiteral(" while ") + outcome.phase;
    return text + QStringLiteral(" (signal %1, %2). The file may be fine: try again.")
                      .arg(outcome.signal)
                      .arg(QString::fromLocal8Bit(strsignal(outcome.signal)));
}

} // namespace natalis::reader
