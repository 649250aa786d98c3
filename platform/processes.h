#pragma once

#include <QString>

namespace natalis {

// The full path of the executable the process `pid` runs; empty when there is no such process
// or its file cannot be told (another user's process). A file replaced or deleted while it runs
// still gives the path it was started from. `procRoot` is the process file system to look in.
QString ProcessExecutable(qint64 pid, const QString& procRoot = QStringLiteral("/proc"));

// This process's own view of itself: the first word of its command line as it was started (a
// link's name stays a link's name), and its executable's real path; empty when /proc cannot
// tell.
QString OwnCommandName();
QString OwnExecutable();

// Hands a file or an address to the desktop's own opener (xdg-open); false when it cannot be
// started.
bool StartDesktopOpener(const QString& fileOrAddress);

} // namespace natalis
