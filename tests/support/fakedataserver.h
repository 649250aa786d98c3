/*
 * Stands in for DataServer in tests, in memory. Every operation except RunningInstanceExecutable
 * and IsConnected appends its call to `calls`. It then fails with "<operation> failed" when
 * `failOperation` names it. Public fields supply what the getters return and receive what the
 * setters store, so tests set them up beforehand and inspect them afterwards. The connect calls
 * also fail, after recording, when runningAvailable or newAvailable is false. Calls with arguments
 * are logged with those arguments, such as "Explore(t,f)", while failOperation is matched against
 * the bare operation name.
 */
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
    QString failOperation; // name of an operation that fails
    QStringList calls;

    // Returned as it is, without recording a call.
    std::optional<QString> runningExecutable; // a host running before the program asked
    std::optional<QString> RunningInstanceExecutable() override { return runningExecutable; }
    ServerResult<void> ConnectToRunning() override {
        // The call is logged first, and a chosen failure takes precedence over the availability
        // flag.
        if (auto failed = record(QStringLiteral("ConnectToRunning")); !failed)
            return failed;
        if (!runningAvailable)
            return unexpected(QStringLiteral("No running instance"));
        connected = true;
        return {};
    }
    ServerResult<void> ConnectToNew() override {
        if (auto failed = record(QStringLiteral("ConnectToNew")); !failed)
            return failed;
        if (!newAvailable)
            return unexpected(QStringLiteral("Cannot start"));
        // Only ConnectToNew sets connectedToNew, so tests can tell which way the connection was
        // made.
        connected = connectedToNew = true;
        return {};
    }
    bool IsConnected() const override { return connected; }
    ServerResult<QString> Version() override { return value(QStringLiteral("Version"), version); }
    ServerResult<QString> Database() override {
        return value(QStringLiteral("Database"), database);
    }
    ServerResult<void> SetDatabase(const QString& path) override {
        // The path is stored only when the call does not fail.
        auto done = record(QStringLiteral("SetDatabase"));
        if (done)
            database = path;
        return done;
    }
    ServerResult<QString> TemplateFolder() override {
        return value(QStringLiteral("TemplateFolder"), templateFolder);
    }
    ServerResult<QString> TempFolder() override {
        return value(QStringLiteral("TempFolder"), tempFolder);
    }
    ServerResult<void> SetTempFolder(const QString& folder) override {
        auto done = record(QStringLiteral("SetTempFolder"));
        if (done)
            tempFolder = folder;
        return done;
    }
    ServerResult<void> SetExtractImages(bool) override {
        return record(QStringLiteral("SetExtractImages"));
    }
    ServerResult<void> SetUseExternalImageFilename(bool) override {
        return record(QStringLiteral("SetUseExternalImageFilename"));
    }
    ServerResult<void> SetImageFileAutoDelete(bool) override {
        return record(QStringLiteral("SetImageFileAutoDelete"));
    }
    ServerResult<void> RefreshView(const QString& table, bool refresh) override {
        // Logged with its arguments, such as "RefreshView(Person,true)", but failOperation must
        // equal "RefreshView" to make it fail.
        return record(QStringLiteral("RefreshView(%1,%2)")
                          .arg(table, refresh ? QStringLiteral("true") : QStringLiteral("false")),
                      QStringLiteral("RefreshView"));
    }
    ServerResult<int> Explore(const QString& templateName, const QString& filter) override {
        if (auto failed = record(QStringLiteral("Explore(%1,%2)").arg(templateName, filter),
                                 QStringLiteral("Explore"));
            !failed)
            return unexpected(failed.error());
        return 0;
    }
    ServerResult<void> Quit() override { return record(QStringLiteral("Quit")); }

private:
    // failOperation is compared with `operation` when one is given, otherwise with the full call
    // text. An empty failOperation matches no call.
    ServerResult<void> record(const QString& call, const QString& operation = QString()) {
        calls << call;
        if (failOperation == (operation.isEmpty() ? call : operation))
            return unexpected(QStringLiteral("%1 failed").arg(failOperation));
        return {};
    }
    // Shared by every getter: records the call, then returns either the failure or the field's
    // current value.
    ServerResult<QString> value(const QString& call, const QString& v) {
        if (auto failed = record(call); !failed)
            return unexpected(failed.error());
        return v;
    }
};

} // namespace natalis::test
