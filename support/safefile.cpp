#include "support/safefile.h"

#include "support/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace natalis {

namespace {

constexpr qsizetype bufferSize = 64 * 1024;
const QString partSuffix = QStringLiteral(".natalis-part");
constexpr int partRandomLength = 8;

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

bool writeAll(int fd, const char* data, qsizetype size, int& error) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Random letters and digits for a temporary file's name.
QString randomPart() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random(std::random_device{}());
    QString text(partRandomLength, Qt::Uninitialized);
    for (QChar& c : text)
        c = QLatin1Char(letters[random() % (sizeof letters - 1)]);
    return text;
}

// Whether `entry` is a temporary file of a write of the file named `name`: ".NAME.natalis-part"
// (as earlier versions named it) or ".NAME.XXXXXXXX.natalis-part".
bool isPartOf(const QByteArray& entry, const QByteArray& name) {
    const QByteArray suffix = partSuffix.toLatin1();
    if (!entry.startsWith('.') || !entry.endsWith(suffix) || entry.mid(1, name.size()) != name)
        return false;
    const qsizetype middle = entry.size() - 1 - name.size() - suffix.size();
    if (middle == 0)
        return true;
    if (middle != partRandomLength + 1 || entry[1 + name.size()] != '.')
        return false;
    const QByteArray random = entry.mid(2 + name.size(), partRandomLength);
    return std::all_of(random.cbegin(), random.cend(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Creates a temporary file for a write of `target` beside it, under a name nobody has: created
// exclusively, so that nothing planted at the name (a link above all) is ever opened. -1 with
// errno when it cannot be made.
int createPart(const QString& target, mode_t mode, QString& name) {
    const QFileInfo info(target);
    const QString start = info.path() + QLatin1String("/.") + info.fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = start + randomPart() + partSuffix;
        const int fd = ::open(encoded(name).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Held until renamed or removed: a part nobody holds is a killed write's.
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    name.clear();
    errno = error;
    return -1;
}

// Removes what killed writes of `target` left beside it: its temporary files that nobody
// holds. Nothing else is touched, and nothing but a regular file is opened.
void removeKilledParts(const QString& target, const QString& own) {
    const QFileInfo info(target);
    const QByteArray folder = encoded(info.path());
    const QByteArray name = encoded(info.fileName());
    const QByteArray mine = encoded(QFileInfo(own).fileName());
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray entryName(entry->d_name);
        if (entryName == mine || !isPartOf(entryName, name))
            continue;
        const int fd =
            ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        // The name must still lead to the file locked, or it was renamed into place meanwhile.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The file a chain of links at `fileName` leads to; `fileName` when no link stands there. A
// dangling link leads to the name it gives.
QString followLinks(const QString& fileName) {
    QString path = fileName;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(encoded(path).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        char buffer[PATH_MAX];
        const ssize_t size = ::readlink(encoded(path).constData(), buffer, sizeof buffer - 1);
        if (size <= 0)
            break;
        const QString link = QFile::decodeName(QByteArray(buffer, size));
        path = QDir::cleanPath(QDir::isAbsolutePath(link)
                                   ? link
                                   : QFileInfo(path).absolutePath() + QLatin1Char('/') + link);
    }
    return path;
}

// A name with its folder's links resolved, for files that are not there (yet).
QString resolvedName(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

struct Protected {
    quint64 id;
    QString fileName;
    OwnFile kind;
    QString description;
};

std::mutex protectedMutex;
std::vector<Protected> protectedFiles;
quint64 nextProtectedId = 1;

QString kindDescription(OwnFile kind) {
    switch (kind) {
    case OwnFile::Collection:
        return QStringLiteral("the collection database");
    case OwnFile::Template:
        return QStringLiteral("the start page's template");
    case OwnFile::TemplateBackup:
        return QStringLiteral("the backup of the start page's template");
    case OwnFile::Settings:
        return QStringLiteral("a settings file of the program");
    case OwnFile::Log:
        return QStringLiteral("the program's log");
    case OwnFile::StyleSheet:
        return QStringLiteral("the start page's style sheet");
    case OwnFile::None:
        break;
    }
    return QStringLiteral("a file the program reads");
}

// What stands at a name that is not a regular file, in a few words.
QString kindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}

qint64 msecsOf(const timespec& time) {
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

QString notRegular(mode_t mode) {
    // A folder says so in the system's own words, as opening it would.
    if (S_ISDIR(mode))
        return SystemErrorText(EISDIR);
    return QStringLiteral("it is %1, not a regular file; nothing was written to it")
        .arg(kindOf(mode));
}

} // namespace

QString NotWritableKind(const QString& fileName) {
    struct stat info {};
    if (::stat(encoded(fileName).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return QString();
    return notRegular(info.st_mode);
}

QString StandardOutputReaderStopped() {
    return QStringLiteral("the reader of standard output stopped");
}

ProtectedFile::ProtectedFile(const QString& fileName, OwnFile kind, const QString& description) {
    const std::lock_guard lock(protectedMutex);
    m_id = nextProtectedId++;
    protectedFiles.push_back({m_id, QFileInfo(fileName).absoluteFilePath(), kind,
                              description.isEmpty() ? kindDescription(kind) : description});
}

ProtectedFile::~ProtectedFile() {
    const std::lock_guard lock(protectedMutex);
    std::erase_if(protectedFiles, [this](const Protected& file) { return file.id == m_id; });
}

QString ProtectedFileRefusal(const QString& fileName, OwnFile writer, bool followLinks) {
    if (fileName.isEmpty())
        return QString();
    const QByteArray path = encoded(fileName);
    struct stat target {};
    const bool exists =
        (followLinks ? ::stat(path.constData(), &target) : ::lstat(path.constData(), &target)) == 0;
    const QString targetName = exists ? QString() : resolvedName(fileName);
    const std::lock_guard lock(protectedMutex);
    for (const Protected& file : protectedFiles) {
        if (file.kind == writer)
            continue;
        struct stat info {};
        const bool same = exists ? ::stat(encoded(file.fileName).constData(), &info) == 0 &&
                                       info.st_dev == target.st_dev && info.st_ino == target.st_ino
                                 : resolvedName(file.fileName) == targetName;
        if (!same)
            continue;
        // Named as it is: the name given may be a link or a second name of it.
        return QStringLiteral("it is %1 \"%2\"; nothing was written to it")
            .arg(file.description, resolvedName(file.fileName));
    }
    return QString();
}

QString SystemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

SafeFileWriter::SafeFileWriter(const QString& fileName, OwnFile own, Links links)
    : m_target(links == Links::Follow ? followLinks(fileName) : fileName), m_own(own),
      m_links(links) {}

SafeFileWriter::~SafeFileWriter() {
    discard();
}

std::unique_ptr<SafeFileWriter> SafeFileWriter::ForStandardOutput() {
    auto writer = std::make_unique<SafeFileWriter>(QStringLiteral("standard output"));
    writer->m_stream = STDOUT_FILENO;
    return writer;
}

void SafeFileWriter::fail(int error) {
    if (m_error.isEmpty()) {
        m_error = m_stream >= 0 && error == EPIPE ? StandardOutputReaderStopped()
                                                  : SystemErrorText(error);
        m_errorCode = error;
    }
}

bool SafeFileWriter::open() {
    m_error.clear();
    m_errorCode = 0;
    m_written = m_sentToDisk = 0;
    m_buffer.clear();
    m_buffer.reserve(bufferSize);
    if (m_stream >= 0) {
        m_fd = ::fcntl(m_stream, F_DUPFD_CLOEXEC, 0);
        if (m_fd < 0)
            fail(errno);
        return m_fd >= 0;
    }
    struct stat old {};
    const bool existed = ::stat(encoded(m_target).constData(), &old) == 0;
    // A FIFO or a device in the file's place is never replaced by a file, nor written to.
    if (existed && !S_ISREG(old.st_mode)) {
        m_error = notRegular(old.st_mode);
        m_errorCode = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    // A file the run reads or keeps its state in is written by its own writer alone.
    if (const QString refused = ProtectedFileRefusal(m_target, m_own, m_links == Links::Follow);
        !refused.isEmpty()) {
        m_error = refused;
        m_errorCode = EPERM;
        return false;
    }
    const mode_t mode = existed ? (old.st_mode & 07777) : 0666;
    m_fd = createPart(m_target, mode, m_temporary);
    if (m_fd < 0) {
        fail(errno);
        return false;
    }
    // The umask may have narrowed the mode given to open.
    if (existed)
        ::fchmod(m_fd, mode);
    removeKilledParts(m_target, m_temporary);
    return true;
}

bool SafeFileWriter::sameAsOld(const std::function<bool(int old, int written)>& same) {
    if (m_fd < 0 || m_temporary.isEmpty() || !flushBuffer())
        return false;
    struct stat info {};
    const QByteArray target = encoded(m_target);
    // Asked first, and checked again on the open file: a FIFO would hold the open.
    if (::stat(target.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const int old = ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (old < 0)
        return false;
    const int written = ::open(encoded(m_temporary).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool alike =
        written >= 0 && ::fstat(old, &info) == 0 && S_ISREG(info.st_mode) && same(old, written);
    if (written >= 0)
        ::close(written);
    ::close(old);
    return alike;
}

bool SafeFileWriter::flushBuffer() {
    if (m_fd < 0 || failed()) {
        m_buffer.clear();
        return false;
    }
    int error = 0;
    const bool ok = writeAll(m_fd, m_buffer.constData(), m_buffer.size(), error);
    if (ok)
        wrote(m_buffer.size());
    m_buffer.resize(0); // keeps the room
    if (!ok)
        fail(error);
    return ok;
}

void SafeFileWriter::wrote(qsizetype size) {
    m_written += size;
    if (m_stream >= 0 || m_written - m_sentToDisk < 1024 * 1024)
        return;
    // Only started here; a file system that cannot is synced by commit alone.
    ::sync_file_range(m_fd, m_sentToDisk, m_written - m_sentToDisk, SYNC_FILE_RANGE_WRITE);
    m_sentToDisk = m_written;
}

void SafeFileWriter::write(const char* data, qsizetype size) {
    if (m_fd < 0 || failed())
        return;
    if (m_buffer.size() + size > bufferSize && !flushBuffer())
        return;
    if (size >= bufferSize) {
        int error = 0;
        if (!writeAll(m_fd, data, size, error))
            fail(error);
        else
            wrote(size);
        return;
    }
    m_buffer.append(data, size);
}

void SafeFileWriter::writeUtf8(QStringView text) {
    if (m_fd < 0 || failed())
        return;
    // Short texts are encoded straight into the buffer.
    const qsizetype most = text.size() * 3;
    if (most >= bufferSize) {
        write(text.toUtf8());
        return;
    }
    if (m_buffer.size() + most > bufferSize && !flushBuffer())
        return;
    AppendUtf8(m_buffer, text);
}

bool SafeFileWriter::commit() {
    if (m_fd < 0) {
        fail(EBADF);
        return false;
    }
    flushBuffer();
    if (!failed() && ::fsync(m_fd) != 0 && errno != EINVAL)
        fail(errno);
    if (!failed() && m_modified.isValid()) {
        const qint64 ms = m_modified.toMSecsSinceEpoch();
        const timespec times[2] = {{0, UTIME_OMIT}, {ms / 1000, (ms % 1000) * 1000000}};
        ::futimens(m_fd, times);
    }
    if (m_stream >= 0) {
        if (::close(m_fd) != 0 && !failed())
            fail(errno);
        m_fd = -1;
        return !failed();
    }
    // Renamed while the part is still held, so that no other writer takes it over meanwhile;
    // after the sync, closing cannot lose what was written.
    if (!failed() && ::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0)
        fail(errno);
    if (failed())
        ::unlink(encoded(m_temporary).constData());
    ::close(m_fd);
    m_fd = -1;
    m_temporary.clear();
    return !failed();
}

void SafeFileWriter::copyFrom(int in, qint64 from) {
    if (m_fd < 0 || !flushBuffer())
        return;
    // The bytes the file has are copied by the system; the rest (all of it, where the system
    // cannot copy between these files or the file tells no size) through a buffer.
    loff_t at = from;
    struct stat info {};
    const off_t size = ::fstat(in, &info) == 0 ? info.st_size : 0;
    while (at < size) {
        const ssize_t copied =
            ::copy_file_range(in, &at, m_fd, nullptr, static_cast<size_t>(size - at), 0);
        if (copied > 0 || (copied < 0 && errno == EINTR))
            continue;
        if (copied < 0 && errno != EXDEV && errno != EINVAL && errno != ENOSYS &&
            errno != EOPNOTSUPP && errno != EBADF) {
            fail(errno);
            return;
        }
        break;
    }
    std::vector<char> chunk(bufferSize);
    for (;;) {
        const ssize_t got = ::pread(in, chunk.data(), chunk.size(), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            fail(errno);
            return;
        }
        if (got == 0)
            return;
        int error = 0;
        if (!writeAll(m_fd, chunk.data(), got, error)) {
            fail(error);
            return;
        }
        at += got;
    }
}

bool SafeFileWriter::commitCopyOf(int source) {
    m_linked = false;
    struct stat info {};
    if (m_fd < 0 || m_stream >= 0 || ::fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
        fail(m_fd < 0 ? EBADF : EINVAL);
        discard();
        return false;
    }
    m_buffer.clear();
    // A link of the source under a name of its own, then renamed into place. With another name
    // (a hard link the user made), writing that name would change the copy: then it is copied.
    if (info.st_nlink == 1 && !failed()) {
        const QFileInfo info(m_target);
        const QByteArray link = encoded(info.path() + QLatin1String("/.") + info.fileName() +
                                        QLatin1Char('.') + randomPart() + partSuffix);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(source);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, link.constData(), AT_SYMLINK_FOLLOW) ==
            0) {
            if (::rename(link.constData(), encoded(m_target).constData()) == 0) {
                m_linked = true;
                discard();
                return true;
            }
            ::unlink(link.constData());
        }
    }
    if (::ftruncate(m_fd, 0) != 0)
        fail(errno);
    copyFrom(source, 0);
    if (!failed())
        setModificationTime(QDateTime::fromMSecsSinceEpoch(msecsOf(info.st_mtim)));
    return commit();
}

bool SafeFileWriter::readBack(qint64 from, qint64 to,
                              const std::function<void(const char*, qsizetype)>& sink) {
    if (m_fd < 0 || m_temporary.isEmpty() || !flushBuffer())
        return false;
    const int in = ::open(encoded(m_temporary).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    std::vector<char> chunk(bufferSize);
    bool ok = true;
    while (ok && from < to) {
        const ssize_t got =
            ::pread(in, chunk.data(), static_cast<size_t>(std::min<qint64>(to - from, bufferSize)),
                    static_cast<off_t>(from));
        if (got < 0 && errno == EINTR)
            continue;
        ok = got > 0;
        if (ok) {
            sink(chunk.data(), got);
            from += got;
        }
    }
    ::close(in);
    return ok;
}

void SafeFileWriter::discard() {
    // Removed while still held, for the same reason.
    if (!m_temporary.isEmpty()) {
        ::unlink(encoded(m_temporary).constData());
        m_temporary.clear();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_buffer.clear();
}

Expected<void, QString> WriteFileSafely(const QString& fileName, const QByteArray& bytes,
                                        OwnFile own, SafeFileWriter::Links links) {
    SafeFileWriter writer(fileName, own, links);
    if (writer.open()) {
        writer.write(bytes);
        if (writer.commit())
            return {};
    }
    return unexpected(writer.errorString());
}

Expected<void, QString> AppendToFile(const QString& fileName, const QByteArray& bytes,
                                     const QByteArray& header, OwnFile own) {
    // Asked before opening: opening a FIFO for writing would wait for a reader.
    if (const QString refused = NotWritableKind(fileName); !refused.isEmpty())
        return unexpected(refused);
    if (const QString refused = ProtectedFileRefusal(fileName, own); !refused.isEmpty())
        return unexpected(refused);
    const int fd = ::open(encoded(fileName).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return unexpected(SystemErrorText(errno));
    struct stat before {};
    int error = 0;
    bool ok = ::fstat(fd, &before) == 0;
    if (!ok) {
        error = errno;
    } else if (!S_ISREG(before.st_mode)) {
        ::close(fd);
        return unexpected(notRegular(before.st_mode));
    }
    if (ok && before.st_size == 0 && !header.isEmpty())
        ok = writeAll(fd, header.constData(), header.size(), error);
    if (ok)
        ok = writeAll(fd, bytes.constData(), bytes.size(), error);
    if (ok && ::fdatasync(fd) != 0 && errno != EINVAL) {
        error = errno;
        ok = false;
    }
    if (!ok && S_ISREG(before.st_mode))
        (void)!::ftruncate(fd, before.st_size);
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok)
        return unexpected(SystemErrorText(error));
    return {};
}

namespace {

bool readAll(int fd, char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t got = ::read(fd, data, static_cast<size_t>(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= got;
    }
    return true;
}

// True when `destination` is a regular file with the bytes of the source open at `in`; `there`
// gets what stands at `destination`. `in` is left anywhere.
bool sameBytes(int in, const struct stat& source, const QString& destination, struct stat& there) {
    const QByteArray path = encoded(destination);
    if (::stat(path.constData(), &there) != 0 || !S_ISREG(there.st_mode) ||
        there.st_size != source.st_size)
        return false;
    const int other = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (other < 0)
        return false;
    bool same = true;
    // Room for a small file's bytes and no more, left as it is until read into.
    const qsizetype room = static_cast<qsizetype>(std::min<off_t>(source.st_size, bufferSize));
    const auto mine = std::make_unique_for_overwrite<char[]>(size_t(room));
    const auto theirs = std::make_unique_for_overwrite<char[]>(size_t(room));
    for (off_t left = source.st_size; same && left > 0;) {
        const qsizetype n = static_cast<qsizetype>(std::min<off_t>(left, room));
        same = readAll(in, mine.get(), n) && readAll(other, theirs.get(), n) &&
               std::memcmp(mine.get(), theirs.get(), static_cast<size_t>(n)) == 0;
        left -= n;
    }
    ::close(other);
    return same;
}

} // namespace

bool GiveOwnFile(const QString& fileName, OwnFile own) {
    const QByteArray path = encoded(fileName);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink <= 1)
        return true;
    const int in = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return false;
    SafeFileWriter writer(fileName, own, SafeFileWriter::Links::Replace);
    bool ok = writer.open();
    if (ok) {
        writer.copyFrom(in, 0);
        writer.setModificationTime(QDateTime::fromMSecsSinceEpoch(msecsOf(info.st_mtim)));
        ok = writer.commit();
    }
    ::close(in);
    return ok;
}

bool HoldsSameBytes(const QString& source, const QString& destination) {
    const int in = ::open(encoded(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return false;
    struct stat info {};
    struct stat there {};
    const bool same =
        ::fstat(in, &info) == 0 && S_ISREG(info.st_mode) && sameBytes(in, info, destination, there);
    ::close(in);
    return same;
}

Expected<void, int> CopyFileSafely(const QString& source, const QString& destination, OwnFile own) {
    const int in = ::open(encoded(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return unexpected(errno);
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno ? errno : EINVAL;
        ::close(in);
        return unexpected(error);
    }
    if (!ProtectedFileRefusal(destination, own).isEmpty()) {
        ::close(in);
        return unexpected(EPERM);
    }
    // The same bytes are not written again; the file only takes the source's last-write time.
    if (struct stat there{}; sameBytes(in, info, destination, there)) {
        ::close(in);
        const qint64 ms = msecsOf(info.st_mtim);
        if (msecsOf(there.st_mtim) != ms) {
            const timespec times[2] = {{0, UTIME_OMIT}, {ms / 1000, (ms % 1000) * 1000000}};
            if (::utimensat(AT_FDCWD, encoded(destination).constData(), times, 0) != 0)
                return unexpected(errno);
        }
        return {};
    }
    SafeFileWriter writer(destination, own);
    if (!writer.open()) {
        ::close(in);
        return unexpected(writer.errorCode());
    }
    writer.copyFrom(in, 0);
    ::close(in);
    writer.setModificationTime(QDateTime::fromMSecsSinceEpoch(msecsOf(info.st_mtim)));
    if (!writer.commit())
        return unexpected(writer.errorCode());
    return {};
}

} // namespace natalis
