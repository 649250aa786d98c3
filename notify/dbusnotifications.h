#pragma once

#include "notify/notificationservice.h"

#include <QDBusConnection>
#include <QObject>

namespace natalis {

// The notification service of the session bus, org.freedesktop.Notifications. The server sends
// its answers (an action chosen, the notification closed) to the program that sent the
// notification: they arrive as signals of this object for as long as it lives.
class DBusNotifications : public QObject, public NotificationService {
    Q_OBJECT
public:
    explicit DBusNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);

    Expected<QStringList, QString> Capabilities() override;
    Expected<quint32, QString> Notify(const DesktopNotification& notification) override;

signals:
    void actionInvoked(quint32 id, const QString& action);
    void notificationClosed(quint32 id);

private slots:
    void onActionInvoked(quint32 id, const QString& action);
    void onNotificationClosed(quint32 id, quint32 reason);

private:
    QDBusConnection m_bus;
};

} // namespace natalis
