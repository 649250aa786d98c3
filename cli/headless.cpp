#include "cli/headless.h"

#include "app/commandline.h"
#include "app/context.h"
#include "app/datamodule.h"
#include "app/startup.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/dbusdataserver.h"
#include "report/resultsgrid.h"
#include "report/run.h"
#include "report/runview.h"
#include "support/clock.h"
#include "support/consolemessages.h"
#include "support/logfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace natalis {

namespace {

// The run's progress has no place to show without a window; grid lines go to standard output.
class ConsoleRunView : public RunView {
public:
    void SetProgressCaption(const QString&) override {}
    void SetProgressValue(int) override {}
    void SetProgressMaximum(int) override {}
    void SetProgressInfo(int, const QString&) override {}
    void SetAbortVisible(bool) override {}
    void SetRunControlsEnabled(bool) override {}
    void ProcessPendingEvents() override {}
    void FitWindowToGrid() override {}
    bool IsTrayVisible() const override { return false; }
    void CloseProgram() override {}
    void ShowRunFailure() override {}
};

void printLine(const GridLine& line) {
    const QString text =
        QStringList{line.idText(), line.Text, line.Born, line.Died, line.Type, line.ErrorText}.join(
            QLatin1Char('\t'));
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

bool WantsHeadless(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--headless"));
}

int RunHeadless(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes \"This day in history\" and \"Forthcoming birthdays\" into the host's start "
        "page template without opening a window."));
    parser.addOption({QStringLiteral("headless"), QStringLiteral("Run without any window.")});
    parser.addOption({QStringLiteral("database"),
                      QStringLiteral("Read this collection database instead of asking the "
                                     "host's data server (needs --templates)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("templates"),
                      QStringLiteral("Write into this template folder instead of asking the host."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("today"), QStringLiteral("Run as on this day."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("server"),
                      QStringLiteral("Add the style switch for pages the host's data server "
                                     "transforms (as the keyword SERVER).")});
    parser.addOption({QStringLiteral("result"),
                      QStringLiteral("Also write the grid as an HTML result file."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("yes"), QStringLiteral("Answer every question with its first button.")});
    parser.addPositionalArgument(QStringLiteral("keywords"),
                                 QStringLiteral("quiet and/or server, comma-separated (optional)."),
                                 QStringLiteral("[quiet[,server]]"));
    parser.addHelpOption();
    parser.addVersionOption();

    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\nTry --help.\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fprintf(stdout, "%s", qPrintable(parser.helpText()));
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::fprintf(stdout, "%s %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    // The first plain argument carries the keywords the host's link passes ("quiet",
    // "quiet,server"); later ones are ignored, as the windowed program does.
    const QStringList plainArguments = parser.positionalArguments();
    const Keywords keywords = ReadKeywords(plainArguments.value(0));

    DataModuleSetup setup;
    if (parser.isSet(QStringLiteral("today"))) {
        const QDate day = QDate::fromString(parser.value(QStringLiteral("today")), Qt::ISODate);
        if (!day.isValid()) {
            std::fprintf(stderr, "--today needs a date as YYYY-MM-DD, not \"%s\".\n",
                         qPrintable(parser.value(QStringLiteral("today"))));
            return 2;
        }
        setup.clock = std::make_unique<FixedClock>(day, QTime::currentTime());
    }

    const QString database = parser.value(QStringLiteral("database"));
    const QString templates = parser.value(QStringLiteral("templates"));
    if (database.isEmpty() != templates.isEmpty()) {
        std::fprintf(stderr, "--database FILE and --templates DIR go together.\nTry --help.\n");
        return 2;
    }
    // Without them the host's data server says which collection and templates to work on.
    const bool askHost = database.isEmpty();

    Context ctx;
    ConsoleMessages messages(parser.isSet(QStringLiteral("yes")));
    DataModule dataModule(ctx, std::move(setup));
    dataModule.setMessages(&messages);
    // The messages log what they show, as the dialogs of the windowed program do.
    messages.SetLog(&dataModule.log());
    messages.SetCaption(ctx.APPinformation.Name);
    ctx.QuietMode = true;
    ctx.ServerMode = keywords.ServerMode || parser.isSet(QStringLiteral("server"));
    CollectionDatabase& db = dataModule.database();
    auto stopped = [&ctx] {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(ctx.StartupErrorText1),
                     qPrintable(ctx.StartupErrorText2));
        return 1;
    };
    StartupFace face; // no splash, no file chooser
    if (askHost) {
        dataModule.setDataServer(
            std::make_unique<DBusDataServer>(DataServerNames::ForHost(HostProductName(ctx))));
        if (!StartProgram(ctx, face))
            return stopped();
    } else {
        // The same start-up on the named collection: the user's settings, the style sheet and
        // pictures in the template folder, and the link to the style sheet.
        const GivenCollection given{database, templates};
        if (!StartProgram(ctx, face, &given))
            return stopped();
    }
    ctx.StartupIncomplete = false;

    ResultsGrid grid;
    QObject::connect(&grid, &ResultsGrid::lineAdded, &printLine);
    ConsoleRunView view;
    RunDriver driver(ctx, view, grid);
    const bool ok = driver.btnExecuteClick();
    db.CloseDatabase(ctx);

    const QString resultFile = parser.value(QStringLiteral("result"));
    if (!resultFile.isEmpty()) {
        QString error;
        if (!grid.SaveAsHtml(resultFile, &error)) {
            std::fprintf(stderr, "Could not write the result file \"%s\": %s\n",
                         qPrintable(resultFile), qPrintable(error));
            return 1;
        }
    }
    return ok ? 0 : 1;
}

} // namespace natalis
