#pragma once

#include "settings/information.h"
#include "settings/options.h"
#include "update/updatecheck.h"

namespace natalis {

class Clock;
class Messages;
class SettingsStore;

// "Check now": the update check as the options dialog starts it. NextCheck stays as it is.
void CheckForUpdates(const AppInformation& app, const GlobalOptions& global, Messages& messages,
                     UpdateCheckFace& face);

// The check the main window's timer runs: like "Check now", but a site that cannot be reached
// is no message; the reason is returned instead (empty when the site answered).
QString CheckForUpdatesQuietly(const AppInformation& app, const GlobalOptions& global,
                               Messages& messages, UpdateCheckFace& face);

// Whether the main window's timer runs the check: after a complete start-up, not in quiet
// mode, with CheckUpdates on, on or after the day NextCheck names.
bool UpdateCheckDue(const ProgramOptions& options, const Clock* clock, bool quietMode,
                    bool startupIncomplete);

// After the timer's check, whatever its outcome: the next check CheckDays from today (time of
// day zero), stored at once. False when it could not be stored.
bool ScheduleNextUpdateCheck(SettingsRecords& settings, const Clock* clock,
                             SettingsStore* settingsIni);

} // namespace natalis
