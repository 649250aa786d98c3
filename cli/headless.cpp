#include "cli/headless.h"

#include "app/commandline.h"
#include "app/notices.h"
#include "app/programfiles.h"
#include "app/session.h"
#include "app/startup.h"
#include "calendar/calendarexport.h"
#include "calendar/collectioncalendar.h"
#include "cli/consolemessages.h"
#include "cli/hints.h"
#include "cli/usage.h"
#include "data/connection.h"
#include "data/database.h"
#include "notify/sessionbus.h"
#include "report/gridline.h"
#include "report/resultfile.h"
#include "report/run.h"
#include "report/runview.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/logfile.h"
#include "support/messagetext.h"
#include "support/safefile.h"
#include "support/text.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <signal.h>

namespace natalis {

namespace {

// The headless face's texts in the program's language.
struct Headless {
    Q_DECLARE_TR_FUNCTIONS(Headless)
};

void say(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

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
    using GridSink::AddGridLine;
    void AddGridLine(const GridLine& line) override {
        ++m_lines;
        // The line's bytes in a buffer kept from line to line.
        QByteArray& bytes = m_bytes;
        bytes.resize(0);
        for (int c = 0; c < GridColumnCount; ++c) {
            if (c > 0)
                bytes += '\t';
            appendField(bytes, line.cellText(c));
        }
        bytes += '\n';
        // Line by line on a terminal; a pipe gets them in blocks and at the end.
        if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) < size_t(bytes.size()))
            outputFailed();
        // An error line is a message too: standard error gets it where standard output is
        // kept elsewhere.
        if (line.kind() == GridLine::Kind::Error) {
            std::fflush(stdout);
            const QString text = outputField(line.Text);
            const QString warning = Headless::tr("Warning: %1");
            const QString error = Headless::tr("Error: %1");
            // A line that says its kind already, in the program's language or in English.
            const bool saysError = text.startsWith(error.section(QLatin1Char(':'), 0, 0)) ||
                                   text.startsWith(QLatin1String("Error:"));
            const QString label = line.ErrorText == QLatin1String("Warning") ? warning
                                  : saysError                                ? QStringLiteral("%1")
                                                                             : error;
            say(label.arg(text));
        }
        for (ResultFileWriter* file : m_files)
            file->add(line);
    }
    qint64 lineCount() const override { return m_lines; }
    void addFile(ResultFileWriter* file) { m_files.push_back(file); }
    // Sends what standard output still holds; the first failure of it as a part of the closing
    // line, empty when none.
    QString flushOutput() {
        if (std::fflush(stdout) != 0)
            outputFailed();
        return m_outputFailure;
    }

private:
    // `text` as outputField gives it, in UTF-8 as QString::toUtf8 gives it.
    static void appendField(QByteArray& out, const QString& text) {
        const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
                   c.isSurrogate();
        });
        if (plain)
            AppendUtf8(out, text);
        else
            out += outputField(text).toUtf8();
    }
    // Said once, by errno of the failed write; the run goes on, for index.xsl is its job.
    void outputFailed() {
        if (m_outputFailure.isEmpty())
            m_outputFailure = errno == EPIPE ? StandardOutputReaderStopped()
                                             : Headless::tr("standard output could not be "
                                                            "written (%1)")
                                                   .arg(SystemErrorText(errno));
    }
    qint64 m_lines = 0;
    QByteArray m_bytes;
    std::vector<ResultFileWriter*> m_files;
    QString m_outputFailure;
};

// The start-up's two texts.
void sayFailure(const StartupFailure& failure) {
    std::fprintf(stderr, "%s\n%s\n", qPrintable(ShownMessageText(failure.text1)),
                 qPrintable(ShownMessageText(failure.text2)));
}

// The program's end; what could not be stored there is an error line each, and returned.
QStringList closeProgram(
    Session& session, qint64 gridLines = 0,
    const std::function<Expected<void, QString>(const QString&)>& saveResult = [](const QString&) {
        return Expected<void, QString>();
    }) {
    const QStringList failures = ProgramClosing(session, gridLines, saveResult);
    for (const QString& failure : failures)
        say(Headless::tr("Error: %1").arg(failure));
    return failures;
}

// A failure sentence ("The result file "X" could not be written: reason") as a part of the
// closing line: "the result file "X" could not be written".
QString failurePart(const QString& sentence) {
    const qsizetype named =
        sentence.indexOf(QLatin1Char('"'), sentence.indexOf(QLatin1Char('"')) + 1);
    const qsizetype reason = sentence.indexOf(QLatin1String(": "), std::max<qsizetype>(named, 0));
    QString part = reason > 0 ? sentence.left(reason) : sentence;
    if (!part.isEmpty())
        part[0] = part[0].toLower();
    return part;
}

// The reason of a failure sentence: what follows the quoted name's ": ".
QString failureReason(const QString& sentence) {
    const QString part = failurePart(sentence);
    return sentence.mid(std::min(sentence.size(), part.size() + 2));
}

// --ics: the collection opened without touching the template folder, then the calendar written.
// Standard output carries data only (with "-" the calendar itself): the summary goes to
// standard error, as every message does, wherever the calendar goes.
int exportCalendar(Session& session, StartupFace& face, const QString& database,
                   const QString& fileName, bool deathDays, std::optional<int> remindDays) {
    const auto opened = OpenCollection(session, face, database);
    if (!opened) {
        sayFailure(opened.error());
        closeProgram(session);
        return StatusFailed;
    }
    FinishStartup(session, *opened);
    const bool stream = fileName == QLatin1String("-");
    // For this export only: the option is not stored.
    if (remindDays)
        session.options().CalendarReminderDays = *remindDays;
    const auto exported = ExportCollectionCalendar(session.calendarSource(), fileName, deathDays);
    if (exported) {
        for (const QString& line :
             CalendarExportSummary(*exported, stream ? Headless::tr("standard output") : fileName))
            std::fprintf(stderr, "%s\n", qPrintable(line));
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(exported.error()));
    }
    if (!closeProgram(session).isEmpty() || !exported)
        return StatusFailed;
    return exported->rejected.empty() ? StatusWritten : StatusRowsLeftOut;
}

// What to do next, after the program's own texts.
void hint(const QString& text) {
    if (!text.isEmpty())
        say(Headless::tr("Hint: %1").arg(text));
}

// The closing line: what was written where.
void summary(const QString& text) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// A reader of standard output that ends early (`| head`) makes the writes fail with EPIPE, said
// in the closing line, instead of ending the program without a word. An empty handler rather
// than SIG_IGN: the processes started from here get the default back when they start.
void ignoreBrokenPipes() {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGPIPE, &action, nullptr);
}

} // namespace

bool WantsHeadless(const QStringList& arguments) {
    // An option that names a job to do means no window, whatever the platform.
    for (const QString& argument : arguments.mid(1)) {
        for (const char* option : {"--headless", "--ics", "--ics-deaths", "--result"}) {
            const QLatin1String name(option);
            if (argument == name ||
                (argument.startsWith(name) && argument.mid(name.size()).startsWith(u'=')))
                return true;
        }
    }
    return false;
}

namespace {

// What the command line asks for.
struct HeadlessRequest {
    SessionSetup setup;
    bool answerYes = false;
    QString database; // with templates: this collection instead of the host's
    QString templates;
    QString resultFile;   // --result
    QString calendarFile; // --ics: only the calendar is written
    bool calendarDeathDays = false;
    std::optional<int> calendarRemindDays;
    bool notify = true;
    bool askHost() const { return database.isEmpty(); }
};

void addOptions(QCommandLineParser& parser) {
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
}

// The first plain argument carries the keywords the host's link passes ("quiet",
// "quiet,server"); later ones are ignored, as the windowed program does. Both are said.
Keywords readKeywords(const QStringList& plainArguments) {
    const QStringList ignoredKeywords = IgnoredKeywords(plainArguments.value(0));
    if (!ignoredKeywords.isEmpty())
        say(Headless::tr("Ignored in the first argument: %1 (the keywords are quiet and server, "
                         "as in quiet,server).")
                .arg(ignoredKeywords.join(QStringLiteral(", "))));
    if (plainArguments.size() > 1)
        say(Headless::tr("Ignored: %1 (only the first argument carries keywords).")
                .arg(plainArguments.mid(1).join(QLatin1Char(' '))));
    return ReadKeywords(plainArguments.value(0));
}

// The command line as given: each option's value, or nothing when it is not set.
struct HeadlessArguments {
    std::optional<QString> database;
    std::optional<QString> templates;
    std::optional<QString> today;
    std::optional<QString> result;
    std::optional<QString> calendar; // --ics
    std::optional<QString> remindDays;
    bool calendarDeathDays = false;
    bool server = false;
    bool answerYes = false;
    bool noNotify = false;
    QStringList plain;
};

// The value of --database as the parser reads it (as "--database FILE" or "--database=FILE");
// empty when not given.
QString namedDatabase(const QStringList& arguments) {
    const QLatin1String option("--database");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (argument == option)
            return arguments.value(i + 1);
        if (argument.startsWith(option) && argument.mid(option.size()).startsWith(u'='))
            return argument.mid(option.size() + 1);
    }
    return QString();
}

// The options read; only what the parser itself refuses (an unknown option, a value missing)
// is said here.
Expected<HeadlessArguments, int> parseArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments)) {
        say(parser.errorText() + QLatin1Char('\n') + Headless::tr("Try --help."));
        return unexpected(int(StatusBadArguments));
    }
    const auto valueOf = [&parser](const char* name) -> std::optional<QString> {
        if (!parser.isSet(QLatin1String(name)))
            return std::nullopt;
        return parser.value(QLatin1String(name));
    };
    HeadlessArguments given;
    given.database = valueOf("database");
    given.templates = valueOf("templates");
    given.today = valueOf("today");
    given.result = valueOf("result");
    given.calendar = valueOf("ics");
    given.remindDays = valueOf("ics-remind");
    given.calendarDeathDays = parser.isSet(QStringLiteral("ics-deaths"));
    given.server = parser.isSet(QStringLiteral("server"));
    given.answerYes = parser.isSet(QStringLiteral("yes"));
    given.noNotify = parser.isSet(QStringLiteral("no-notify"));
    given.plain = parser.positionalArguments();
    return given;
}

// Options that contradict each other, in plain words; empty when they go together.
QString conflictingOptions(const HeadlessArguments& given) {
    const bool calendar = given.calendar.has_value();
    if (calendar) {
        if (given.calendar->isEmpty())
            return Headless::tr("--ics needs a file name.");
        const std::pair<const char*, bool> runOnly[] = {{"templates", given.templates.has_value()},
                                                        {"result", given.result.has_value()},
                                                        {"server", given.server}};
        for (const auto& [name, set] : runOnly)
            if (set)
                return Headless::tr("--%1 belongs to a run; --ics writes only the calendar.")
                    .arg(QLatin1String(name));
    } else {
        const std::pair<const char*, bool> icsOnly[] = {
            {"ics-deaths", given.calendarDeathDays}, {"ics-remind", given.remindDays.has_value()}};
        for (const auto& [name, set] : icsOnly)
            if (set)
                return Headless::tr("--%1 goes with --ics FILE.").arg(QLatin1String(name));
    }
    if (!calendar && given.database.value_or(QString()).isEmpty() !=
                         given.templates.value_or(QString()).isEmpty())
        return Headless::tr("--database FILE and --templates DIR go together.");
    return QString();
}

// The request the arguments make, or the exit status of arguments that ask for nothing
// sensible (said on standard error).
Expected<HeadlessRequest, int> validateArguments(const HeadlessArguments& given) {
    const Keywords keywords = readKeywords(given.plain);

    HeadlessRequest request;
    if (given.today) {
        const QDate day = QDate::fromString(*given.today, Qt::ISODate);
        if (!day.isValid()) {
            say(Headless::tr("--today needs a date as YYYY-MM-DD, not \"%1\".").arg(*given.today));
            return unexpected(int(StatusBadArguments));
        }
        request.setup.clock = std::make_unique<FixedClock>(day, QTime::currentTime());
    }
    if (const QString conflict = conflictingOptions(given); !conflict.isEmpty()) {
        say(conflict + QLatin1Char('\n') + Headless::tr("Try --help."));
        return unexpected(int(StatusBadArguments));
    }
    if (given.remindDays) {
        bool ok = false;
        const int days = given.remindDays->trimmed().toInt(&ok);
        const IntegerRange range = RangeOf(&ProgramOptions::CalendarReminderDays);
        if (!ok || days < range.minimum || days > range.maximum) {
            say(Headless::tr("--ics-remind needs a number of days from %1 to %2, not \"%3\".")
                    .arg(range.minimum)
                    .arg(range.maximum)
                    .arg(*given.remindDays));
            return unexpected(int(StatusBadArguments));
        }
        request.calendarRemindDays = days;
    }
    // A FIFO or a device named as the file to write is refused before anything is written.
    const std::pair<const char*, QString> written[] = {
        {"ics", given.calendar.value_or(QString())}, {"result", given.result.value_or(QString())}};
    for (const auto& [option, fileName] : written) {
        if (fileName.isEmpty() || fileName == QLatin1String("-"))
            continue;
        if (const QString refused = NotWritableKind(fileName); !refused.isEmpty()) {
            say(Headless::tr("Cannot write \"%1\" (--%2): %3.")
                    .arg(fileName, QLatin1String(option), refused));
            return unexpected(int(StatusFailed));
        }
    }
    request.notify = !given.noNotify;
    request.answerYes = given.answerYes;
    request.database = given.database.value_or(QString());
    request.templates = given.templates.value_or(QString());
    request.resultFile = given.result.value_or(QString());
    request.calendarFile = given.calendar.value_or(QString());
    request.calendarDeathDays = given.calendarDeathDays;
    // The headless face ends as a quiet run from the tray does.
    request.setup.quietMode = true;
    request.setup.serverMode = keywords.ServerMode || given.server;
    // Without --database the host's data server says which collection and templates to use.
    request.setup.hostDataServer = request.askHost();
    return request;
}

// The start-up on the host's collection or on the one named; what stops it is said, with a
// hint and the closing line.
Expected<StartedProgram, StartupFailure> startUp(Session& session, const HeadlessRequest& request,
                                                 const QString& settingsFile) {
    StartupFace face; // no splash, no file chooser
    // The same start-up on a named collection: the user's settings, the style sheet and
    // pictures in the template folder, and the link to the style sheet.
    const GivenCollection given{request.database, request.templates};
    // The style-sheet link is left to the run, which writes it with the block.
    const auto started =
        StartProgram(session, face, request.askHost() ? nullptr : &given, RunFollows::AtOnce);
    for (const QString& unreadable : std::as_const(session.UnreadableSettings))
        std::fprintf(stderr, "%s\n", qPrintable(unreadable));
    if (!started) {
        sayFailure(started.error());
        hint(StartupStopHint(session, started.error().reason, settingsFile));
        closeProgram(session);
        summary(SummaryLine(session, false, nullptr, StatusFailed));
    }
    return started;
}

// The grid's result files: the one the program keeps by the rows rule when it ends, and the
// copy --result asks for. A copy that cannot be written is said, and the run goes on without it.
struct ResultFiles {
    std::unique_ptr<ResultFileWriter> kept;
    std::unique_ptr<ResultFileWriter> copy;
    QString copyName;
    QString copyFailure; // why the copy could not be written

    void open(const Session& session, const QString& copyFile, ConsoleGrid& grid) {
        const QString& keptFile = session.global().ResultFn;
        if (session.global().SaveResultFile && !keptFile.isEmpty()) {
            kept = std::make_unique<ResultFileWriter>(keptFile);
            if (kept->open(keptFile))
                grid.addFile(kept.get());
        }
        copyName = copyFile;
        if (copyFile.isEmpty())
            return;
        copy = std::make_unique<ResultFileWriter>(copyFile);
        if (!copy->open(copyFile)) {
            copyFailed();
            return;
        }
        grid.addFile(copy.get());
    }
    void copyFailed() {
        copyFailure = copy->errorString();
        say(Headless::tr("Could not write the result file \"%1\": %2").arg(copyName, copyFailure));
    }
    bool commitCopy() {
        if (!copy || (copyFailure.isEmpty() && copy->commit()))
            return true;
        if (copyFailure.isEmpty())
            copyFailed();
        return false;
    }
    Expected<void, QString> commitKept() const {
        if (!kept)
            return unexpected(Headless::tr("it could not be created"));
        if (!kept->commit())
            return unexpected(kept->errorString());
        return {};
    }
};

// The style-sheet link written on its own when the run did not write it with the block; false
// when it could not be written (said on standard error).
bool linkLeftByRun(Session& session, bool linkedByRun, GridSink& grid) {
    const auto linked = LinkLeftByRun(session, linkedByRun);
    if (!linked) {
        say(Headless::tr("Error: %1").arg(linked.error()));
        return false;
    }
    if (!linked->isEmpty())
        grid.AddGridLine(-1, *linked, {}, {}, {}, QStringLiteral("Warning"));
    return true;
}

int runAndClose(Session& session, const HeadlessRequest& request, const QString& settingsFile,
                const QStringList& missingFiles) {
    ConsoleGrid grid;
    ResultFiles files;
    files.open(session, request.resultFile, grid);

    ConsoleRunView view;
    RunDriver driver(view, grid);
    RunContext run = session.runContext();
    // The calendar file and the notification; a helper process waits for the notification's
    // "Show" once this program has ended.
    // Connected only when a notification is due and there is a bus to send it on.
    const auto notifications = SessionBusNotifications();
    const RunEndServices runEnd = FaceRunEnd(session, notifications.get(), request.notify, true);
    // The steps after the run in order, on this thread.
    const bool ok = driver.run(run);
    QString calendarFailure;
    if (ok) {
        RefreshHostAfterRun(run);
        calendarFailure = AtRunEnd(session, runEnd, grid);
    }
    EndQuietRun(run, ok, view, grid);
    const bool linked = linkLeftByRun(session, driver.result().merge.linked, grid);
    const QString outputFailure = grid.flushOutput();
    hint(MergeHint(session, driver.result().merge, settingsFile));

    // What could not be written besides index.xsl.
    QStringList alsoFailed;
    if (!outputFailure.isEmpty())
        alsoFailed << outputFailure;
    if (!linked)
        alsoFailed << Headless::tr("the style-sheet link could not be written");
    if (!files.commitCopy())
        alsoFailed << Headless::tr("the result file \"%1\" could not be written (%2)")
                          .arg(request.resultFile, files.copyFailure);
    if (!calendarFailure.isEmpty())
        alsoFailed << failurePart(calendarFailure) +
                          QStringLiteral(" (%1)").arg(failureReason(calendarFailure));
    const QStringList closingFailures =
        closeProgram(session, grid.lineCount(), [&](const QString&) { return files.commitKept(); });
    for (const QString& failure : closingFailures)
        alsoFailed << failurePart(failure);
    int status = StatusWritten;
    if (!ok)
        status = StatusFailed;
    else if (!alsoFailed.isEmpty())
        status = StatusAlsoFailed;
    else if (!missingFiles.isEmpty())
        status = StatusFilesMissing;
    else if (driver.result().skippedRows > 0)
        status = StatusRowsLeftOut;
    summary(SummaryLine(session, true, &driver.result(), status, alsoFailed));
    return status;
}

// The run the request asks for: the calendar export, or the start-up, the run and the
// program's end.
int runRequest(HeadlessRequest request) {
    ConsoleMessages messages(request.answerYes);
    Session session(messages, std::move(request.setup));
    if (!request.calendarFile.isEmpty()) {
        StartupFace face;
        return exportCalendar(session, face, request.database, request.calendarFile,
                              request.calendarDeathDays, request.calendarRemindDays);
    }
    const QString settingsFile = session.settingsIni() ? session.settingsIni()->Location()
                                                       : Headless::tr("the settings file");
    const auto started = startUp(session, request, settingsFile);
    if (!started)
        return StatusFailed;
    FinishStartup(session, *started);
    // A program moved away from its data: the page is written, but without its styles.
    const QStringList missingFiles = MissingProgramFiles(session.APPinformation.ProgramDir);
    if (!missingFiles.isEmpty())
        hint(MissingFilesHint(session.APPinformation.ProgramFile, missingFiles));
    return runAndClose(session, request, settingsFile, missingFiles);
}

} // namespace

int RunHeadless(int& argc, char** argv, const QStringList& arguments,
                const std::function<QString()>& insteadOfWindows) {
    if (const auto answered = AnswerHelpOrVersion(arguments))
        return *answered;
    ignoreBrokenPipes();
    // The reader of a named collection opens it while the program starts up, the reading of the
    // options included; arguments that ask for no run end it with the program.
    if (const QString database = namedDatabase(arguments); !database.isEmpty())
        StartReaderAhead(database);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Natalis"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NATALIS_VERSION));
    InstallProgramTranslations();
    if (insteadOfWindows)
        std::fputs(qPrintable(insteadOfWindows() + QLatin1Char('\n')), stderr);
    const auto given = parseArguments(arguments);
    if (!given)
        return given.error();
    auto request = validateArguments(*given);
    if (!request)
        return request.error();
    return runRequest(std::move(*request));
}

} // namespace natalis
