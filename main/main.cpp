#include "cli/entry.h"

#include <cstdio>
#include <unistd.h>

// The program as it is started: everything without a window is done here, with Qt Core and the
// session bus alone; windows are the window module's, which this process loads and runs.
int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto status = natalis::RunWithoutWindows(argc, argv, arguments)) {
        // What the program wrote is closed and synced by now: the libraries' teardown would only
        // free memory that the system takes back at once.
        std::fflush(nullptr);
        _exit(*status);
    }
    return natalis::StartWindows(argc, argv, arguments);
}
