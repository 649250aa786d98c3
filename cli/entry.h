#pragma once

#include <QStringList>

#include <optional>

namespace natalis {

// What the program answers without a window, before any window library is loaded: --help and
// --version (neither needs a display nor a session bus), the notification helper, and a run
// without a window, asked for or because there is no display. Nothing when windows are wanted.
std::optional<int> RunWithoutWindows(int& argc, char** argv, const QStringList& arguments);

// The program with windows (WindowProgram) in place of this process: the same process, the same
// arguments, the file that was started named in StartedProgramFileVariable. Returns only when it
// cannot be started: then says why on standard error and runs without a window instead.
int StartWindows(int& argc, char** argv, const QStringList& arguments);

} // namespace natalis
