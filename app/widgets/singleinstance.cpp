#include "app/widgets/singleinstance.h"

#include "platform/system.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace natalis {

namespace {
constexpr int connectTimeoutMs = 1000;
// A later start says what it wants at once; a connection that stays longer is dropped.
constexpr int connectionLifeMs = 10000;
const QByteArray activateRequest = QByteArrayLiteral("activate\n");

QString socketName(const QString& programName) {
    return QStringLiteral("QEL-") + programName + QStringLiteral(".instance");
}

// Who listens at a path. A socket of another user (planted where that user could write) is
// never spoken to: it is told apart by the credentials of the process at its other end.
enum class Listener { Nobody, Ours, Foreign };

// The waits here come before any window of the program is shown, a second each at most.
Listener listenerAt(const QString& path, QLocalSocket& socket) {
    socket.connectToServer(path);
    if (!socket.waitForConnected(connectTimeoutMs))
        return Listener::Nobody;
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        peer.uid != ::getuid()) {
        socket.abort();
        return Listener::Foreign;
    }
    return Listener::Ours;
}

Listener probe(const QString& path) {
    QLocalSocket socket;
    const Listener listener = listenerAt(path, socket);
    if (listener == Listener::Ours)
        socket.disconnectFromServer();
    return listener;
}
} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& programName, QObject* parent)
    : QObject(parent), m_path(SocketPath(programName)),
      m_fallbackPath(FallbackSocketPath(programName)) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

QString SingleInstanceGuard::SocketPath(const QString& programName) {
    return QDir(UserRuntimeFolder()).filePath(socketName(programName));
}

QString SingleInstanceGuard::FallbackSocketPath(const QString& programName) {
    return QDir(PrivateTemporaryFolder()).filePath(socketName(programName));
}

SingleInstanceGuard::Attempt SingleInstanceGuard::listenAt(const QString& path, QString& why) {
    // Two starts at the same moment must not both decide that they are first.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000)) {
        if (lock.error() == QLockFile::LockFailedError)
            return Attempt::Busy;
        why = QStringLiteral("its folder cannot be written");
        return Attempt::Unusable;
    }
    switch (probe(path)) {
    case Listener::Ours:
        return Attempt::Taken;
    case Listener::Foreign:
        m_removed << path;
        break;
    case Listener::Nobody:
        break;
    }
    // Nobody of ours answers: whatever lies there was left by an instance that is gone, or is
    // another user's.
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        why = server->errorString();
        return Attempt::Unusable;
    }
    m_server = std::move(server);
    connect(m_server.get(), &QLocalServer::newConnection, this,
            &SingleInstanceGuard::acceptConnection);
    return Attempt::Listening;
}

bool SingleInstanceGuard::TryToBeFirst() {
    m_notice.clear();
    m_removed.clear();
    const bool first = becomeFirst();
    if (!m_removed.isEmpty()) {
        const QString removed =
            QStringLiteral("A socket of another user at %1 was not answered and was removed.")
                .arg(m_removed.join(QStringLiteral(" and ")));
        m_notice = m_notice.isEmpty() ? removed : removed + QLatin1Char(' ') + m_notice;
    }
    return first;
}

bool SingleInstanceGuard::becomeFirst() {
    const QString fallbackFolder = QFileInfo(m_fallbackPath).path();
    if (probe(m_path) == Listener::Ours ||
        (PrivateFolder(fallbackFolder, false) && probe(m_fallbackPath) == Listener::Ours))
        return false;

    QString why;
    switch (listenAt(m_path, why)) {
    case Attempt::Listening:
    case Attempt::Busy: // another start is making its guard right now
        return true;
    case Attempt::Taken:
        return false;
    case Attempt::Unusable:
        break;
    }
    const QString problem =
        QStringLiteral("The instance guard cannot listen at %1 (%2)").arg(m_path, why);
    if (!PrivateFolder(fallbackFolder, true)) {
        m_notice = problem + QStringLiteral(", nor in the private folder %1: a second instance "
                                            "will not be noticed.")
                                 .arg(fallbackFolder);
        return true;
    }
    QString fallbackWhy;
    switch (listenAt(m_fallbackPath, fallbackWhy)) {
    case Attempt::Listening:
        m_notice = problem + QStringLiteral("; it listens at %1 instead.").arg(m_fallbackPath);
        return true;
    case Attempt::Busy:
        return true;
    case Attempt::Taken:
        return false;
    case Attempt::Unusable:
        break;
    }
    m_notice = problem + QStringLiteral(", nor at %1 (%2): a second instance will not be noticed.")
                             .arg(m_fallbackPath, fallbackWhy);
    return true;
}

bool SingleInstanceGuard::ActivateFirst() {
    QLocalSocket socket;
    if (listenerAt(m_path, socket) != Listener::Ours &&
        listenerAt(m_fallbackPath, socket) != Listener::Ours)
        return false;
    socket.write(activateRequest);
    const bool sent = socket.waitForBytesWritten(connectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(connectTimeoutMs);
    return sent;
}

void SingleInstanceGuard::acceptConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // What a later start may send is small: the socket never holds more, and a message
        // longer than that, or a connection that stays, is dropped.
        socket->setReadBufferSize(MaxMessageBytes);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(connectionLifeMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine(MaxMessageBytes + 1) == activateRequest)
                    emit activationRequested();
            }
            if (socket->bytesAvailable() >= MaxMessageBytes)
                socket->abort();
        });
    }
}

} // namespace natalis
