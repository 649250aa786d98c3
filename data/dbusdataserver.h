#pragma once

#include "data/dataserver.h"

#include <QDBusConnection>
#include <QString>
#include <QVariant>

namespace natalis {

// The names under which a host offers its data server on the session bus.
struct DataServerNames {
    QString product;       // "Sonarch"
    QString service;       // well-known bus name, "Sonarch.Dataserver"
    QString interfaceName; // "Sonarch.IDataServer"

    static DataServerNames ForHost(const QString& product);
    static QString ObjectPath() { return QStringLiteral("/Dataserver"); }
};

// The host's data server reached over D-Bus. A running instance is one whose well-known name
// has an owner; a new instance is started by the bus (service activation).
class DBusDataServer : public DataServer {
public:
    explicit DBusDataServer(DataServerNames names,
                            QDBusConnection bus = QDBusConnection::sessionBus());

    const DataServerNames& names() const { return m_names; }

    void ConnectToRunning() override;
    void ConnectToNew() override;
    bool IsConnected() const override { return m_connected; }

    QString Version() override;
    QString Database() override;
    void SetDatabase(const QString& path) override;
    QString TemplateFolder() override;
    QString TempFolder() override;
    void SetTempFolder(const QString& folder) override;
    void SetExtractImages(bool on) override;
    void SetUseExternalImageFilename(bool on) override;
    void SetImageFileAutoDelete(bool on) override;

    void RefreshView(const QString& table, bool refreshRecordset) override;
    int Explore(const QString& templateName, const QString& filter) override;
    void Quit() override;

private:
    void requireBus() const;
    void requireConnection() const;
    QVariant property(const QString& name);
    void setProperty(const QString& name, const QVariant& value);
    QList<QVariant> call(const QString& method, const QList<QVariant>& arguments);

    DataServerNames m_names;
    QDBusConnection m_bus;
    bool m_connected = false;
};

} // namespace natalis
