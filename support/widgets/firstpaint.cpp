/*
 * Writes timing lines to the file named in NATALIS_FIRST_PAINT_REPORT. ReportFirstPaint installs
 * an event filter owned by the window; it writes one line on the window's first paint, then
 * removes and deletes itself. ReportStartStep writes its line at once. Each write opens the file,
 * appends and closes it again.
 */
#include "support/widgets/firstpaint.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace natalis {

namespace {

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds combined into a single 64-bit count of nanoseconds.
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A pipe or a file; never waits for a reader that is not there.
void appendReportLine(const QByteArray& file, const char* line, int length) {
    // O_NONBLOCK lets opening a pipe without a reader fail at once instead of waiting. Without
    // O_CREAT the file must already exist; a failed open or write is ignored.
    const int fd = ::open(file.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, line, size_t(length));
        ::close(fd);
    }
}

class FirstPaintReport : public QObject {
public:
    FirstPaintReport(QWidget& window, QByteArray file)
        : QObject(&window), m_window(window), m_file(std::move(file)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets the paint reach the window as usual.
        if (watched != &m_window || event->type() != QEvent::Paint)
            return false;
        char line[64];
        const int length =
            std::snprintf(line, sizeof line, "%lld %d %d\n", static_cast<long long>(monotonicNs()),
                          m_window.width(), m_window.height());
        appendReportLine(m_file, line, length);
        // deleteLater defers the deletion until control is back in the event loop, after this call
        // has returned.
        m_window.removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QWidget& m_window;
    QByteArray m_file;
};

} // namespace

void ReportFirstPaint(QWidget& window) {
    const QByteArray file = qgetenv("NATALIS_FIRST_PAINT_REPORT");
    if (!file.isEmpty())
        window.installEventFilter(new FirstPaintReport(window, file));
}

void ReportStartStep(const char* step) {
    const QByteArray file = qgetenv("NATALIS_FIRST_PAINT_REPORT");
    if (file.isEmpty())
        return;
    char line[96];
    const int length =
        std::snprintf(line, sizeof line, "%s %lld\n", step, static_cast<long long>(monotonicNs()));
    // snprintf returns the length the whole line would have had; a step too long for the buffer is
    // cut, and the length is clamped to what was actually written.
    appendReportLine(file, line, std::min(length, int(sizeof line) - 1));
}

} // namespace natalis
