#pragma once

#include <QString>

namespace natalis {

struct Context;

// The host this program serves: "Vidarch" for the video variant (a program name ending in a
// capital "V"), else "Sonarch". Its data server is <host>.Dataserver and its executable the
// lower-case host name.
QString HostProductName(const Context& ctx);

// The host's data server as messages name it: "Sonarch.Dataserver" or "Vidarch.Dataserver".
QString DataServerName(const Context& ctx);

// The data server's template folder, ending with a separator so that file names can be
// appended. Throws DataServerError.
QString ReadTemplateFolder(Context& ctx);

// Connects ctx.dataServer to the host's data server and records what it reports in
// ctx.SNXinformation. How 0: a running instance first, else a new one. Checks the host's
// version: a running host's by its executable before connecting, a new one's by the data server.
// On false, ctx.StartupErrorText1/2 say why (and are logged).
bool ConnectToDataServer(Context& ctx, int How = 0);

} // namespace natalis
