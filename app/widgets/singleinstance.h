#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;

namespace natalis {

// At most one running instance per user and program name. The first instance listens on a local
// socket in the user's runtime folder; a later start finds it there and asks it to come to the
// front. A socket left behind by a killed instance answers nobody and is replaced. Where the
// runtime folder cannot take the socket (it cannot be written, or something else lies at the
// socket's path), a private folder of the user's in the temporary folder takes it. A socket
// another user left at either path is never spoken to, and is removed.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    explicit SingleInstanceGuard(const QString& programName, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // The socket's full path: the user's runtime folder, "QEL-", the program name, ".instance".
    static QString SocketPath(const QString& programName);
    // The socket's path where the runtime folder cannot take it: in the folder "QEL-" + the
    // user's number in the temporary folder, which only the user may enter.
    static QString FallbackSocketPath(const QString& programName);
    // The longest message a later start may send; a longer one ends its connection.
    static constexpr int MaxMessageBytes = 4096;

    // True when no other instance runs: this one then answers later starts. A socket that
    // cannot be made anywhere does not keep the program from running.
    bool TryToBeFirst();
    // What the last TryToBeFirst had to do instead of the usual, for the log; empty when it
    // listens where it should or another instance runs.
    QString Notice() const { return m_notice; }
    // Asks the running instance to come to the front; false when it did not take the request.
    bool ActivateFirst();

signals:
    // A later start asked this instance to come to the front.
    void activationRequested();

private:
    enum class Attempt { Listening, Taken, Busy, Unusable };
    bool becomeFirst();
    Attempt listenAt(const QString& path, QString& why);
    void acceptConnection();

    QString m_path;
    QString m_fallbackPath;
    QString m_notice;
    QStringList m_removed; // sockets of other users removed by the last TryToBeFirst
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace natalis
