#include "report/run.h"

#include "data/database.h"
#include "data/dataserver.h"
#include "data/monthdays.h"
#include "data/selections.h"
#include "report/forthcoming.h"
#include "report/gridline.h"
#include "report/heading.h"
#include "report/merge.h"
#include "report/runthreadpool.h"
#include "report/runview.h"
#include "report/thisday.h"
#include "settings/options.h"
#include "support/clock.h"
#include "support/codepage.h"
#include "support/dates.h"
#include "support/logfile.h"
#include "support/markup.h"
#include "support/safefile.h"
#include "support/threadannotations.h"
#include "support/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <new>
#include <optional>

namespace natalis {

namespace {

// A run without either section reads nothing.
bool runReads(const ProgramOptions& options) {
    return options.ShowThisday || options.ShowForth;
}

const QString runProName = QStringLiteral("frmMain.btnExecuteClick");

// The run's lines and captions in the program's language; the log takes them in English
// (EnglishText). Made where the line is, on the run's thread: the translator is installed
// before any run.
QString said(const char* source, int n = -1, SayText say = QCoreApplication::translate) {
    return say("natalis::Run", source, nullptr, n);
}
// Each section's first line, with its count.
const char* const thisDayChecked =
    QT_TRANSLATE_N_NOOP("natalis::Run", "Checking ThisDayInHistory (%n)");
const char* const forthcomingChecked =
    QT_TRANSLATE_N_NOOP("natalis::Run", "Checking ForthComingBirthdays (%n)");

// Where the heading's lines go when the this-day section, which carries it, is off.
class NoLines : public SectionLines {
protected:
    void add(int, const QString&) override {}
};

QString databaseFailureText(const DatabaseFailure& failure) {
    return failure.detail;
}

template <typename T> Expected<T, QString> orDatabaseFailure(Expected<T, DatabaseFailure> got) {
    if (!got)
        return unexpected(databaseFailureText(got.error()));
    return std::move(*got);
}

} // namespace

// Up to this size a template is read on the run's own thread.
constexpr qint64 shortTemplateSize = 256 * 1024;

// One run: its counters, its reading of the collection and the new template being written.
class RunDriver::Pass {
public:
    Pass(RunDriver& driver, const RunContext& context)
        : m_driver(driver), m_view(driver.m_view), m_grid(driver.m_grid), m_context(context),
          m_options(context.options), m_today(context.today),
          m_todayText(FormatTodayText(m_today)) {}

    // False when the template was left as it was; a database or file error is the failure.
    Expected<bool, QString> run();
    RunResult& result() { return m_driver.m_result; }

private:
    void log(const QString& proName, const QString& text) const {
        if (m_context.log)
            m_context.log->WriteToLog(proName, text);
    }
    Expected<const CollectionRows*, QString> read();
    void reportSkippedRows(const CollectionRows& rows);
    void thisDaySection(const Selection& selection, SectionLines& out);
    void forthcomingSection(Selection& selection, SectionLines& out);
    void saveForthcomingList(const std::vector<ForthcomingEntry>& entries);
    // The pass over one section's rows, shared by both sections: the count line, the progress
    // list, the Abort button and, for each row until an abort, `handle`. False when aborted.
    bool walk(const char* title, const Selection& selection, int counterItem,
              const std::function<void(const SelectedRow&)>& handle);

    RunDriver& m_driver;
    RunView& m_view;
    GridSink& m_grid;
    const RunContext& m_context;
    const ProgramOptions& m_options;
    const QDate m_today;
    const QString m_todayText;
};

Expected<bool, QString> RunDriver::Pass::run() {
    RunCounters& counters = result().counters;
    counters = RunCounters();

    // What killed writes left in the template folder went at the start-up; each write here
    // removes the parts of its own file that a later kill left.
    const MergeTarget target{m_context.indexXslFile,   m_context.indexBackupFile,
                             m_options.StartInsert,    m_options.EndInsert,
                             m_context.linkStyleSheet, m_context.checkedTemplateFile};
    if (m_context.quietMode)
        m_grid.AddGridLine(0, said(QT_TRANSLATE_NOOP("natalis::Run", "Quiet operation started")));

    // The template is read (where the block goes, its backup) while the reader program reads
    // the collection: a long template and a large collection then cost the time of the longer.
    // Only files are touched on that thread; the view and the grid stay on this one. When the
    // reading fails, leaving this scope waits for the planning, which `target` outlives. A
    // short template is planned here at once: its reading costs less than a thread's start,
    // and the reader is already at work.
    std::optional<Expected<MergePlan, QString>> planned;
    QFuture<Expected<MergePlan, QString>> planning;
    if (QFileInfo(target.indexXslFile).size() <= shortTemplateSize)
        planned = PlanMerge(target);
    else
        planning =
            QtConcurrent::run(&RunThreadPool(), HandOver([&target] { return PlanMerge(target); }));
    // Taking the result below leaves the future empty: there is nothing more to wait for then.
    const auto waitForPlanning = qScopeGuard([&planning] {
        if (planning.isValid())
            planning.waitForFinished();
    });
    // Both sections are chosen before the new template is begun, so that nothing can fail
    // halfway through its writing.
    Selection thisDay;
    Selection forthcoming;
    if (runReads(m_options)) {
        const auto rows = read();
        if (!rows)
            return unexpected(rows.error());
        if (m_options.ShowThisday) {
            auto selected = orDatabaseFailure(SelectThisDay(**rows));
            if (!selected)
                return unexpected(selected.error());
            thisDay = std::move(*selected);
        }
        if (m_options.ShowForth) {
            auto selected = orDatabaseFailure(SelectForthcoming(**rows));
            if (!selected)
                return unexpected(selected.error());
            forthcoming = std::move(*selected);
        }
    }
    auto plan = planned ? std::move(*planned) : planning.takeResult();
    if (!plan)
        return unexpected(plan.error());
    ReportMergePlan(*plan, target, m_grid, m_context.log);

    // The block goes into the new template as the sections make it.
    const auto writeBlock = [&](SectionLines& writer) {
        SectionLines& block = writer;
        if (m_options.ShowHeading) {
            log(QStringLiteral("frmMain.ProcessHeading"), QStringLiteral("Enter"));
            NoLines nowhere;
            RenderHeading(m_options, m_todayText, m_context.programFile,
                          m_options.ShowThisday ? static_cast<SectionLines&>(block) : nowhere);
        }
        if (m_options.ShowThisday)
            thisDaySection(thisDay, block);
        if (m_options.ShowForth)
            forthcomingSection(forthcoming, block);
    };
    const auto outcome = MergeIndexXsl(*plan, target, writeBlock, m_grid, m_context.log);
    if (!outcome)
        return unexpected(outcome.error());
    result().merge = *outcome;
    // A merge that wrote nothing has said why in red; claiming an update then would be false.
    const bool written = outcome->status == MergeStatus::Written;
    if (written)
        m_grid.AddGridLine(0, said(QT_TRANSLATE_NOOP("natalis::Run", "Index.xsl updated!")));
    m_view.FitWindowToGrid();
    return written;
}

MonthDaysToRead RunMonthDays(const ProgramOptions& options, const QDate& today) {
    MonthDaysToRead days;
    if (options.ShowThisday)
        days.thisDay = ThisDayMonthDays(today);
    if (options.ShowForth)
        days.forthcoming = ForthcomingMonthDays(today, options.DaysAhead);
    return days;
}

void ReadAheadForRun(CollectionDatabase& database, const ProgramOptions& options,
                     const QDate& today) {
    if (!runReads(options))
        return;
    const MonthDaysToRead days = RunMonthDays(options, today);
    database.readAhead(days.thisDay, days.forthcoming);
}

Expected<const CollectionRows*, QString> RunDriver::Pass::read() {
    if (!m_context.database || !m_context.database->isOpen())
        return unexpected(QStringLiteral("No database is open."));
    const MonthDaysToRead days = RunMonthDays(m_options, m_today);
    if (m_options.ShowForth)
        log(runProName, QStringLiteral("ForthcomingKeyList=") +
                            BuildForthcomingKeyList(m_today, m_options.DaysAhead));
    // One reading of the collection answers the counts and the rows of both sections.
    // The reading happens in the reader program; the window goes on answering meanwhile.
    const auto rows = m_context.database->read(days.thisDay, days.forthcoming);
    const QString diagnostics = m_context.database->readerDiagnostics().trimmed();
    if (!diagnostics.isEmpty())
        log(QStringLiteral("TDM.ReadDatabase"), diagnostics);
    if (!rows)
        return unexpected(databaseFailureText(rows.error()));
    reportSkippedRows(**rows);
    return &**rows;
}

void RunDriver::Pass::reportSkippedRows(const CollectionRows& rows) {
    for (const CollectionRows::Rejected& rejected : rows.rejected) {
        if (rejected.rows <= 0)
            continue;
        result().skippedRows += rejected.rows;
        const auto text = [&](SayText say) {
            return said(QT_TRANSLATE_N_NOOP("natalis::Run",
                                            "%n row(s) of the table \"%1\" are damaged and were "
                                            "left out"),
                        int(rejected.rows), say)
                .arg(rejected.table);
        };
        m_grid.AddGridLine(-1, text(QCoreApplication::translate), {}, {}, {},
                           QStringLiteral("Error"));
        log(QStringLiteral("TDM.ReadDatabase"), text(EnglishText));
        for (const CollectionRows::DamagedRow& row : rejected.known) {
            m_grid.AddGridLine(-1, DamagedRowText(rejected.table, row), {}, {}, {},
                               QStringLiteral("Error"));
            log(QStringLiteral("TDM.ReadDatabase"),
                DamagedRowText(rejected.table, row, EnglishText));
        }
    }
}

bool RunDriver::Pass::walk(const char* title, const Selection& selection, int counterItem,
                           const std::function<void(const SelectedRow&)>& handle) {
    RunCounters& counters = result().counters;
    counters.ExpectedRows = selection.count;
    const int n = selection.count;
    m_grid.AddGridLine(0, said(title, n));
    if (selection.count == 0)
        m_grid.AddGridLine(-1, said(QT_TRANSLATE_NOOP("natalis::Run", "No artists/persons found")));

    m_view.SetProgressCaption(
        said(QT_TRANSLATE_N_NOOP("natalis::Run", "Reading %n artists/persons"), n));
    m_view.SetProgressValue(0);
    m_view.SetProgressMaximum(selection.count);
    m_view.SetProgressInfo(2, QString::number(counters.ArtistsRead));
    m_view.SetProgressInfo(
        counterItem,
        QString::number(counterItem == 3 ? counters.BirthdatesFound : counters.ForthcomingFound));

    m_driver.m_abortRequested = m_driver.m_abortAll.load();
    m_view.SetAbortVisible(true);
    bool completed = true;
    int rowsRead = 0;
    for (const SelectedRow& row : selection.rows) {
        if (m_driver.m_abortRequested) {
            // Said where the section stops, so that it follows the section's last row.
            const QString aborted =
                said(QT_TRANSLATE_NOOP("natalis::Run", "Process aborted by user"));
            m_view.SetProgressCaption(aborted);
            m_grid.AddGridLine(0, aborted);
            completed = false;
            break;
        }
        ++counters.ArtistsRead;
        m_view.SetProgressValue(++rowsRead);
        m_view.SetProgressInfo(2, QString::number(counters.ArtistsRead));
        handle(row);
    }
    if (completed)
        m_view.SetProgressCaption(
            said(QT_TRANSLATE_N_NOOP("natalis::Run", "Finished reading %n artists/persons"), n));
    m_view.SetProgressMaximum(100);
    m_view.SetProgressValue(100);
    m_view.SetAbortVisible(false);
    m_driver.m_abortRequested = m_driver.m_abortAll.load();
    return completed;
}

void RunDriver::Pass::thisDaySection(const Selection& selection, SectionLines& out) {
    RunCounters& counters = result().counters;
    log(QStringLiteral("frmMain.ProcessThisDayArtists"), QStringLiteral("Enter"));
    RenderThisDayOpening(m_options, m_todayText, m_context.serverMode, out);
    const bool completed = walk(thisDayChecked, selection, 3, [&](const SelectedRow& selected) {
        const ThisDayRow row = ThisDayRowOf(m_options, selected);
        ++counters.BirthdatesFound;
        const QString type =
            selected.type ? selected.type->ArtistPersonType.value_or(QString()) : QString();
        m_grid.AddGridLine(row.ArtistPersonID, row.Name, row.Date1, row.Date2, type);
        m_view.SetProgressInfo(3, QString::number(counters.BirthdatesFound));
        if (HasNonXmlCharacters(row.Name))
            log(QStringLiteral("frmMain.ProcessThisDayArtists"),
                QStringLiteral("Record %1: characters XML cannot carry were left out of its "
                               "name")
                    .arg(row.ArtistPersonID));
        RenderThisDayRow(m_options, row, m_today, counters.ExpectedRows == counters.ArtistsRead,
                         out);
    });
    RenderThisDayClosing(m_options, completed && counters.BirthdatesFound == 0, out);
    m_view.FitWindowToGrid();
}

void RunDriver::Pass::forthcomingSection(Selection& selection, SectionLines& out) {
    RunCounters& counters = result().counters;
    const QDate tomorrow = m_today.addDays(1);
    std::vector<ForthcomingEntry> entries;
    entries.reserve(selection.rows.size());
    log(QStringLiteral("frmMain.ProcessForthArtist"), QStringLiteral("Enter"));
    m_view.SetProgressInfo(3, QString::number(counters.BirthdatesFound));
    walk(forthcomingChecked, selection, 4, [&](const SelectedRow& selected) {
        const ForthcomingRow row = ForthcomingRowOf(selected);
        std::optional<ForthcomingEntry> entry = BuildForthcomingEntry(row, m_today, tomorrow);
        // The grid is not HTML: it shows the type as stored.
        const QString type = ForthcomingTypeText(row);
        const QString name = *row.Name;
        if (!entry) {
            m_grid.AddGridLine(row.ArtistPersonID, name, row.Date1, row.Date2, type,
                               QStringLiteral("Incomplete birthday"));
            return;
        }
        if (HasNonXmlCharacters(name) || HasNonXmlCharacters(type))
            log(QStringLiteral("frmMain.ProcessForthArtist"),
                QStringLiteral("Record %1: characters XML cannot carry were left out of its name "
                               "or type")
                    .arg(row.ArtistPersonID));
        entries.push_back(std::move(*entry));
        m_grid.AddGridLine(row.ArtistPersonID, name, row.Date1, row.Date2, type);
        ++counters.ForthcomingFound;
        m_view.SetProgressInfo(4, QString::number(counters.ForthcomingFound));
    });
    // The entries hold what the sort and the section need: the selection's room goes before
    // the sort takes its own.
    std::vector<SelectedRow>().swap(selection.rows);

    if (m_context.logMode)
        saveForthcomingList(entries);
    SortForthcomingEntries(entries);
    if (m_options.ShowForthTabled) {
        log(QStringLiteral("frmMain.CreateBirthTextTabled"), QStringLiteral("Enter"));
        RenderForthcomingTabled(m_options, entries, m_context.serverMode, out);
    } else {
        log(QStringLiteral("frmMain.CreateBirthText"), QStringLiteral("Enter"));
        RenderForthcoming(m_options, entries, m_context.serverMode, out);
    }
}

void RunDriver::Pass::saveForthcomingList(const std::vector<ForthcomingEntry>& entries) {
    const QString& fileName = m_context.forthcomingListFile;
    if (fileName.isEmpty())
        return;
    // In the order the rows came, in the host's 8-bit code page.
    SafeFileWriter writer(fileName);
    if (writer.open()) {
        for (const ForthcomingEntry& entry : entries)
            writer.write(EncodeWindows1252(entry.text()) + "\r\n");
        writer.commit();
    }
    // A trace file only: failing to write it is reported and the run goes on.
    if (writer.failed()) {
        const auto text = [&](SayText say) {
            return said(QT_TRANSLATE_NOOP("natalis::Run",
                                          "Could not save the forthcoming list \"%1\": %2"),
                        -1, say)
                .arg(fileName, writer.errorString());
        };
        m_grid.AddGridLine(-1, text(QCoreApplication::translate), {}, {}, {},
                           QStringLiteral("Error"));
        log(runProName, text(EnglishText));
    }
}

RunDriver::RunDriver(RunView& view, GridSink& grid) : m_view(view), m_grid(grid) {}

void RunDriver::abort() {
    m_abortRequested = true;
}

void RunDriver::abortAll() {
    m_abortAll = true;
    m_abortRequested = true;
}

QFuture<RunResult> RunDriver::start(const RunContext& context, std::function<void()> afterwards) {
    if (m_running) {
        RunResult refused;
        refused.failure = QStringLiteral("A run is already going.");
        return QtFuture::makeReadyFuture(refused);
    }
    m_running = true; // at once, so that a second Start finds it running
    return QtConcurrent::run(&RunThreadPool(),
                             HandOver([this, context, afterwards = std::move(afterwards)] {
                                 work(context);
                                 if (afterwards)
                                     afterwards();
                                 return m_result;
                             }));
}

bool RunDriver::run(const RunContext& context) {
    if (m_running)
        return false;
    m_running = true;
    work(context);
    return m_result.written;
}

void RunDriver::work(const RunContext& context) {
    m_abortAll = false;
    if (context.log)
        context.log->WriteToLog(runProName, QStringLiteral("Enter"));
    m_result = RunResult();
    m_result.today = context.today;
    m_view.SetRunControlsEnabled(false);
    Expected<bool, QString> written = false;
    // The one guard left at the thread's top: running out of memory has no other way out.
    try {
        Pass pass(*this, context);
        written = pass.run();
    } catch (const std::bad_alloc&) {
        written = unexpected(QStringLiteral("There is not enough memory for this run."));
    }
    if (written) {
        m_result.written = *written;
    } else {
        // Database and file errors end the run here, with their cause in plain words.
        m_result.failure = written.error();
        const auto text = [&](SayText say) {
            return said(QT_TRANSLATE_NOOP("natalis::Run", "Run stopped: %1"), -1, say)
                .arg(written.error());
        };
        m_grid.AddGridLine(-1, text(QCoreApplication::translate), {}, {}, {},
                           QStringLiteral("Error"));
        m_view.SetProgressCaption(
            said(QT_TRANSLATE_NOOP("natalis::Run", "Run stopped by an error")));
        if (context.log)
            context.log->WriteToLog(runProName, text(EnglishText));
    }
    // The reader has long ended by now: it leaves no process behind.
    if (context.database)
        context.database->reapEndedReader();
    m_view.SetAbortVisible(false);
    if (!m_result.written)
        m_view.FitWindowToGrid();
    m_running = false;
}

void EndQuietRun(const RunContext& context, bool written, RunView& view, GridSink& grid) {
    if (!context.quietMode)
        return;
    if (!written) {
        view.ShowRunFailure();
    } else if (view.IsTrayVisible()) {
        grid.AddGridLine(0, said(QT_TRANSLATE_NOOP("natalis::Run", "Quiet operation finished")));
        view.CloseProgram();
    }
}

void RefreshHostAfterRun(const RunContext& context) {
    if (!context.refreshHost || !context.dataServer)
        return;
    // The page is written whatever the host answers; its failure is only logged.
    const auto refreshed = context.dataServer->RefreshView(QStringLiteral("Explorer"), false);
    if (!refreshed && context.log)
        context.log->WriteToLog(runProName,
                                QStringLiteral("RefreshView failed: ") + refreshed.error());
}

} // namespace natalis
