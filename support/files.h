#pragma once

#include "support/expected.h"
#include "support/safefile.h"

#include <QString>

struct stat;

namespace natalis {

// Option bits of the file operations. Every caller passes ShellDefaultFlags; the operations are
// always silent and never ask, and ShellNoConfirmMkdir lets them create missing folders.
enum ShellFlag { ShellSilent = 4, ShellNoConfirmation = 16, ShellNoConfirmMkdir = 512 };
constexpr int ShellDefaultFlags = ShellSilent | ShellNoConfirmation | ShellNoConfirmMkdir;

// Result codes of the file operations; ShellOpErrorText gives their texts.
enum ShellResult {
    ShellOk = 0,
    ShellFileNotFound = 2,
    ShellPathNotFound = 3,
    ShellAccessDenied = 5,
    ShellSameFile = 113,
    ShellCancelledByUser = 117,
    ShellInvalidPath = 124,
    ShellCanceled = 1223,
};

// The file operations fail with a complete sentence for a message dialog.

// Copies every entry of `source` (sub-folders with their content) into `destination`. Without
// `always`, an existing destination is left alone and reported.
Expected<void, QString> CopyFolder(const QString& source, const QString& destination, bool always,
                                   int flags = ShellDefaultFlags);
// Deletes every entry of `folder`; the folder itself stays.
Expected<void, QString> DeleteFolderContent(const QString& folder, int flags = ShellDefaultFlags);
// Copies one file to a file path, or into a folder. An existing file is replaced as a whole:
// a failed copy never leaves a half-written destination. `own`: which of the run's own files
// the copy writes (SafeFileWriter).
Expected<void, QString> CopySingleFile(const QString& source, const QString& destination,
                                       int flags = ShellDefaultFlags, OwnFile own = OwnFile::None);
Expected<void, QString> DeleteSingleFile(const QString& file, int flags = ShellDefaultFlags);
// The text for a result code; "Aborted! " in front when the operation was aborted.
QString ShellOpErrorText(int code, bool aborted);

// A file that comes with the program in `executableFolder` (its reader, its window module, its
// session bus module): beside it in the build tree, in the installed program's libexec folder;
// the one beside when neither is there, so that an error names where it was looked for.
QString CompanionFile(const QString& executableFolder, const QString& name);

bool DoesFileExist(const QString& path);

// A file's size and last-write time to the nanosecond, to tell whether it changed since; a
// file that cannot be looked at has size -1.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOfFile(const QString& path);
// The stamp of what stat(2) said of a file.
FileStamp StampOf(const struct ::stat& status);
bool DoesFolderExist(const QString& path);

// The name part of `path` without its extension; empty when the name has no full stop.
QString FileNameWithoutExt(const QString& path);
// Not empty and free of \ / : * ? " < > |
bool IsValidFileName(const QString& name);

} // namespace natalis
