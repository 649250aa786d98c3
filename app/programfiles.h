#pragma once

#include <QString>
#include <QStringList>

namespace natalis {

// The program's style sheet, in "templates/" of its data folder.
QString ProgramStyleSheetName();

// The first command-line argument of this process as the system was given it (the name or path
// the program was started by); empty when it cannot be read.
QString ProcessArgument0();

// The file this process runs, links resolved: the program's file that was started (its window
// module runs in the same process).
QString RunningExecutable();

// The window module: beside `executable` (the build tree), else in the program's libexec folder
// as installed (the window module of a file that has neither is the one beside it).
QString WindowModuleFile(const QString& executable);

// The program as it was started, links kept: a link named NatalisV runs as the video variant
// although the file it leads to is Natalis. `argument0` is the first command-line argument: a
// path (relative to the working folder), or a bare name looked up in `searchPath` (a PATH
// value) as the shell did. An argument that does not lead to `executable` (empty, or anything a
// caller chose to pass) gives `executable` itself.
QString StartedProgramPath(const QString& argument0, const QString& executable,
                           const QString& searchPath);
// The same for this process, with its own PATH.
QString StartedProgramPath();

// The program's name from the file name it was started by, every ".exe" removed (letter case
// ignored). The lower-case link that the build and the package make for the terminal
// ("natalis" for a file Natalis) runs under the file's own name, so that it shares its
// settings.
QString ProgramNameOf(const QString& startedPath, const QString& executable);

// Where the program's own data (its style sheet in "templates/", its pictures in "img/") may
// lie, in the order they are looked at: beside the executable (the build tree), relative to it
// as installed (../share/natalis/), then every XDG data folder's "natalis/". Each ends with a
// separator.
QStringList ProgramDataCandidates(const QString& executable);

// The data folder the program uses: the first candidate holding both the style sheet and the
// picture folder, else the first holding either, else the one beside the executable (so that
// messages name where the files were expected). Ends with a separator.
QString ProgramDataFolder(const QString& executable);
// The manual as an HTML page in the program's data folder: "help/natalis.html".
QString ManualFile(const QString& programDataFolder);

// The icon a notification names: the program's icon of the icon theme ("natalis") as installed;
// run from the build tree, whose icons no theme holds, the icon file beside `executable` as a
// file:// address, so that the server still finds it.
QString NotificationIcon(const QString& executable);

// The folder of the program's translations ("translations/" of the first data candidate that has
// one; that of the first candidate when none has).
QString TranslationsFolder(const QString& executable);
// Installs the translations of the desktop's language from the running program's folder, before
// anything is said: each face calls it once its application object exists.
void InstallProgramTranslations();

// What of the program's data is missing in `folder` (ending with a separator): the style sheet
// file and the picture folder, as full paths; empty when both are there.
QStringList MissingProgramFiles(const QString& folder);

} // namespace natalis
