#include "cli/headless.h"

#include "app/commandline.h"
#include "app/context.h"
#include "app/datamodule.h"
#include "app/notices.h"
#include "app/programfiles.h"
#include "app/startup.h"
#include "calendar/calendarexport.h"
#include "calendar/collectioncalendar.h"
#include "cli/hints.h"
#include "cli/usage.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/dbusdataserver.h"
#include "notify/dbusnotifications.h"
#include "report/gridline.h"
#include "report/resultfile.h"
#include "report/run.h"
#include "report/runview.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/consolemessages.h"
#include "support/logfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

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
    const auto breaksLine = [](QChar c) {
        return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    };
    if (std::any_of(text.cbegin(), text.cend(), breaksLine))
        std::replace_if(text.begin(), text.end(), breaksLine, QLatin1Char(' '));
    return text;
}

// Grid lines go to standard output and straight into the result files as they come; none is
// kept in memory.
class ConsoleGrid : public GridSink {
public:
    void AddGridLine(const GridLine& line) override {
        ++m_lines;
        QString text;
        for (int c = 0; c < GridColumnCount; ++c) {
            if (c > 0)
                text += QLatin1Char('\t');
            text += outputField(line.cellText(c));
        }
        // Line by line on a terminal; a pipe gets them in blocks and at the end.
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fputc('\n', stdout);
        // An error line is a message too: standard error gets it where standard output is
        // kept elsewhere.
        if (line.kind() == GridLine::Kind::Error) {
            std::fflush(stdout);
            const QString text = outputField(line.Text);
            std::fprintf(stderr, "%s%s\n", text.startsWith(QLatin1String("Error")) ? "" : "Error: ",
                         text.toUtf8().constData());
        }
        for (ResultFileWriter* file : m_files)
            file->add(line);
    }
    qint64 lineCount() const override { return m_lines; }
    void addFile(ResultFileWriter* file) { m_files.push_back(file); }

private:
    qint64 m_lines = 0;
    std::vector<ResultFileWriter*> m_files;
};

// The program's end; what could not be stored there is an error line each. False when
// anything could not be stored.
bool closeProgram(
    Context& ctx, qint64 gridLines = 0,
    const std::function<Expected<void, QString>(const QString&)>& saveResult = [](const QString&) {
        return Expected<void, QString>();
    }) {
    const QStringList failures = ProgramClosing(ctx, gridLines, saveResult);
    for (const QString& failure : failures)
        std::fprintf(stderr, "Error: %s\n", qPrintable(failure));
    return failures.isEmpty();
}

// --ics: the collection opened without touching the template folder, then the calendar written.
// The summary goes to standard output, failures to standard error.
int exportCalendar(Context& ctx, StartupFace& face, const QString& database,
                   const QString& fileName, bool deathDays, std::optional<int> remindDays) {
    if (!OpenCollection(ctx, face, database)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(ctx.StartupErrorText1),
                     qPrintable(ctx.StartupErrorText2));
        closeProgram(ctx);
        return StatusFailed;
    }
    FinishStartup(ctx);
    // For this export only: the option is not stored.
    if (remindDays)
        ctx.options().CalendarReminderDays = *remindDays;
    const auto exported = ExportCollectionCalendar(ctx.calendarSource(), fileName, deathDays);
    if (exported) {
        for (const QString& line : CalendarExportSummary(*exported, fileName))
            std::fprintf(stdout, "%s\n", qPrintable(line));
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(exported.error()));
    }
    if (!closeProgram(ctx) || !exported)
        return StatusFailed;
    return exported->rejected.empty() ? StatusWritten : StatusRowsLeftOut;
}

// What to do next, after the program's own texts.
void hint(const QString& text) {
    if (!text.isEmpty())
        std::fprintf(stderr, "Hint: %s\n", text.toUtf8().constData());
}

// The closing line: what was written where.
void summary(const QString& text) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

} // namespace

bool WantsHeadless(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--headless"));
}

int RunHeadless(const QStringList& arguments) {
    if (const auto answered = AnswerHelpOrVersion(arguments))
        return *answered;

    QCommandLineParser parser;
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
                                     "an iCalendar file."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("ics-deaths"),
                      QStringLiteral("With --ics, add the death and disbanding days.")});
    parser.addOption({QStringLiteral("ics-remind"),
                      QStringLiteral("With --ics, an alarm this many days before each event."),
                      QStringLiteral("DAYS")});
    parser.addOption(
        {QStringLiteral("no-notify"), QStringLiteral("No desktop notification after the run.")});
    parser.addPositionalArgument(QStringLiteral("keywords"),
                                 QStringLiteral("quiet and/or server, comma-separated (optional)."),
                                 QStringLiteral("[quiet[,server]]"));

    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\nTry --help.\n", qPrintable(parser.errorText()));
        return StatusBadArguments;
    }
    // The first plain argument carries the keywords the host's link passes ("quiet",
    // "quiet,server"); later ones are ignored, as the windowed program does. Both are said.
    const QStringList plainArguments = parser.positionalArguments();
    const Keywords keywords = ReadKeywords(plainArguments.value(0));
    const QStringList ignoredKeywords = IgnoredKeywords(plainArguments.value(0));
    if (!ignoredKeywords.isEmpty())
        std::fprintf(stderr,
                     "Ignored in the first argument: %s (the keywords are quiet and server, "
                     "as in quiet,server).\n",
                     qPrintable(ignoredKeywords.join(QStringLiteral(", "))));
    if (plainArguments.size() > 1)
        std::fprintf(stderr, "Ignored: %s (only the first argument carries keywords).\n",
                     qPrintable(plainArguments.mid(1).join(QLatin1Char(' '))));

    DataModuleSetup setup;
    if (parser.isSet(QStringLiteral("today"))) {
        const QDate day = QDate::fromString(parser.value(QStringLiteral("today")), Qt::ISODate);
        if (!day.isValid()) {
            std::fprintf(stderr, "--today needs a date as YYYY-MM-DD, not \"%s\".\n",
                         qPrintable(parser.value(QStringLiteral("today"))));
            return StatusBadArguments;
        }
        setup.clock = std::make_unique<FixedClock>(day, QTime::currentTime());
    }

    const QString database = parser.value(QStringLiteral("database"));
    const QString templates = parser.value(QStringLiteral("templates"));
    const bool calendar = parser.isSet(QStringLiteral("ics"));
    if (calendar) {
        if (parser.value(QStringLiteral("ics")).isEmpty()) {
            std::fprintf(stderr, "--ics needs a file name.\nTry --help.\n");
            return StatusBadArguments;
        }
        for (const char* runOnly : {"templates", "result", "server"})
            if (parser.isSet(QLatin1String(runOnly))) {
                std::fprintf(stderr,
                             "--%s belongs to a run; --ics writes only the calendar.\nTry "
                             "--help.\n",
                             runOnly);
                return StatusBadArguments;
            }
    } else {
        for (const char* icsOnly : {"ics-deaths", "ics-remind"})
            if (parser.isSet(QLatin1String(icsOnly))) {
                std::fprintf(stderr, "--%s goes with --ics FILE.\nTry --help.\n", icsOnly);
                return StatusBadArguments;
            }
    }
    std::optional<int> remindDays;
    if (parser.isSet(QStringLiteral("ics-remind"))) {
        bool ok = false;
        const int days = parser.value(QStringLiteral("ics-remind")).trimmed().toInt(&ok);
        if (!ok || days < 0 || days > CalendarReminderDaysMax) {
            std::fprintf(stderr, "--ics-remind needs a number of days from 0 to %d, not \"%s\".\n",
                         CalendarReminderDaysMax,
                         qPrintable(parser.value(QStringLiteral("ics-remind"))));
            return StatusBadArguments;
        }
        remindDays = days;
    }
    if (!calendar && database.isEmpty() != templates.isEmpty()) {
        std::fprintf(stderr, "--database FILE and --templates DIR go together.\nTry --help.\n");
        return StatusBadArguments;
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
                              parser.isSet(QStringLiteral("ics-deaths")), remindDays);
    bool started = false;
    if (askHost) {
        started = StartProgram(ctx, face);
    } else {
        // The same start-up on the named collection: the user's settings, the style sheet and
        // pictures in the template folder, and the link to the style sheet.
        const GivenCollection given{database, templates};
        started = StartProgram(ctx, face, &given);
    }
    const QString settingsFile =
        ctx.settingsIni ? ctx.settingsIni->Location() : QStringLiteral("the settings file");
    for (const QString& unreadable : std::as_const(ctx.UnreadableSettings))
        std::fprintf(stderr, "%s\n", qPrintable(unreadable));
    if (!started) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(ctx.StartupErrorText1),
                     qPrintable(ctx.StartupErrorText2));
        hint(StartupStopHint(ctx, settingsFile));
        closeProgram(ctx);
        summary(SummaryLine(ctx, false, nullptr, StatusFailed));
        return StatusFailed;
    }
    FinishStartup(ctx);
    // A program moved away from its data: the page is written, but without its styles.
    const QStringList missingFiles = MissingProgramFiles(ctx.APPinformation.ProgramDir);
    if (!missingFiles.isEmpty())
        hint(MissingFilesHint(ctx.APPinformation.ProgramFile, missingFiles));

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
            closeProgram(ctx);
            summary(SummaryLine(ctx, false, nullptr, StatusFailed));
            return StatusFailed;
        }
        grid.addFile(copy.get());
    }

    ConsoleRunView view;
    RunDriver driver(view, grid);
    RunContext run = ctx.runContext();
    // The calendar file and the notification; a helper process waits for the notification's
    // "Show" once this program has ended.
    DBusNotifications notifications;
    const RunEndServices runEnd =
        FaceRunEnd(ctx, &notifications, !parser.isSet(QStringLiteral("no-notify")), true);
    run.finished = [&](GridSink& sink) { AtRunEnd(ctx, runEnd, sink); };
    const bool ok = driver.run(run);
    std::fflush(stdout);
    hint(MergeHint(ctx, driver.result().merge, settingsFile));

    bool copyWritten = true;
    if (copy && !copy->commit()) {
        copyWritten = false;
        std::fprintf(stderr, "Could not write the result file \"%s\": %s\n", qPrintable(resultFile),
                     qPrintable(copy->errorString()));
    }
    const bool closed =
        closeProgram(ctx, grid.lineCount(), [&](const QString&) -> Expected<void, QString> {
            if (!kept)
                return unexpected(QStringLiteral("it could not be created"));
            if (!kept->commit())
                return unexpected(kept->errorString());
            return {};
        });
    int status = StatusWritten;
    if (!ok || !copyWritten || !closed)
        status = StatusFailed;
    else if (!missingFiles.isEmpty())
        status = StatusFilesMissing;
    else if (driver.result().skippedRows > 0)
        status = StatusRowsLeftOut;
    summary(SummaryLine(ctx, true, &driver.result(), status));
    return status;
}

} // namespace natalis
