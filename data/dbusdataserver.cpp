#include "data/dbusdataserver.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace natalis {

namespace {
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The host may take a while to open a large collection or render its start page.
constexpr int callTimeoutMs = 60000;
} // namespace

DataServerNames DataServerNames::ForHost(const QString& product) {
    return {product, product + QStringLiteral(".Dataserver"),
            product + QStringLiteral(".IDataServer")};
}

DBusDataServer::DBusDataServer(DataServerNames names, QDBusConnection bus)
    : m_names(std::move(names)), m_bus(std::move(bus)) {}

void DBusDataServer::requireBus() const {
    if (m_bus.isConnected())
        return;
    const QString reason = m_bus.lastError().message();
    throw DataServerError(reason.isEmpty()
                              ? QStringLiteral("The session bus cannot be reached.")
                              : QStringLiteral("The session bus cannot be reached: ") + reason);
}

void DBusDataServer::requireConnection() const {
    if (!m_connected)
        throw DataServerError(m_names.service + QStringLiteral(" is not connected."));
}

void DBusDataServer::ConnectToRunning() {
    requireBus();
    const QDBusReply<bool> owned = m_bus.interface()->isServiceRegistered(m_names.service);
    if (!owned.isValid())
        throw DataServerError(owned.error().message());
    if (!owned.value())
        throw DataServerError(QStringLiteral("No running instance of ") + m_names.service +
                              QLatin1Char('.'));
    m_connected = true;
}

void DBusDataServer::ConnectToNew() {
    requireBus();
    // The bus starts the program named by the service's activation file and waits until it
    // owns the name; it answers with an error when there is no such file or the start fails.
    const QDBusReply<void> started = m_bus.interface()->startService(m_names.service);
    if (!started.isValid())
        throw DataServerError(started.error().message());
    m_connected = true;
}

QList<QVariant> DBusDataServer::call(const QString& method, const QList<QVariant>& arguments) {
    requireConnection();
    QDBusMessage message = QDBusMessage::createMethodCall(
        m_names.service, DataServerNames::ObjectPath(), m_names.interfaceName, method);
    message.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw DataServerError(reply.errorMessage().isEmpty() ? reply.errorName()
                                                             : reply.errorMessage());
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw DataServerError(m_names.service + QStringLiteral(" did not answer."));
    return reply.arguments();
}

QVariant DBusDataServer::property(const QString& name) {
    requireConnection();
    QDBusMessage message = QDBusMessage::createMethodCall(
        m_names.service, DataServerNames::ObjectPath(), propertiesInterface, QStringLiteral("Get"));
    message << m_names.interfaceName << name;
    const QDBusReply<QDBusVariant> reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
    if (!reply.isValid())
        throw DataServerError(reply.error().message());
    return reply.value().variant();
}

void DBusDataServer::setProperty(const QString& name, const QVariant& value) {
    requireConnection();
    QDBusMessage message = QDBusMessage::createMethodCall(
        m_names.service, DataServerNames::ObjectPath(), propertiesInterface, QStringLiteral("Set"));
    message << m_names.interfaceName << name << QVariant::fromValue(QDBusVariant(value));
    const QDBusReply<void> reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
    if (!reply.isValid())
        throw DataServerError(reply.error().message());
}

QString DBusDataServer::Version() {
    return property(QStringLiteral("Version")).toString();
}

QString DBusDataServer::Database() {
    return property(QStringLiteral("Database")).toString();
}

void DBusDataServer::SetDatabase(const QString& path) {
    setProperty(QStringLiteral("Database"), path);
}

QString DBusDataServer::TemplateFolder() {
    return property(QStringLiteral("TemplateFolder")).toString();
}

QString DBusDataServer::TempFolder() {
    return property(QStringLiteral("TempFolder")).toString();
}

void DBusDataServer::SetTempFolder(const QString& folder) {
    setProperty(QStringLiteral("TempFolder"), folder);
}

void DBusDataServer::SetExtractImages(bool on) {
    setProperty(QStringLiteral("ExtractImages"), on);
}

void DBusDataServer::SetUseExternalImageFilename(bool on) {
    setProperty(QStringLiteral("UseExternalImageFilename"), on);
}

void DBusDataServer::SetImageFileAutoDelete(bool on) {
    setProperty(QStringLiteral("ImageFileAutoDelete"), on);
}

void DBusDataServer::RefreshView(const QString& table, bool refreshRecordset) {
    call(QStringLiteral("RefreshView"), {table, refreshRecordset});
}

int DBusDataServer::Explore(const QString& templateName, const QString& filter) {
    const QList<QVariant> result = call(QStringLiteral("Explore"), {templateName, filter});
    return result.isEmpty() ? 0 : result.first().toInt();
}

void DBusDataServer::Quit() {
    call(QStringLiteral("Quit"), {});
}

} // namespace natalis
