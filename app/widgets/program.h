#pragma once

#include "app/commandline.h"

#include <QStringList>

namespace natalis {

class DBusNotifications;
class Messages;
class SingleInstanceGuard;
class TFrmMain;
class Session;
struct MainWindowActions;

// A second start while the program runs: says "<name> is limited to one instance!" and asks the
// running instance to come to the front.
void AppInstRejected(Messages& messages, SingleInstanceGuard& guard, const QString& programName);

// What the main window's buttons open: the options, the result files, the about window, the
// update check and the calendar export. Without `ownUpdateCheck` (a build whose updates come
// from the system's package manager) no check runs by itself and the options offer none.
MainWindowActions ProgramActions(Session& session, bool ownUpdateCheck = true);

// The window's work after each run: the calendar file and the notification, whose "Show"
// brings the window up (a quiet run, which ends the program, leaves it to a helper process).
void SetWindowRunEnd(TFrmMain& window, Session& session, DBusNotifications& notifications,
                     bool notify);

// The desktop program: keywords of the first argument, the data module, the single-instance
// guard, the main window and its message loop. Returns the process's exit status: 0, or 1 when
// the start-up stopped.
int RunWindowed(int& argc, char** argv, const QStringList& arguments, bool ownUpdateCheck = true);

} // namespace natalis
