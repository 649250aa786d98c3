/*
 * Works out where the running program lies and how it was started, then finds its data,
 * translations, manual and notification icon from that. StartedProgramPath resolves the first
 * argument as a shell would, as a path or through PATH, and keeps it only when it leads to the
 * executable itself, so a link's own name survives. ProgramNameOf takes the program's name from
 * that path. ProgramDataCandidates orders the folders to search, and ProgramDataFolder tests them
 * with MissingProgramFiles.
 */
#include "app/programfiles.h"

#include "platform/processes.h"
#include "support/files.h"
#include "support/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#ifndef NATALIS_DATA_FROM_BIN
// Relative to the executable's folder; ProgramDataCandidates joins and cleans it into an absolute
// path, and a build may define another.
#define NATALIS_DATA_FROM_BIN "../share/natalis"
#endif

namespace natalis {

namespace {

QString withSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Every occurrence goes, in any letter case: "Natalis.EXE" gives "Natalis".
QString withoutExe(QString name) {
    return name.remove(QLatin1String(".exe"), Qt::CaseInsensitive);
}

// A missing file has an empty canonical path, so two missing files never count as the same.
bool sameFile(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString ProgramStyleSheetName() {
    return QStringLiteral("style-BirthDates.css");
}

// Qt's argument list is read only when an application object exists, since
// QCoreApplication::arguments needs one; otherwise the result is empty.
QString ProcessArgument0() {
    if (const QString name = OwnCommandName(); !name.isEmpty())
        return name;
    if (QCoreApplication::instance())
        return QCoreApplication::arguments().value(0);
    return QString();
}

// Without the platform's answer and without an application object the result stays empty.
QString RunningExecutable() {
    const QString path = OwnExecutable();
    if (!path.isEmpty() || !QCoreApplication::instance())
        return path;
    return QCoreApplication::applicationFilePath();
}

QString WindowModuleFile(const QString& executable) {
    return CompanionFile(QFileInfo(executable).absolutePath(), QStringLiteral("natalis-gui"));
}

QString StartedProgramPath(const QString& argument0, const QString& executable,
                           const QString& searchPath) {
    if (argument0.isEmpty())
        return executable;
    QString candidate;
    if (argument0.contains(QLatin1Char('/'))) {
        candidate = QDir::cleanPath(QFileInfo(argument0).absoluteFilePath());
    } else {
        // An empty entry of PATH is the working folder, as the shell takes it.
        for (const QString& folder : searchPath.split(QLatin1Char(':'))) {
            const QString path = QDir::cleanPath(
                QFileInfo(QDir(folder.isEmpty() ? QStringLiteral(".") : folder), argument0)
                    .absoluteFilePath());
            const QFileInfo info(path);
            if (info.isFile() && info.isExecutable()) {
                candidate = path;
                break;
            }
        }
    }
    // A link /usr/bin/natalisv leading to the executable is kept as the started path; a name found
    // elsewhere, or not found at all, gives the executable instead.
    return !candidate.isEmpty() && sameFile(candidate, executable) ? candidate : executable;
}

QString StartedProgramPath() {
    return StartedProgramPath(ProcessArgument0(), RunningExecutable(),
                              qEnvironmentVariable("PATH"));
}

QString ProgramNameOf(const QString& startedPath, const QString& executable) {
    const QString started = withoutExe(QFileInfo(startedPath).fileName());
    const QString file = withoutExe(QFileInfo(executable).fileName());
    if (started.isEmpty())
        return file;
    // Started "natalis" for file "Natalis" matches the lower-cased file name, so "Natalis" is
    // returned; started "NatalisV" does not match "natalis" and stays "NatalisV".
    if (started != file && started == file.toLower())
        return file;
    return started;
}

QStringList ProgramDataCandidates(const QString& executable) {
    const QString folder = QFileInfo(executable).absolutePath();
    QStringList candidates{withSeparator(folder),
                           withSeparator(QDir::cleanPath(folder + QLatin1Char('/') +
                                                         QStringLiteral(NATALIS_DATA_FROM_BIN)))};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates << withSeparator(QDir::cleanPath(data + QStringLiteral("/natalis")));
    // The first occurrence of each folder is kept, so the search order stays as built.
    candidates.removeDuplicates();
    return candidates;
}

QString ProgramDataFolder(const QString& executable) {
    const QStringList candidates = ProgramDataCandidates(executable);
    for (const QString& folder : candidates)
        if (MissingProgramFiles(folder).isEmpty())
            return folder;
    // The second pass accepts a folder missing only one of the two items.
    for (const QString& folder : candidates)
        if (MissingProgramFiles(folder).size() < 2)
            return folder;
    // The list is never empty, since the first two entries are always added before duplicates are
    // removed.
    return candidates.first();
}

QString NotificationIcon(const QString& executable) {
    const QString beside = QFileInfo(executable).absolutePath() +
                           QStringLiteral("/icons/hicolor/128x128/apps/natalis.png");
    if (QFileInfo(beside).isFile())
        return QUrl::fromLocalFile(beside).toString();
    return QStringLiteral("natalis");
}

QString ManualFile(const QString& programDataFolder) {
    return withSeparator(programDataFolder) + QStringLiteral("help/natalis.html");
}

QString TranslationsFolder(const QString& executable) {
    const QStringList candidates = ProgramDataCandidates(executable);
    for (const QString& folder : candidates)
        if (QFileInfo(folder + QStringLiteral("translations")).isDir())
            return folder + QStringLiteral("translations");
    return candidates.first() + QStringLiteral("translations");
}

void InstallProgramTranslations() {
    InstallTranslations(TranslationsFolder(RunningExecutable()));
}

// Names are appended directly, so `folder` must already end with a separator.
QStringList MissingProgramFiles(const QString& folder) {
    QStringList missing;
    const QString styleSheet = folder + QStringLiteral("templates/") + ProgramStyleSheetName();
    if (!QFileInfo(styleSheet).isFile())
        missing << styleSheet;
    const QString pictures = folder + QStringLiteral("img/");
    if (!QFileInfo(pictures).isDir())
        missing << pictures;
    return missing;
}

} // namespace natalis
