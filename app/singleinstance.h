#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace natalis {

// At most one running instance per user and program name. The first instance listens on a local
// socket in the user's runtime folder; a later start finds it there and asks it to come to the
// front. A socket left behind by a killed instance answers nobody and is replaced.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    explicit SingleInstanceGuard(const QString& programName, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // The socket's full path: the user's runtime folder, "QEL-", the program name, ".instance".
    static QString SocketPath(const QString& programName);

    // True when no other instance runs: this one then answers later starts. A socket that
    // cannot be made (no runtime folder) does not keep the program from running.
    bool TryToBeFirst();
    // Asks the running instance to come to the front; false when it did not take the request.
    bool ActivateFirst();

signals:
    // A later start asked this instance to come to the front.
    void activationRequested();

private:
    void acceptConnection();

    QString m_path;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace natalis
