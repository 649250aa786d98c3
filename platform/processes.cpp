#include "platform/processes.h"

#include <QDir>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace natalis {

namespace {

QString withoutExe(QString name) {
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

} // namespace

QString RunningProcessPath(const QString& name, const QString& procRoot) {
    const QString wanted = withoutExe(name);
    if (wanted.isEmpty())
        return QString();

    std::vector<qulonglong> ids;
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qulonglong id = entry.toULongLong(&numeric);
        if (numeric)
            ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());

    for (const qulonglong id : ids) {
        // Other users' processes and zombies cannot be read; they are passed over.
        std::error_code error;
        const auto target = std::filesystem::read_symlink(
            (procRoot + QStringLiteral("/%1/exe").arg(id)).toStdString(), error);
        if (error)
            continue;
        QString path = QString::fromStdString(target.string());
        // An executable replaced while it runs is still the same program.
        if (path.endsWith(QLatin1String(" (deleted)")))
            path.chop(10);
        const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        if (withoutExe(fileName).compare(wanted, Qt::CaseInsensitive) == 0)
            return path;
    }
    return QString();
}

} // namespace natalis
