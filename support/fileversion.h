#pragma once

#include "support/expected.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace natalis {

// The version information an executable carries in its ELF section ".fileversion": texts
// "Name=value" separated by NUL, such as FileVersion, ProductName and LegalCopyright. The reason
// in plain words when the file cannot be read, is not a well-formed ELF file or has no such
// section.
Expected<QHash<QString, QString>, QString> FileVersionInfo(const QString& path);

// The same, empty when the file cannot be read or carries none.
QHash<QString, QString> FileVersionInfoIfAny(const QString& path);

// The version information of the running program: the one it was built with (its file may be
// newer already), else what its file `executable` carries; empty when neither has any.
QHash<QString, QString> RunningVersionInfo(const QString& executable);

// The "FileVersion" text of an executable's version information, such as 10.52.0.0; the reason
// when the file has none.
Expected<QString, QString> FileVersionText(const QString& path);

// a.b.c.d as a * 1000000 + b * 10000 + c * 100 + d; a missing or non-numeric part counts as 0.
qint64 VersionToNumber(const QString& text);

// The number as a version text of up to `parts` parts (any value beyond 3 gives four); a zero
// third or fourth part is left out: 10520000 gives "10.52", 10520301 gives "10.52.3.1".
QString FormatVersion(qint64 number, int parts);

// The file's last-write time in local time; invalid when the file is not found.
QDateTime FileWriteTime(const QString& path);

} // namespace natalis
