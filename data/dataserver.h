#pragma once

#include "support/expected.h"

#include <QString>

#include <functional>
#include <optional>

namespace natalis {

// What an operation of the host's data server gives: its value, or the server's message.
template <typename T> using ServerResult = Expected<T, QString>;

// The host's data server as messages name it: "Sonarch.Dataserver" or "Vidarch.Dataserver".
inline QString DataServerName(const QString& product) {
    return product + QStringLiteral(".Dataserver");
}

// The names under which a host offers its data server on the session bus.
struct DataServerNames {
    QString product;       // "Sonarch"
    QString service;       // well-known bus name, "Sonarch.Dataserver"
    QString interfaceName; // "Sonarch.IDataServer"

    static DataServerNames ForHost(const QString& product) {
        return {product, DataServerName(product), product + QStringLiteral(".IDataServer")};
    }
    static QString ObjectPath() { return QStringLiteral("/Dataserver"); }
};

// The host's automation data server: every operation the program uses, nothing more.
class DataServer {
public:
    virtual ~DataServer() = default;

    // Whether a host is running now, asked before the program attaches to one: the executable
    // of the host that offers the data server (empty when its file cannot be told), or nothing
    // when no host offers it.
    virtual std::optional<QString> RunningInstanceExecutable() = 0;
    // Attaches to the host that is already running.
    virtual ServerResult<void> ConnectToRunning() = 0;
    // Starts a new host instance and attaches to it.
    virtual ServerResult<void> ConnectToNew() = 0;
    virtual bool IsConnected() const = 0;

    virtual ServerResult<QString> Version() = 0;
    virtual ServerResult<QString> Database() = 0;
    virtual ServerResult<void> SetDatabase(const QString& path) = 0;
    virtual ServerResult<QString> TemplateFolder() = 0;
    virtual ServerResult<QString> TempFolder() = 0;
    virtual ServerResult<void> SetTempFolder(const QString& folder) = 0;
    virtual ServerResult<void> SetExtractImages(bool on) = 0;
    virtual ServerResult<void> SetUseExternalImageFilename(bool on) = 0;
    virtual ServerResult<void> SetImageFileAutoDelete(bool on) = 0;

    virtual ServerResult<void> RefreshView(const QString& table, bool refreshRecordset) = 0;
    virtual ServerResult<int> Explore(const QString& templateName, const QString& filter) = 0;
    // Explore without waiting for the host: `done` gets the answer, or why there is none (a
    // host that does not answer in time included), later on the calling thread. A server that
    // cannot ask without waiting answers at once.
    using ExploreDone = std::function<void(const ServerResult<int>& shown)>;
    virtual void ExploreAsync(const QString& templateName, const QString& filter,
                              ExploreDone done) {
        done(Explore(templateName, filter));
    }
    virtual ServerResult<void> Quit() = 0;
};

} // namespace natalis
