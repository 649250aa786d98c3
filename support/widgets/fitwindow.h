#pragma once

class QPoint;
class QTableView;
class QWidget;

namespace natalis {

// Sizes every column of the grid to its content plus 3 pixels, scrolls the last row into view
// when asked, and sizes the window to the whole grid plus the extra room (within the window's
// own size limits); then lets pending events run.
void FitWindowToGrid(QTableView* grid, QWidget* window, int extraWidth, int extraHeight,
                     bool scrollToEnd);

// Moves the window to `at` (such as the main window's place plus an offset), but never off the
// screen that point lies on: as far as its size allows, the whole window stays in the screen's
// free area.
void MoveOntoScreen(QWidget& window, const QPoint& at);

} // namespace natalis
