#pragma once

#include "data/dataserver.h"

#include <QDBusConnection>
#include <QString>
#include <QVariant>

namespace natalis {

// The host's data server reached over D-Bus. A running instance is one whose well-known name
// has an owner; a new instance is started by the bus (service activation).
class DBusDataServer : public DataServer {
public:
    explicit DBusDataServer(DataServerNames names,
                            QDBusConnection bus = QDBusConnection::sessionBus());

    const DataServerNames& names() const { return m_names; }

    // The process that owns the well-known name on the bus, whoever started it.
    std::optional<QString> RunningInstanceExecutable() override;
    ServerResult<void> ConnectToRunning() override;
    ServerResult<void> ConnectToNew() override;
    bool IsConnected() const override { return m_connected; }

    ServerResult<QString> Version() override;
    ServerResult<QString> Database() override;
    ServerResult<void> SetDatabase(const QString& path) override;
    ServerResult<QString> TemplateFolder() override;
    ServerResult<QString> TempFolder() override;
    ServerResult<void> SetTempFolder(const QString& folder) override;
    ServerResult<void> SetExtractImages(bool on) override;
    ServerResult<void> SetUseExternalImageFilename(bool on) override;
    ServerResult<void> SetImageFileAutoDelete(bool on) override;

    ServerResult<void> RefreshView(const QString& table, bool refreshRecordset) override;
    ServerResult<int> Explore(const QString& templateName, const QString& filter) override;
    void ExploreAsync(const QString& templateName, const QString& filter,
                      ExploreDone done) override;
    ServerResult<void> Quit() override;

private:
    ServerResult<void> requireBus() const;
    ServerResult<void> requireConnection() const;
    ServerResult<QVariant> property(const QString& name);
    ServerResult<void> setProperty(const QString& name, const QVariant& value);
    ServerResult<QList<QVariant>> call(const QString& method, const QList<QVariant>& arguments);
    QDBusMessage methodCall(const QString& method, const QList<QVariant>& arguments) const;

    DataServerNames m_names;
    QDBusConnection m_bus;
    bool m_connected = false;
};

} // namespace natalis
