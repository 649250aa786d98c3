#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>

namespace sonarch {

struct ArtistFacts;

// The data server of the stand-in host: the properties and methods a companion program uses.
// The bus interface name comes from the class information of the two hosts below.
class HostServer : public QObject, protected QDBusContext {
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

public slots:
    void RefreshView(const QString& Table, bool RefreshRecordset);
    int Explore(const QString& Template, const QString& Filter);
    void Quit();

private:
    void log(const QString& text) const;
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
};

// QtDBus takes the interface name of properties from the class information, so each host
// has a class of its own.
class SonarchServer : public HostServer {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Sonarch.IDataServer")
public:
    using HostServer::HostServer;
};

class VidarchServer : public HostServer {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Vidarch.IDataServer")
public:
    using HostServer::HostServer;
};

} // namespace sonarch
