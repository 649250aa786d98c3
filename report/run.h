#pragma once

#include "report/merge.h"

#include <QDate>
#include <QString>

#include <functional>

namespace natalis {

class Clock;
class CollectionDatabase;
class DataServer;
class GridSink;
class LogFile;
class RunView;
struct ProgramOptions;

// What a run works with. The program (or a test) owns all of it and keeps it alive during the
// run; the options are read as they stand when the run starts.
struct RunContext {
    const ProgramOptions* options = nullptr;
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
    QString forthcomingListFile; // written in log mode
    QString programFile;         // the program the start page's update link starts
    // Called once a run has written the page and asked the host to refresh, before a quiet run
    // ends the program: the faces' work after a run (notification, calendar file). It may add
    // lines to the grid.
    std::function<void(GridSink& grid)> finished;
};

// The counters of a run, as the progress list shows them.
struct RunCounters {
    qint32 ArtistsRead = 0;
    qint32 BirthdatesFound = 0;
    qint32 ForthcomingFound = 0;
    qint32 ExpectedRows = 0;
};

// How a run ended.
struct RunResult {
    bool written = false;   // index.xsl holds the new block
    qint64 skippedRows = 0; // rows the database library refused as damaged
    RunCounters counters;
    MergeOutcome merge; // how the merge ended, when the run came that far
};

// Runs the whole job: heading, this day in history, forthcoming birthdays, merge, refresh. The
// one place that talks to the view and the grid while the sections are made.
class RunDriver {
public:
    RunDriver(RunView& view, GridSink& grid);

    // One whole run. result().written is false when an error ended it or the template was left
    // as it was (the grid names the cause).
    bool run(const RunContext& context);
    // The Abort button: the section in progress stops at its next row.
    void abort();
    bool isRunning() const { return m_running; }
    const RunResult& result() const { return m_result; }

private:
    class Pass;

    RunView& m_view;
    GridSink& m_grid;
    bool m_running = false;
    bool m_abortRequested = false;
    RunResult m_result;
};

} // namespace natalis
