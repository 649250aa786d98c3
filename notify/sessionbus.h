#pragma once

#include "data/dataserver.h"
#include "notify/notificationservice.h"

#include <memory>

namespace natalis {

// What the program does on the session bus (the host's data server, the desktop notifications)
// lies in a module of its own, natalis-bus.so, loaded the first time it is needed: a run that
// needs no bus maps none of the bus libraries. The module lies beside the program's file (the
// build tree), else in the program's libexec folder as installed.

// What the module offers; its version must match the program's.
struct SessionBusModule {
    static constexpr int CurrentVersion = 2;
    int version = CurrentVersion;
    std::unique_ptr<DataServer> (*dataServer)(const DataServerNames& names) = nullptr;
    std::unique_ptr<NotificationService> (*notifications)(const NotificationAnswers& answers) =
        nullptr;
    bool (*connected)() = nullptr; // whether the session bus can be reached
    std::unique_ptr<NotificationHelperPost> (*helperPost)(const QString& programName) = nullptr;
};

// The module's one exported function, natalis_session_bus_module, returns its table.
inline constexpr char SessionBusModuleEntry[] = "natalis_session_bus_module";
inline constexpr char SessionBusModuleFileName[] = "natalis-bus.so";

// Where the module of the program in `executableFolder` is: beside it, else in the installed
// program's libexec folder.
QString SessionBusModuleFile(const QString& executableFolder);

// The module, loaded on the first call; null when it cannot be loaded (`error` then says why).
const SessionBusModule* LoadSessionBusModule(QString* error = nullptr);

// Whether a session bus may be there to connect to, asked of the environment alone: an address
// given, the user's bus socket in $XDG_RUNTIME_DIR, or an X display to start one for. Without
// any of them no connection is tried and nothing is loaded.
bool SessionBusAddressKnown();

// Whether the session bus can be reached (it connects, loading the module).
bool SessionBusConnected();

// The host's data server on the session bus. When the module cannot be loaded, a data server
// that answers every operation with the reason.
std::unique_ptr<DataServer> SessionBusDataServer(const DataServerNames& names);

// The desktop's notification service on the session bus, connected at its first use: without a
// session bus it answers "there is no session bus" and loads nothing.
std::unique_ptr<NotificationService> SessionBusNotifications(NotificationAnswers answers = {});

// The post of the program's waiting notification helper on the session bus. Without a session
// bus, a post that cannot be taken and takes nothing.
std::unique_ptr<NotificationHelperPost> SessionBusHelperPost(const QString& programName);

} // namespace natalis
