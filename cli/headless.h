#pragma once

#include <QStringList>

#include <functional>

namespace natalis {

// The face without windows: the quiet start-up and one run, grid lines to standard output
// (tab-separated), messages to standard error, each stop with a hint of what to do next, and a
// closing line that says what was written where. Returns the process exit status
// (HeadlessStatus in cli/usage.h): 0 written, 1 start-up stopped or the run failed, 2 bad
// arguments, 3 written without damaged rows, 4 written without the program's own style sheet
// or pictures, 5 written but the settings or a result file could not be saved. Makes the
// application object from argc and argv. Where windows were wanted but cannot be shown,
// `insteadOfWindows` says why, on standard error once the program's language is known.
int RunHeadless(int& argc, char** argv, const QStringList& arguments,
                const std::function<QString()>& insteadOfWindows = {});

// True when the arguments ask for the headless face: --headless, or an option that names a
// job without a window (--ics, --result).
bool WantsHeadless(const QStringList& arguments);

} // namespace natalis
