/*
 * Reads facts about processes from the /proc file system and hands files or addresses to xdg-open.
 */
#include "platform/processes.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <filesystem>

namespace natalis {

QString ProcessExecutable(qint64 pid, const QString& procRoot) {
    if (pid <= 0)
        return QString();
    std::error_code error;
    const auto target = std::filesystem::read_symlink(
        (procRoot + QStringLiteral("/%1/exe").arg(pid)).toStdString(), error);
    if (error)
        return QString();
    QString path = QString::fromStdString(target.string());
    // The kernel adds " (deleted)" to the link of an executable that was unlinked; those 10
    // characters are chopped off so the path it was started from remains.
    if (path.endsWith(QLatin1String(" (deleted)")))
        path.chop(10);
    return path;
}

QString OwnCommandName() {
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QString();
    // Only the first 8192 bytes are read. The arguments are NUL-separated, so the first NUL ends
    // the first word, and with no NUL the whole read is taken.
    const QByteArray bytes = cmdline.read(8192);
    const qsizetype end = bytes.indexOf('\0');
    return QFile::decodeName(end < 0 ? bytes : bytes.left(end));
}

QString OwnExecutable() {
    // canonicalFilePath follows the link and gives an empty string when the target cannot be
    // resolved.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

bool StartDesktopOpener(const QString& fileOrAddress) {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {fileOrAddress});
}

} // namespace natalis
