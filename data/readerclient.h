#pragma once

#include "data/readerprotocol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace natalis::reader {

// Where the database reader program is: the file NATALIS_MDBREADER names when it is set, else
// natalis-mdbreader beside the running executable (the build tree), else the one installed
// under libexec/natalis/ relative to it; the one beside the executable when neither is there.
QString ReaderProgram();

struct Outcome {
    enum Status {
        Finished,   // the job ran to its end (what it found came as frames)
        Stopped,    // the reader ended early: crashed, was killed, broke off or sent garbage
        TimedOut,   // the reader made no progress within the watchdog time and was ended
        NotStarted, // the program could not be started
    };
    Status status = NotStarted;
    QString phase;          // the last phase the reader announced
    QString detail;         // how it ended: the signal, the exit code or the system's error
    int signal = 0;         // the signal that ended the reader; 0 when none did
    QByteArray diagnostics; // what the reader printed on standard error (the start of it)
};

// Takes one frame; false when its payload is not what that kind of frame carries.
using Receiver = std::function<bool(Frame kind, QByteArrayView payload)>;

// Starts `program` with `arguments` (posix_spawn: this process is never forked), hands each frame
// but phases, ticks and the end to `receive`, in order, and waits for the reader to end. The
// reader is ended when it sends nothing for `idleTimeoutMs`. The calling thread must live until
// this returns: the reader dies with the thread that started it.
Outcome RunReader(const QString& program, const QStringList& arguments, const Receiver& receive,
                  int idleTimeoutMs);

// Why a reader that did not finish stopped, in plain words with where it was: "The file is
// damaged: reading the table "ArtistPerson" failed (the reader stopped with signal 11
// (Segmentation fault))."
QString DamagedText(const Outcome& outcome);

// Why a reader that a signal ended stopped: that is the reader's end, not a sign that the file
// is damaged. "The database reader stopped unexpectedly while reading the table "ArtistPerson"
// (signal 9, Killed). The file may be fine: try again."
QString StoppedBySignalText(const Outcome& outcome);

} // namespace natalis::reader
