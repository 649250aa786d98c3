#pragma once

#include <QStringList>

#include <optional>

namespace natalis {

// What the program answers without a window, before any window library is loaded: --help and
// --version (neither needs a display nor a session bus), the notification helper, and a run
// without a window, asked for or because there is no display. Nothing when windows are wanted.
std::optional<int> RunWithoutWindows(int& argc, char** argv, const QStringList& arguments);

// The program with windows: the window module (WindowModuleFile) loaded into this process and run
// with its arguments; its exit status. When it cannot be loaded, says why on standard error and
// runs without a window instead.
int StartWindows(int& argc, char** argv, const QStringList& arguments);

// The window module's entry, by this name: runs the windows of the program of version
// `programVersion` with its arguments and returns the exit status, or WindowModuleRefused when
// the module belongs to another version.
inline constexpr char WindowModuleEntry[] = "natalis_run_windows";
using WindowModuleRun = int (*)(const char* programVersion, int* argc, char** argv);
inline constexpr int WindowModuleRefused = -1;

} // namespace natalis
