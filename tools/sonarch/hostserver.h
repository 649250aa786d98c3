#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <optional>

class QDBusServiceWatcher;

namespace sonarch {

struct ArtistFacts;

// The data server of the stand-in host: the properties and methods a companion program uses.
class HostServer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(QString Database READ Database WRITE SetDatabase)
    Q_PROPERTY(QString TemplateFolder READ TemplateFolder)
    Q_PROPERTY(QString TempFolder READ TempFolder WRITE SetTempFolder)
    Q_PROPERTY(bool ExtractImages READ ExtractImages WRITE SetExtractImages)
    Q_PROPERTY(bool UseExternalImageFilename READ UseExternalImageFilename WRITE
                   SetUseExternalImageFilename)
    Q_PROPERTY(bool ImageFileAutoDelete READ ImageFileAutoDelete WRITE SetImageFileAutoDelete)

public:
    HostServer(const QString& product, const QString& version, QObject* parent = nullptr);

    // The template folder goes with the database: "Templates" beside it, unless given.
    void OpenCollection(const QString& database, const QString& templateFolder = QString());
    // A log file of our own; without one the host logs to standard error only.
    void SetLogFile(const QString& fileName) { m_logFile = fileName; }
    void log(const QString& text) const;

    QString Version() const { return m_version; }
    QString Database() const { return m_database; }
    void SetDatabase(const QString& database);
    QString TemplateFolder() const { return m_templateFolder; }
    QString TempFolder() const { return m_tempFolder; }
    void SetTempFolder(const QString& folder);
    bool ExtractImages() const { return m_extractImages; }
    void SetExtractImages(bool on) { m_extractImages = on; }
    bool UseExternalImageFilename() const { return m_useExternalImageFilename; }
    void SetUseExternalImageFilename(bool on) { m_useExternalImageFilename = on; }
    bool ImageFileAutoDelete() const { return m_imageFileAutoDelete; }
    void SetImageFileAutoDelete(bool on) { m_imageFileAutoDelete = on; }

    // The file the start page is rendered into.
    QString StartPageFile() const;

    void RefreshView(const QString& Table, bool RefreshRecordset);
    // 1 when the page was rendered; otherwise `error` says why.
    int Explore(const QString& Template, const QString& Filter, QString* error);
    // How long the answer to Explore is held back, as a busy host's is (0: at once).
    void SetExploreDelay(int ms) { m_exploreDelayMs = ms; }
    int ExploreDelay() const { return m_exploreDelayMs; }

private:
    QByteArray dataDocument(const ArtistFacts* artist = nullptr, qint64 artistId = 0) const;

    QString m_product;
    QString m_version;
    QString m_database;
    QString m_templateFolder;
    QString m_tempFolder;
    QString m_logFile;
    bool m_extractImages = false;
    bool m_useExternalImageFilename = false;
    bool m_imageFileAutoDelete = false;
    int m_exploreDelayMs = 0;
};

// The programs that hold the host: every connection that has asked something of it and has
// neither said with Quit that it is done nor left the bus. A host the bus started for its
// clients ends when the last one lets go, or when none has come for a while.
class ClientList : public QObject {
    Q_OBJECT
public:
    ClientList(QDBusConnection bus, bool endWhenUnused, int idleMs, QObject* parent = nullptr);

    void hold(const QString& client);
    void release(const QString& client);
    bool endsWhenUnused() const { return m_endWhenUnused; }

signals:
    // No client holds the host any more, or none came in time: a host the bus started ends.
    void unused(const QString& why);

private:
    void dropped(const QString& client, const QString& how);

    QSet<QString> m_clients;
    QDBusServiceWatcher* m_watcher;
    QTimer m_idle;
    bool m_endWhenUnused;
};

// The host's object on the bus. Every message to it passes here, so that the host knows every
// client, also one that only reads or sets properties; the members are the host's.
class DataServerObject : public QDBusVirtualObject {
    Q_OBJECT
public:
    // `introspection` is the interface's description, the <interface> element of its XML.
    DataServerObject(HostServer& host, ClientList& clients, const QString& interfaceName,
                     const QString& introspection, QObject* parent = nullptr);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusMessage answer(const QDBusMessage& message);
    QDBusMessage getProperty(const QDBusMessage& message, const QString& name);
    QDBusMessage setProperty(const QDBusMessage& message, const QString& name,
                             const QVariant& value);
    QDBusMessage allProperties(const QDBusMessage& message);
    // The Quit of a caller: a host the user started keeps running; one the bus started ends
    // when no other client holds it.
    void quit(const QString& caller);

    HostServer& m_host;
    ClientList& m_clients;
    QString m_interface;
    QString m_introspection;
};

} // namespace sonarch
