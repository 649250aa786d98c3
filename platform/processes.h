#pragma once

#include <QString>

namespace natalis {

// The full executable path of the first running process (lowest process id first) whose file
// name is `name` or `name` + ".exe", letter case ignored; a ".exe" on `name` itself is ignored
// too. Empty when there is none or the process list cannot be read. `procRoot` is the process
// file system to look through.
QString RunningProcessPath(const QString& name, const QString& procRoot = QStringLiteral("/proc"));

} // namespace natalis
