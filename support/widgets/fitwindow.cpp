#include "support/widgets/fitwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace natalis {

void FitWindowToGrid(QTableView* grid, QWidget* window, int extraWidth, int extraHeight,
                     bool scrollToEnd) {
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
    int height = columns->isVisible() ? columns->height() : 0;
    for (int r = 0; r < rows->count(); ++r)
        height += grid->isRowHidden(r) ? 0 : grid->rowHeight(r);
    int width = rows->isVisible() ? rows->width() : 0;
    for (int c = 0; c < columns->count(); ++c)
        width += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);

    const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    height += extraHeight + 4 + (grid->horizontalScrollBar()->isVisible() ? scrollBar : 0);
    width += extraWidth + 4 + (grid->verticalScrollBar()->isVisible() ? scrollBar : 0);
    // A window that cannot grow to the whole grid shows whole rows only: no row cut in half at
    // the top and no empty band below the last one once it is scrolled to the end.
    const int rowHeight = rows->defaultSectionSize();
    if (height > window->maximumHeight() && rowHeight > 0)
        height -= (height - window->maximumHeight() + rowHeight - 1) / rowHeight * rowHeight;
    window->resize(width, height);

    QCoreApplication::processEvents();
    // The new size may move the end of the grid out of view again.
    if (scrollToEnd)
        grid->scrollToBottom();
}

void FitWindowToWholeGrid(QTableView* grid, QWidget* window) {
    if (!grid || !window)
        return;
    if (window->layout())
        window->layout()->activate();
    // The room the window keeps around the grid as laid out now; the fitting counts the grid's
    // frame as 4 pixels.
    const int frame = 2 * grid->frameWidth() - 4;
    const int extraWidth = window->width() - grid->width() + frame;
    const int extraHeight = window->height() - grid->height() + frame;
    // The second pass takes away the room of a scroll bar that the first one made needless.
    FitWindowToGrid(grid, window, extraWidth, extraHeight, true);
    FitWindowToGrid(grid, window, extraWidth, extraHeight, true);
}

QSize SizeOnScreen(const QWidget& window, const QSize& wanted) {
    // The window manager's title bar and borders, where they are not known yet.
    constexpr int frameRoom = 32;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    const int frameHeight = std::max(frame.height() - inside.height(), frameRoom);
    const int frameWidth = frame.width() - inside.width();
    const QSize room = screen->availableGeometry().size() - QSize(frameWidth, frameHeight);
    return wanted.boundedTo(room);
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
