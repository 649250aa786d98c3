#include "app/notices.h"

#include "app/programfiles.h"

#include "app/session.h"
#include "calendar/collectioncalendar.h"
#include "data/connection.h"
#include "data/database.h"
#include "notify/announcements.h"
#include "notify/sessionbus.h"
#include "report/gridline.h"
#include "settings/settingsstore.h"
#include "support/clock.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace natalis {

namespace {

const QString proName = QStringLiteral("frmMain.Notify");
const QString helperOption = QStringLiteral("--show-notification");
// The menu entry's file name without ".desktop": the desktop groups the notification with it.
const QString desktopEntry = QStringLiteral("example.qel.Natalis");
const QString iconName = QStringLiteral("natalis");
// How long the helper waits for an answer to a notification that stays open.
constexpr int helperWaitMs = 15 * 60 * 1000;

// The host's start page: from the host that runs, else from a new one with the collection.
void showStartPage(const QString& host, const QString& database) {
    const auto server = SessionBusDataServer(DataServerNames::ForHost(host));
    if (!server->ConnectToRunning()) {
        if (!server->ConnectToNew())
            return;
        if (!database.isEmpty())
            (void)server->SetDatabase(database);
    }
    (void)server->RefreshView(QStringLiteral("Explorer"), false);
}

} // namespace

NoticeOutcome NotifyAfterRun(Session& session, const RunEndServices& services, GridSink& grid) {
    if (!services.notify || !session.options().Notify || !services.notifications)
        return NoticeOutcome::Off;
    // The server first: without one nothing needs to be read.
    const auto capabilities = services.notifications->Capabilities();
    if (!capabilities) {
        session.WriteToLog(proName, QStringLiteral("No desktop notification: no notification "
                                                   "service on the session bus (%1).")
                                        .arg(capabilities.error()));
        return NoticeOutcome::NoService;
    }
    const QDate today = session.clock().today();
    const int daysAhead = EffectiveNotifyDaysAhead(session.options().NotifyDaysAhead);
    const auto rows = session.database().read(AnnouncementThisDayDays(today),
                                              AnnouncementComingDays(today, daysAhead));
    if (!rows) {
        session.WriteToLog(proName,
                           QStringLiteral("No desktop notification: ") + rows.error().detail);
        return NoticeOutcome::Failed;
    }
    const std::vector<Announcement> found =
        FindAnnouncements(**rows, session.options(), today, daysAhead);
    if (found.empty()) {
        session.WriteToLog(proName, QStringLiteral("Nothing to announce"));
        return NoticeOutcome::NothingToTell;
    }
    const QString digest = AnnouncementDigest(found);
    if (session.settingsIni() && AlreadyAnnounced(*session.settingsIni(), today, digest)) {
        session.WriteToLog(proName, QStringLiteral("Already announced today"));
        return NoticeOutcome::AlreadyTold;
    }

    const bool actions = capabilities->contains(QStringLiteral("actions"));
    const NotificationText text = ComposeNotification(
        found, today, daysAhead, capabilities->contains(QStringLiteral("body-markup")));
    DesktopNotification notification;
    notification.appName = session.APPinformation.Name;
    notification.icon = iconName;
    notification.summary = text.summary;
    notification.body = text.body;
    notification.desktopEntry = desktopEntry;
    if (actions)
        notification.actions = QStringList{ShowAction, QStringLiteral("Show")};

    if (actions && services.programEnds && services.handOver) {
        if (!services.handOver(notification)) {
            session.WriteToLog(proName, QStringLiteral("The notification helper could not start"));
            return NoticeOutcome::Failed;
        }
    } else {
        const auto id = services.notifications->Notify(notification);
        if (!id) {
            session.WriteToLog(proName, QStringLiteral("No desktop notification: ") + id.error());
            return NoticeOutcome::Failed;
        }
        if (actions && services.sent)
            services.sent(*id);
    }
    if (session.settingsIni())
        RememberAnnouncement(*session.settingsIni(), today, digest);
    grid.AddGridLine(0, QStringLiteral("Notification shown: ") + text.summary);
    session.WriteToLog(proName, QStringLiteral("Shown: ") + text.summary);
    return NoticeOutcome::Sent;
}

RunEndServices FaceRunEnd(Session& session, NotificationService* notifications, bool notify,
                          bool programEnds) {
    RunEndServices services;
    services.notifications = notifications;
    services.notify = notify;
    services.programEnds = programEnds;
    services.handOver = [&session](const DesktopNotification& notification) {
        return HandOverNotification(notification,
                                    HostProductName(session.APPinformation.IsVideoVariant()),
                                    session.SNXinformation.DBname);
    };
    return services;
}

QString AtRunEnd(Session& session, const RunEndServices& services, GridSink& grid) {
    QString calendarFailure;
    if (!session.options().CalendarFile.trimmed().isEmpty()) {
        const auto updated = UpdateCalendarFile(session.calendarSource());
        if (!updated) {
            calendarFailure = updated.error();
            grid.AddGridLine(-1, updated.error(), {}, {}, {}, QStringLiteral("Error"));
        } else if (*updated) {
            grid.AddGridLine(0, QStringLiteral("Calendar file updated: ") +
                                    session.options().CalendarFile.trimmed());
        }
    }
    NotifyAfterRun(session, services, grid);
    return calendarFailure;
}

bool HandOverNotification(const DesktopNotification& n, const QString& host,
                          const QString& database) {
    QJsonObject payload{{QStringLiteral("appName"), n.appName},
                        {QStringLiteral("icon"), n.icon},
                        {QStringLiteral("summary"), n.summary},
                        {QStringLiteral("body"), n.body},
                        {QStringLiteral("desktopEntry"), n.desktopEntry},
                        {QStringLiteral("actions"), QJsonValue::fromVariant(n.actions)},
                        {QStringLiteral("host"), host},
                        {QStringLiteral("database"), database}};
    // The helper may wait for minutes: it must not hold the caller's terminal or pipes open,
    // or `natalis --headless | ...` would not end before the notification does.
    QProcess helper;
    // The program's own file, which shows the notification without loading any window library.
    helper.setProgram(RunningExecutable());
    helper.setArguments(
        {helperOption, QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact))});
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setStandardOutputFile(QProcess::nullDevice());
    helper.setStandardErrorFile(QProcess::nullDevice());
    return helper.startDetached();
}

bool IsNotificationHelper(const QStringList& arguments) {
    return arguments.value(1) == helperOption;
}

int RunNotificationHelper(const QStringList& arguments) {
    const QJsonObject payload = QJsonDocument::fromJson(arguments.value(2).toUtf8()).object();
    DesktopNotification n;
    n.appName = payload.value(QStringLiteral("appName")).toString();
    n.icon = payload.value(QStringLiteral("icon")).toString();
    n.summary = payload.value(QStringLiteral("summary")).toString();
    n.body = payload.value(QStringLiteral("body")).toString();
    n.desktopEntry = payload.value(QStringLiteral("desktopEntry")).toString();
    n.actions = payload.value(QStringLiteral("actions")).toVariant().toStringList();
    const QString host = payload.value(QStringLiteral("host")).toString();
    const QString database = payload.value(QStringLiteral("database")).toString();
    if (n.summary.isEmpty() || host.isEmpty())
        return 2;

    std::optional<quint32> id;
    NotificationAnswers answers;
    answers.actionInvoked = [&](quint32 got, const QString& action) {
        if (got != id)
            return;
        if (action == ShowAction)
            showStartPage(host, database);
        QCoreApplication::quit();
    };
    answers.closed = [&](quint32 got) {
        if (got == id)
            QCoreApplication::quit();
    };
    const auto service = SessionBusNotifications(std::move(answers));
    const auto sent = service->Notify(n);
    if (!sent) {
        std::fprintf(stderr, "%s\n", qPrintable(sent.error()));
        return 1;
    }
    id = *sent;
    QTimer::singleShot(helperWaitMs, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    return 0;
}

} // namespace natalis
