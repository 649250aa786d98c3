#pragma once

#include <QStringList>

namespace natalis {

// The face without windows: the quiet start-up and one run, grid lines to standard output
// (tab-separated), messages to standard error. Returns the process exit status: 0 success,
// 1 start-up stopped or the run failed, 2 bad arguments.
int RunHeadless(const QStringList& arguments);

// True when the arguments ask for the headless face.
bool WantsHeadless(const QStringList& arguments);

} // namespace natalis
