#pragma once

#include "report/gridline.h"
#include "report/runview.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class QObject;

namespace natalis {

// A run's view and grid as a run on another thread sees them: every call is handed to the
// thread of `receiver` (the window) and made there on `view` and `grid`, in the order the run
// made them. Grid lines go in batches and the progress values as their latest, so that a large
// run does not flood the window's event loop; the run waits while the window is more than
// LinesAhead lines behind. Nothing here waits for the window to answer a call.
class QueuedRunOutput : public RunView, public GridSink {
public:
    static constexpr int LinesAhead = 512;
    static constexpr int BatchLines = 64;
    static constexpr int BatchMs = 10;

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
    // The window takes nothing more: a run that waits for room goes on, and what it says is
    // dropped. For a window that goes away while a run still unwinds.
    void release();

private:
    void post(int lines, std::function<void(RunView&, GridSink&)> call);
    void flushIfDue();

    QObject* m_receiver;
    RunView& m_view;
    GridSink& m_grid;
    std::atomic<bool> m_trayVisible = false;
    std::atomic<bool> m_released = false;
    std::atomic<qint64> m_lines = 0;
    QSemaphore m_room{LinesAhead};

    // Held by the run's thread until the next flush.
    std::vector<GridLine> m_batch;
    std::optional<int> m_value;
    std::array<std::optional<QString>, 5> m_info;
    QElapsedTimer m_sinceFlush;
};

} // namespace natalis
