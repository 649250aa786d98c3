#pragma once

#include "data/dataserver.h"
#include "settings/information.h"
#include "support/expected.h"

#include <QString>

namespace natalis {

class LogFile;

// The data server's template folder, ending with a separator so that file names can be
// appended.
ServerResult<QString> ReadTemplateFolder(DataServer& server);

// Why the connection to the host's data server failed.
struct ConnectFailure {
    enum Kind {
        NoComponent,      // there is no data server to talk to
        CannotConnectNew, // neither a running nor a new instance could be reached
        VersionTooOld,    // the host is older than this program needs; detail is its version
        Refused,          // the data server refused an operation after the connection
    };
    Kind kind = Refused;
    QString detail; // the server's message, or the host's version
};

// Connects to the host's data server, a running instance first, else a new one, and returns
// what it reports: `host` with Status, NewInstance, Version, DBname, Dir and TemplateFolder
// filled in. A running host's version is checked by its executable before anything is asked
// of it, a new one's by the data server. The host puts its temporary files for this program
// into `tempFolder`. Logs its steps ("TDM.ConnectToDataServer") to `log` when given.
Expected<HostInformation, ConnectFailure> ConnectToDataServer(DataServer* server,
                                                              HostInformation host,
                                                              const QString& tempFolder,
                                                              LogFile* log);

} // namespace natalis
