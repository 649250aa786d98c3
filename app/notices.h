#pragma once

#include "calendar/collectioncalendar.h"
#include "settings/options.h"
#include "support/expected.h"

#include <QDate>

#include <QString>
#include <QStringList>

#include <functional>

namespace natalis {

class Session;
struct DesktopNotification;
class GridSink;
class NotificationService;

// What a face gives the work after a run.
struct RunEndServices {
    NotificationService* notifications = nullptr; // no notification without one
    bool notify = true;                           // false with --no-notify
    // Quiet and headless runs end the program after the run: a helper process of the program
    // then sends the notification and waits for its "Show" (the server answers the sender).
    bool programEnds = false;
    // The server's id for a notification the helper sent, or why it was not shown.
    std::function<Expected<quint32, QString>(const DesktopNotification&)> handOver;
    // The id of a notification sent by the program itself, whose "Show" the face answers.
    std::function<void(quint32 id)> sent;
};

// The services of a face: its notification service, --no-notify, whether the program ends
// after the run (then the helper process below waits for the notification's "Show"). Taken on
// the session's thread; what it hands over holds no reference to the session.
RunEndServices FaceRunEnd(Session& session, NotificationService* notifications, bool notify,
                          bool programEnds);

// How the notification after a run went.
enum class NoticeOutcome {
    Off,           // switched off (Notify, --no-notify)
    NoService,     // no session bus or no notification server: nothing shown
    NothingToTell, // no birth, death or coming birthday
    AlreadyTold,   // the same names were told today
    Sent,
    Failed,
};

// The action the notification offers, and its label.
inline const QString ShowAction = QStringLiteral("show");

// What the work after a run reads, taken on the session's thread when the run's result has
// arrived: the slow part then runs on any thread and touches neither the session nor a
// settings store.
struct RunEndSnapshot {
    ProgramOptions options;
    QDate today;
    QString programName;
    QString lastNotified;              // "LastNotified" as the settings file held it
    CollectionCalendarSource calendar; // its options are `options` above
};
RunEndSnapshot TakeRunEndSnapshot(Session& session);

// What the work after a run leaves to be stored on the session's thread.
struct RunEndResult {
    NoticeOutcome notice = NoticeOutcome::Off;
    QString calendarFailure; // why the calendar file could not be written; empty when it was
    QString shownDigest;     // the names of a notification shown, to be remembered for the day
    QDate today;
};

// The desktop notification after a run: asks the server first (without one, a log line and
// nothing else), reads who to announce from the open collection, tells the same names once a
// day. A grid line says whether the server took the notification; only one it took goes into
// `result` to be remembered for the day.
NoticeOutcome NotifyAfterRun(const RunEndSnapshot& snapshot, const RunEndServices& services,
                             GridSink& grid, RunEndResult& result);

// The slow part of what a face does after a run that wrote the page, on any thread: the
// calendar file, the notification. Failures become grid lines; the run's outcome stays as it
// was.
RunEndResult AfterRun(const RunEndSnapshot& snapshot, const RunEndServices& services,
                      GridSink& grid);
// What AfterRun leaves to be stored (LastNotified), on the session's thread.
void StoreRunEnd(Session& session, const RunEndResult& result, GridSink& grid);
// The three in order on this thread. Returns why the calendar file could not be written, empty
// when it was or needed no writing.
QString AtRunEnd(Session& session, const RunEndServices& services, GridSink& grid);

// The helper process for quiet and headless runs: started detached with the notification, it
// sends it, tells the run the server's answer, waits until the notification is closed (at most
// a quarter of an hour, and no longer than its session bus lasts) and on "Show" asks the host
// of `host` to show its start page (a new host, when none runs, with `database` open). One
// helper of a program waits at a time: a later run's helper hands the notification to it, and
// it shows that in place of its own. Returns the server's id, or why the notification was not
// shown, within a few seconds.
Expected<quint32, QString> HandOverNotification(const DesktopNotification& notification,
                                                const QString& host, const QString& database);
bool IsNotificationHelper(const QStringList& arguments);
int RunNotificationHelper(const QStringList& arguments);

} // namespace natalis
