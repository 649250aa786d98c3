#pragma once

#include "support/error.h"

namespace natalis {

// An error raised by the host's data server, carrying the server's message.
class DataServerError : public Error {
public:
    using Error::Error;
};

// The host's automation data server: every operation the program uses, nothing more.
// Every operation throws DataServerError on failure.
class DataServer {
public:
    virtual ~DataServer() = default;

    // Attaches to the host that is already running.
    virtual void ConnectToRunning() = 0;
    // Starts a new host instance and attaches to it.
    virtual void ConnectToNew() = 0;
    virtual bool IsConnected() const = 0;

    virtual QString Version() = 0;
    virtual QString Database() = 0;
    virtual void SetDatabase(const QString& path) = 0;
    virtual QString TemplateFolder() = 0;
    virtual QString TempFolder() = 0;
    virtual void SetTempFolder(const QString& folder) = 0;
    virtual void SetExtractImages(bool on) = 0;
    virtual void SetUseExternalImageFilename(bool on) = 0;
    virtual void SetImageFileAutoDelete(bool on) = 0;

    virtual void RefreshView(const QString& table, bool refreshRecordset) = 0;
    virtual int Explore(const QString& templateName, const QString& filter) = 0;
    virtual void Quit() = 0;
};

} // namespace natalis
