/*
 * Runs a job in a forked child and streams its results back over a pipe as framed messages, while
 * the parent waits with a limit on how long the child may go without progress. The child writes
 * through Channel, which gathers frames and writes them out; the parent, in runReader, polls the
 * data pipe and a second pipe carrying the child's standard error, splits the data into frames,
 * keeps phase texts and diagnostics itself and hands every other frame to the receiver. A run
 * counts as finished only when the end frame came, nothing followed it and no partial frame is
 * left.
 */
#include "data/mdbprocess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace natalis::mdb {

namespace {
// Frame kinds the channel itself uses; runReader consumes these three and passes every other kind
// to the receiver.
constexpr quint8 phaseKind = 0;
constexpr quint8 tickKind = 1;
constexpr quint8 endKind = 255;
// A frame is one kind byte, a four-byte little-endian payload size, then the payload: the phase
// text "open" is 00, 04 00 00 00 and its four bytes.
constexpr int headerSize = 5;
// A declared size above 64 MiB marks the stream as damaged instead of being waited for.
constexpr quint32 maxMessage = 64u * 1024 * 1024;
// send() writes once 64 KiB have gathered; phase and tick write at once.
constexpr qsizetype flushAt = 64 * 1024;
// Once 8 KiB of standard error is kept, later output is still read but dropped, so that the pipe
// never fills and stalls the child.
constexpr qsizetype maxDiagnostics = 8 * 1024;
// Room the reader may take beyond what it inherits; a runaway allocation ends it instead.
constexpr rlim_t readerMemory = rlim_t(2) * 1024 * 1024 * 1024;

// Loops because write may take only part of the buffer; an interrupted write is retried, any other
// error gives false.
bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Little-endian whatever the machine's byte order, matching appendU32; bytes are read unsigned so
// that one above 0x7f is not sign-extended.
quint32 readU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

void appendU32(QByteArray& out, quint32 v) {
    const char bytes[4] = {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff),
                           char(v >> 24 & 0xff)};
    out.append(bytes, 4);
}

// Monotonic clock, so that a change of the wall clock cannot stretch or shorten the idle limit.
qint64 nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The first number in statm is the program's total size in pages, as inherited through fork; the
// address space limit becomes that plus readerMemory, e.g. 100000 pages of 4096 bytes give about
// 390 MiB plus 2 GiB. Nothing is set when statm cannot be read or the hard limit is not above that
// sum.
void limitReader() {
    // No core files from a reader that a damaged file brought down.
    rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    rlimit as{};
    if (pages > 0 && getrlimit(RLIMIT_AS, &as) == 0) {
        const rlim_t wanted = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + readerMemory;
        if (as.rlim_max == RLIM_INFINITY || wanted < as.rlim_max) {
            as.rlim_cur = wanted;
            setrlimit(RLIMIT_AS, &as);
        }
    }
}

// Used when the data ended without a clean end frame; an exit code of 3 is a job that threw, 4 a
// channel that could not write.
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
} // namespace

// Only appends the frame; writing is left to flush, so that small frames go out together.
void Channel::put(quint8 kind, const QByteArray& payload) {
    m_buffer.append(char(kind));
    appendU32(m_buffer, quint32(payload.size()));
    m_buffer.append(payload);
}

// Written at once so that the parent holds the latest phase even if the child dies right after;
// any data read also resets the parent's idle timer.
void Channel::phase(const QString& what) {
    put(phaseKind, what.toUtf8());
    flush();
}

// An empty frame that the parent drops but that counts as progress, so a long step can call this
// to avoid being taken for hung.
void Channel::tick() {
    put(tickKind, {});
    flush();
}

void Channel::send(quint8 kind, const QByteArray& payload) {
    put(kind, payload);
    if (m_buffer.size() >= flushAt)
        flush();
}

void Channel::flush() {
    if (m_buffer.isEmpty())
        return;
    // The program has gone or stopped listening: nothing is left to do for it.
    if (!writeAll(m_fd, m_buffer.constData(), m_buffer.size()))
        _exit(4);
    m_buffer.clear();
}

Outcome runReader(const Job& job, const Receiver& receive, int idleTimeoutMs) {
    Outcome outcome;
    int data[2];
    int diag[2];
    // O_CLOEXEC keeps the pipe ends out of programs executed later; the child's standard error is
    // a dup2 copy, which does not carry the flag.
    if (pipe2(data, O_CLOEXEC) != 0) {
        outcome.detail = QString::fromLocal8Bit(strerror(errno));
        return outcome;
    }
    if (pipe2(diag, O_CLOEXEC) != 0) {
        outcome.detail = QString::fromLocal8Bit(strerror(errno));
        ::close(data[0]);
        ::close(data[1]);
        return outcome;
    }
    // Flushes stdio first so that output buffered in the parent is not copied into the child and
    // written twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        outcome.detail = QString::fromLocal8Bit(strerror(errno));
        for (int fd : {data[0], data[1], diag[0], diag[1]})
            ::close(fd);
        return outcome;
    }
    if (pid == 0) {
        // The reader: only libmdb and plain memory from here on; it ends with _exit so that
        // nothing of the program (atexit handlers, buffered output) runs twice.
        ::close(data[0]);
        ::close(diag[0]);
        ::dup2(diag[1], STDERR_FILENO);
        // The child is killed when the thread that forked it ends; SIGPIPE goes back to its
        // default so that a vanished reader end stops the child even if the parent ignores that
        // signal.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::signal(SIGPIPE, SIG_DFL);
        limitReader();
        Channel channel(data[1]);
        try {
            job(channel);
            // The end frame tells a job that returned apart from one cut short.
            channel.send(endKind, {});
            channel.flush();
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }

    ::close(data[1]);
    ::close(diag[1]);
    bool ended = false;
    bool dataOpen = true;
    bool diagOpen = true;
    bool broken = false;
    QByteArray buffer;
    // The idle limit counts from the last data read; standard error output does not reset it.
    qint64 lastActivity = nowMs();
    char chunk[65536];
    try {
        // Runs until both pipes reach end of file, so that the child's last standard error output
        // is collected too; a closed side is polled as -1, which poll skips.
        while (dataOpen || diagOpen) {
            pollfd fds[2] = {{dataOpen ? data[0] : -1, POLLIN, 0},
                             {diagOpen ? diag[0] : -1, POLLIN, 0}};
            const qint64 left = idleTimeoutMs - (nowMs() - lastActivity);
            if (left <= 0) {
                outcome.status = Outcome::TimedOut;
                break;
            }
            const int n = ::poll(fds, 2, static_cast<int>(left));
            if (n < 0 && errno == EINTR)
                continue;
            // A poll that times out loops back, so that the check of the time left ends the run.
            if (n <= 0) {
                if (n < 0) {
                    outcome.detail = QString::fromLocal8Bit(strerror(errno));
                    broken = true;
                    break;
                }
                continue;
            }
            // A read error other than an interruption closes the standard error side, as end of
            // file does.
            if (fds[1].revents) {
                const ssize_t got = ::read(diag[0], chunk, sizeof chunk);
                if (got > 0) {
                    if (outcome.diagnostics.size() < maxDiagnostics)
                        outcome.diagnostics.append(chunk, got);
                } else if (got == 0 || errno != EINTR) {
                    diagOpen = false;
                }
            }
            if (fds[0].revents) {
                const ssize_t got = ::read(data[0], chunk, sizeof chunk);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0) {
                    dataOpen = false;
                    continue;
                }
                lastActivity = nowMs();
                buffer.append(chunk, got);
                qsizetype pos = 0;
                // Takes every whole frame out of the buffer; a partial one waits for the next
                // read, e.g. a header announcing 5 bytes with only 2 after it.
                while (!broken && buffer.size() - pos >= headerSize) {
                    const quint8 kind = quint8(buffer[pos]);
                    const quint32 size = readU32(buffer.constData() + pos + 1);
                    // A frame after the end frame, or a size over maxMessage, marks the stream
                    // broken.
                    if (size > maxMessage || ended) {
                        broken = true;
                        break;
                    }
                    if (buffer.size() - pos - headerSize < qsizetype(size))
                        break;
                    const QByteArray payload = buffer.mid(pos + headerSize, size);
                    pos += headerSize + size;
                    if (kind == phaseKind)
                        outcome.phase = QString::fromUtf8(payload);
                    else if (kind == endKind)
                        ended = true;
                    else if (kind != tickKind)
                        receive(kind, payload);
                }
                // Drops the frames handled, keeping any partial one at the front.
                buffer.remove(0, pos);
                if (broken)
                    break;
            }
        }
    } catch (...) {
        ::kill(pid, SIGKILL);
        ::close(data[0]);
        ::close(diag[0]);
        // Reaps the killed child before the exception goes on, so that none is left as a zombie.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        throw;
    }
    // Only a timed-out or broken run kills the child; otherwise its pipes have closed and it is
    // waited for as it exits.
    if (outcome.status == Outcome::TimedOut || broken)
        ::kill(pid, SIGKILL);
    ::close(data[0]);
    ::close(diag[0]);
    int status = 0;
    pid_t waited;
    // waitpid is retried when a signal interrupts it.
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);

    // Finished needs the end frame, no broken stream and no bytes left over; the child's exit
    // status is not looked at then.
    if (outcome.status == Outcome::TimedOut) {
        outcome.detail = QStringLiteral("the reader made no progress and was stopped");
    } else if (ended && !broken && buffer.isEmpty()) {
        outcome.status = Outcome::Finished;
    } else {
        outcome.status = Outcome::Stopped;
        // When waitpid failed, status was never filled in, so the text does not describe it.
        if (outcome.detail.isEmpty())
            outcome.detail = broken || waited != pid
                                 ? QStringLiteral("the reader sent something it should not")
                                 : describeStatus(status);
    }
    return outcome;
}

} // namespace natalis::mdb
