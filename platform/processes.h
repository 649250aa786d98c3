#pragma once

#include <QString>

namespace natalis {

// The full path of the executable the process `pid` runs; empty when there is no such process
// or its file cannot be told (another user's process). A file replaced or deleted while it runs
// still gives the path it was started from. `procRoot` is the process file system to look in.
QString ProcessExecutable(qint64 pid, const QString& procRoot = QStringLiteral("/proc"));

} // namespace natalis
