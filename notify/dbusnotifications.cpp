#include "notify/dbusnotifications.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace natalis {

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
// A server that does not answer within this time counts as none.
constexpr int callTimeoutMs = 5000;

QString noServer(const QDBusConnection& bus, const QDBusError& error) {
    if (!bus.isConnected())
        return QStringLiteral("there is no session bus");
    return error.message().isEmpty() ? error.name() : error.message();
}
} // namespace

DBusNotifications::DBusNotifications(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {
    if (!m_bus.isConnected())
        return;
    m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(quint32, QString)));
    m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(quint32, quint32)));
}

Expected<QStringList, QString> DBusNotifications::Capabilities() {
    if (!m_bus.isConnected())
        return unexpected(noServer(m_bus, m_bus.lastError()));
    const QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
    const QDBusReply<QStringList> reply = m_bus.call(call, QDBus::Block, callTimeoutMs);
    if (!reply.isValid())
        return unexpected(noServer(m_bus, reply.error()));
    return reply.value();
}

Expected<quint32, QString> DBusNotifications::Notify(const DesktopNotification& n) {
    if (!m_bus.isConnected())
        return unexpected(noServer(m_bus, m_bus.lastError()));
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    QVariantMap hints;
    if (!n.desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), n.desktopEntry);
    call << n.appName << quint32(0) << n.icon << n.summary << n.body << n.actions << hints
         << qint32(n.timeoutMs);
    const QDBusReply<quint32> reply = m_bus.call(call, QDBus::Block, callTimeoutMs);
    if (!reply.isValid())
        return unexpected(noServer(m_bus, reply.error()));
    return reply.value();
}

void DBusNotifications::onActionInvoked(quint32 id, const QString& action) {
    emit actionInvoked(id, action);
}

void DBusNotifications::onNotificationClosed(quint32 id, quint32 reason) {
    Q_UNUSED(reason);
    emit notificationClosed(id);
}

} // namespace natalis
