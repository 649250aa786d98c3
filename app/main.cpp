#include "app/headless.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") &&
                           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (natalis::WantsHeadless(arguments) || noDisplay) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Natalis"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
        if (!natalis::WantsHeadless(arguments))
            arguments.insert(1, QStringLiteral("--headless"));
        return natalis::RunHeadless(arguments);
    }
    std::fprintf(stderr, "The windowed face is not built yet; run with --headless.\n");
    return 2;
}
