/*
 * Answers questions about the host and the user from QSysInfo, the password database and
 * QStandardPaths, and makes or checks folders that only the user may enter.
 */
#include "platform/system.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace natalis {

// The distribution's name and the kernel's release.
QString OSVersionText() {
    return QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

QString LocalComputerName() {
    return QSysInfo::machineHostName();
}

QString LocalUserName() {
    // The name belongs to the effective user id, with $USER as the fallback when the password
    // database has no entry.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString PasswordDatabaseHome() {
    // The real user id is used here, unlike the effective one in LocalUserName. An empty pw_dir
    // counts as no home.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return QString::fromLocal8Bit(pw->pw_dir);
    return QString();
}

QString DocumentsFolder(bool withDelimiter) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    if (withDelimiter && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString UserRuntimeFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

QString PrivateTemporaryFolder() {
    // For example, user 1000 gets <temp>/QEL-1000.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("QEL-%1").arg(::getuid()));
}

bool PrivateFolder(const QString& folder, bool create) {
    const QByteArray path = QFile::encodeName(folder);
    // An existing path is accepted here; the lstat below decides whether it will do.
    if (create && ::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    // lstat does not follow a link, so a symbolic link at the path fails the folder test. The
    // folder must also belong to the real user id.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid())
        return false;
    // 077 is every group and other permission bit. A folder of mode 0755 is narrowed to 0700, and
    // the result is then whether chmod succeeded.
    return (info.st_mode & 077) == 0 || ::chmod(path.constData(), 0700) == 0;
}

} // namespace natalis
