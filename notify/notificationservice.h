#pragma once

#include "support/expected.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace natalis {

// One desktop notification as the notification service takes it.
struct DesktopNotification {
    QString appName;
    QString icon;    // an icon name of the icon theme, or a file:// address
    QString summary; // plain text
    QString body;    // escaped for the server's body markup when it has any
    QString desktopEntry;
    // Pairs of action key and label, such as "show", "Show".
    QStringList actions;
    int timeoutMs = -1; // the server's own default
    // The notification of the program's that this one takes the place of; 0 for a new one.
    quint32 replacesId = 0;
};

// How long the program waits for the server's answer to a call: a server that has not answered
// by then counts as none.
inline constexpr int NotificationCallTimeoutMs = 3000;

// What the program does with the server's answers to its notifications: an action chosen, the
// notification closed. They come only while the service that sent the notification lives.
struct NotificationAnswers {
    std::function<void(quint32 id, const QString& action)> actionInvoked;
    std::function<void(quint32 id)> closed;
    // The connection to the session bus has ended: no answer can come any more.
    std::function<void()> busLost;
};

// The desktop's notification service: what it can do and the sending of a notification.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    // The capabilities the server announces ("body-markup", "actions", ...); an error text when
    // there is no server.
    virtual Expected<QStringList, QString> Capabilities() = 0;
    // The notification's id, or an error text.
    virtual Expected<quint32, QString> Notify(const DesktopNotification& notification) = 0;
};

// The post of the one helper process of a program that waits for the answer to its
// notification: a name of the program's on the session bus. The helper that holds it takes the
// notifications of later runs and shows each in place of the one it holds, so that one helper
// waits however often the program runs.
class NotificationHelperPost {
public:
    virtual ~NotificationHelperPost() = default;

    // A notification handed over (as the helper was given it): the server's id for it, or why it
    // was not shown.
    using TakeOver = std::function<Expected<quint32, QString>(const QString& notification)>;
    enum class Claim { Taken, HeldByAnother, Failed };
    // Takes the post for this process; from then on `takeOver` answers what later runs hand
    // over. Failed: the post cannot be taken at all (`error` says why).
    virtual Claim claim(TakeOver takeOver, QString* error = nullptr) = 0;
    // Hands a notification to the helper that holds the post: the server's id, or why not.
    virtual Expected<quint32, QString> handOver(const QString& notification) = 0;
};

} // namespace natalis
