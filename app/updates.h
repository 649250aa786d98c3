#pragma once

#include "support/updatecheck.h"

namespace natalis {

struct Context;

// The update check's setup from the program's information and settings (settings/updatesetup.h).
UpdateCheckSetup UpdateCheckSetupFor(const Context& ctx);

// "Check now": the update check as the options dialog starts it. NextCheck stays as it is.
void CheckForUpdates(Context& ctx, UpdateCheckFace& face);

// The check the main window's timer runs: like "Check now", but a site that cannot be reached
// is no message; the reason is returned instead (empty when the site answered).
QString CheckForUpdatesQuietly(Context& ctx, UpdateCheckFace& face);

// Whether the main window's timer runs the check: after a complete start-up, not in quiet
// mode, with CheckUpdates on, on or after the day NextCheck names.
bool UpdateCheckDue(const Context& ctx);

// After the timer's check, whatever its outcome: the next check CheckDays from today (time of
// day zero), stored at once. False when it could not be stored.
bool ScheduleNextUpdateCheck(Context& ctx);

} // namespace natalis
