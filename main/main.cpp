#include "cli/entry.h"

// The program as it is started: everything without a window is done here, with Qt Core and the
// session bus alone; windows are the window program's, which takes this process's place.
int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto status = natalis::RunWithoutWindows(argc, argv, arguments))
        return *status;
    return natalis::StartWindows(argc, argv, arguments);
}
