#pragma once

#include "report/gridline.h"
#include "report/runview.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class QObject;

namespace natalis {

// A run's view and grid as a run on another thread sees them: every call is handed to the
// thread of `receiver` (the window) and made there on `view` and `grid`, in the order the run
// made them. The window takes what has come once a frame, all of it in one step: the grid lines
// in one insertion that moves none of them, the progress values as their latest. Once a quarter of
// LinesAhead lines wait, it takes them at once rather than at its next frame; the run goes on
// meanwhile and waits only while the window has LinesAhead lines not yet in the grid. Nothing here
// waits for the window to answer a call.
class QueuedRunOutput : public RunView, public GridSink {
public:
    static constexpr int LinesAhead = 2048;
    // The run hands its lines over in batches of this many, or of what came in BatchMs.
    static constexpr int BatchLines = 64;
    static constexpr int BatchMs = 10;
    // How often the window shows what came, at most, while the run is not held up.
    static constexpr int FrameMs = 16;

    // Made on the window's thread.
    QueuedRunOutput(QObject* receiver, RunView& view, GridSink& grid);

    // The run's side.
    void SetProgressCaption(const QString& caption) override;
    void SetProgressValue(int value) override;
    void SetProgressMaximum(int maximum) override;
    void SetProgressInfo(int item, const QString& text) override;
    void SetAbortVisible(bool visible) override;
    void SetRunControlsEnabled(bool enabled) override;
    void FitWindowToGrid() override;
    bool IsTrayVisible() const override { return m_trayVisible; }
    void CloseProgram() override;
    void ShowRunFailure() override;
    using GridSink::AddGridLine;
    void AddGridLine(const GridLine& line) override;
    qint64 lineCount() const override { return m_lines; }
    // What is still held goes to the window now.
    void flush();

    // The window's side: whether it sits in the tray, as the run's quiet ending asks it.
    void setTrayVisible(bool visible) { m_trayVisible = visible; }
    // Everything the run has handed over is shown now, without waiting for the next frame.
    // False when called while a step is being shown (a step that lets posted events run):
    // then the rest follows after that step, and the caller tries again later.
    bool showPending();
    // The window takes nothing more: a run that waits for room goes on, and what it says is
    // dropped. For a window that goes away while a run still unwinds.
    void release();

private:
    // What the window does in one go: the lines, the latest progress values, then (if any) a
    // call that keeps its place in the order.
    struct Step {
        std::vector<GridLine> lines;
        std::optional<int> value;
        std::array<std::optional<QString>, 5> info;
        std::function<void(RunView&, GridSink&)> call;
    };

    void push(std::function<void(RunView&, GridSink&)> call = {});
    void flushIfDue();
    // On the window's thread: lines into the grid, and their room given back to the run.
    void showLines(std::vector<GridLine> lines);
    // On the window's thread: a frame from now at the latest, or at once when the run waits.
    void wake(bool urgent);

    QObject* m_receiver;
    RunView& m_view;
    GridSink& m_grid;
    std::atomic<bool> m_trayVisible = false;
    std::atomic<qint64> m_lines = 0;

    // Held by the run's thread until the next flush.
    std::vector<GridLine> m_batch;
    std::optional<int> m_value;
    std::array<std::optional<QString>, 5> m_info;
    QElapsedTimer m_sinceFlush;

    // Handed over, not yet shown.
    std::mutex m_mutex;
    std::condition_variable m_roomMade;
    std::vector<Step> m_steps;
    qint64 m_held = 0;           // lines handed over and not yet shown
    bool m_wakePosted = false;   // the window has been told that steps wait
    bool m_urgentPosted = false; // the window has been told that the run waits
    bool m_released = false;

    // The window's thread only.
    QTimer m_frame;
    QElapsedTimer m_sinceShown;
    bool m_showing = false;
};

} // namespace natalis
