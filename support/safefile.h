#pragma once

#include "support/expected.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

namespace natalis {

// Every file the program writes goes through here, so that a full disk, a vanished folder or a
// killed process never leaves a half-written file, a failed write is never reported as done, and
// no write replaces a file the run reads or keeps its state in.

// The files the program reads or keeps its state in. A writer says which of them it writes
// (None: none of them); a file protected as one kind is refused to writers of every other.
enum class OwnFile { None, Collection, Template, TemplateBackup, Settings, Log, StyleSheet };

// Protects a file from every writer but those of its own kind for as long as it lives. The file
// is known by its device and inode after following links (so a link or a second name of it is
// caught too), or by its resolved name while it is not there.
class ProtectedFile {
public:
    // `description` names the file in a refusal ("the collection database"); empty: the
    // kind's own words.
    ProtectedFile(const QString& fileName, OwnFile kind, const QString& description = QString());
    ~ProtectedFile();
    ProtectedFile(const ProtectedFile&) = delete;
    ProtectedFile& operator=(const ProtectedFile&) = delete;

private:
    quint64 m_id;
};

// Why a writer of `writer` may not replace `fileName`, such as "it is the collection database;
// nothing was written to it"; empty when it may. Without `followLinks` a link at the name is
// what would be replaced, not the file it leads to.
QString ProtectedFileRefusal(const QString& fileName, OwnFile writer, bool followLinks = true);

// Writes a file whole or not at all: into a temporary file beside it, made under a name of its
// own (".NAME.XXXXXXXX.natalis-part", never through a link planted at that name), every write,
// the flush and the sync checked, then renamed over the old file, which stays as it was on every
// failure. Destroying a writer that was not committed removes the temporary file. The writer
// holds a lock on its temporary file until it is renamed or removed: one of the same file that
// nobody holds was left by a killed write and is removed by the next write of that file.
// Only a regular file (or a link to one) is ever replaced: a FIFO, a device, a socket or a folder
// at the name is refused before anything is written, and never opened; so is a file the run
// protects (ProtectedFile) from writers of another kind.
class SafeFileWriter {
public:
    // Follow: a link in the file's place is kept and the file it leads to is replaced.
    // Replace: whatever stands at the name, a link included, is replaced; nothing is written
    // through a link.
    enum class Links { Follow, Replace };

    explicit SafeFileWriter(const QString& fileName, Links links = Links::Follow)
        : SafeFileWriter(fileName, OwnFile::None, links) {}
    // A writer of one of the run's own files.
    SafeFileWriter(const QString& fileName, OwnFile own, Links links = Links::Follow);
    ~SafeFileWriter();
    // A writer onto standard output: the bytes go out as they come, commit flushes them, and
    // nothing can be taken back.
    static std::unique_ptr<SafeFileWriter> ForStandardOutput();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Creates the temporary file, with the old file's permissions when there is one.
    bool open();
    void write(const char* data, qsizetype size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    void writeUtf8(QStringView text);
    // Appends the bytes of the open file `in` from `from` to its end.
    void copyFrom(int in, qint64 from);
    // The modification time the file gets (a copy keeps its source's).
    void setModificationTime(const QDateTime& time) { m_modified = time; }
    // Flushes, syncs and renames; false when anything failed since open, and the old file stays.
    bool commit();
    // Commits the bytes of the regular file open at `source`, from its start, instead of what
    // was written: a hard link to that file when it has no other name and lies on the same file
    // system (nothing is written then), else a copy made by the system. A link stays the same
    // file as the source until the source's name is given a new file (as commit does): when that
    // fails, GiveOwnFile parts them.
    bool commitCopyOf(int source);
    // Whether the last commit put a link to the source in place.
    bool linked() const { return m_linked; }
    // Gives up: the temporary file is removed and the old file stays.
    void discard();
    // Whether what was written so far and the file it is to replace are alike as `same` judges
    // them, given both open for reading from their start; false when there is no such regular
    // file (nothing else is ever opened).
    bool sameAsOld(const std::function<bool(int old, int written)>& same);
    // Reads back what was written so far, bytes `from` to `to` (exclusive), in chunks given to
    // `sink`; false when it cannot be read.
    bool readBack(qint64 from, qint64 to, const std::function<void(const char*, qsizetype)>& sink);

    bool failed() const { return !m_error.isEmpty(); }
    // The system's reason for the first failure, such as "No space left on device".
    const QString& errorString() const { return m_error; }
    // The errno value of that failure; 0 when none.
    int errorCode() const { return m_errorCode; }
    // The file that commit replaces (the link's target with Links::Follow).
    const QString& fileName() const { return m_target; }

private:
    bool flushBuffer();
    void fail(int error);
    // Counts bytes given to the file; every few of them are sent on to the disk at once, so
    // that the sync of commit has little left to wait for.
    void wrote(qsizetype size);

    QString m_target;
    QString m_temporary;
    OwnFile m_own = OwnFile::None;
    Links m_links = Links::Follow;
    int m_stream = -1; // the descriptor written straight to, for standard output
    int m_fd = -1;
    QByteArray m_buffer;
    QDateTime m_modified;
    QString m_error;
    int m_errorCode = 0;
    bool m_linked = false;
    qint64 m_written = 0;
    qint64 m_sentToDisk = 0;
};

// One whole file in one call.
Expected<void, QString>
WriteFileSafely(const QString& fileName, const QByteArray& bytes, OwnFile own = OwnFile::None,
                SafeFileWriter::Links links = SafeFileWriter::Links::Follow);

// Appends to a file, or creates it with `header` first: the bytes are added whole or not at all
// (a failed append is cut off again), so the file never ends in half a line. Refused as
// SafeFileWriter refuses a file.
Expected<void, QString> AppendToFile(const QString& fileName, const QByteArray& bytes,
                                     const QByteArray& header = QByteArray(),
                                     OwnFile own = OwnFile::None);

// Copies a file through a SafeFileWriter; the copy keeps the source's last-write time. A
// destination that already holds the same bytes is not written again: it only gets the source's
// last-write time. Fails with the errno value of the cause (EPERM: a protected file).
Expected<void, int> CopyFileSafely(const QString& source, const QString& destination,
                                   OwnFile own = OwnFile::None);

// When the file at `fileName` has other names (hard links), gives the name a file of its own
// with the same bytes and last-write time, so that writing the others no longer changes it.
// False when that cannot be written.
bool GiveOwnFile(const QString& fileName, OwnFile own = OwnFile::None);

// True when `destination` is a regular file with the same bytes as the regular file `source`.
bool HoldsSameBytes(const QString& source, const QString& destination);

// Why the program may not write at `fileName`: something other than a regular file (or a link
// to one) stands there, such as "it is a FIFO, not a regular file"; empty when it may.
QString NotWritableKind(const QString& fileName);

// The system's text for an errno value.
QString SystemErrorText(int error);
// Why standard output could not be written when the program reading it has ended (EPIPE), as
// a part of a sentence.
QString StandardOutputReaderStopped();

} // namespace natalis
