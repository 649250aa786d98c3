/*
 * Carries out the folder and file operations over std::filesystem and reports each failure as a
 * sentence built from the result-code texts. Each public operation checks its paths first, then
 * hands on: CopyFolder to makeFolder and the recursive copyTree, CopySingleFile to makeFolder and
 * copyOneFile, which sends every file write through CopyFileSafely once NotWritableKind and
 * ProtectedFileRefusal have had their say. systemErrorText maps system error codes onto the same
 * texts. The file also gives file stamps, existence and name checks, and where companion files are
 * found.
 */
#include "support/files.h"

#include "support/safefile.h"
#include "support/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#ifndef NATALIS_LIBEXEC_FROM_BIN
// The path from the executable's folder to the libexec folder, used when the build does not define
// it.
#define NATALIS_LIBEXEC_FROM_BIN "../libexec/natalis"
#endif

namespace natalis {

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString& s) {
    // encodeName gives the bytes the file system holds for the name, so that std::filesystem sees
    // the same name Qt does.
    return fs::path(QFile::encodeName(s).toStdString());
}

QString stripDelimiter(QString path) {
    // Only one trailing slash goes: "/a/b/" becomes "/a/b", and "/" becomes empty, which every
    // caller rejects.
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The system's error as the nearest text of the shell's table, else its own code.
QString systemErrorText(const std::error_code& ec) {
    // An errno value not listed here is reported as "Errorcode: " followed by its number.
    switch (ec.value()) {
    case ENOENT:
        return ShellOpErrorText(ShellFileNotFound, false);
    case ENOTDIR:
        return ShellOpErrorText(ShellPathNotFound, false);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return ShellOpErrorText(ShellAccessDenied, false);
    case EINVAL:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return ShellOpErrorText(ShellInvalidPath, false);
    case ECANCELED:
        return ShellOpErrorText(ShellCanceled, false);
    default:
        return QStringLiteral("Errorcode: ") + QString::number(ec.value());
    }
}

QString codeText(int code) {
    return ShellOpErrorText(code, false);
}

// The destination is either the old file or the complete new one, with the source's last-write
// time.
QString copyOneFile(const fs::path& source, const fs::path& destination,
                    OwnFile own = OwnFile::None) {
    std::error_code ec;
    // The overload taking ec returns false on error, so a source that cannot be looked at is
    // reported as not found.
    if (!fs::exists(source, ec))
        return codeText(ShellFileNotFound);
    if (fs::is_directory(source, ec))
        return codeText(ShellInvalidPath);
    // equivalent is asked only once the destination exists, because a missing path makes it fail.
    if (fs::exists(destination, ec) && fs::equivalent(source, destination, ec))
        return codeText(ShellSameFile);
    // A FIFO or a device in the destination's place is named as what it is.
    if (const QString refused = NotWritableKind(QFile::decodeName(destination.c_str()));
        !refused.isEmpty())
        return refused;
    const QString target = QFile::decodeName(destination.c_str());
    if (const QString refused = ProtectedFileRefusal(target, own); !refused.isEmpty())
        return refused;
    // The failure value is used as an errno value, wrapped in the system category for
    // systemErrorText.
    const auto copied = CopyFileSafely(QFile::decodeName(source.c_str()), target, own);
    if (!copied)
        return systemErrorText(std::error_code(copied.error(), std::system_category()));
    return {};
}

QString copyTree(const fs::path& source, const fs::path& destination) {
    std::error_code ec;
    // A folder that cannot be opened stops the whole copy.
    fs::directory_iterator it(source, ec);
    if (ec)
        return systemErrorText(ec);
    // The first failing entry ends the walk and is returned; entries copied before it stay in
    // place.
    for (const fs::directory_entry& entry : it) {
        const fs::path target = destination / entry.path().filename();
        QString error;
        if (entry.is_directory(ec)) {
            // An existing folder is reused, a missing one created, and its content is then copied
            // in by recursion.
            if (!fs::is_directory(target, ec) && !fs::create_directory(target, ec))
                return systemErrorText(ec);
            error = copyTree(entry.path(), target);
        } else {
            error = copyOneFile(entry.path(), target);
        }
        if (!error.isEmpty())
            return error;
    }
    return {};
}

// weakly_canonical resolves links and dot segments in the parts that exist. Each component of
// outer must then match inner's in turn: "/x/y/z" is inside "/x/y", "/x/yz" is not, since whole
// components are compared, and a path counts as inside itself.
bool isInside(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    const fs::path b = fs::weakly_canonical(outer, ec);
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (ai == a.end() || *ai != *bi)
            return false;
    }
    return true;
}

QString makeFolder(const fs::path& folder, int flags) {
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return {};
    // Without ShellNoConfirmMkdir a missing folder is an error and is not created.
    if (!(flags & ShellNoConfirmMkdir))
        return codeText(ShellPathNotFound);
    // create_directories makes every missing level, not just the last one.
    fs::create_directories(folder, ec);
    return ec ? systemErrorText(ec) : QString();
}

} // namespace

QString ShellOpErrorText(int code, bool aborted) {
    QString text;
    switch (code) {
    case ShellOk:
        break;
    case ShellFileNotFound:
        text = QStringLiteral("File/Folder not found");
        break;
    case ShellPathNotFound:
        text = QStringLiteral("Path not found");
        break;
    case ShellAccessDenied:
        text = QStringLiteral("Access denied");
        break;
    case ShellSameFile:
        text = QStringLiteral("Source & destination files are the same file");
        break;
    case ShellCancelledByUser:
        text = QStringLiteral("Operation cancelled!");
        break;
    case ShellInvalidPath:
        text = QStringLiteral("Invalide source/destination path");
        break;
    case ShellCanceled:
        text = QStringLiteral("Operation canceled");
        break;
    default:
        text = QStringLiteral("Errorcode: ") + QString::number(code);
        break;
    }
    // With aborted, "Aborted! " comes before the text, also for an unknown code.
    return aborted ? QStringLiteral("Aborted! ") + text : text;
}

Expected<void, QString> CopyFolder(const QString& source, const QString& destination, bool always,
                                   int flags) {
    const QString src = stripDelimiter(source);
    const QString dst = stripDelimiter(destination);
    // Without always, an existing destination stops the copy before any other check.
    if (!always && DoesFolderExist(dst))
        return unexpected(QStringLiteral("The folder ") + AddQuotes(dst) +
                          QStringLiteral(" already exists"));

    QString error;
    std::error_code ec;
    if (src.isEmpty() || !fs::exists(toPath(src), ec))
        error = codeText(ShellFileNotFound);
    else if (!fs::is_directory(toPath(src), ec))
        error = codeText(ShellPathNotFound);
    else if (dst.isEmpty())
        error = codeText(ShellInvalidPath);
    else if (isInside(toPath(dst), toPath(src)))
        // A folder copied into itself would never end.
        error = codeText(isInside(toPath(src), toPath(dst)) ? ShellSameFile : ShellInvalidPath);
    else
        error = makeFolder(toPath(dst), flags);
    // copyTree runs only once every check has passed and the destination folder exists.
    if (error.isEmpty())
        error = copyTree(toPath(src), toPath(dst));
    if (error.isEmpty())
        return {};
    return unexpected(QStringLiteral("Copy of folder ") + AddQuotes(src) + QStringLiteral(" to ") +
                      AddQuotes(dst) + QStringLiteral(" failed. Error: ") + error);
}

Expected<void, QString> DeleteFolderContent(const QString& folder, int /*flags*/) {
    const QString path = stripDelimiter(folder);
    // The pattern appears only in the failure message.
    const QString pattern = path + QStringLiteral("/*");
    QString error;
    std::error_code ec;
    const fs::path p = toPath(path);
    // Beyond the empty path, canonical forms such as "//" or "/tmp/.." are caught here as the
    // root.
    if (path.isEmpty() || fs::weakly_canonical(p, ec) == fs::path("/")) {
        // An unset folder must never turn into "everything under the root".
        error = codeText(ShellInvalidPath);
    } else if (!fs::is_directory(p, ec)) {
        error = codeText(ShellPathNotFound);
    } else {
        fs::directory_iterator it(p, ec);
        if (ec)
            error = systemErrorText(ec);
        // increment(ec) puts an iteration error into ec, which ends the loop and is reported
        // below.
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            // remove_all takes a subfolder with everything under it, and removes a link itself
            // rather than what it points to.
            fs::remove_all(it->path(), ec);
            if (ec) {
                error = systemErrorText(ec);
                break;
            }
        }
        if (ec && error.isEmpty())
            error = systemErrorText(ec);
    }
    if (error.isEmpty())
        return {};
    return unexpected(QStringLiteral("Delete of folder content ") + AddQuotes(pattern) +
                      QStringLiteral(" failed. Error: ") + error);
}

Expected<void, QString> CopySingleFile(const QString& source, const QString& destination, int flags,
                                       OwnFile own) {
    const QString dst = stripDelimiter(destination);
    fs::path target = toPath(dst);
    std::error_code ec;
    QString error;
    // An empty destination fails at once and nothing is copied.
    if (dst.isEmpty()) {
        error = codeText(ShellInvalidPath);
    } else if (fs::is_directory(target, ec)) {
        // An existing folder is copied into, under the source's file name.
        target /= toPath(source).filename();
    } else if (destination.endsWith(QLatin1Char('/'))) {
        // A destination written as a folder is a folder to copy into.
        error = makeFolder(target, flags);
        // The folder is made if missing, then the file goes into it under the source's name.
        target /= toPath(source).filename();
    } else if (target.has_parent_path()) {
        // A plain file path gets its parent folder created when missing.
        error = makeFolder(target.parent_path(), flags);
    }
    if (error.isEmpty())
        error = copyOneFile(toPath(source), target, own);
    if (error.isEmpty())
        return {};
    return unexpected(QStringLiteral("Copy of file ") + AddQuotes(source) + QStringLiteral(" to ") +
                      AddQuotes(dst) + QStringLiteral(" failed. Error: ") + error);
}

Expected<void, QString> DeleteSingleFile(const QString& file, int /*flags*/) {
    std::error_code ec;
    QString error;
    const fs::path p = toPath(file);
    // symlink_status does not follow a link, so a link whose target is gone still counts as
    // present and is itself removed.
    if (file.isEmpty() || !fs::exists(fs::symlink_status(p, ec)))
        error = codeText(ShellFileNotFound);
    else if (!fs::remove(p, ec) || ec)
        error = ec ? systemErrorText(ec) : codeText(ShellFileNotFound);
    if (error.isEmpty())
        return {};
    return unexpected(QStringLiteral("Delete of file ") + AddQuotes(file) +
                      QStringLiteral(" failed. Error: ") + error);
}

FileStamp StampOf(const struct ::stat& status) {
    // Seconds and nanoseconds are joined into one count: 3 s and 5 ns give 3000000005.
    return {qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

FileStamp StampOfFile(const QString& path) {
    // Taken from the file system as it is, without the time zone: it may be asked on any thread.
    struct stat status {};
    // A failing stat gives the default stamp, whose size -1 marks a file that could not be looked
    // at.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return StampOf(status);
}

bool DoesFileExist(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

bool DoesFolderExist(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString FileNameWithoutExt(const QString& path) {
    // With no slash, lastIndexOf gives -1 and the whole path is the name. "a/b.tar.gz" gives
    // "b.tar", and ".bashrc" gives empty, since its only full stop is at 0.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot);
}

bool IsValidFileName(const QString& name) {
    if (name.isEmpty())
        return false;
    // Only these nine characters are refused; control characters and names such as "." pass.
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return false;
    }
    return true;
}

QString CompanionFile(const QString& executableFolder, const QString& name) {
    const QString beside = executableFolder + QLatin1Char('/') + name;
    const QString installed =
        QDir::cleanPath(executableFolder + QStringLiteral("/" NATALIS_LIBEXEC_FROM_BIN "/") + name);
    // The installed path is taken only when nothing is beside the executable and the installed
    // file exists; in every other case it is the path beside.
    return !QFileInfo(beside).isFile() && QFileInfo(installed).isFile() ? installed : beside;
}

} // namespace natalis
