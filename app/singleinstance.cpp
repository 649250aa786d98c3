/*
 * Keeps one running instance per user and program name through a local socket whose path
 * SocketPath builds. TryToBeFirst probes that socket under a lock file: an answer means another
 * instance runs, otherwise it clears any leftover socket and listens. ActivateFirst sends one
 * request line to that listener, and acceptConnection emits activationRequested for each such line
 * a client sends.
 */
#include "app/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace natalis {

namespace {
constexpr int connectTimeoutMs = 1000;
const QByteArray activateRequest = QByteArrayLiteral("activate\n");
} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& programName, QObject* parent)
    : QObject(parent), m_path(SocketPath(programName)) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

// An empty runtime location falls back to the temp folder; program "X" gives
// "<folder>/QEL-X.instance".
QString SingleInstanceGuard::SocketPath(const QString& programName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("QEL-") + programName +
                                 QStringLiteral(".instance"));
}

bool SingleInstanceGuard::TryToBeFirst() {
    // Two starts at the same moment must not both decide that they are first.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    // A lock older than 10 s counts as stale, and tryLock waits up to 5 s; the lock is held until
    // the function returns, covering the remove and listen.
    lock.setStaleLockTime(10000);
    const bool locked = lock.tryLock(5000);

    QLocalSocket probe;
    probe.connectToServer(m_path);
    if (probe.waitForConnected(connectTimeoutMs)) {
        probe.disconnectFromServer();
        return false;
    }
    // Without the lock the program still runs, but neither removes the socket nor listens.
    if (!locked)
        return true;
    // Nobody answers: whatever lies there was left by an instance that is gone.
    QLocalServer::removeServer(m_path);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A failed listen also lets the program run; later starts then find no one to activate.
    if (!m_server->listen(m_path)) {
        m_server.reset();
        return true;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this,
            &SingleInstanceGuard::acceptConnection);
    return true;
}

bool SingleInstanceGuard::ActivateFirst() {
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    socket.write(activateRequest);
    const bool sent = socket.waitForBytesWritten(connectTimeoutMs);
    socket.disconnectFromServer();
    // Waits only when the disconnect did not finish at once.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(connectTimeoutMs);
    return sent;
}

void SingleInstanceGuard::acceptConnection() {
    // Each client socket deletes itself once disconnected; readLine keeps the newline, so only the
    // exact request line matches.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == activateRequest)
                    emit activationRequested();
            }
        });
    }
}

} // namespace natalis
