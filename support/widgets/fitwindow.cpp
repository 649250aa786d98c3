#include "support/widgets/fitwindow.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace natalis {

namespace {
const QSize noBound(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
} // namespace

void FitWindowToGrid(QTableView* grid, QWidget* window, int extraWidth, int extraHeight,
                     bool scrollToEnd, const QSize& bound) {
    if (!grid || !window)
        return;
    QHeaderView* columns = grid->horizontalHeader();
    QHeaderView* rows = grid->verticalHeader();

    grid->resizeColumnsToContents();
    for (int c = 0; c < columns->count(); ++c) {
        if (!grid->isColumnHidden(c))
            grid->setColumnWidth(c, grid->columnWidth(c) + 3);
    }
    if (scrollToEnd)
        grid->scrollToBottom();

    // The header row and the header column count as rows and columns of the grid.
    // The rows' header knows their length, hidden rows left out, without a pass over them all.
    int height = (columns->isVisible() ? columns->height() : 0) + rows->length();
    int width = rows->isVisible() ? rows->width() : 0;
    for (int c = 0; c < columns->count(); ++c)
        width += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);

    const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    height += extraHeight + 4 + (grid->horizontalScrollBar()->isVisible() ? scrollBar : 0);
    width += extraWidth + 4 + (grid->verticalScrollBar()->isVisible() ? scrollBar : 0);
    // A window that cannot grow to the whole grid shows whole rows only: no row cut in half at
    // the top and no empty band below the last one once it is scrolled to the end.
    const int rowHeight = rows->defaultSectionSize();
    const int maximumHeight = std::min(window->maximumHeight(), bound.height());
    if (height > maximumHeight && rowHeight > 0)
        height -= (height - maximumHeight + rowHeight - 1) / rowHeight * rowHeight;
    window->resize(std::min(width, bound.width()), height);
    // The new size may move the end of the grid out of view again.
    if (scrollToEnd)
        grid->scrollToBottom();
}

void FitWindowToWholeGrid(QTableView* grid, QWidget* window, std::function<QSize()> bound) {
    if (!grid || !window)
        return;
    if (window->layout())
        window->layout()->activate();
    // The room the window keeps around the grid as laid out now; the fitting counts the grid's
    // frame as 4 pixels.
    const int frame = 2 * grid->frameWidth() - 4;
    const int extraWidth = window->width() - grid->width() + frame;
    const int extraHeight = window->height() - grid->height() + frame;
    FitWindowToGrid(grid, window, extraWidth, extraHeight, true, bound ? bound() : noBound);
    // The second pass takes away the room of a scroll bar that the first one made needless,
    // once the grid has shown or hidden its scroll bars for the new size (a queued call of its
    // own): the fit lets no event run, so nothing of the program is entered again from here.
    QTimer::singleShot(0, grid,
                       [grid, window = QPointer<QWidget>(window), extraWidth, extraHeight,
                        bound = std::move(bound)] {
                           if (!window)
                               return;
                           // A view scrolled away from the end since (to its top) stays there.
                           const QScrollBar* bar = grid->verticalScrollBar();
                           FitWindowToGrid(grid, window, extraWidth, extraHeight,
                                           bar->value() == bar->maximum(),
                                           bound ? bound() : noBound);
                       });
}

namespace {
// The window manager's title bar and borders, where they are not known yet.
constexpr int titleRoom = 32;
constexpr int borderRoom = 4;

QMargins frameRoom(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return QMargins(std::max(inside.left() - frame.left(), borderRoom),
                    std::max(inside.top() - frame.top(), titleRoom),
                    std::max(frame.right() - inside.right(), borderRoom),
                    std::max(frame.bottom() - inside.bottom(), borderRoom));
}

const QScreen* screenOf(const QWidget& window) {
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}
} // namespace

QSize SizeOnScreen(const QWidget& window, const QSize& wanted) {
    const QScreen* screen = screenOf(window);
    if (!screen)
        return wanted;
    return wanted.boundedTo(screen->availableGeometry().marginsRemoved(frameRoom(window)).size());
}

QPoint InsideOnScreen(const QWidget& window, const QPoint& insideTopLeft) {
    const QScreen* screen = screenOf(window);
    if (!screen)
        return insideTopLeft;
    const QRect room = screen->availableGeometry().marginsRemoved(frameRoom(window));
    const QSize size = window.size();
    return QPoint(std::clamp(insideTopLeft.x(), room.left(),
                             std::max(room.left(), room.right() + 1 - size.width())),
                  std::clamp(insideTopLeft.y(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - size.height())));
}

QSize RoomBelow(const QWidget& window) {
    const QScreen* screen = screenOf(window);
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QRect room = screen->availableGeometry().marginsRemoved(frameRoom(window));
    const QPoint inside = window.geometry().topLeft();
    return QSize(room.right() + 1 - inside.x(), room.bottom() + 1 - inside.y())
        .expandedTo(window.minimumSize());
}

void MoveOntoScreen(QWidget& window, const QPoint& at) {
    QPoint kept = at;
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        const QSize size = window.frameGeometry().size();
        kept.setX(std::clamp(at.x(), room.left(),
                             std::max(room.left(), room.right() + 1 - size.width())));
        kept.setY(std::clamp(at.y(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - size.height())));
    }
    window.move(kept);
}

} // namespace natalis
