#include "app/programfiles.h"
#include "app/widgets/program.h"
#include "cli/entry.h"

// A build for a distribution package leaves the updates to the package manager.
#ifndef NATALIS_UPDATE_CHECK
#define NATALIS_UPDATE_CHECK 1
#endif

// The program with windows, which the program's file starts in its own place when windows are
// wanted. Started by itself, it does all the program does.
int main(int argc, char* argv[]) {
    natalis::AdoptStartedProgramFile();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto status = natalis::RunWithoutWindows(argc, argv, arguments))
        return *status;
    return natalis::RunWindowed(argc, argv, arguments, NATALIS_UPDATE_CHECK != 0);
}
