/*
 * Builds the update check's setup by copying the update addresses, the version fields and DontTell
 * from the program's information and options, and adds the documents folder.
 */
#include "update/updatesetup.h"

#include "platform/system.h"

namespace natalis {

UpdateCheckSetup UpdateCheckSetupFor(const AppInformation& app, const GlobalOptions& global) {
    UpdateCheckSetup setup;
    setup.INFfileURL = app.INFfileURL;
    setup.INFfileName = app.INFfileName;
    setup.ReleaseNotesURL = app.ReleaseNotesURL;
    setup.Version = app.Version;
    setup.VersionN = app.VersionN;
    setup.DontTell = global.DontTell;
    setup.DocumentsFolder = DocumentsFolder(false);
    return setup;
}

} // namespace natalis
