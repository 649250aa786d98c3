#include "app/widgets/program.h"
#include "cli/entry.h"

#include <QStringList>

#include <cstring>

// A build for a distribution package leaves the updates to the package manager.
#ifndef NATALIS_UPDATE_CHECK
#define NATALIS_UPDATE_CHECK 1
#endif

// The window module: the program's windows, which the program's file loads into its own process
// when windows are wanted (cli/entry.h).
extern "C" __attribute__((visibility("default"))) int
natalis_run_windows(const char* programVersion, int* argc, char** argv) {
    // Another version's program would hand over what this one does not read as it means it.
    if (std::strcmp(programVersion, NATALIS_VERSION) != 0)
        return natalis::WindowModuleRefused;
    QStringList arguments;
    for (int i = 0; i < *argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return natalis::RunWindowed(*argc, argv, arguments, NATALIS_UPDATE_CHECK != 0);
}
