/*
 * Connects this program to the host's data server and fills in a HostInformation with what the
 * server reports. A running host's version is read from its executable and checked first;
 * otherwise the version is asked of the server once connected. The server is then asked, in order,
 * for its database, its template folder, three image options set to true, and the temporary
 * folder. The first refusal ends the connection as a ConnectFailure, and each step is logged when
 * a log is given.
 */
#include "data/connection.h"

#include "support/fileversion.h"
#include "support/logfile.h"

#include <QFileInfo>

namespace natalis {

// An empty folder stays empty, so no bare "/" is returned; "/x/tpl" becomes "/x/tpl/". A server
// error passes through unchanged.
ServerResult<QString> ReadTemplateFolder(DataServer& server) {
    auto folder = server.TemplateFolder();
    if (folder && !folder->isEmpty() && !folder->endsWith(QLatin1Char('/')))
        *folder += QLatin1Char('/');
    return folder;
}

Expected<HostInformation, ConnectFailure> ConnectToDataServer(DataServer* server,
                                                              HostInformation host,
                                                              const QString& tempFolder,
                                                              LogFile* log) {
    const QString proName = QStringLiteral("TDM.ConnectToDataServer");
    const auto logLine = [&](const QString& text) {
        if (log)
            log->WriteToLog(proName, text);
    };
    const auto fail = [](ConnectFailure::Kind kind, const QString& detail) {
        return unexpected(ConnectFailure{kind, detail});
    };
    if (!server)
        return fail(ConnectFailure::NoComponent, {});

    // A running host is checked by its executable, before anything is asked of it.
    bool versionKnown = false;
    // For a host that is not running, versionKnown stays false, so the version is asked of the
    // server after connecting.
    if (host.Running) {
        if (const auto version = FileVersionText(host.FullPathname)) {
            host.Version = *version;
            host.VersionN = VersionToNumber(host.Version);
            versionKnown = true;
        } else {
            // Not fatal: the data server reports its version once connected.
            logLine(QStringLiteral("No version information in ") + host.FullPathname +
                    QStringLiteral(": ") + version.error());
        }
        // Refused before connecting, so an old host is never attached to.
        if (versionKnown && host.VersionN < host.ReqVersion)
            return fail(ConnectFailure::VersionTooOld, host.Version);
    }

    // If no running instance is reachable, a new one is started; only a failure of that start is
    // reported.
    if (server->ConnectToRunning()) {
        host.Status = QStringLiteral("Connected to RunningInstance");
    } else if (const auto started = server->ConnectToNew(); started) {
        // A running instance that cannot be reached is not reported: a new one is tried.
        host.NewInstance = true;
        host.Status = QStringLiteral("Connected to NewInstance");
    } else {
        return fail(ConnectFailure::CannotConnectNew, started.error());
    }
    logLine(host.Status);

    // Whatever the data server refuses from here on ends the connection like a failed attach.
    if (!versionKnown) {
        // Reached when the host was not running or its executable gave no version.
        const auto version = server->Version();
        if (!version)
            return fail(ConnectFailure::Refused, version.error());
        host.Version = *version;
        host.VersionN = VersionToNumber(host.Version);
        logLine(QStringLiteral("Version: ") + host.Version);
        if (host.VersionN < host.ReqVersion)
            return fail(ConnectFailure::VersionTooOld, host.Version);
    }

    const auto database = server->Database();
    if (!database)
        return fail(ConnectFailure::Refused, database.error());
    host.DBname = *database;
    // An empty database name leaves Dir empty rather than "."; "/a/b/c.db" gives "/a/b".
    host.Dir = host.DBname.isEmpty() ? QString() : QFileInfo(host.DBname).path();
    logLine(QStringLiteral("Database=") + host.DBname);

    const auto templateFolder = ReadTemplateFolder(*server);
    if (!templateFolder)
        return fail(ConnectFailure::Refused, templateFolder.error());
    host.TemplateFolder = *templateFolder;
    logLine(QStringLiteral("TemplateFolder=") + host.TemplateFolder);

    // Each option is switched on through a member pointer; the first refusal stops the rest.
    for (const auto& set : {&DataServer::SetExtractImages, &DataServer::SetUseExternalImageFilename,
                            &DataServer::SetImageFileAutoDelete}) {
        if (const auto done = (server->*set)(true); !done)
            return fail(ConnectFailure::Refused, done.error());
    }
    if (const auto done = server->SetTempFolder(tempFolder); !done)
        return fail(ConnectFailure::Refused, done.error());
    // The folder is read back, so the log shows what the server actually uses.
    const auto tempRead = server->TempFolder();
    if (!tempRead)
        return fail(ConnectFailure::Refused, tempRead.error());
    logLine(QStringLiteral("TempFolder=") + *tempRead);
    return host;
}

} // namespace natalis
