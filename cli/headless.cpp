#include "cli/headless.h"

#include "app/calendar.h"
#include "app/commandline.h"
#include "app/context.h"
#include "app/datamodule.h"
#include "app/startup.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/dbusdataserver.h"
#include "report/gridline.h"
#include "report/resultfile.h"
#include "report/run.h"
#include "report/runview.h"
#include "support/clock.h"
#include "support/consolemessages.h"
#include "support/logfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace natalis {

namespace {

// The run's progress has no place to show without a window. The headless face ends as a quiet
// run from the tray does: it counts as hidden until the run ends.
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
    bool IsTrayVisible() const override { return true; }
    void CloseProgram() override {}
    void ShowRunFailure() override {}
};

// A field of a line on standard output: a tab or line break inside it would split the line.
QString outputField(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

// Grid lines go to standard output and straight into the result files as they come; none is
// kept in memory.
class ConsoleGrid : public GridSink {
public:
    void AddGridLine(const GridLine& line) override {
        ++m_lines;
        QStringList fields;
        for (int c = 0; c < GridColumnCount; ++c)
            fields << outputField(line.cellText(c));
        // Line by line on a terminal; a pipe gets them in blocks and at the end.
        std::fprintf(stdout, "%s\n", fields.join(QLatin1Char('\t')).toUtf8().constData());
        for (ResultFileWriter* file : m_files)
            file->add(line);
    }
    qint64 LineCount() const override { return m_lines; }
    void addFile(ResultFileWriter* file) { m_files.push_back(file); }

private:
    qint64 m_lines = 0;
    std::vector<ResultFileWriter*> m_files;
};

void closeWithoutResult(Context& ctx) {
    ProgramClosing(ctx, 0, [](const QString&) { return Expected<void, QString>(); });
}

// --ics: the collection opened without touching the template folder, then the calendar written.
// The summary goes to standard output, failures to standard error.
int exportCalendar(Context& ctx, StartupFace& face, const QString& database,
                   const QString& fileName, bool deathDays) {
    if (!OpenCollection(ctx, face, database)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(ctx.StartupErrorText1),
                     qPrintable(ctx.StartupErrorText2));
        closeWithoutResult(ctx);
        return 1;
    }
    FinishStartup(ctx);
    const auto exported = ExportCollectionCalendar(ctx, fileName, deathDays);
    if (exported) {
        for (const QString& line : CalendarExportSummary(*exported, fileName))
            std::fprintf(stdout, "%s\n", qPrintable(line));
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(exported.error()));
    }
    closeWithoutResult(ctx);
    if (!exported)
        return 1;
    return exported->rejected.empty() ? 0 : 3;
}

} // namespace

bool WantsHeadless(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--headless"));
}

int RunHeadless(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes \"This day in history\" and \"Forthcoming birthdays\" into the host's start "
        "page template without opening a window; with --ics, writes the collection's birthdays "
        "as a calendar file instead.\n\n"
        "Exit status: 0 written; 1 the start-up stopped or the run failed (nothing written); "
        "2 bad arguments; 3 written, but rows of the collection were damaged and left out."));
    parser.addOption({QStringLiteral("headless"), QStringLiteral("Run without any window.")});
    parser.addOption({QStringLiteral("database"),
                      QStringLiteral("Read this collection database instead of asking the "
                                     "host's data server (needs --templates, but not with --ics)."),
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
    parser.addOption({QStringLiteral("ics"),
                      QStringLiteral("Instead of a run, write the birthdays of the collection as "
                                     "an iCalendar file that calendar programs import (with "
                                     "--database alone no template folder is needed)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("ics-deaths"),
                      QStringLiteral("With --ics, add the death and disbanding days as events of "
                                     "their own.")});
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
    const bool calendar = parser.isSet(QStringLiteral("ics"));
    if (calendar) {
        if (parser.value(QStringLiteral("ics")).isEmpty()) {
            std::fprintf(stderr, "--ics needs a file name.\nTry --help.\n");
            return 2;
        }
        for (const char* runOnly : {"templates", "result", "server"})
            if (parser.isSet(QLatin1String(runOnly))) {
                std::fprintf(stderr,
                             "--%s belongs to a run; --ics writes only the calendar.\nTry "
                             "--help.\n",
                             runOnly);
                return 2;
            }
    } else if (parser.isSet(QStringLiteral("ics-deaths"))) {
        std::fprintf(stderr, "--ics-deaths goes with --ics FILE.\nTry --help.\n");
        return 2;
    }
    if (!calendar && database.isEmpty() != templates.isEmpty()) {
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

    StartupFace face; // no splash, no file chooser
    if (askHost)
        dataModule.setDataServer(std::make_unique<DBusDataServer>(
            DataServerNames::ForHost(HostProductName(ctx.APPinformation.IsVideoVariant()))));
    if (calendar)
        return exportCalendar(ctx, face, database, parser.value(QStringLiteral("ics")),
                              parser.isSet(QStringLiteral("ics-deaths")));
    bool started = false;
    if (askHost) {
        started = StartProgram(ctx, face);
    } else {
        // The same start-up on the named collection: the user's settings, the style sheet and
        // pictures in the template folder, and the link to the style sheet.
        const GivenCollection given{database, templates};
        started = StartProgram(ctx, face, &given);
    }
    if (!started) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(ctx.StartupErrorText1),
                     qPrintable(ctx.StartupErrorText2));
        ProgramClosing(ctx, 0, [](const QString&) { return Expected<void, QString>(); });
        return 1;
    }
    FinishStartup(ctx);

    // The grid goes straight into the result files: the one the program keeps by the rows rule
    // when the program ends, and the copy --result asks for.
    ConsoleGrid grid;
    std::unique_ptr<ResultFileWriter> kept;
    if (ctx.global().SaveResultFile && !ctx.global().ResultFn.isEmpty()) {
        kept = std::make_unique<ResultFileWriter>(ctx.global().ResultFn);
        if (kept->open(ctx.global().ResultFn))
            grid.addFile(kept.get());
    }
    const QString resultFile = parser.value(QStringLiteral("result"));
    std::unique_ptr<ResultFileWriter> copy;
    if (!resultFile.isEmpty()) {
        copy = std::make_unique<ResultFileWriter>(resultFile);
        if (!copy->open(resultFile)) {
            std::fprintf(stderr, "Could not write the result file \"%s\": %s\n",
                         qPrintable(resultFile), qPrintable(copy->errorString()));
            ProgramClosing(ctx, 0, [](const QString&) { return Expected<void, QString>(); });
            return 1;
        }
        grid.addFile(copy.get());
    }

    ConsoleRunView view;
    RunDriver driver(view, grid);
    const bool ok = driver.run(ctx.runContext());
    std::fflush(stdout);

    bool copyWritten = true;
    if (copy && !copy->commit()) {
        copyWritten = false;
        std::fprintf(stderr, "Could not write the result file \"%s\": %s\n", qPrintable(resultFile),
                     qPrintable(copy->errorString()));
    }
    ProgramClosing(ctx, grid.LineCount(), [&](const QString&) -> Expected<void, QString> {
        if (!kept)
            return unexpected(QStringLiteral("it could not be created"));
        if (!kept->commit())
            return unexpected(kept->errorString());
        return {};
    });
    if (!ok || !copyWritten)
        return 1;
    return driver.result().skippedRows > 0 ? 3 : 0;
}

} // namespace natalis
