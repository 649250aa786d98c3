#include "support/widgets/firstpaint.h"

#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace natalis {

namespace {

class FirstPaintReport : public QObject {
public:
    FirstPaintReport(QWidget& window, QByteArray file)
        : QObject(&window), m_window(window), m_file(std::move(file)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_window || event->type() != QEvent::Paint)
            return false;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[64];
        const int length =
            std::snprintf(line, sizeof line, "%lld %d %d\n",
                          static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec,
                          m_window.width(), m_window.height());
        // A pipe or a file; never waits for a reader that is not there.
        const int fd = ::open(m_file.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, line, size_t(length));
            ::close(fd);
        }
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

} // namespace natalis
