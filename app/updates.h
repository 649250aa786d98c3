#pragma once

#include "support/updatecheck.h"

namespace natalis {

class Session;
struct ProgramOptions;

// The update check's setup from the program's information and settings (settings/updatesetup.h).
UpdateCheckSetup UpdateCheckSetupFor(const Session& session);

// "Check now": the update check as the options dialog starts it. NextCheck stays as it is.
void CheckForUpdates(Session& session, UpdateCheckFace& face);

// The check the main window's timer runs: like "Check now", but a site that cannot be reached
// is no message; the reason is returned instead (empty when the site answered).
QString CheckForUpdatesQuietly(Session& session, UpdateCheckFace& face);

// Whether the main window's timer runs the check: after a complete start-up, not in quiet
// mode, with CheckUpdates on, on or after the day NextCheck names.
bool UpdateCheckDue(const ProgramOptions& options, const QDate& today, bool quietMode,
                    bool startupComplete);
bool UpdateCheckDue(const Session& session);

// After the timer's check, whatever its outcome: the next check CheckDays from today (time of
// day zero), stored at once. False when it could not be stored.
bool ScheduleNextUpdateCheck(Session& session);

} // namespace natalis
