#pragma once

#include <QString>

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

// The file operations return an error text: empty on success, otherwise a complete sentence
// for a message dialog. They never throw.

// Copies every entry of `source` (sub-folders with their content) into `destination`. Without
// `always`, an existing destination is left alone and reported.
QString CopyFolder(const QString& source, const QString& destination, bool always,
                   int flags = ShellDefaultFlags);
// Deletes every entry of `folder`; the folder itself stays.
QString DeleteFolderContent(const QString& folder, int flags = ShellDefaultFlags);
// Copies one file to a file path, or into a folder. An existing file is replaced as a whole:
// a failed copy never leaves a half-written destination.
QString CopySingleFile(const QString& source, const QString& destination,
                       int flags = ShellDefaultFlags);
QString DeleteSingleFile(const QString& file, int flags = ShellDefaultFlags);
// The text for a result code; "Aborted! " in front when the operation was aborted.
QString ShellOpErrorText(int code, bool aborted);

bool DoesFileExist(const QString& path);
bool DoesFolderExist(const QString& path);

// Opens a file or an address with the program the desktop has for it. The verb "open" (or an
// empty verb) is the only one known; showMode is accepted for the callers' sake.
bool ShellOpen(const QString& verb, const QString& fileOrAddress, int showMode,
               QString* errorText = nullptr);
// The text for a ShellOpen result code (32 and below are failures).
QString ShellOpenErrorText(int code);
constexpr int ShellShowNormal = 1;

// Positions count from 1; 0 means not found.
// Position of `sub` in `text`, searching from position `from` on (the whole text when from <= 1).
int PosFrom(const QString& sub, const QString& text, int from, bool ignoreCase);

struct FoundTag {
    QString Tag;      // from the opening text to the closing text, both included
    int Start = 0;    // position of the opening text
    int ClosePos = 0; // position of the closing text
    int Length = 0;
};
// Finds `open` and then `close` (or, when that is missing, `close2`) from `from` on, ignoring
// case. `from` moves past what was found: after the closing text, or after the opening text
// when no closing text follows.
FoundTag FindTag(const QString& text, const QString& open, const QString& close,
                 const QString& close2, int& from);

struct TagAttribute {
    QString Value;
    int ValueStart = 0; // position of the value's first character
    int ValueEnd = 0;   // position of the closing quote mark
};
// The quoted value after `name` (ignoring case) and `equals`, searched from `from` on. The value
// runs from the first quote mark after `equals` to the next quote mark of the same kind. `from`
// moves past what was read.
TagAttribute GetTagAttribute(const QString& tag, const QString& name, const QString& equals,
                             int& from);

// `text` with `quote` (a double quote when empty) at both ends, not doubling one already there.
QString AddQuotes(const QString& text, const QString& quote = QString());
// The name part of `path` without its extension; empty when the name has no full stop.
QString FileNameWithoutExt(const QString& path);
// Not empty and free of \ / : * ? " < > |
bool IsValidFileName(const QString& name);
// The text after the last slash of an address.
QString UrlFileName(const QString& address);

// System queries.
QString OSVersionText();
bool IsWindows7();
bool IsWindowsVista();
QString LocalComputerName();
QString LocalUserName();
QString DocumentsFolder(bool withDelimiter);
// 0 when there is no screen (no window system).
int GetScreenHeight();
int GetScreenWidth();

} // namespace natalis
