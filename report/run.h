#pragma once

#include "data/monthdayset.h"
#include "report/merge.h"
#include "report/runthreadpool.h"
#include "settings/options.h"

#include <QDate>
#include <QFuture>
#include <QString>

#include <atomic>
#include <functional>

namespace natalis {

class Clock;
class CollectionDatabase;
class DataServer;
class GridSink;
class LogFile;
class RunView;

// What a run works with, taken when it starts: its own copy of the options and the day, so that
// nothing the user changes meanwhile reaches it. The program (or a test) owns the services and
// keeps them alive during the run.
struct RunContext {
    ProgramOptions options;
    QDate today;
    const Clock* clock = nullptr;
    LogFile* log = nullptr;
    CollectionDatabase* database = nullptr;
    // Asked to refresh its view after the run when the host was running at start.
    DataServer* dataServer = nullptr;
    bool refreshHost = false;
    bool quietMode = false;
    bool serverMode = false;
    bool logMode = false; // the forthcoming list file is written in log mode
    QString indexXslFile;
    QString indexBackupFile;
    // A style sheet whose link the merge adds when index.xsl lacks it; empty for none.
    QString linkStyleSheet;
    QString checkedTemplateFile; // the merge's record of a template found well-formed
    QString forthcomingListFile; // written in log mode
    QString programFile;         // the program the start page's update link starts
};

// The month-days a run reads: this day's (Date1 or Date2) when the this-day section is shown,
// the forthcoming days' (Date1) when that section is; an empty set for a section not shown.
struct MonthDaysToRead {
    MonthDaySet thisDay;
    MonthDaySet forthcoming;
};
MonthDaysToRead RunMonthDays(const ProgramOptions& options, const QDate& today);
// Hands the collection's reader the reading that a run with these options asks for on `today`,
// so that it reads while the run gets ready; nothing when the run reads nothing.
void ReadAheadForRun(CollectionDatabase& database, const ProgramOptions& options,
                     const QDate& today);

// The counters of a run, as the progress list shows them.
struct RunCounters {
    qint32 ArtistsRead = 0;
    qint32 BirthdatesFound = 0;
    qint32 ForthcomingFound = 0;
    qint32 ExpectedRows = 0;
};

// How a run ended: what the faces' work after the run starts from.
struct RunResult {
    bool written = false;   // index.xsl holds the new block
    qint64 skippedRows = 0; // rows the database library refused as damaged
    RunCounters counters;
    MergeOutcome merge; // how the merge ended, when the run came that far
    QString failure;    // the database or file error that stopped the run; empty when none did
    QDate today;        // the day the run wrote for
};

// The host asked to show the new page, when it was running at the run's start. Any thread; its
// failure is only logged.
void RefreshHostAfterRun(const RunContext& context);
// The end of a quiet run, once the work after it is done: the closing line and the program's
// end, or the window shown when the run failed, so that it does not close silently.
void EndQuietRun(const RunContext& context, bool written, RunView& view, GridSink& grid);

// Runs the whole job: heading, this day in history, forthcoming birthdays, merge. The
// one place that talks to the view and the grid while the sections are made; it never waits for
// them to answer.
class RunDriver {
public:
    RunDriver(RunView& view, GridSink& grid);

    // One whole run on this thread. result().written is false when an error ended it or the
    // template was left as it was (the grid names the cause).
    bool run(const RunContext& context);
    // The same run on a thread of RunThreadPool(); the view and the grid are called there, and
    // `afterwards` last. The context's services must outlive it. A run already going gives a
    // ready result with its failure. The work after the run is the caller's.
    QFuture<RunResult> start(const RunContext& context, std::function<void()> afterwards = {});
    // The Abort button, from any thread: the section in progress stops at its next row.
    void abort();
    // Closing during a run, from any thread: every section stops at its next row or at once.
    void abortAll();
    bool isRunning() const { return m_running; }
    // Read once the run has ended.
    const RunResult& result() const { return m_result; }

private:
    class Pass;
    void work(const RunContext& context);

    RunView& m_view;
    GridSink& m_grid;
    std::atomic<bool> m_running = false;
    std::atomic<bool> m_abortRequested = false;
    std::atomic<bool> m_abortAll = false;
    RunResult m_result;
};

} // namespace natalis
