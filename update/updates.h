#pragma once

#include "settings/information.h"
#include "settings/options.h"
#include "update/updatecheck.h"

#include <functional>
#include <memory>

namespace natalis {

class Clock;
class Messages;
class SettingsStore;

// "Check now": starts the update check as the options dialog does, showing its windows through
// `face`, and returns at once. The check belongs to `context` (it stops when that is destroyed)
// and calls `done` when it has ended. NextCheck stays as it is.
void CheckForUpdates(const AppInformation& app, const GlobalOptions& global, Messages& messages,
                     std::shared_ptr<UpdateCheckFace> face, QObject* context,
                     std::function<void()> done = {});

// The check the main window's timer runs: like "Check now", but a site that cannot be reached
// is no message; `done` gets the reason instead (empty when the site answered).
void CheckForUpdatesQuietly(const AppInformation& app, const GlobalOptions& global,
                            Messages& messages, std::shared_ptr<UpdateCheckFace> face,
                            QObject* context, std::function<void(const QString& unreachable)> done);

// Whether the main window's timer runs the check: after a complete start-up, not in quiet
// mode, with CheckUpdates on, on or after the day NextCheck names.
bool UpdateCheckDue(const ProgramOptions& options, const Clock* clock, bool quietMode,
                    bool startupIncomplete);

// After the timer's check, whatever its outcome: the next check CheckDays from today (time of
// day zero), stored at once. False when it could not be stored.
bool ScheduleNextUpdateCheck(SettingsRecords& settings, const Clock* clock,
                             SettingsStore* settingsIni);

} // namespace natalis
