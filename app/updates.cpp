#include "app/updates.h"

#include "app/context.h"
#include "settings/settingsstore.h"
#include "settings/updatesetup.h"
#include "support/clock.h"
#include "support/messages.h"

namespace natalis {

UpdateCheckSetup UpdateCheckSetupFor(const Context& ctx) {
    return UpdateCheckSetupFor(ctx.APPinformation, ctx.global());
}

void CheckForUpdates(Context& ctx, UpdateCheckFace& face) {
    if (!ctx.messages)
        return;
    UpdateCheck check(UpdateCheckSetupFor(ctx), *ctx.messages, face);
    check.CheckForUpdates();
}

QString CheckForUpdatesQuietly(Context& ctx, UpdateCheckFace& face) {
    if (!ctx.messages)
        return QString();
    QString reason;
    UpdateCheckSetup setup = UpdateCheckSetupFor(ctx);
    setup.unreachable = [&reason](const QString& why) { reason = why; };
    UpdateCheck check(std::move(setup), *ctx.messages, face);
    check.CheckForUpdates();
    return reason;
}

bool UpdateCheckDue(const Context& ctx) {
    if (ctx.StartupIncomplete || ctx.QuietMode || !ctx.options().CheckUpdates || !ctx.clock)
        return false;
    const QDateTime next = ctx.options().NextCheck;
    return !next.isValid() || ctx.clock->today() >= next.date();
}

bool ScheduleNextUpdateCheck(Context& ctx) {
    if (!ctx.clock)
        return false;
    ctx.options().NextCheck =
        QDateTime(ctx.clock->today().addDays(ctx.options().CheckDays), QTime(0, 0));
    return ctx.settingsIni && WriteSettings(*ctx.settingsIni, ctx.settings, WrittenOnUpdateCheck);
}

} // namespace natalis
