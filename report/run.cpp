#include "report/run.h"

#include "app/context.h"
#include "data/database.h"
#include "data/dataserver.h"
#include "data/queries.h"
#include "report/resultsgrid.h"
#include "report/runview.h"
#include "report/sections.h"
#include "support/clock.h"
#include "support/codepage.h"
#include "support/error.h"

#include <QLocale>
#include <QSaveFile>

namespace natalis {

namespace {
const QString runProName = QStringLiteral("frmMain.btnExecuteClick");

// Releases the run's lists and enables the controls again on every way out of a run.
class RunScope {
public:
    RunScope(std::unique_ptr<RunState>& state, RunView& view, bool& running)
        : m_state(state), m_view(view), m_running(running) {
        m_running = true;
        m_view.SetRunControlsEnabled(false);
        m_state = std::make_unique<RunState>();
    }
    ~RunScope() {
        m_state.reset();
        m_view.SetAbortVisible(false);
        m_view.SetRunControlsEnabled(true);
        m_running = false;
    }

private:
    std::unique_ptr<RunState>& m_state;
    RunView& m_view;
    bool& m_running;
};
} // namespace

void RunState::AddSectionLine(int target, int indent, const QString& line) {
    const QString text =
        indent >= 1 && indent <= 7 ? QString(indent, QLatin1Char('\t')) + line : line;
    switch (target) {
    case HeadingTarget:
        HeadingLines << text;
        break;
    case ThisDayTarget:
        ThisDayLines << text;
        break;
    case ForthcomingTarget:
        ForthcomingLines << text;
        break;
    default:
        break;
    }
}

void Run::AddGridLine(int number, const QString& text, const QString& born, const QString& died,
                      const QString& type, const QString& error) {
    grid.AddGridLine(number, text, born, died, type, error);
}

QString FormatTodayText(const QDate& today) {
    return QStringLiteral("%1. %2 %3")
        .arg(today.day())
        .arg(QLocale().monthName(today.month(), QLocale::LongFormat))
        .arg(today.year(), 4, 10, QLatin1Char('0'));
}

RunDriver::RunDriver(Context& ctx, RunView& view, ResultsGrid& grid)
    : m_ctx(ctx), m_view(view), m_grid(grid) {}

void RunDriver::btnAbortClick() {
    if (m_state)
        m_state->AbortRequested = true;
    m_view.SetProgressCaption(QStringLiteral("Process aborted by user"));
    m_grid.AddGridLine(0, QStringLiteral("Process aborted by user"));
    m_view.ProcessPendingEvents();
}

bool RunDriver::btnExecuteClick() {
    if (m_running)
        return false;
    m_ctx.WriteToLog(runProName, QStringLiteral("Enter"));
    bool succeeded = true;
    {
        RunScope scope(m_state, m_view, m_running);
        Run run{m_ctx, *m_state, m_view, m_grid};
        // Database and file errors end the run here, with their cause in plain words.
        auto stop = [&](const QString& cause) {
            succeeded = false;
            const QString text = QStringLiteral("Run stopped: ") + cause;
            m_grid.AddGridLine(-1, text, {}, {}, {}, QStringLiteral("Error"));
            m_view.SetProgressCaption(QStringLiteral("Run stopped by an error"));
            m_ctx.WriteToLog(runProName, text);
        };
        try {
            succeeded = runSections(run);
        } catch (const Error& e) {
            stop(e.message());
        } catch (const std::exception& e) {
            stop(QString::fromLocal8Bit(e.what()));
        }
        if (m_state->SectionRecordset)
            m_state->SectionRecordset.reset();
    }
    if (!succeeded) {
        m_view.FitWindowToGrid();
        // A quiet run that failed must not close silently: the window shows the failure.
        if (m_ctx.QuietMode)
            m_view.ShowRunFailure();
        return false;
    }

    if (m_ctx.SNXinformation.Running && m_ctx.dataServer) {
        try {
            m_ctx.dataServer->RefreshView(QStringLiteral("Explorer"), false);
        } catch (...) {
            // The host's view is only a convenience; the page is already written.
        }
    }
    if (m_ctx.QuietMode && m_view.IsTrayVisible()) {
        m_grid.AddGridLine(0, QStringLiteral("Quiet operation finished"));
        m_view.CloseProgram();
    }
    return true;
}

bool RunDriver::runSections(Run& run) {
    RunState& state = run.state;
    state.TemplateLines = LoadTemplateLines(m_ctx.IndexXslFile);
    state.ArtistsRead = 0;
    state.BirthdatesFound = 0;
    state.ForthcomingFound = 0;
    state.TodayText = FormatTodayText(m_ctx.clock->today());

    if (m_ctx.QuietMode)
        run.AddGridLine(0, QStringLiteral("Quiet operation started"));
    const ProgramOptions& options = m_ctx.options();
    // One reading of the collection answers the counts and the rows of both sections.
    if (m_ctx.database && m_ctx.database->IsOpen())
        PlanRun(*m_ctx.database, m_ctx.clock->today(), options.ShowThisday, options.ShowForth,
                options.DaysAhead);
    if (options.ShowHeading)
        ProcessHeading(run);
    if (options.ShowThisday)
        thisDaySection(run);
    if (options.ShowForth)
        forthcomingSection(run);

    // A merge that wrote nothing has said why in red; claiming an update then would be false.
    const bool written = MergeIndexXsl(run);
    if (written)
        run.AddGridLine(0, QStringLiteral("Index.xsl updated!"));
    m_view.FitWindowToGrid();
    return written;
}

void RunDriver::thisDaySection(Run& run) {
    RunState& state = run.state;
    if (!m_ctx.database)
        throw DatabaseError(QStringLiteral("No database is open."));
    const QDate today = m_ctx.clock->today();
    const QString key = TodayKey(today);
    state.ExpectedRows = CountThisDay(*m_ctx.database, key, today);
    const QString n = QString::number(state.ExpectedRows);
    run.AddGridLine(0, QStringLiteral("Checking ThisDayInHistory (") + n + QLatin1Char(')'));
    if (state.ExpectedRows == 0)
        run.AddGridLine(-1, QStringLiteral("No artists/persons found"));

    m_view.SetProgressCaption(QStringLiteral("Reading ") + n + QStringLiteral(" artists/persons"));
    m_view.SetProgressValue(0);
    m_view.SetProgressMaximum(state.ExpectedRows);
    m_view.SetProgressInfo(2, QString::number(state.ArtistsRead));
    m_view.SetProgressInfo(3, QString::number(state.BirthdatesFound));

    state.AbortRequested = false;
    m_view.SetAbortVisible(true);
    ProcessThisDayArtists(run);
    if (!state.AbortRequested)
        m_view.SetProgressCaption(QStringLiteral("Finished reading ") + n +
                                  QStringLiteral(" artists/persons"));
    m_view.SetProgressMaximum(100);
    m_view.SetProgressValue(100);
    m_view.SetAbortVisible(false);
    state.AbortRequested = false;
    m_view.FitWindowToGrid();
}

void RunDriver::forthcomingSection(Run& run) {
    RunState& state = run.state;
    if (!m_ctx.database)
        throw DatabaseError(QStringLiteral("No database is open."));
    const QDate today = m_ctx.clock->today();
    state.ForthcomingKeyList = BuildForthcomingKeyList(today, m_ctx.options().DaysAhead);
    state.ExpectedRows = CountForthcoming(*m_ctx.database, state.ForthcomingKeyList, today);
    const QString n = QString::number(state.ExpectedRows);
    run.AddGridLine(0, QStringLiteral("Checking ForthComingBirthdays (") + n + QLatin1Char(')'));
    if (state.ExpectedRows == 0)
        run.AddGridLine(-1, QStringLiteral("No artists/persons found"));

    m_view.SetProgressCaption(QStringLiteral("Reading ") + n + QStringLiteral(" artists/persons"));
    m_view.SetProgressValue(0);
    m_view.SetProgressMaximum(state.ExpectedRows);
    m_view.SetProgressInfo(2, QString::number(state.ArtistsRead));
    m_view.SetProgressInfo(4, QString::number(state.ForthcomingFound));

    state.AbortRequested = false;
    m_view.SetAbortVisible(true);
    ProcessForthArtist(run);
    if (!state.AbortRequested)
        m_view.SetProgressCaption(QStringLiteral("Finished reading ") + n +
                                  QStringLiteral(" artists/persons"));
    m_view.SetProgressMaximum(100);
    m_view.SetProgressValue(100);
    m_view.SetAbortVisible(false);
    state.AbortRequested = false;

    if (m_ctx.LogMode())
        saveForthcomingEntries(run);
    if (m_ctx.options().ShowForthTabled)
        CreateBirthTextTabled(run);
    else
        CreateBirthText(run);
}

void RunDriver::saveForthcomingEntries(Run& run) {
    const RunState& state = run.state;
    const QString fileName = m_ctx.APPinformation.Data + QStringLiteral("QELforthcoming.txt");
    QByteArray bytes;
    for (const QString& entry : state.ForthcomingEntries)
        bytes += EncodeWindows1252(entry) + "\r\n";
    QSaveFile file(fileName);
    // A trace file only: failing to write it is reported and the run goes on.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString text = QStringLiteral("Could not save the forthcoming list \"%1\": %2")
                                 .arg(fileName, file.errorString());
        run.AddGridLine(-1, text, {}, {}, {}, QStringLiteral("Error"));
        m_ctx.WriteToLog(runProName, text);
    }
}

} // namespace natalis
