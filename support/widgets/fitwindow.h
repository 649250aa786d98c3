#pragma once

class QTableView;
class QWidget;

namespace natalis {

// Sizes every column of the grid to its content plus 3 pixels, scrolls the last row into view
// when asked, and sizes the window to the whole grid plus the extra room (within the window's
// own size limits); then lets pending events run.
void FitWindowToGrid(QTableView* grid, QWidget* window, int extraWidth, int extraHeight,
                     bool scrollToEnd);

} // namespace natalis
