/*
 * Carries each data server operation to the host as a D-Bus message on the given connection,
 * addressed to the well-known name, the object path /Dataserver and the host's interface name.
 * ConnectToRunning or ConnectToNew must succeed first: they only check or activate the name and
 * set m_connected, which every property read, property write and method call then requires.
 * Properties go through the standard Properties interface's Get and Set, methods through call(),
 * which waits up to callTimeoutMs. The waiting calls and the asynchronous Explore read their
 * replies through the same answerOf, so both report failures alike.
 */
#include "data/dbusdataserver.h"

#include "platform/processes.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>

namespace natalis {

namespace {
// Properties are read and written through this standard interface, with the host's interface name
// as the first argument, not through methods of the host's own interface.
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The host may take a while to open a large collection or render its start page.
constexpr int callTimeoutMs = 60000;
} // namespace

// Nothing is contacted here; a bus that failed to connect shows up later, when a Connect method
// calls requireBus.
DBusDataServer::DBusDataServer(DataServerNames names, QDBusConnection bus)
    : m_names(std::move(names)), m_bus(std::move(bus)) {}

// Passes when the connection is up; otherwise the text carries the bus's own last error message
// when there is one, so the caller can say why.
ServerResult<void> DBusDataServer::requireBus() const {
    if (m_bus.isConnected())
        return {};
    const QString reason = m_bus.lastError().message();
    return unexpected(reason.isEmpty()
                          ? QStringLiteral("The session bus cannot be reached.")
                          : QStringLiteral("The session bus cannot be reached: ") + reason);
}

// Guards every property and method operation: until a Connect method has succeeded they fail with
// the service name ("Sonarch.Dataserver is not connected.") and send nothing.
ServerResult<void> DBusDataServer::requireConnection() const {
    if (!m_connected)
        return unexpected(m_names.service + QStringLiteral(" is not connected."));
    return {};
}

// Unlike the Connect methods, an unreachable bus or an unanswered question reads as no host
// (nullopt), not as an error. A name with an owner whose process ID the bus cannot give yields an
// empty text, the interface's "file cannot be told".
std::optional<QString> DBusDataServer::RunningInstanceExecutable() {
    if (!m_bus.isConnected())
        return std::nullopt;
    const QDBusReply<bool> owned = m_bus.interface()->isServiceRegistered(m_names.service);
    if (!owned.isValid() || !owned.value())
        return std::nullopt;
    const QDBusReply<uint> pid = m_bus.interface()->servicePid(m_names.service);
    return pid.isValid() ? ProcessExecutable(pid.value()) : QString();
}

// Only checks that the name has an owner; no message reaches the host here, so a host that goes
// away afterwards is found by the first call that fails. A bus error is kept apart from a plain
// "no owner" answer.
ServerResult<void> DBusDataServer::ConnectToRunning() {
    if (auto bus = requireBus(); !bus)
        return bus;
    const QDBusReply<bool> owned = m_bus.interface()->isServiceRegistered(m_names.service);
    if (!owned.isValid())
        return unexpected(owned.error().message());
    if (!owned.value())
        return unexpected(QStringLiteral("No running instance of ") + m_names.service +
                          QLatin1Char('.'));
    m_connected = true;
    return {};
}

ServerResult<void> DBusDataServer::ConnectToNew() {
    if (auto bus = requireBus(); !bus)
        return bus;
    // The bus starts the program named by the service's activation file and waits until it
    // owns the name; it answers with an error when there is no such file or the start fails.
    const QDBusReply<void> started = m_bus.interface()->startService(m_names.service);
    if (!started.isValid())
        return unexpected(started.error().message());
    m_connected = true;
    return {};
}

namespace {
// What a call's reply gives, whether it was waited for or not.
ServerResult<QList<QVariant>> answerOf(const QDBusMessage& reply, const QString& service) {
    // An error reply gives its message, or its error name when the message is empty. Any type
    // other than a method reply, such as the invalid message of a call that could not be sent,
    // counts as no answer.
    if (reply.type() == QDBusMessage::ErrorMessage)
        return unexpected(reply.errorMessage().isEmpty() ? reply.errorName()
                                                         : reply.errorMessage());
    if (reply.type() != QDBusMessage::ReplyMessage)
        return unexpected(service + QStringLiteral(" did not answer."));
    return reply.arguments();
}
} // namespace

// Builds the message without sending it, so that the waiting call and ExploreAsync address the
// host identically.
QDBusMessage DBusDataServer::methodCall(const QString& method,
                                        const QList<QVariant>& arguments) const {
    QDBusMessage message = QDBusMessage::createMethodCall(
        m_names.service, DataServerNames::ObjectPath(), m_names.interfaceName, method);
    message.setArguments(arguments);
    return message;
}

ServerResult<QList<QVariant>> DBusDataServer::call(const QString& method,
                                                   const QList<QVariant>& arguments) {
    if (auto connected = requireConnection(); !connected)
        return unexpected(connected.error());
    // QDBus::Block waits without running the event loop, so no other event of the program is
    // handled during the up to 60 seconds.
    return answerOf(m_bus.call(methodCall(method, arguments), QDBus::Block, callTimeoutMs),
                    m_names.service);
}

ServerResult<QVariant> DBusDataServer::property(const QString& name) {
    if (auto connected = requireConnection(); !connected)
        return unexpected(connected.error());
    QDBusMessage message = QDBusMessage::createMethodCall(
        m_names.service, DataServerNames::ObjectPath(), propertiesInterface, QStringLiteral("Get"));
    // Get takes the interface name and then the property name; the reply wraps the value in a
    // variant, which is unwrapped on return.
    message << m_names.interfaceName << name;
    const QDBusReply<QDBusVariant> reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
    if (!reply.isValid())
        return unexpected(reply.error().message());
    return reply.value().variant();
}

ServerResult<void> DBusDataServer::setProperty(const QString& name, const QVariant& value) {
    if (auto connected = requireConnection(); !connected)
        return connected;
    QDBusMessage message = QDBusMessage::createMethodCall(
        m_names.service, DataServerNames::ObjectPath(), propertiesInterface, QStringLiteral("Set"));
    // Set's third argument has the D-Bus variant type, so the value is wrapped in QDBusVariant to
    // travel as one.
    message << m_names.interfaceName << name << QVariant::fromValue(QDBusVariant(value));
    const QDBusReply<void> reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
    if (!reply.isValid())
        return unexpected(reply.error().message());
    return {};
}

namespace {
// The value is turned into text by QVariant; a value with no text conversion gives an empty
// string, not an error.
ServerResult<QString> asText(const ServerResult<QVariant>& value) {
    if (!value)
        return unexpected(value.error());
    return value->toString();
}
// Whatever arguments a successful reply carries are dropped; only a failure's text is kept.
ServerResult<void> asDone(const ServerResult<QList<QVariant>>& reply) {
    if (!reply)
        return unexpected(reply.error());
    return {};
}
} // namespace

ServerResult<QString> DBusDataServer::Version() {
    return asText(property(QStringLiteral("Version")));
}

ServerResult<QString> DBusDataServer::Database() {
    return asText(property(QStringLiteral("Database")));
}

ServerResult<void> DBusDataServer::SetDatabase(const QString& path) {
    return setProperty(QStringLiteral("Database"), path);
}

ServerResult<QString> DBusDataServer::TemplateFolder() {
    return asText(property(QStringLiteral("TemplateFolder")));
}

ServerResult<QString> DBusDataServer::TempFolder() {
    return asText(property(QStringLiteral("TempFolder")));
}

ServerResult<void> DBusDataServer::SetTempFolder(const QString& folder) {
    return setProperty(QStringLiteral("TempFolder"), folder);
}

ServerResult<void> DBusDataServer::SetExtractImages(bool on) {
    return setProperty(QStringLiteral("ExtractImages"), on);
}

ServerResult<void> DBusDataServer::SetUseExternalImageFilename(bool on) {
    return setProperty(QStringLiteral("UseExternalImageFilename"), on);
}

ServerResult<void> DBusDataServer::SetImageFileAutoDelete(bool on) {
    return setProperty(QStringLiteral("ImageFileAutoDelete"), on);
}

ServerResult<void> DBusDataServer::RefreshView(const QString& table, bool refreshRecordset) {
    return asDone(call(QStringLiteral("RefreshView"), {table, refreshRecordset}));
}

namespace {
// A reply without arguments counts as 0; otherwise the first argument is converted, and one that
// is not numeric also reads as 0 through QVariant::toInt.
ServerResult<int> asNumber(const ServerResult<QList<QVariant>>& reply) {
    if (!reply)
        return unexpected(reply.error());
    return reply->isEmpty() ? 0 : reply->first().toInt();
}
} // namespace

ServerResult<int> DBusDataServer::Explore(const QString& templateName, const QString& filter) {
    return asNumber(call(QStringLiteral("Explore"), {templateName, filter}));
}

void DBusDataServer::ExploreAsync(const QString& templateName, const QString& filter,
                                  ExploreDone done) {
    // Without a connection, done is called at once, before this returns, not later from the event
    // loop.
    if (auto connected = requireConnection(); !connected) {
        done(unexpected(connected.error()));
        return;
    }
    // The watcher has no parent and deletes itself once the answer has come; callTimeoutMs still
    // bounds the wait, after which the reply is an error message and done gets that.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(
        methodCall(QStringLiteral("Explore"), {templateName, filter}), callTimeoutMs));
    // The answer is read as the waiting call reads it; the server may be gone by then.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, done = std::move(done), service = m_names.service] {
                         // deleteLater, not delete: the watcher is still emitting finished while
                         // this runs.
                         watcher->deleteLater();
                         done(asNumber(answerOf(watcher->reply(), service)));
                     });
}

ServerResult<void> DBusDataServer::Quit() {
    return asDone(call(QStringLiteral("Quit"), {}));
}

} // namespace natalis
