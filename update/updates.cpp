#include "update/updates.h"

#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/messages.h"
#include "update/updatesetup.h"

namespace natalis {

void CheckForUpdates(const AppInformation& app, const GlobalOptions& global, Messages& messages,
                     UpdateCheckFace& face) {
    UpdateCheck check(UpdateCheckSetupFor(app, global), messages, face);
    check.CheckForUpdates();
}

QString CheckForUpdatesQuietly(const AppInformation& app, const GlobalOptions& global,
                               Messages& messages, UpdateCheckFace& face) {
    QString reason;
    UpdateCheckSetup setup = UpdateCheckSetupFor(app, global);
    setup.unreachable = [&reason](const QString& why) { reason = why; };
    UpdateCheck check(std::move(setup), messages, face);
    check.CheckForUpdates();
    return reason;
}

bool UpdateCheckDue(const ProgramOptions& options, const Clock* clock, bool quietMode,
                    bool startupIncomplete) {
    if (startupIncomplete || quietMode || !options.CheckUpdates || !clock)
        return false;
    const QDateTime next = options.NextCheck;
    return !next.isValid() || clock->today() >= next.date();
}

bool ScheduleNextUpdateCheck(SettingsRecords& settings, const Clock* clock,
                             SettingsStore* settingsIni) {
    if (!clock)
        return false;
    settings.program.NextCheck =
        QDateTime(clock->today().addDays(settings.program.CheckDays), QTime(0, 0));
    return settingsIni && WriteSettings(*settingsIni, settings, WrittenOnUpdateCheck);
}

} // namespace natalis
