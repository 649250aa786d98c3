#include "cli/entry.h"

#include "app/commandline.h"
#include "app/notices.h"
#include "app/programfiles.h"
#include "cli/headless.h"
#include "cli/usage.h"
#include "support/sharedmodule.h"

#include <QCoreApplication>

#include <functional>

namespace natalis {

namespace {

// A run without a window in place of the windows, which cannot be shown: `why` says so on
// standard error, in the program's language.
int headlessInstead(int& argc, char** argv, QStringList arguments,
                    const std::function<QString()>& why) {
    arguments.insert(1, QStringLiteral("--headless"));
    return RunHeadless(argc, argv, arguments, [why] {
        const QString name = ProgramNameOf(StartedProgramPath(), RunningExecutable());
        return QCoreApplication::translate("Entry", "%1 %2; running without a window (--headless).")
            .arg(name, why());
    });
}

} // namespace

std::optional<int> RunWithoutWindows(int& argc, char** argv, const QStringList& arguments) {
    if (const auto answered = AnswerHelpOrVersion(arguments))
        return *answered;

    // A quiet or headless run's notification, waiting for its "Show" after the run has ended.
    if (IsNotificationHelper(arguments)) {
        QCoreApplication app(argc, argv);
        InstallProgramTranslations();
        return RunNotificationHelper(arguments);
    }

    const bool asked = WantsHeadless(arguments);
    if (!asked && HasDisplay())
        return std::nullopt;
    if (!asked) // the host's update link must work on a machine without a desktop too
        return headlessInstead(argc, argv, arguments, [] {
            return QCoreApplication::translate("Entry", "finds no display");
        });
    return RunHeadless(argc, argv, arguments);
}

int StartWindows(int& argc, char** argv, const QStringList& arguments) {
    // One process: Qt Core and the program's own start are not loaded a second time.
    const QString windows = WindowModuleFile(RunningExecutable());
    QString why;
    if (const auto entry = SharedModuleEntry(windows, WindowModuleEntry)) {
        const int status = reinterpret_cast<WindowModuleRun>(*entry)(NATALIS_VERSION, &argc, argv);
        if (status != WindowModuleRefused)
            return status;
        why = QCoreApplication::translate("Entry", "it belongs to another version");
    } else {
        why = entry.error();
    }
    return headlessInstead(argc, argv, arguments, [windows, why] {
        return QCoreApplication::translate("Entry", "cannot open its windows (%1: %2)")
            .arg(windows, why);
    });
}

} // namespace natalis
