#pragma once

#include "data/readerprotocol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace natalis::reader {

// Where the database reader program is: the file NATALIS_MDBREADER names when it is set, else
// natalis-mdbreader beside the running executable (the build tree), else the one installed
// under libexec/natalis/ relative to it; the one beside the executable when neither is there.
QString ReaderProgram();

struct Outcome {
    enum Status {
        Finished,   // the job ran to its end (what it found came as frames)
        Ready,      // the reader has opened the file and waits for its job
        Stopped,    // the reader ended early: crashed, was killed, broke off or sent garbage
        TimedOut,   // the reader made no progress within the watchdog time and was ended
        NotStarted, // the program could not be started
    };
    Status status = NotStarted;
    QString phase;          // the last phase the reader announced
    QString detail;         // how it ended: the signal, the exit code or the system's error
    int signal = 0;         // the signal that ended the reader; 0 when none did
    QByteArray diagnostics; // what the reader printed on standard error (the first 64 KiB)
};

// Takes one frame; false when its payload is not what that kind of frame carries.
using Receiver = std::function<bool(Frame kind, QByteArrayView payload)>;

// One reader process: started with posix_spawn (this process is never forked), its standard
// output and error on pipes, its standard input on a socket that carries its job, every signal at
// its default. Each frame but phases, ticks, the reader's readiness and the end goes to the
// receiver, in order. The reader is ended when it sends nothing for `idleTimeoutMs` while it is
// listened to, and when this object goes. The reader dies with the thread that started it: that
// thread must outlive the job.
class ReaderProcess {
public:
    ReaderProcess(const QString& program, const QStringList& arguments, int idleTimeoutMs);
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    // Starts the reader without waiting for anything it says, so that it opens the file while
    // this process goes on; false when it cannot be started (start() then says why). Once only.
    bool launch();
    bool launched() const { return m_launched; }
    // Starts the reader unless launch() has, and hands over its frames until it is Ready for its
    // job or has ended.
    Outcome start(const Receiver& receive);
    void setIdleTimeout(int idleTimeoutMs) { m_idleTimeoutMs = idleTimeoutMs; }
    // Sends the job to a Ready reader and hands over its frames until it ends.
    Outcome run(Job job, QByteArrayView payload, const Receiver& receive);
    // The same in two steps: the reader works on the job while this process goes on, and its
    // frames wait in the pipe until finish() takes them. Sent before the reader is Ready (it is
    // launched first when it was not), the job waits for it: it begins as soon as the file is
    // open, and start() still hands over what the opening says, up to the readiness.
    void send(Job job, QByteArrayView payload);
    Outcome finish(const Receiver& receive);

private:
    enum class Taken { More, Ready, Broken };
    Outcome pump(const Receiver& receive, bool untilReady);
    bool readDiagnostics(char* chunk);
    Taken takeFrames(const Receiver& receive, bool untilReady);
    // What the frames taken mean for the pump: its outcome when it is done, else nothing.
    std::optional<Outcome> afterFrames(Taken taken, char* chunk, bool& broken);
    Outcome ended(bool timedOut, bool broken);
    void end(bool kill);

    QString m_program;
    QStringList m_arguments;
    int m_idleTimeoutMs;
    Outcome m_outcome;
    int m_pid = 0;
    bool m_launched = false;
    bool m_reaped = false;
    int m_status = 0;
    int m_data = -1;
    int m_diag = -1;
    int m_job = -1;
    bool m_ready = false;         // the reader said it is ready and has not had its job yet
    bool m_jobSent = false;       // its job has been sent (perhaps before it was ready)
    bool m_ended = false;         // the reader sent its end
    QByteArray m_buffer;          // what the reader sent that is not yet a whole frame
    qint64 m_diagnosticBytes = 0; // all the reader wrote on standard error
};

// Why a reader that did not finish stopped, in plain words with where it was: "The file is
// damaged: reading the table "ArtistPerson" failed (the reader stopped with signal 11
// (Segmentation fault))."
QString DamagedText(const Outcome& outcome);

// Why a reader that a signal ended stopped: that is the reader's end, not a sign that the file
// is damaged. "The database reader stopped unexpectedly while reading the table "ArtistPerson"
// (signal 9, Killed). The file may be fine: try again."
QString StoppedBySignalText(const Outcome& outcome);

} // namespace natalis::reader
