/*
 * Talks to the desktop's notification server over the session bus, and runs the post through which
 * one helper process takes the notifications of later runs. DBusNotifications makes blocking
 * GetCapabilities and Notify calls through callBlocking, which puts a failed reply into words with
 * callFailure. It also relays the server's ActionInvoked and NotificationClosed signals and the
 * bus's Disconnected signal as Qt signals. DBusNotificationHelperPost either claims the well-known
 * name, by exporting a PostObject at /Notifier and then registering the name, or calls Show on the
 * current owner and waits for the server's id. The owner's Show runs the TakeOver function that
 * was given to claim.
 */
#include "notify/dbusnotifications.h"

#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QVariantMap>

namespace natalis {

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString postPath = QStringLiteral("/Notifier");
// postPath and postInterface must match the path registered in claim and the Q_CLASSINFO of
// PostObject, since handOver calls Show by these names.
const QString postInterface = QStringLiteral("example.qel.Notifier");
// The post's owner sends the notification on before it answers.
constexpr int handOverTimeoutMs = NotificationCallTimeoutMs + 1000;

// Why a call got no answer, in words for the grid: the server refused, did not answer in time,
// or went away.
QString callFailure(const QDBusConnection& bus, const QDBusError& error, qint64 elapsedMs,
                    int timeoutMs) {
    // Tested first: once the connection is gone, any error type would give a misleading reason.
    if (!bus.isConnected())
        return QStringLiteral("there is no session bus");
    const QString detail = error.message().isEmpty() ? error.name() : error.message();
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
        return QStringLiteral("there is no notification service (%1)").arg(detail);
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        // A server that ends during the call is told at once; a silent one at the timeout.
        if (elapsedMs >= timeoutMs / 2)
            return QStringLiteral("the notification service did not answer within %1 seconds")
                .arg(timeoutMs / 1000);
        return QStringLiteral("the notification service ended without answering (%1)").arg(detail);
    case QDBusError::Disconnected:
        return QStringLiteral("the connection to the session bus ended (%1)").arg(detail);
    default:
        return QStringLiteral("the notification service refused it (%1)").arg(detail);
    }
}

Expected<QDBusMessage, QString> callBlocking(QDBusConnection& bus, const QDBusMessage& call,
                                             int timeoutMs) {
    if (!bus.isConnected())
        return unexpected(QStringLiteral("there is no session bus"));
    QElapsedTimer clock;
    clock.start();
    // QDBus::Block waits for the reply without entering the event loop.
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    // Anything but a method reply, whether an error or an invalid message, counts as a failure.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return unexpected(callFailure(bus, QDBusError(reply), clock.elapsed(), timeoutMs));
    return reply;
}
// The post's object on the bus: Show(notification) -> the server's id, or an error reply.
class PostObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "example.qel.Notifier")
public:
    explicit PostObject(NotificationHelperPost::TakeOver takeOver)
        : m_takeOver(std::move(takeOver)) {}

public slots:
    // On failure the error reply of type Failed carries the take-over's text, and Qt then discards
    // the 0 that is returned. handOver reads exactly that error type as the owner's own words.
    uint Show(const QString& notification) {
        const auto id = m_takeOver(notification);
        if (id)
            return *id;
        sendErrorReply(QDBusError::Failed, id.error());
        return 0;
    }

private:
    NotificationHelperPost::TakeOver m_takeOver;
};

} // namespace

DBusNotifications::DBusNotifications(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {
    // Without a connection no signal is subscribed, and later calls fail in callBlocking with
    // "there is no session bus".
    if (!m_bus.isConnected())
        return;
    m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(quint32, QString)));
    m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(quint32, quint32)));
    // The bus library's own signal when the connection breaks.
    m_bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                  QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"),
                  this, SLOT(onDisconnected()));
}

Expected<QStringList, QString> DBusNotifications::Capabilities() {
    const auto reply = callBlocking(
        m_bus,
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities")),
        NotificationCallTimeoutMs);
    if (!reply)
        return unexpected(reply.error());
    const QDBusReply<QStringList> capabilities(*reply);
    if (!capabilities.isValid())
        return unexpected(capabilities.error().message());
    return capabilities.value();
}

Expected<quint32, QString> DBusNotifications::Notify(const DesktopNotification& n) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    QVariantMap hints;
    if (!n.desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), n.desktopEntry);
    // The arguments follow the order of the Notify method: app name, replaced id, icon, summary,
    // body, actions, hints, timeout. The timeout is sent as a 32-bit signed integer.
    call << n.appName << n.replacesId << n.icon << n.summary << n.body << n.actions << hints
         << qint32(n.timeoutMs);
    const auto reply = callBlocking(m_bus, call, NotificationCallTimeoutMs);
    if (!reply)
        return unexpected(reply.error());
    // QDBusReply checks that the reply's first argument is an unsigned 32-bit id.
    const QDBusReply<quint32> id(*reply);
    if (!id.isValid())
        return unexpected(QStringLiteral("the notification service answered with no id (%1)")
                              .arg(id.error().message()));
    return id.value();
}

void DBusNotifications::onActionInvoked(quint32 id, const QString& action) {
    emit actionInvoked(id, action);
}

void DBusNotifications::onNotificationClosed(quint32 id, quint32 reason) {
    Q_UNUSED(reason);
    emit notificationClosed(id);
}

void DBusNotifications::onDisconnected() {
    emit busLost();
}

DBusNotificationHelperPost::DBusNotificationHelperPost(const QString& programName,
                                                       QDBusConnection bus)
    : m_bus(std::move(bus)), m_service(ServiceName(programName)) {}

DBusNotificationHelperPost::~DBusNotificationHelperPost() {
    // Only a post that claim kept has an object to unregister.
    if (m_object && m_bus.isConnected())
        m_bus.unregisterObject(postPath);
}

QString DBusNotificationHelperPost::ServiceName(const QString& programName) {
    QString element;
    // Each UTF-16 unit that is not an ASCII letter or digit becomes "_". "my-app 2" gives
    // "my_app_2", and "2go" or an empty name gets a leading "_", because a bus name element must
    // not start with a digit.
    for (const QChar c : programName)
        element += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QLatin1Char('_');
    if (element.isEmpty() || element.front().isDigit())
        element.prepend(QLatin1Char('_'));
    return QStringLiteral("example.qel.") + element + QStringLiteral(".Notifier");
}

NotificationHelperPost::Claim DBusNotificationHelperPost::claim(TakeOver takeOver, QString* error) {
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return Claim::Failed;
    };
    if (!m_bus.isConnected())
        return failed(QStringLiteral("there is no session bus"));
    // The object is registered before the name, so anyone who sees the name already finds Show at
    // /Notifier.
    auto object = std::make_unique<PostObject>(std::move(takeOver));
    if (!m_bus.registerObject(postPath, object.get(), QDBusConnection::ExportAllSlots))
        return failed(m_bus.lastError().message());
    // Owning the object keeps the registration valid for as long as this post lives.
    m_object = std::move(object);
    // DontQueueService makes a name that is already held return at once instead of queueing, and
    // DontAllowReplacement keeps a later claimant from taking it over.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(m_service, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::Taken;
    // When the name was not won, the object is removed again, so this process never answers Show.
    m_bus.unregisterObject(postPath);
    m_object.reset();
    // An invalid reply means the registration call itself failed; a valid one with another answer
    // means another process holds the name.
    if (!reply.isValid())
        return failed(reply.error().message());
    return Claim::HeldByAnother;
}

Expected<quint32, QString> DBusNotificationHelperPost::handOver(const QString& notification) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_service, postPath, postInterface, QStringLiteral("Show"));
    call << notification;
    if (!m_bus.isConnected())
        return unexpected(QStringLiteral("there is no session bus"));
    // Called directly rather than through callBlocking, so that the owner's Failed reply can be
    // told apart from other errors.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, handOverTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage &&
        QDBusError(reply).type() == QDBusError::Failed)
        return unexpected(reply.errorMessage()); // the owner's words for the server's answer
    // Any other error, or a reply without a uint, means the owner did not take the notification.
    const QDBusReply<uint> id(reply);
    if (!id.isValid())
        return unexpected(QStringLiteral("the waiting notification helper did not take it (%1)")
                              .arg(id.error().message()));
    return quint32(id.value());
}

} // namespace natalis

#include "dbusnotifications.moc"
