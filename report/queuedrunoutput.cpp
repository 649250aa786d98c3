#include "report/queuedrunoutput.h"

#include <QMetaObject>
#include <QObject>

namespace natalis {

QueuedRunOutput::QueuedRunOutput(QObject* receiver, RunView& view, GridSink& grid)
    : m_receiver(receiver), m_view(view), m_grid(grid) {}

void QueuedRunOutput::release() {
    m_released = true;
    m_room.release(LinesAhead);
}

void QueuedRunOutput::post(int lines, std::function<void(RunView&, GridSink&)> call) {
    if (m_released)
        return;
    const int permits = std::max(lines, 1);
    m_room.acquire(permits);
    if (m_released)
        return;
    QMetaObject::invokeMethod(
        m_receiver,
        [this, permits, call = std::move(call)] {
            call(m_view, m_grid);
            if (!m_released)
                m_room.release(permits);
        },
        Qt::QueuedConnection);
}

void QueuedRunOutput::flush() {
    m_sinceFlush.start();
    std::vector<GridLine> lines;
    lines.swap(m_batch);
    const std::optional<int> value = std::exchange(m_value, std::nullopt);
    std::array<std::optional<QString>, 5> info;
    info.swap(m_info);
    if (lines.empty() && !value &&
        std::none_of(info.begin(), info.end(), [](const auto& i) { return i.has_value(); }))
        return;
    const int count = static_cast<int>(lines.size());
    post(count,
         [lines = std::move(lines), value, info = std::move(info)](RunView& view, GridSink& grid) {
             // One insertion for the batch: the view lays out once, not once a line.
             if (!lines.empty())
                 grid.AddGridLines(lines);
             if (value)
                 view.SetProgressValue(*value);
             for (int item = 0; item < int(info.size()); ++item)
                 if (info[size_t(item)])
                     view.SetProgressInfo(item, *info[size_t(item)]);
         });
}

void QueuedRunOutput::flushIfDue() {
    if (!m_sinceFlush.isValid())
        m_sinceFlush.start();
    if (int(m_batch.size()) >= BatchLines || m_sinceFlush.elapsed() >= BatchMs)
        flush();
}

void QueuedRunOutput::AddGridLine(const GridLine& line) {
    m_batch.push_back(line);
    ++m_lines;
    flushIfDue();
}

void QueuedRunOutput::SetProgressValue(int value) {
    m_value = value;
    flushIfDue();
}

void QueuedRunOutput::SetProgressInfo(int item, const QString& text) {
    if (item < 0 || item >= int(m_info.size()))
        return;
    m_info[size_t(item)] = text;
    flushIfDue();
}

// The calls that change more than a number go in their place in the order, after what came
// before them.
void QueuedRunOutput::SetProgressCaption(const QString& caption) {
    flush();
    post(0, [caption](RunView& view, GridSink&) { view.SetProgressCaption(caption); });
}

void QueuedRunOutput::SetProgressMaximum(int maximum) {
    flush();
    post(0, [maximum](RunView& view, GridSink&) { view.SetProgressMaximum(maximum); });
}

void QueuedRunOutput::SetAbortVisible(bool visible) {
    flush();
    post(0, [visible](RunView& view, GridSink&) { view.SetAbortVisible(visible); });
}

void QueuedRunOutput::SetRunControlsEnabled(bool enabled) {
    flush();
    post(0, [enabled](RunView& view, GridSink&) { view.SetRunControlsEnabled(enabled); });
}

void QueuedRunOutput::FitWindowToGrid() {
    flush();
    post(0, [](RunView& view, GridSink&) { view.FitWindowToGrid(); });
}

void QueuedRunOutput::CloseProgram() {
    flush();
    post(0, [](RunView& view, GridSink&) { view.CloseProgram(); });
}

void QueuedRunOutput::ShowRunFailure() {
    flush();
    post(0, [](RunView& view, GridSink&) { view.ShowRunFailure(); });
}

} // namespace natalis
