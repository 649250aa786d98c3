#include "support/safefile.h"

#include "support/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace natalis {

namespace {

constexpr qsizetype bufferSize = 64 * 1024;
const QString partSuffix = QStringLiteral(".natalis-part");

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

QString temporaryName(const QString& target) {
    static std::mt19937 random(std::random_device{}());
    const QFileInfo info(target);
    return info.path() + QLatin1String("/.") + info.fileName() + QLatin1Char('.') +
           QString::number(::getpid()) + QLatin1Char('-') + QString::number(random() % 1000000) +
           partSuffix;
}

// Removes the temporary files of our naming in `folder` whose writing process is gone; with a
// `target`, only those of that file.
void removeDeadWritersParts(const QString& folder, const QString& target) {
    static const QRegularExpression ours(QStringLiteral(R"(^\.(.+)\.(\d+)-\d+\.natalis-part$)"));
    QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral(".*") + partSuffix}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = ours.match(name);
        if (!match.hasMatch() || (!target.isEmpty() && match.captured(1) != target))
            continue;
        const pid_t pid = static_cast<pid_t>(match.captured(2).toLongLong());
        const bool writerAlive = pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
        if (!writerAlive)
            dir.remove(name);
    }
}

} // namespace

QString SystemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

SafeFileWriter::SafeFileWriter(const QString& fileName, Links links) : m_target(fileName) {
    if (links == Links::Follow) {
        const QFileInfo info(fileName);
        if (info.isSymLink()) {
            const QString target = info.symLinkTarget();
            if (!target.isEmpty())
                m_target = target;
        }
    }
}

SafeFileWriter::~SafeFileWriter() {
    discard();
}

void SafeFileWriter::fail(int error) {
    if (m_error.isEmpty()) {
        m_error = SystemErrorText(error);
        m_errorCode = error;
    }
}

bool SafeFileWriter::open() {
    m_error.clear();
    m_errorCode = 0;
    m_buffer.clear();
    m_buffer.reserve(bufferSize);
    // What a killed earlier write of this file left behind goes before this write begins.
    const QFileInfo target(m_target);
    removeDeadWritersParts(target.path(), target.fileName());
    m_temporary = temporaryName(m_target);
    struct stat old {};
    const bool existed = ::stat(encoded(m_target).constData(), &old) == 0;
    const mode_t mode = existed ? (old.st_mode & 07777) : 0666;
    m_fd = ::open(encoded(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (m_fd < 0) {
        fail(errno);
        m_temporary.clear();
        return false;
    }
    // The umask may have narrowed the mode given to open.
    if (existed)
        ::fchmod(m_fd, mode);
    return true;
}

bool SafeFileWriter::flushBuffer() {
    if (m_fd < 0 || failed()) {
        m_buffer.clear();
        return false;
    }
    int error = 0;
    const bool ok = writeAll(m_fd, m_buffer.constData(), m_buffer.size(), error);
    m_buffer.resize(0); // keeps the room
    if (!ok)
        fail(error);
    return ok;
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
    if (::close(m_fd) != 0 && !failed())
        fail(errno);
    m_fd = -1;
    if (!failed() && ::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0)
        fail(errno);
    if (failed()) {
        ::unlink(encoded(m_temporary).constData());
        m_temporary.clear();
        return false;
    }
    m_temporary.clear();
    return true;
}

void SafeFileWriter::discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(encoded(m_temporary).constData());
        m_temporary.clear();
    }
    m_buffer.clear();
}

Expected<void, QString> WriteFileSafely(const QString& fileName, const QByteArray& bytes,
                                        SafeFileWriter::Links links) {
    SafeFileWriter writer(fileName, links);
    if (writer.open()) {
        writer.write(bytes);
        if (writer.commit())
            return {};
    }
    return unexpected(writer.errorString());
}

Expected<void, QString> AppendToFile(const QString& fileName, const QByteArray& bytes,
                                     const QByteArray& header) {
    const int fd =
        ::open(encoded(fileName).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return unexpected(SystemErrorText(errno));
    struct stat before {};
    int error = 0;
    bool ok = ::fstat(fd, &before) == 0;
    if (!ok)
        error = errno;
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

Expected<void, int> CopyFileSafely(const QString& source, const QString& destination) {
    const int in = ::open(encoded(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return unexpected(errno);
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno ? errno : EINVAL;
        ::close(in);
        return unexpected(error);
    }
    SafeFileWriter writer(destination);
    if (!writer.open()) {
        ::close(in);
        return unexpected(writer.errorCode());
    }
    char chunk[bufferSize];
    for (;;) {
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(in);
            return unexpected(error);
        }
        if (got == 0)
            break;
        writer.write(chunk, got);
        if (writer.failed())
            break;
    }
    ::close(in);
    writer.setModificationTime(QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 +
                                                              info.st_mtim.tv_nsec / 1000000));
    if (!writer.commit())
        return unexpected(writer.errorCode());
    return {};
}

void RemoveStaleTemporaryFiles(const QString& folder) {
    removeDeadWritersParts(folder, QString());
}

} // namespace natalis
