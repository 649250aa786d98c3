#pragma once

#include "settings/information.h"
#include "settings/options.h"
#include "update/updatecheck.h"

namespace natalis {

// The update check's setup from the program's information and settings: the addresses and the
// version from APPinformation, DontTell, and the user's documents folder, where the folder
// chooser starts. For the windows that start a check (the options dialog's "Check now").
UpdateCheckSetup UpdateCheckSetupFor(const AppInformation& app, const GlobalOptions& global);

} // namespace natalis
