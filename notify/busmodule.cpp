// The session bus module: the program's D-Bus code, loaded by the program when it first needs
// the bus (notify/sessionbus.h).
#include "data/dbusdataserver.h"
#include "notify/dbusnotifications.h"
#include "notify/sessionbus.h"

namespace natalis {

namespace {

std::unique_ptr<DataServer> dataServer(const DataServerNames& names) {
    return std::make_unique<DBusDataServer>(names);
}

// Each answer that is set is connected with the service itself as the context object, so it stops
// being called once the service is destroyed. An empty function connects nothing.
std::unique_ptr<NotificationService> notifications(const NotificationAnswers& answers) {
    auto service = std::make_unique<DBusNotifications>();
    if (answers.actionInvoked)
        QObject::connect(service.get(), &DBusNotifications::actionInvoked, service.get(),
                         answers.actionInvoked);
    if (answers.closed)
        QObject::connect(service.get(), &DBusNotifications::notificationClosed, service.get(),
                         answers.closed);
    if (answers.busLost)
        QObject::connect(service.get(), &DBusNotifications::busLost, service.get(),
                         answers.busLost);
    return service;
}

std::unique_ptr<NotificationHelperPost> helperPost(const QString& programName) {
    return std::make_unique<DBusNotificationHelperPost>(programName);
}

// Asks only whether Qt's session bus connection is up; no call is made on the bus.
bool connected() {
    return QDBusConnection::sessionBus().isConnected();
}

// The table handed out by natalis_session_bus_module: the CurrentVersion value and the four
// functions above.
const SessionBusModule module{SessionBusModule::CurrentVersion, &dataServer, &notifications,
                              &connected, &helperPost};

} // namespace

} // namespace natalis

// extern "C" with default visibility exports this name unmangled, so it can be looked up by name.
// The returned pointer is to a static object inside the module.
extern "C" __attribute__((visibility("default"))) const natalis::SessionBusModule*
natalis_session_bus_module() {
    return &natalis::module;
}
