/*
 * Starts update checks for the options dialog and the main window's timer, and decides when the
 * timer's check is due and when it runs next. startCheck creates an UpdateCheck parented to the
 * context, keeps the shared face alive until the check is destroyed, and deletes the check after
 * finished before calling done. The quiet variant routes an unreachable site into a reason string
 * that done receives.
 */
#include "update/updates.h"

#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/messages.h"
#include "update/updatesetup.h"

namespace natalis {

namespace {
void startCheck(UpdateCheckSetup setup, Messages& messages, std::shared_ptr<UpdateCheckFace> face,
                QObject* context, std::function<void()> done) {
    // Parented to context, so the check is destroyed along with it.
    auto* check = new UpdateCheck(std::move(setup), messages, *face, context);
    // The face goes with the check, after it.
    QObject::connect(check, &QObject::destroyed, [face] {});
    // Connected before CheckForUpdates, because a refused check emits finished during that call.
    // deleteLater keeps the check alive until done and the check's own emitting method have
    // returned.
    QObject::connect(check, &UpdateCheck::finished, check, [check, done = std::move(done)] {
        check->deleteLater();
        if (done)
            done();
    });
    check->CheckForUpdates();
}
} // namespace

void CheckForUpdates(const AppInformation& app, const GlobalOptions& global, Messages& messages,
                     std::shared_ptr<UpdateCheckFace> face, QObject* context,
                     std::function<void()> done) {
    startCheck(UpdateCheckSetupFor(app, global), messages, std::move(face), context,
               std::move(done));
}

void CheckForUpdatesQuietly(const AppInformation& app, const GlobalOptions& global,
                            Messages& messages, std::shared_ptr<UpdateCheckFace> face,
                            QObject* context,
                            std::function<void(const QString& unreachable)> done) {
    // Shared by the setup's callback, which the check owns, and by the done handler. It stays
    // empty when the site answered, and a later reason replaces an earlier one.
    auto reason = std::make_shared<QString>();
    UpdateCheckSetup setup = UpdateCheckSetupFor(app, global);
    setup.unreachable = [reason](const QString& why) { *reason = why; };
    startCheck(std::move(setup), messages, std::move(face), context,
               [reason, done = std::move(done)] {
                   if (done)
                       done(*reason);
               });
}

bool UpdateCheckDue(const ProgramOptions& options, const Clock* clock, bool quietMode,
                    bool startupIncomplete) {
    // Without a clock, the check is never due.
    if (startupIncomplete || quietMode || !options.CheckUpdates || !clock)
        return false;
    const QDateTime next = options.NextCheck;
    // A NextCheck that was never set is due at once. Only dates are compared, so any time on the
    // named day counts.
    return !next.isValid() || clock->today() >= next.date();
}

bool ScheduleNextUpdateCheck(SettingsRecords& settings, const Clock* clock,
                             SettingsStore* settingsIni) {
    if (!clock)
        return false;
    // The next check is set to midnight, CheckDays days after today: with CheckDays at 7, that is
    // midnight seven days from today.
    settings.program.NextCheck =
        QDateTime(clock->today().addDays(settings.program.CheckDays), QTime(0, 0));
    // NextCheck is changed in memory even when no store is given; the result is then false.
    return settingsIni && WriteSettings(*settingsIni, settings, WrittenOnUpdateCheck);
}

} // namespace natalis
