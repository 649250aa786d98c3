#pragma once

#include "notify/notificationservice.h"

#include <QDBusConnection>
#include <QObject>

#include <memory>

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
    // The connection to the bus has ended (the bus is gone).
    void busLost();

private slots:
    void onActionInvoked(quint32 id, const QString& action);
    void onNotificationClosed(quint32 id, quint32 reason);
    void onDisconnected();

private:
    QDBusConnection m_bus;
};

// The helpers' post on the session bus: the well-known name "example.qel.<program>.Notifier",
// whose owner answers Show(notification) with the server's id.
class DBusNotificationHelperPost : public NotificationHelperPost {
public:
    explicit DBusNotificationHelperPost(const QString& programName,
                                        QDBusConnection bus = QDBusConnection::sessionBus());
    ~DBusNotificationHelperPost() override;

    Claim claim(TakeOver takeOver, QString* error = nullptr) override;
    Expected<quint32, QString> handOver(const QString& notification) override;

    // The post's name for a program name: letters, digits and "_" kept, anything else "_".
    static QString ServiceName(const QString& programName);

private:
    QDBusConnection m_bus;
    QString m_service;
    std::unique_ptr<QObject> m_object;
};

} // namespace natalis
