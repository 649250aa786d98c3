#include "data/readerclient.h"

#include "support/files.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace natalis::reader {

namespace {
constexpr qsizetype maxDiagnostics = 64 * 1024;
// A reader that writes more than this on standard error is stuck in a damaged file (libmdb
// warns at every page it cannot read, at tens of megabytes a second): it is stopped at once.
constexpr qint64 diagnosticsLimit = 1024 * 1024;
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

// A pipe (or a socket pair) whose ends lie above the standard descriptors, so that redirecting
// the reader's standard streams never clobbers one end with another; both close on exec.
bool makePipe(int fds[2], bool socket = false) {
    if (socket ? socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0
               : pipe2(fds, O_CLOEXEC) != 0)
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

// Starts the reader with its standard input, output and error on the given descriptors, every
// signal at its default and none blocked. 0 or the system's error number.
int spawnReader(pid_t& pid, const QByteArray& program, const QStringList& arguments, int in,
                int out, int err) {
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
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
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
} // namespace

QString ReaderProgram() {
    const QString named = qEnvironmentVariable("NATALIS_MDBREADER");
    if (!named.isEmpty())
        return named;
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return CompanionFile(QFileInfo(self).absolutePath(), QStringLiteral("natalis-mdbreader"));
}

ReaderProcess::ReaderProcess(const QString& program, const QStringList& arguments,
                             int idleTimeoutMs)
    : m_program(program), m_arguments(arguments), m_idleTimeoutMs(idleTimeoutMs) {}

ReaderProcess::~ReaderProcess() {
    end(true);
}

void ReaderProcess::end(bool kill) {
    for (int* fd : {&m_data, &m_diag, &m_job})
        closeFd(*fd);
    if (m_pid <= 0 || m_reaped)
        return;
    if (kill)
        ::kill(m_pid, SIGKILL);
    reap(m_pid, &m_status);
    m_reaped = true;
}

bool ReaderProcess::launch() {
    Q_ASSERT(!m_launched);
    m_launched = true;
    int data[2] = {-1, -1};
    int diag[2] = {-1, -1};
    int job[2] = {-1, -1};
    if (!makePipe(data) || !makePipe(diag) || !makePipe(job, true)) {
        m_outcome.detail = systemError(errno);
        for (int* fd : {&data[0], &data[1], &diag[0], &diag[1], &job[0], &job[1]})
            closeFd(*fd);
        return false;
    }
    pid_t pid = 0;
    const int spawnError =
        spawnReader(pid, QFile::encodeName(m_program), m_arguments, job[1], data[1], diag[1]);
    closeFd(data[1]);
    closeFd(diag[1]);
    closeFd(job[1]);
    m_data = data[0];
    m_diag = diag[0];
    m_job = job[0];
    if (spawnError != 0) {
        end(false);
        m_outcome.detail = m_program + QStringLiteral(": ") + systemError(spawnError);
        return false;
    }
    m_pid = pid;
    return true;
}

Outcome ReaderProcess::start(const Receiver& receive) {
    if (!m_launched)
        launch();
    if (m_pid <= 0)
        return m_outcome;
    return pump(receive, true);
}

void ReaderProcess::send(Job job, QByteArrayView payload) {
    Q_ASSERT(!m_jobSent);
    if (!m_launched)
        launch(); // a reader that cannot start takes nothing; start() says why
    m_jobSent = true;
    m_ready = false;
    QByteArray frame(1, char(job));
    AppendU32(frame, std::uint32_t(payload.size()));
    frame.append(payload);
    // A reader that has gone meanwhile takes nothing: how it ended is told by what follows.
    for (qsizetype sent = 0; sent < frame.size();) {
        const ssize_t n =
            ::send(m_job, frame.constData() + sent, size_t(frame.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sent += n;
    }
    closeFd(m_job);
}

Outcome ReaderProcess::finish(const Receiver& receive) {
    return pump(receive, false);
}

Outcome ReaderProcess::run(Job job, QByteArrayView payload, const Receiver& receive) {
    send(job, payload);
    return finish(receive);
}

// What the reader printed on its standard error, up to a limit; the pipe closed at its end.
// False once the reader has written more than diagnosticsLimit.
bool ReaderProcess::readDiagnostics(char* chunk) {
    const ssize_t got = ::read(m_diag, chunk, chunkSize);
    if (got > 0) {
        if (m_outcome.diagnostics.size() < maxDiagnostics)
            m_outcome.diagnostics.append(
                chunk, std::min<qsizetype>(got, maxDiagnostics - m_outcome.diagnostics.size()));
        m_diagnosticBytes += got;
        if (m_diagnosticBytes > diagnosticsLimit) {
            m_outcome.detail = QStringLiteral("the reader wrote more than %1 MiB of warnings and "
                                              "was stopped")
                                   .arg(diagnosticsLimit / (1024 * 1024));
            return false;
        }
    } else if (got == 0 || errno != EINTR) {
        closeFd(m_diag);
    }
    return true;
}

// Hands over the whole frames at the start of the buffer and drops them from it. Broken when a
// frame is too long, follows the end or the readiness, or is refused by `receive`.
ReaderProcess::Taken ReaderProcess::takeFrames(const Receiver& receive, bool untilReady) {
    qsizetype consumed = 0;
    Taken taken = Taken::More;
    while (taken == Taken::More && m_buffer.size() - consumed >= FrameHeaderSize) {
        const char* head = m_buffer.constData() + consumed;
        const auto kind = Frame(std::uint8_t(head[0]));
        const std::uint32_t size = ReadU32(head + 1);
        // Nothing may follow the end or the readiness, and no frame is that long.
        if (size > MaxFramePayload || m_ended || m_ready) {
            taken = Taken::Broken;
            break;
        }
        if (m_buffer.size() - consumed - FrameHeaderSize < qsizetype(size))
            break;
        const QByteArrayView payload(head + FrameHeaderSize, size);
        consumed += FrameHeaderSize + size;
        if (kind == PhaseFrame)
            m_outcome.phase = QString::fromUtf8(payload);
        else if (kind == EndFrame)
            m_ended = true;
        else if (kind == ReadyFrame && untilReady && m_jobSent)
            taken = Taken::Ready; // the job sent ahead follows: its frames are finish()'s
        else if (kind == ReadyFrame && untilReady)
            m_ready = true;
        else if (kind == ReadyFrame || (kind != TickFrame && !receive(kind, payload)))
            taken = Taken::Broken;
    }
    m_buffer.remove(0, consumed);
    if (taken != Taken::More)
        return taken;
    // A ready reader says nothing more until it has its job.
    if (m_ready)
        return m_buffer.isEmpty() ? Taken::Ready : Taken::Broken;
    return Taken::More;
}

std::optional<Outcome> ReaderProcess::afterFrames(Taken taken, char* chunk, bool& broken) {
    if (taken == Taken::Broken) {
        broken = true;
        return std::nullopt;
    }
    if (taken == Taken::Ready) {
        m_outcome.status = Outcome::Ready;
        return m_outcome;
    }
    // The job is done: the reader's own exit is not waited for (the destructor reaps it). What
    // it said on standard error came before its end.
    if (m_ended && m_buffer.isEmpty()) {
        pollfd diagnostics{m_diag, POLLIN, 0};
        while (m_diag >= 0 && ::poll(&diagnostics, 1, 0) > 0 && readDiagnostics(chunk)) {
        }
        m_outcome.status = Outcome::Finished;
        return m_outcome;
    }
    return std::nullopt;
}

// How the reader ended, once it has.
Outcome ReaderProcess::ended(bool timedOut, bool broken) {
    end(timedOut || broken);
    Outcome& outcome = m_outcome;
    const int status = m_status;
    const bool ranToEnd = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    if (WIFSIGNALED(status) && !timedOut && !broken)
        outcome.signal = WTERMSIG(status);
    if (timedOut) {
        outcome.status = Outcome::TimedOut;
        outcome.detail = QStringLiteral("the reader made no progress and was stopped");
    } else if (m_ended && !broken && m_buffer.isEmpty() && ranToEnd) {
        outcome.status = Outcome::Finished;
    } else {
        outcome.status = Outcome::Stopped;
        if (outcome.detail.isEmpty())
            outcome.detail = broken ? QStringLiteral("the reader sent something it should not")
                                    : describeStatus(status);
    }
    return outcome;
}

Outcome ReaderProcess::pump(const Receiver& receive, bool untilReady) {
    bool broken = false;
    bool timedOut = false;
    qint64 lastActivity = nowMs();
    std::vector<char> chunk(chunkSize);
    // An allocation that fails in `receive` leaves by its exception: the reader stops then too.
    auto stopOnUnwind = qScopeGuard([this] { end(true); });
    const auto finished = [&](const Outcome& outcome) {
        stopOnUnwind.dismiss();
        return outcome;
    };
    // Frames of a job sent ahead may have come with the readiness.
    if (!m_buffer.isEmpty()) {
        if (auto done = afterFrames(takeFrames(receive, untilReady), chunk.data(), broken))
            return finished(*done);
    }
    while (!broken && (m_data >= 0 || m_diag >= 0)) {
        pollfd fds[2] = {{m_data, POLLIN, 0}, {m_diag, POLLIN, 0}};
        const qint64 left = m_idleTimeoutMs - (nowMs() - lastActivity);
        if (left <= 0) {
            timedOut = true;
            break;
        }
        const int n = ::poll(fds, 2, static_cast<int>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_outcome.detail = systemError(errno);
            broken = true;
            break;
        }
        if (fds[1].revents && !readDiagnostics(chunk.data())) {
            broken = true;
            break;
        }
        if (n == 0 || !fds[0].revents)
            continue;
        const ssize_t got = ::read(m_data, chunk.data(), chunkSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            closeFd(m_data);
            continue;
        }
        m_buffer.append(chunk.data(), got);
        if (auto done = afterFrames(takeFrames(receive, untilReady), chunk.data(), broken))
            return finished(*done);
        if (broken)
            break;
        // The time `receive` took (writing a file, say) is ours, not the reader's idleness.
        lastActivity = nowMs();
    }
    stopOnUnwind.dismiss();
    return ended(timedOut, broken);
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
