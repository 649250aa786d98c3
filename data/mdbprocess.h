#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace natalis::mdb {

// The database file is read in a child process of its own. libmdb trusts what it reads: a
// damaged page can make it crash, loop or allocate without end. In the child that costs only
// the child, whose end the program notices and reports; the program itself never runs libmdb.
// The child streams what it keeps to the program through a pipe, so neither side holds a table.

// The child's side: messages to the program.
class Channel {
public:
    explicit Channel(int fd) : m_fd(fd) {}
    // Says what the reader is doing; the last phase names the place of a failure.
    void phase(const QString& what);
    // Shows that the reader still moves on; keeps the watchdog quiet.
    void tick();
    void send(quint8 kind, const QByteArray& payload);
    void flush();

private:
    void put(quint8 kind, const QByteArray& payload);
    int m_fd;
    QByteArray m_buffer;
};

struct Outcome {
    enum Status {
        Finished,   // the job ran to its end
        Stopped,    // the reader ended early: crashed, was killed or broke off
        TimedOut,   // the reader made no progress within the watchdog time and was ended
        NotStarted, // no process could be started
    };
    Status status = NotStarted;
    QString phase;          // the last phase the reader announced
    QString detail;         // how it ended: the signal, the exit code or the system's error
    QByteArray diagnostics; // what the reader printed on standard error (the start of it)
};

using Job = std::function<void(Channel&)>;
using Receiver = std::function<void(quint8 kind, const QByteArray& payload)>;

// Runs `job` in a child process and hands each message it sends to `receive`, in order.
// The child is ended when it sends nothing for `idleTimeoutMs`.
Outcome runReader(const Job& job, const Receiver& receive, int idleTimeoutMs);

} // namespace natalis::mdb
