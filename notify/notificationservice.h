#pragma once

#include "support/expected.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace natalis {

// One desktop notification as the notification service takes it.
struct DesktopNotification {
    QString appName;
    QString icon;    // an icon name of the icon theme
    QString summary; // plain text
    QString body;    // escaped for the server's body markup when it has any
    QString desktopEntry;
    // Pairs of action key and label, such as "show", "Show".
    QStringList actions;
    int timeoutMs = -1; // the server's own default
};

// What the program does with the server's answers to its notifications: an action chosen, the
// notification closed. They come only while the service that sent the notification lives.
struct NotificationAnswers {
    std::function<void(quint32 id, const QString& action)> actionInvoked;
    std::function<void(quint32 id)> closed;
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

} // namespace natalis
