#pragma once

#include "data/dataserver.h"

#include <QStringList>

namespace natalis::test {

// A data server in memory that records every call; each operation can be made to fail.
class FakeDataServer : public DataServer {
public:
    QString version = QStringLiteral("9.0.0.0");
    QString database;
    QString templateFolder;
    QString tempFolder;
    bool runningAvailable = true;
    bool newAvailable = true;
    bool connected = false;
    bool connectedToNew = false;
    QString failOperation; // name of an operation that throws
    QStringList calls;

    void ConnectToRunning() override {
        record(QStringLiteral("ConnectToRunning"));
        if (!runningAvailable)
            throw DataServerError(QStringLiteral("No running instance"));
        connected = true;
    }
    void ConnectToNew() override {
        record(QStringLiteral("ConnectToNew"));
        if (!newAvailable)
            throw DataServerError(QStringLiteral("Cannot start"));
        connected = connectedToNew = true;
    }
    bool IsConnected() const override { return connected; }
    QString Version() override { return record(QStringLiteral("Version")), version; }
    QString Database() override { return record(QStringLiteral("Database")), database; }
    void SetDatabase(const QString& path) override {
        record(QStringLiteral("SetDatabase"));
        database = path;
    }
    QString TemplateFolder() override {
        return record(QStringLiteral("TemplateFolder")), templateFolder;
    }
    QString TempFolder() override { return record(QStringLiteral("TempFolder")), tempFolder; }
    void SetTempFolder(const QString& folder) override {
        record(QStringLiteral("SetTempFolder"));
        tempFolder = folder;
    }
    void SetExtractImages(bool) override { record(QStringLiteral("SetExtractImages")); }
    void SetUseExternalImageFilename(bool) override {
        record(QStringLiteral("SetUseExternalImageFilename"));
    }
    void SetImageFileAutoDelete(bool) override { record(QStringLiteral("SetImageFileAutoDelete")); }
    void RefreshView(const QString& table, bool refresh) override {
        record(QStringLiteral("RefreshView(%1,%2)")
                   .arg(table, refresh ? QStringLiteral("true") : QStringLiteral("false")),
               QStringLiteral("RefreshView"));
    }
    int Explore(const QString& templateName, const QString& filter) override {
        record(QStringLiteral("Explore(%1,%2)").arg(templateName, filter),
               QStringLiteral("Explore"));
        return 0;
    }
    void Quit() override { record(QStringLiteral("Quit")); }

private:
    void record(const QString& call, const QString& operation = QString()) {
        calls << call;
        if (failOperation == (operation.isEmpty() ? call : operation))
            throw DataServerError(QStringLiteral("%1 failed").arg(failOperation));
    }
};

} // namespace natalis::test
