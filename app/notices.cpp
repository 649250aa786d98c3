/*
 * Does the work after a run: it updates the calendar file, shows a desktop notification of the
 * announcements found, remembers that notification for the day, and runs the helper process that
 * keeps a notification with "Show" open after the run ends. AtRunEnd takes a snapshot of the
 * session, runs AfterRun on the snapshot and the services, then lets StoreRunEnd write back
 * through the session what was shown. When the server offers actions and the program is ending,
 * HandOverNotification starts the program's own file as a detached helper and reads its one-line
 * answer from a pipe. RunNotificationHelper shows the notification and waits for an action, its
 * closing or a timeout; a later helper can hand its notification over through a bus post.
 */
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
#include "support/logfile.h"
#include "support/safefile.h"
#include "support/translations.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <unistd.h>

namespace natalis {

namespace {

const QString proName = QStringLiteral("frmMain.Notify");

// The lines the work after a run shows, in the program's language; EnglishText for the log.
QString said(const char* source, SayText say = QCoreApplication::translate) {
    // SayText lets one text be produced twice: translated for the grid, and through EnglishText
    // for the log, as rememberAnnouncement and the failure path of NotifyAfterRun do.
    return say("natalis::Notices", source, nullptr, -1);
}
// As the first argument after the program's path, this turns the started file into the helper;
// IsNotificationHelper checks for exactly this.
const QString helperOption = QStringLiteral("--show-notification");
// The menu entry's file name without ".desktop": the desktop groups the notification with it.
const QString desktopEntry = QStringLiteral("example.qel.Natalis");
// How long the helper waits for an answer to a notification that stays open.
constexpr int helperWaitMs = 15 * 60 * 1000;
// How long a run waits for the helper's word on what the server answered: its start, and the
// server's answer, given directly or through the helper that already waits.
constexpr int helperAnswerMs = 2 * NotificationCallTimeoutMs + 2000;

// What the helper is given: the notification and where "Show" leads.
struct HelperRequest {
    // Read back from the JSON payload. host names the data server that "Show" asks, and database
    // is the collection a newly started host is given.
    DesktopNotification notification;
    QString host;
    QString database;
};

// Packs the notification and the target of "Show" into one compact JSON text. It is passed as a
// single command-line argument to the helper, and from there it can be handed over through the bus
// post.
QString helperPayload(const DesktopNotification& n, const QString& host, const QString& database) {
    const QJsonObject payload{{QStringLiteral("appName"), n.appName},
                              {QStringLiteral("icon"), n.icon},
                              {QStringLiteral("summary"), n.summary},
                              {QStringLiteral("body"), n.body},
                              {QStringLiteral("desktopEntry"), n.desktopEntry},
                              {QStringLiteral("actions"), QJsonValue::fromVariant(n.actions)},
                              {QStringLiteral("host"), host},
                              {QStringLiteral("database"), database}};
    return QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
}

std::optional<HelperRequest> readHelperPayload(const QString& text) {
    // Text that is not a JSON object gives an empty object, so every field reads empty and the
    // request is refused below.
    const QJsonObject payload = QJsonDocument::fromJson(text.toUtf8()).object();
    HelperRequest request;
    DesktopNotification& n = request.notification;
    n.appName = payload.value(QStringLiteral("appName")).toString();
    n.icon = payload.value(QStringLiteral("icon")).toString();
    n.summary = payload.value(QStringLiteral("summary")).toString();
    n.body = payload.value(QStringLiteral("body")).toString();
    n.desktopEntry = payload.value(QStringLiteral("desktopEntry")).toString();
    n.actions = payload.value(QStringLiteral("actions")).toVariant().toStringList();
    request.host = payload.value(QStringLiteral("host")).toString();
    request.database = payload.value(QStringLiteral("database")).toString();
    // A payload without a summary, a host or an app name is refused, so the helper has nothing to
    // show.
    if (n.summary.isEmpty() || request.host.isEmpty() || n.appName.isEmpty())
        return std::nullopt;
    return request;
}

// The helper's word to the run, one line: "shown ID" or "failed REASON".
QByteArray helperAnswer(const Expected<quint32, QString>& sent) {
    // simplified() folds the reason onto one line, so a reason with line ends cannot break the
    // one-line answer: "no\nserver" becomes "failed no server".
    if (sent)
        return "shown " + QByteArray::number(*sent) + '\n';
    return "failed " + sent.error().simplified().toUtf8() + '\n';
}

// Anything but a well-formed "shown N" or "failed ..." line counts as a helper that said nothing,
// including "shown abc" and the empty line of a helper that ended early.
Expected<quint32, QString> readHelperAnswer(const QByteArray& line) {
    if (line.startsWith("shown ")) {
        bool ok = false;
        const quint32 id = line.mid(6).trimmed().toUInt(&ok);
        if (ok)
            return id;
    } else if (line.startsWith("failed ")) {
        return unexpected(QString::fromUtf8(line.mid(7).trimmed()));
    }
    return unexpected(QStringLiteral("the notification helper ended without saying whether it "
                                     "was shown"));
}

// The helper's answer line from `fd`, read until its line end, the helper's end or the deadline.
Expected<QByteArray, QString> readAnswerLine(int fd, int timeoutMs) {
    // One deadline covers every read, so a helper that sends bytes in small pieces still cannot
    // stretch the wait beyond timeoutMs.
    QDeadlineTimer deadline(timeoutMs);
    QByteArray line;
    while (!line.contains('\n')) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, int(deadline.remainingTime()));
        // A signal that interrupts poll restarts it with what is left of the deadline.
        if (polled < 0 && errno == EINTR)
            continue;
        // The message counts whole seconds: 52000 ms reads as "52 seconds".
        if (polled == 0)
            return unexpected(QStringLiteral("the notification helper did not answer within %1 "
                                             "seconds")
                                  .arg(timeoutMs / 1000));
        char buffer[512];
        // A failed poll that is not EINTR is treated as a failed read and ends the loop.
        const ssize_t got = polled < 0 ? -1 : ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file, when the helper closed its end or ended, or a read error stops the reading;
        // whatever came is returned as it is.
        if (got <= 0)
            break;
        line.append(buffer, got);
    }
    // Bytes after the first line end are dropped.
    return line.left(line.indexOf('\n'));
}

// Writes until every byte is out and retries after signals. A failing write gives up without a
// word, and the run then sees no answer line.
void writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return;
        done += wrote;
    }
}

// LastNotified goes into the settings file; where that cannot take it, into the user's session,
// so that however often the program runs today the notification is not shown again.
void rememberAnnouncement(Session& session, const QDate& today, const QString& digest,
                          GridSink& grid) {
    // The settings file comes first. The session is used only when there is no settings store or
    // storing there fails.
    SettingsStore* ini = session.settingsIni();
    if (ini && RememberAnnouncement(*ini, today, digest))
        return;
    const auto kept = RememberAnnouncementInSession(session.APPinformation.Name, today, digest);
    const auto text = [&](SayText say) {
        // The file, where there is one, after a blank: " "FILE"" or " "FILE" (REASON)".
        QString where;
        if (ini && !ini->ErrorString().isEmpty())
            where = said(QT_TRANSLATE_NOOP("natalis::Notices", " \"%1\" (%2)"), say)
                        .arg(ini->Location(), ini->ErrorString());
        else if (ini)
            where = QStringLiteral(" \"%1\"").arg(ini->Location());
        // kept holds either where the session keeps the value or why it could not be kept, and
        // each case has its own wording.
        if (kept)
            return said(QT_TRANSLATE_NOOP("natalis::Notices",
                                          "LastNotified could not be stored in the settings "
                                          "file%1; \"%2\" keeps it until the session ends, so the "
                                          "notification is not shown again today."),
                        say)
                .arg(where, *kept);
        return said(QT_TRANSLATE_NOOP("natalis::Notices",
                                      "LastNotified could not be stored in the settings file%1, "
                                      "nor in the runtime folder (%2): the next run shows the "
                                      "notification again."),
                    say)
            .arg(where, kept.error());
    };
    // The same text function gives the grid's warning in the user's language and the log's line in
    // English.
    grid.AddGridLine(-1, text(QCoreApplication::translate), {}, {}, {}, QStringLiteral("Warning"));
    session.WriteToLog(proName, text(EnglishText));
}

// The host's start page: from the host that runs, else from a new one with the collection; why
// neither could show it otherwise.
ServerResult<void> showStartPage(const QString& host, const QString& database) {
    // A running host is used as it is. Only a host started here is given the collection, and a
    // failure to set it is ignored so that the start page is still asked for.
    const auto server = SessionBusDataServer(DataServerNames::ForHost(host));
    if (!server->ConnectToRunning()) {
        if (auto started = server->ConnectToNew(); !started)
            return started;
        if (!database.isEmpty())
            (void)server->SetDatabase(database);
    }
    return server->RefreshView(QStringLiteral("Explorer"), false);
}

} // namespace

// Copies what the work after a run needs out of the session: the options by value, today's date,
// the program's name, the last announcement stored, and the calendar source.
RunEndSnapshot TakeRunEndSnapshot(Session& session) {
    RunEndSnapshot snapshot;
    snapshot.options = session.options();
    snapshot.today = session.clock().today();
    snapshot.programName = session.APPinformation.Name;
    if (SettingsStore* ini = session.settingsIni())
        snapshot.lastNotified = LastAnnouncement(*ini);
    snapshot.calendar = session.calendarSource();
    snapshot.calendar.options = nullptr; // the snapshot's own, set where it is used
    return snapshot;
}

NoticeOutcome NotifyAfterRun(const RunEndSnapshot& snapshot, const RunEndServices& services,
                             GridSink& grid, RunEndResult& result) {
    const ProgramOptions& options = snapshot.options;
    LogFile* log = snapshot.calendar.log;
    const auto writeToLog = [log](const QString& text) {
        if (log)
            log->WriteToLog(proName, text);
    };
    // Unless the caller asks for a notification, the options allow it and a notification service
    // is given, the result is Off and nothing is logged.
    if (!services.notify || !options.Notify || !services.notifications)
        return NoticeOutcome::Off;
    // The server first: without one nothing needs to be read.
    const auto capabilities = services.notifications->Capabilities();
    if (!capabilities) {
        writeToLog(QStringLiteral("No desktop notification: no notification service on the "
                                  "session bus (%1).")
                       .arg(capabilities.error()));
        return NoticeOutcome::NoService;
    }
    const QDate today = snapshot.today;
    const int daysAhead = options.NotifyDaysAhead;
    // Without a database there is nothing to read; this counts as a failure, not as nothing to
    // tell.
    if (!snapshot.calendar.database)
        return NoticeOutcome::Failed;
    const auto rows = snapshot.calendar.database->read(AnnouncementThisDayDays(today),
                                                       AnnouncementComingDays(today, daysAhead));
    if (!rows) {
        writeToLog(QStringLiteral("No desktop notification: ") + rows.error().detail);
        return NoticeOutcome::Failed;
    }
    const std::vector<Announcement> found = FindAnnouncements(**rows, options, today, daysAhead);
    if (found.empty()) {
        writeToLog(QStringLiteral("Nothing to announce"));
        return NoticeOutcome::NothingToTell;
    }
    const QString digest = AnnouncementDigest(found);
    // The digest stands for this day's set of announcements. A set already remembered for today,
    // in the settings or in the session, is not shown again.
    if (IsAnnouncement(snapshot.lastNotified, today, digest) ||
        AlreadyAnnouncedInSession(snapshot.programName, today, digest)) {
        writeToLog(QStringLiteral("Already announced today"));
        return NoticeOutcome::AlreadyTold;
    }

    // The server's capabilities decide the form: a "Show" action only where it offers actions, and
    // markup in the body only where it offers body-markup.
    const bool actions = capabilities->contains(QStringLiteral("actions"));
    const NotificationText text = ComposeNotification(
        found, today, daysAhead, capabilities->contains(QStringLiteral("body-markup")));
    DesktopNotification notification;
    notification.appName = snapshot.programName;
    notification.icon = NotificationIcon(RunningExecutable());
    notification.summary = text.summary;
    notification.body = text.body;
    notification.desktopEntry = desktopEntry;
    if (actions)
        notification.actions =
            QStringList{ShowAction, said(QT_TRANSLATE_NOOP("natalis::Notices", "Show"))};

    // The helper takes over only when there is an action to wait for and the program is about to
    // end. Otherwise the notification is sent directly, and with actions, services.sent gets its
    // id.
    const bool handedOver = actions && services.programEnds && services.handOver;
    const auto id =
        handedOver ? services.handOver(notification) : services.notifications->Notify(notification);
    if (!id) {
        // Not remembered for the day: the next run tries again.
        const auto failure = [&](SayText say) {
            return said(QT_TRANSLATE_NOOP("natalis::Notices",
                                          "The notification could not be shown: %1"),
                        say)
                .arg(id.error());
        };
        grid.AddGridLine(-1, failure(QCoreApplication::translate), {}, {}, {},
                         QStringLiteral("Warning"));
        writeToLog(failure(EnglishText));
        return NoticeOutcome::Failed;
    }
    if (!handedOver && actions && services.sent)
        services.sent(*id);
    // Only a shown notification sets shownDigest, which StoreRunEnd then remembers; a failure
    // leaves it empty, so the next run tries again.
    grid.AddGridLine(
        0, said(QT_TRANSLATE_NOOP("natalis::Notices", "Notification shown: %1")).arg(text.summary));
    writeToLog(QStringLiteral("Shown: %1 (id %2)").arg(text.summary).arg(*id));
    result.shownDigest = digest;
    return NoticeOutcome::Sent;
}

RunEndServices FaceRunEnd(Session& session, NotificationService* notifications, bool notify,
                          bool programEnds) {
    RunEndServices services;
    services.notifications = notifications;
    services.notify = notify;
    services.programEnds = programEnds;
    // The host's name and the collection file are captured by value when the services are built;
    // later changes to the session do not reach the hand-over.
    services.handOver =
        [host = HostProductName(session.APPinformation.IsVideoVariant()),
         database = session.SNXinformation.DBname](const DesktopNotification& notification) {
            return HandOverNotification(notification, host, database);
        };
    return services;
}

RunEndResult AfterRun(const RunEndSnapshot& snapshot, const RunEndServices& services,
                      GridSink& grid) {
    RunEndResult result;
    result.today = snapshot.today;
    const QString calendarFile = snapshot.options.CalendarFile.trimmed();
    // Only a CalendarFile option that is not blank makes the calendar file be updated. A failure
    // is kept in the result and shown as an error line, and the notification is still tried
    // afterwards.
    if (!calendarFile.isEmpty()) {
        CollectionCalendarSource source = snapshot.calendar;
        source.options = &snapshot.options;
        const auto updated = UpdateCalendarFile(source);
        if (!updated) {
            result.calendarFailure = updated.error();
            grid.AddGridLine(-1, updated.error(), {}, {}, {}, QStringLiteral("Error"));
        } else if (*updated) {
            grid.AddGridLine(
                0, said(QT_TRANSLATE_NOOP("natalis::Notices", "Calendar file updated: %1"))
                       .arg(calendarFile));
        }
    }
    result.notice = NotifyAfterRun(snapshot, services, grid, result);
    return result;
}

void StoreRunEnd(Session& session, const RunEndResult& result, GridSink& grid) {
    // Writes back through the session only when a notification was shown.
    if (!result.shownDigest.isEmpty())
        rememberAnnouncement(session, result.today, result.shownDigest, grid);
}

QString AtRunEnd(Session& session, const RunEndServices& services, GridSink& grid) {
    // Snapshot, work and storing follow in that order. The returned text is the calendar failure,
    // empty when there was none.
    const RunEndResult result = AfterRun(TakeRunEndSnapshot(session), services, grid);
    StoreRunEnd(session, result, grid);
    return result.calendarFailure;
}

Expected<quint32, QString> HandOverNotification(const DesktopNotification& n, const QString& host,
                                                const QString& database) {
    // The helper says on a pipe what the server answered: its end is the one descriptor it
    // inherits (above the standard ones, which it gets from the null device).
    int fds[2];
    // Close-on-exec keeps both original pipe ends out of the helper; only the duplicate made next
    // is inherited.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return unexpected(QStringLiteral("the notification helper could not start (%1)")
                              .arg(SystemErrorText(errno)));
    // F_DUPFD makes a copy numbered above stderr and without close-on-exec. The helper therefore
    // inherits exactly this descriptor to answer on, and it cannot collide with the standard
    // descriptors sent to the null device.
    const int helperEnd = ::fcntl(fds[1], F_DUPFD, STDERR_FILENO + 1);
    ::close(fds[1]);
    if (helperEnd < 0) {
        ::close(fds[0]);
        return unexpected(QStringLiteral("the notification helper could not start (%1)")
                              .arg(SystemErrorText(errno)));
    }
    // The helper may wait for minutes: it must not hold the caller's terminal or pipes open,
    // or `natalis --headless | ...` would not end before the notification does.
    QProcess helper;
    // The program's own file, which shows the notification without loading any window library.
    helper.setProgram(RunningExecutable());
    // The helper gets its option, the payload and the number of the descriptor to answer on, in
    // the order RunNotificationHelper reads them.
    helper.setArguments(
        {helperOption, helperPayload(n, host, database), QString::number(helperEnd)});
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setStandardOutputFile(QProcess::nullDevice());
    helper.setStandardErrorFile(QProcess::nullDevice());
    // The parent's copy of the helper's end is closed straight after the start. Once the helper
    // closes its end or ends, the read then sees end of file instead of waiting out the deadline.
    const bool started = helper.startDetached();
    ::close(helperEnd);
    // The run blocks here until the helper's answer line, the helper's end, or helperAnswerMs,
    // whichever comes first.
    const auto line = started ? readAnswerLine(fds[0], helperAnswerMs)
                              : unexpected(QStringLiteral("the notification helper could not "
                                                          "start"));
    ::close(fds[0]);
    if (!line)
        return unexpected(line.error());
    return readHelperAnswer(*line);
}

bool IsNotificationHelper(const QStringList& arguments) {
    return arguments.value(1) == helperOption;
}

int RunNotificationHelper(const QStringList& arguments) {
    bool answers = false;
    // When argument 3 is not a number, the helper still shows the notification but tells no run
    // about it.
    const int answerFd = arguments.value(3).toInt(&answers);
    // The run waits for this word; after it the pipe is closed.
    const auto tellRun = [&](const Expected<quint32, QString>& sent) {
        if (!answers)
            return;
        writeAll(answerFd, helperAnswer(sent));
        ::close(answerFd);
        // Clearing answers makes the word be given only once and keeps the descriptor from being
        // closed twice.
        answers = false;
    };
    std::optional<HelperRequest> request = readHelperPayload(arguments.value(2));
    if (!request) {
        tellRun(unexpected(QStringLiteral("the notification helper was given no notification")));
        // The exit code is 2 for a missing or unreadable request, 1 for a notification that could
        // not be shown, and 0 otherwise.
        return 2;
    }

    std::optional<quint32> id;
    QTimer wait;
    wait.setSingleShot(true);
    // Without an answer, the single-shot timer quits the event loop after helperWaitMs, which ends
    // the helper.
    QObject::connect(&wait, &QTimer::timeout, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    NotificationService* notifications = nullptr;
    NotificationAnswers serverAnswers;
    serverAnswers.actionInvoked = [&](quint32 got, const QString& action) {
        // Signals about other notifications are ignored; before id is set, every one of them is.
        if (got != id)
            return;
        if (action == ShowAction) {
            const auto shown = showStartPage(request->host, request->database);
            // The run has ended and the helper has no window: a notification is the one way
            // left to say that "Show" came to nothing.
            if (!shown && notifications) {
                const auto capabilities = notifications->Capabilities();
                const NotificationText text = ComposeShowFailure(
                    request->host, shown.error(),
                    capabilities && capabilities->contains(QStringLiteral("body-markup")));
                DesktopNotification notice = request->notification;
                notice.summary = text.summary;
                notice.body = text.body;
                notice.actions.clear();
                notice.replacesId = 0;
                (void)notifications->Notify(notice);
            }
        }
        // Any action on this notification, "Show" or another, ends the helper.
        QCoreApplication::quit();
    };
    serverAnswers.closed = [&](quint32 got) {
        if (got == id)
            QCoreApplication::quit();
    };
    // Nothing can answer the notification without the bus.
    serverAnswers.busLost = [] { QCoreApplication::quit(); };
    const auto service = SessionBusNotifications(std::move(serverAnswers));
    // notifications is set only once the service exists; the "Show" failure path checks it before
    // use.
    notifications = service.get();

    // A later run's notification takes the place of the one this helper holds.
    const auto takeOver = [&](const QString& payload) -> Expected<quint32, QString> {
        std::optional<HelperRequest> next = readHelperPayload(payload);
        if (!next)
            return unexpected(QStringLiteral("the notification helper was given no notification"));
        // replacesId keeps a single notification on screen: the later run's text replaces the one
        // held, and the wait starts anew from that moment.
        next->notification.replacesId = id.value_or(0);
        const auto sent = service->Notify(next->notification);
        if (sent) {
            id = *sent;
            request = std::move(next);
            wait.start(helperWaitMs);
        }
        return sent;
    };
    const auto post = SessionBusHelperPost(request->notification.appName);
    // When another helper already holds the post, this one passes its payload there, reports that
    // helper's result to the run and ends without entering the event loop.
    if (post->claim(takeOver) == NotificationHelperPost::Claim::HeldByAnother) {
        const auto sent = post->handOver(arguments.value(2));
        tellRun(sent);
        return sent ? 0 : 1;
    }
    // Only the helper holding the post shows its notification itself and then waits in the event
    // loop.
    const auto sent = service->Notify(request->notification);
    tellRun(sent);
    if (!sent)
        return 1;
    id = *sent;
    wait.start(helperWaitMs);
    QCoreApplication::exec();
    return 0;
}

} // namespace natalis
