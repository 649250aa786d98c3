#include "support/widgets/fitwindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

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

    QCoreApplication::processEvents();
    // The new size may move the end of the grid out of view again.
    if (scrollToEnd)
        grid->scrollToBottom();
}

} // namespace natalis
