#include "support/widgets/fitwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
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
    window->resize(width, height);

    // What the new size set off (layouts, scroll bars) happens now; no input is handled here.
    QCoreApplication::sendPostedEvents();
    // The new size may move the end of the grid out of view again.
    if (scrollToEnd)
        grid->scrollToBottom();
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
