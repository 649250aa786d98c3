#include "cli/headless.h"
#include "cli/usage.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Before any application object: no display and no session bus needed.
    if (const auto answered = natalis::AnswerHelpOrVersion(arguments))
        return *answered;

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Natalis"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NATALIS_VERSION));
    if (!natalis::WantsHeadless(arguments)) {
        // Until the main window is there, every start does the quiet run without one, so that
        // the host's update link works today.
        std::fprintf(stderr, "Natalis has no window yet; running without one (--headless).\n");
        arguments.insert(1, QStringLiteral("--headless"));
    }
    return natalis::RunHeadless(arguments);
}
