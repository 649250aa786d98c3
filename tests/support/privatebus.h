#pragma once

#include <QDBusConnection>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace natalis::test {

// The stand-in host as built beside the program: "sonarch", or "vidarch" for the video host.
QString StandInHostPath(const QString& name = QStringLiteral("sonarch"));

// A session bus of the test's own (a dbus-daemon in a temporary folder), with a folder of
// activation files so that the bus can start the stand-in host on request. Hosts started here
// or by the bus are ended with it.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }
    QString address() const { return m_address; }
    // The folder the bus reads activation files from.
    QString serviceFolder() const;
    // A folder for the test's files.
    QString path(const QString& name) const;
    // A connection of the test to this bus.
    QDBusConnection connection();
    // The environment that puts a program on this bus.
    QProcessEnvironment environment() const;

    // Starts a stand-in host (the given executable) on this bus and waits until it owns its
    // name; null when it did not come up.
    QProcess* startHost(const QStringList& arguments, const QString& program = StandInHostPath(),
                        const QString& service = QStringLiteral("Sonarch.Dataserver"));
    // Writes the activation file of the given stand-in host, with these arguments passed on.
    bool installService(const QStringList& arguments = {},
                        const QString& program = StandInHostPath());
    bool isOwned(const QString& service);
    // Waits until the name has (or no longer has) an owner.
    bool waitForOwner(const QString& service, bool owned, int timeoutMs = 10000);
    // Ends every host on this bus, those the bus started and those started here.
    void endHosts();
    // Ends the bus itself, as when the user's session ends.
    void end();

private:
    QTemporaryDir m_dir;
    QString m_address;
    QString m_connectionName;
    QProcess m_daemon;
    std::vector<std::unique_ptr<QProcess>> m_hosts;
    bool m_valid = false;
    QString m_error;
};

} // namespace natalis::test
