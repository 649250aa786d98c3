#include "report/queuedrunoutput.h"

#include "support/threadannotations.h"

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <iterator>

namespace natalis {

QueuedRunOutput::QueuedRunOutput(QObject* receiver, RunView& view, GridSink& grid)
    : m_receiver(receiver), m_view(view), m_grid(grid) {
    m_frame.setSingleShot(true);
    m_frame.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_frame, &QTimer::timeout, receiver, [this] { showPending(); });
}

void QueuedRunOutput::release() {
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_steps.clear();
    }
    m_roomMade.notify_all();
}

void QueuedRunOutput::push(std::function<void(RunView&, GridSink&)> call) {
    m_sinceFlush.start();
    std::vector<GridLine> lines;
    lines.swap(m_batch);
    const std::optional<int> value = std::exchange(m_value, std::nullopt);
    std::array<std::optional<QString>, 5> info;
    info.swap(m_info);
    if (lines.empty() && !value && !call &&
        std::none_of(info.begin(), info.end(), [](const auto& i) { return i.has_value(); }))
        return;
    const qint64 count = qint64(lines.size());
    const auto post = [this](bool urgent) {
        QMetaObject::invokeMethod(m_receiver, HandOver([this, urgent] { wake(urgent); }),
                                  Qt::QueuedConnection);
    };

    std::unique_lock lock(m_mutex);
    if (m_released)
        return;
    if (m_held > 0 && m_held + count > LinesAhead) {
        // The window is too far behind: it takes what it holds now, and the run waits for it.
        if (!m_urgentPosted) {
            m_urgentPosted = true;
            post(true);
        }
        m_roomMade.wait(lock,
                        [&] { return m_released || m_held == 0 || m_held + count <= LinesAhead; });
        if (m_released)
            return;
    }
    if (m_steps.empty() || m_steps.back().call)
        m_steps.emplace_back();
    Step& tail = m_steps.back();
    if (tail.lines.empty())
        tail.lines = std::move(lines);
    else
        tail.lines.insert(tail.lines.end(), std::make_move_iterator(lines.begin()),
                          std::make_move_iterator(lines.end()));
    if (value)
        tail.value = value;
    for (size_t item = 0; item < info.size(); ++item)
        if (info[item])
            tail.info[item] = std::move(info[item]);
    tail.call = std::move(call);
    m_held += count;
    if (m_held >= LinesAhead / 4 && !m_urgentPosted) {
        // A quarter of the room is taken: the window takes the lines now rather than at its next
        // frame, so that the run seldom has to wait for it however late the window gets its turn.
        m_urgentPosted = true;
        post(true);
    } else if (!m_wakePosted) {
        m_wakePosted = true;
        post(false);
    }
}

void QueuedRunOutput::wake(bool urgent) {
    const qint64 since = m_sinceShown.isValid() ? m_sinceShown.elapsed() : FrameMs;
    if (urgent || since >= FrameMs)
        showPending();
    else if (!m_frame.isActive())
        m_frame.start(int(FrameMs - since));
}

bool QueuedRunOutput::showPending() {
    if (m_showing) {
        // Called from within a step (a receiver that lets posted events run): the steps that
        // came meanwhile follow once the pass under way is done, in their order.
        m_frame.start(FrameMs);
        return false;
    }
    m_showing = true;
    m_frame.stop();
    std::vector<Step> steps;
    {
        const std::lock_guard lock(m_mutex);
        steps.swap(m_steps);
        m_wakePosted = false;
        m_urgentPosted = false;
    }
    for (Step& step : steps) {
        // The grid keeps the step's lines as they are: one insertion, nothing moved.
        showLines(std::move(step.lines));
        if (step.value)
            m_view.SetProgressValue(*step.value);
        for (int item = 0; item < int(step.info.size()); ++item)
            if (step.info[size_t(item)])
                m_view.SetProgressInfo(item, *step.info[size_t(item)]);
        if (step.call)
            step.call(m_view, m_grid);
    }
    m_sinceShown.start();
    m_showing = false;
    return true;
}

void QueuedRunOutput::showLines(std::vector<GridLine> lines) {
    const qint64 count = qint64(lines.size());
    if (count == 0)
        return;
    // One insertion for all the lines, handed over: the view lays out once, not once a line.
    m_grid.AddGridLines(std::move(lines));
    {
        const std::lock_guard lock(m_mutex);
        m_held -= count;
    }
    m_roomMade.notify_all();
}

void QueuedRunOutput::flush() {
    push();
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
    push([caption](RunView& view, GridSink&) { view.SetProgressCaption(caption); });
}

void QueuedRunOutput::SetProgressMaximum(int maximum) {
    push([maximum](RunView& view, GridSink&) { view.SetProgressMaximum(maximum); });
}

void QueuedRunOutput::SetAbortVisible(bool visible) {
    push([visible](RunView& view, GridSink&) { view.SetAbortVisible(visible); });
}

void QueuedRunOutput::SetRunControlsEnabled(bool enabled) {
    push([enabled](RunView& view, GridSink&) { view.SetRunControlsEnabled(enabled); });
}

void QueuedRunOutput::FitWindowToGrid() {
    push([](RunView& view, GridSink&) { view.FitWindowToGrid(); });
}

void QueuedRunOutput::CloseProgram() {
    push([](RunView& view, GridSink&) { view.CloseProgram(); });
}

void QueuedRunOutput::ShowRunFailure() {
    push([](RunView& view, GridSink&) { view.ShowRunFailure(); });
}

} // namespace natalis
