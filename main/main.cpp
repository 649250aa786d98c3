#include "app/notices.h"
#include "app/programfiles.h"
#include "app/widgets/program.h"
#include "cli/headless.h"
#include "cli/usage.h"

#include <QCoreApplication>

#include <cstdio>

// A build for a distribution package leaves the updates to the package manager.
#ifndef NATALIS_UPDATE_CHECK
#define NATALIS_UPDATE_CHECK 1
#endif

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Before any application object: no display and no session bus needed.
    if (const auto answered = natalis::AnswerHelpOrVersion(arguments))
        return *answered;

    // A quiet or headless run's notification, waiting for its "Show" after the run has ended.
    if (natalis::IsNotificationHelper(arguments)) {
        QCoreApplication app(argc, argv);
        return natalis::RunNotificationHelper(arguments);
    }

    const bool asked = natalis::WantsHeadless(arguments);
    if (!asked && natalis::HasDisplay())
        return natalis::RunWindowed(argc, argv, arguments, NATALIS_UPDATE_CHECK != 0);

    if (!asked) {
        // The host's update link must work on a machine without a desktop too.
        const QString name =
            natalis::ProgramNameOf(natalis::StartedProgramPath(), natalis::RunningExecutable());
        std::fprintf(stderr, "%s finds no display; running without a window (--headless).\n",
                     qPrintable(name));
        arguments.insert(1, QStringLiteral("--headless"));
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Natalis"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NATALIS_VERSION));
    return natalis::RunHeadless(arguments);
}
