/*
 * Wraps the update check for a session: every call builds an UpdateCheckSetup from the session's
 * program information and global settings, then runs an UpdateCheck with the session's messages
 * and the given face. UpdateCheckDue decides whether the timer's check may run, and
 * ScheduleNextUpdateCheck moves NextCheck forward and writes the settings.
 */
#include "app/updates.h"

#include "app/session.h"
#include "settings/settingsstore.h"
#include "settings/updatesetup.h"
#include "support/clock.h"
#include "support/messages.h"

namespace natalis {

UpdateCheckSetup UpdateCheckSetupFor(const Session& session) {
    return UpdateCheckSetupFor(session.APPinformation, session.global());
}

void CheckForUpdates(Session& session, UpdateCheckFace& face) {
    UpdateCheck check(UpdateCheckSetupFor(session), session.messages(), face);
    check.CheckForUpdates();
}

QString CheckForUpdatesQuietly(Session& session, UpdateCheckFace& face) {
    QString reason;
    UpdateCheckSetup setup = UpdateCheckSetupFor(session);
    // The callback stores into the local reason, which lives as long as the check, since both end
    // when this function returns.
    setup.unreachable = [&reason](const QString& why) { reason = why; };
    UpdateCheck check(std::move(setup), session.messages(), face);
    check.CheckForUpdates();
    return reason;
}

bool UpdateCheckDue(const ProgramOptions& options, const QDate& today, bool quietMode,
                    bool startupComplete) {
    if (!startupComplete || quietMode || !options.CheckUpdates)
        return false;
    // An invalid NextCheck makes the check due at once; otherwise only its date counts, so a
    // NextCheck of 10 March 23:00 is due from the start of 10 March.
    return !options.NextCheck.isValid() || today >= options.NextCheck.date();
}

bool UpdateCheckDue(const Session& session) {
    return UpdateCheckDue(session.options(), session.clock().today(), session.QuietMode,
                          session.StartupComplete());
}

bool ScheduleNextUpdateCheck(Session& session) {
    session.options().NextCheck =
        QDateTime(session.clock().today().addDays(session.options().CheckDays), QTime(0, 0));
    return session.settingsIni() &&
           WriteSettings(*session.settingsIni(), session.settings, WrittenOnUpdateCheck);
}

} // namespace natalis
