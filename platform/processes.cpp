#include "platform/processes.h"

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
    if (path.endsWith(QLatin1String(" (deleted)")))
        path.chop(10);
    return path;
}

} // namespace natalis
