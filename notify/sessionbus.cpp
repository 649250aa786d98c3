#include "notify/sessionbus.h"

#include "support/files.h"
#include "support/sharedmodule.h"

#include <QFile>
#include <QFileInfo>

namespace natalis {

namespace {

// The answer of every operation when the bus cannot be reached at all.
class UnreachableDataServer : public DataServer {
public:
    explicit UnreachableDataServer(QString reason) : m_reason(std::move(reason)) {}

    // No running instance is reported as nullopt rather than as an error.
    std::optional<QString> RunningInstanceExecutable() override { return std::nullopt; }
    ServerResult<void> ConnectToRunning() override { return fail<void>(); }
    ServerResult<void> ConnectToNew() override { return fail<void>(); }
    bool IsConnected() const override { return false; }
    ServerResult<QString> Version() override { return fail<QString>(); }
    ServerResult<QString> Database() override { return fail<QString>(); }
    ServerResult<void> SetDatabase(const QString&) override { return fail<void>(); }
    ServerResult<QString> TemplateFolder() override { return fail<QString>(); }
    ServerResult<QString> TempFolder() override { return fail<QString>(); }
    ServerResult<void> SetTempFolder(const QString&) override { return fail<void>(); }
    ServerResult<void> SetExtractImages(bool) override { return fail<void>(); }
    ServerResult<void> SetUseExternalImageFilename(bool) override { return fail<void>(); }
    ServerResult<void> SetImageFileAutoDelete(bool) override { return fail<void>(); }
    ServerResult<void> RefreshView(const QString&, bool) override { return fail<void>(); }
    ServerResult<int> Explore(const QString&, const QString&) override { return fail<int>(); }
    ServerResult<void> Quit() override { return fail<void>(); }

private:
    // Turns the stored reason into the unexpected value of any result type, so every operation
    // fails with the same message.
    template <typename T> ServerResult<T> fail() const { return unexpected(m_reason); }
    QString m_reason;
};

// The notification service, connected when it is first asked.
class DeferredNotifications : public NotificationService {
public:
    explicit DeferredNotifications(NotificationAnswers answers) : m_answers(std::move(answers)) {}

    Expected<QStringList, QString> Capabilities() override {
        if (NotificationService* service = connected())
            return service->Capabilities();
        return unexpected(m_error);
    }
    Expected<quint32, QString> Notify(const DesktopNotification& notification) override {
        if (NotificationService* service = connected())
            return service->Notify(notification);
        return unexpected(m_error);
    }

private:
    NotificationService* connected() {
        // A service already made, or an error already recorded, ends the work here. After one
        // failure, every later call returns null, and the callers answer with m_error without
        // loading again.
        if (m_service || !m_error.isEmpty())
            return m_service.get();
        // Checked before loading, so a run without a bus never calls LoadSessionBusModule from
        // here.
        if (!SessionBusAddressKnown()) {
            m_error = QStringLiteral("there is no session bus");
            return nullptr;
        }
        // LoadSessionBusModule writes m_error only when it returns null. A module found leaves
        // m_error empty, so the service it makes is kept.
        const SessionBusModule* module = LoadSessionBusModule(&m_error);
        if (module)
            m_service = module->notifications(m_answers);
        return m_service.get();
    }

    NotificationAnswers m_answers;
    std::unique_ptr<NotificationService> m_service;
    QString m_error;
};

// The post where the bus cannot be reached.
class UnreachablePost : public NotificationHelperPost {
public:
    explicit UnreachablePost(QString reason) : m_reason(std::move(reason)) {}
    Claim claim(TakeOver, QString* error) override {
        if (error)
            *error = m_reason;
        return Claim::Failed;
    }
    Expected<quint32, QString> handOver(const QString&) override { return unexpected(m_reason); }

private:
    QString m_reason;
};

struct LoadedModule {
    const SessionBusModule* module = nullptr;
    QString error;
};

LoadedModule load() {
    // The folder is taken from the target of the /proc/self/exe link, so a program started through
    // a symbolic link still looks beside its real file.
    const QString folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path();
    const QString file = SessionBusModuleFile(folder);
    const auto found = SharedModuleEntry(file, SessionBusModuleEntry);
    // The loader's own message is kept after the file's path, so both name the cause.
    if (!found)
        return {nullptr, QStringLiteral("the session bus module cannot be loaded (%1: %2)")
                             .arg(file, found.error())};
    using Entry = const SessionBusModule* (*)();
    // The entry is called once per process, and the table it returns is checked against this
    // program's CurrentVersion before any of its function pointers is used.
    const SessionBusModule* module = reinterpret_cast<Entry>(*found)();
    if (!module || module->version != SessionBusModule::CurrentVersion)
        return {nullptr, QStringLiteral("the session bus module %1 belongs to another version of "
                                        "the program")
                             .arg(file)};
    return {module, QString()};
}

} // namespace

QString SessionBusModuleFile(const QString& executableFolder) {
    return CompanionFile(executableFolder, QLatin1String(SessionBusModuleFileName));
}

const SessionBusModule* LoadSessionBusModule(QString* error) {
    // A function-local static is initialised once, and C++ makes that first initialisation
    // thread-safe, so concurrent first callers wait for the same load.
    static const LoadedModule loaded = load();
    // The error is written only on failure; on success the caller's string is left as it was.
    if (error && !loaded.module)
        *error = loaded.error;
    return loaded.module;
}

bool SessionBusAddressKnown() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // Without an address the bus library looks for the user's bus in the runtime folder, and
    // starts a bus for an X display.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

bool SessionBusConnected() {
    // The environment is asked first, so a run without a bus does not load the module just to
    // learn that it cannot connect.
    if (!SessionBusAddressKnown())
        return false;
    const SessionBusModule* module = LoadSessionBusModule();
    return module && module->connected();
}

std::unique_ptr<DataServer> SessionBusDataServer(const DataServerNames& names) {
    QString error;
    if (const SessionBusModule* module = LoadSessionBusModule(&error))
        return module->dataServer(names);
    // For example, a missing file gives "The session bus cannot be reached: the session bus module
    // cannot be loaded (path: message)."
    return std::make_unique<UnreachableDataServer>(QStringLiteral("The session bus cannot be "
                                                                  "reached: ") +
                                                   error + QLatin1Char('.'));
}

std::unique_ptr<NotificationService> SessionBusNotifications(NotificationAnswers answers) {
    // Nothing is checked or loaded here; all of that waits for the service's first use.
    return std::make_unique<DeferredNotifications>(std::move(answers));
}

std::unique_ptr<NotificationHelperPost> SessionBusHelperPost(const QString& programName) {
    // Unlike SessionBusDataServer, this asks the environment before loading, so the module is not
    // mapped when no bus can exist.
    if (!SessionBusAddressKnown())
        return std::make_unique<UnreachablePost>(QStringLiteral("there is no session bus"));
    QString error;
    if (const SessionBusModule* module = LoadSessionBusModule(&error))
        return module->helperPost(programName);
    return std::make_unique<UnreachablePost>(error);
}

} // namespace natalis
