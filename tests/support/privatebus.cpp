/*
 * Runs a dbus-daemon of its own from a configuration written into a temporary folder and gives
 * tests a named connection to it, an environment that points child programs at it, and helpers to
 * start, install, wait for and end hosts. The constructor writes the configuration, starts the
 * daemon and connects, and m_valid records whether all of that worked. The disconnect and the
 * ending of hosts both depend on m_valid. Hosts from startHost are kept in m_hosts, while hosts
 * the bus activated are found by their well-known names. The destructor ends the hosts before the
 * bus, because asking activated hosts to quit needs the connection.
 */
#include "support/privatebus.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>

#include <sys/prctl.h>

namespace natalis::test {

namespace {
// Gives each bus in the process its own Qt connection name, so two buses never share one named
// connection.
int busCounter = 0;
// The first section of each name plus ".IDataServer" gives the interface endHosts calls Quit on.
const QStringList hostServices{QStringLiteral("Sonarch.Dataserver"),
                               QStringLiteral("Vidarch.Dataserver")};
} // namespace

// A program a test starts ends with the test, even when the test crashes.
static void endWithParent(QProcess& process) {
    // The modifier runs in the child after fork, and PR_SET_PDEATHSIG makes the kernel send
    // SIGTERM when the parent dies.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

QString StandInHostPath(const QString& name) {
    // NATALIS_BINARY_DIR is a string literal pasted before "/", so "vidarch" gives that folder
    // followed by "/vidarch".
    return QStringLiteral(NATALIS_BINARY_DIR "/") + name;
}

PrivateBus::PrivateBus() {
    // m_valid stays false on every early return, so end() and endHosts() skip the disconnect and
    // the host shutdown.
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // The folder must exist before the daemon reads the servicedir named in the configuration.
    QDir(m_dir.path()).mkpath(QStringLiteral("services"));
    const QString socket = m_dir.filePath(QStringLiteral("bus"));
    // The socket sits in the temporary folder, so each bus gets an address of its own.
    m_address = QStringLiteral("unix:path=") + socket;
    // The policy lets any client own any name, so the hosts and the notification server can claim
    // theirs.
    const QString config =
        QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>session</type>\n"
            "  <listen>%1</listen>\n"
            "  <servicedir>%2</servicedir>\n"
            "  <policy context=\"default\">\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n")
            .arg(m_address, serviceFolder());
    QFile file(m_dir.filePath(QStringLiteral("bus.conf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return;
    }
    // Closing flushes the bytes before dbus-daemon reads the file.
    file.close();

    // Programs the bus starts inherit its environment: they find this bus as their session bus.
    m_daemon.setProcessEnvironment(environment());
    endWithParent(m_daemon);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // --print-address=1 writes the address to standard output once the bus listens, and
    // waitForReadyRead below waits for exactly that.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + file.fileName(),
                    QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(10000)) {
        m_error = QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
        return;
    }
    // The name is set only after the daemon answered, and connection() cannot connect without it.
    m_connectionName = QStringLiteral("natalis-test-bus-%1").arg(++busCounter);
    m_valid = connection().isConnected();
    if (!m_valid)
        m_error = connection().lastError().message();
}

// Hosts go first, while the connection still works, because endHosts calls Quit over it.
PrivateBus::~PrivateBus() {
    endHosts();
    end();
}

void PrivateBus::end() {
    if (m_valid)
        QDBusConnection::disconnectFromBus(m_connectionName);
    m_valid = false;
    // SIGTERM first, then SIGKILL if the daemon is still running after five seconds.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
}

void PrivateBus::endHosts() {
    if (!m_valid)
        return;
    // Hosts started here end as a user ends them.
    for (auto& host : m_hosts) {
        if (host->state() != QProcess::NotRunning) {
            host->terminate();
            if (!host->waitForFinished(5000))
                host->kill();
            host->waitForFinished(5000);
        }
    }
    // By now each process has ended or been killed, so its QProcess can be destroyed.
    m_hosts.clear();
    // Hosts the bus started: this client, the last, says it is done; one that stays is ended by
    // its process id.
    QDBusConnection bus = connection();
    for (const QString& service : hostServices) {
        if (!isOwned(service))
            continue;
        // The process id is asked for before Quit, because once the name is released the bus can
        // no longer report it.
        const QDBusReply<uint> pid = bus.interface()->servicePid(service);
        QDBusMessage quit = QDBusMessage::createMethodCall(service, QStringLiteral("/Dataserver"),
                                                           service.section(QLatin1Char('.'), 0, 0) +
                                                               QStringLiteral(".IDataServer"),
                                                           QStringLiteral("Quit"));
        // The reply is ignored: what counts is whether the name is released afterwards.
        bus.call(quit, QDBus::Block, 5000);
        if (!waitForOwner(service, false, 5000) && pid.isValid() && pid.value() > 0)
            ::kill(pid_t(pid.value()), SIGKILL);
    }
}

QString PrivateBus::serviceFolder() const {
    return m_dir.filePath(QStringLiteral("services"));
}

QString PrivateBus::path(const QString& name) const {
    return m_dir.filePath(name);
}

// connectToBus returns the existing connection when the name is already connected, so repeated
// calls share one.
QDBusConnection PrivateBus::connection() {
    return QDBusConnection::connectToBus(m_address, m_connectionName);
}

QProcessEnvironment PrivateBus::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    return env;
}

QProcess* PrivateBus::startHost(const QStringList& arguments, const QString& program,
                                const QString& service) {
    auto host = std::make_unique<QProcess>();
    host->setProcessEnvironment(environment());
    endWithParent(*host);
    host->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host->setStandardOutputFile(QProcess::nullDevice());
    host->start(program, arguments);
    if (!host->waitForStarted(5000))
        return nullptr;
    m_hosts.push_back(std::move(host));
    // A host that started but never took its name stays in m_hosts, so endHosts still ends it.
    return waitForOwner(service, true) ? m_hosts.back().get() : nullptr;
}

bool PrivateBus::installService(const QStringList& arguments, const QString& program) {
    QProcess install;
    install.start(program,
                  QStringList{QStringLiteral("--install-service"), serviceFolder()} + arguments);
    // Success needs a normal exit with code 0 within ten seconds.
    return install.waitForFinished(10000) && install.exitStatus() == QProcess::NormalExit &&
           install.exitCode() == 0;
}

bool PrivateBus::isOwned(const QString& service) {
    const QDBusReply<bool> owned = connection().interface()->isServiceRegistered(service);
    // An invalid reply, for example when the bus cannot be reached, counts as not owned.
    return owned.isValid() && owned.value();
}

bool PrivateBus::waitForOwner(const QString& service, bool owned, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (isOwned(service) == owned)
            return true;
        // Events are processed between polls so that queued work of this process can run while it
        // waits.
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    // One last check after the deadline means a timeout of 0 still looks once.
    return isOwned(service) == owned;
}

} // namespace natalis::test
