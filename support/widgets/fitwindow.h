#pragma once

#include <QSize>
#include <QWidget>

#include <functional>

class QPoint;
class QTableView;

namespace natalis {

// Sizes every column of the grid to its content plus 3 pixels, scrolls the last row into view
// when asked, and sizes the window to the whole grid plus the extra room (within the window's
// own size limits and `bound`), counting the grid's scroll bars as they are shown now. Lets no
// event run.
void FitWindowToGrid(QTableView* grid, QWidget* window, int extraWidth, int extraHeight,
                     bool scrollToEnd,
                     const QSize& bound = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

// The window sized so that the grid shows all its rows and columns with no room to spare, as
// far as the window's size limits and `bound` (asked at each pass; none: no bound) allow, its
// last row in view: the room around the grid is measured from the window as it is laid out.
// The window is fitted at once, and once more as soon as the events the new size set off have
// run, without the room of a scroll bar that it made needless (and without scrolling a view
// that was scrolled away from its end meanwhile).
void FitWindowToWholeGrid(QTableView* grid, QWidget* window, std::function<QSize()> bound = {});

// `wanted` made no larger than the free area of the window's screen leaves room for, its title
// bar included: what a window is sized to so that it fits the screen at every scale.
QSize SizeOnScreen(const QWidget& window, const QSize& wanted);

// The place of the window's inside (its frame excluded) nearest to `insideTopLeft` at which the
// whole window, frame included, lies in its screen's free area, as far as its size allows.
QPoint InsideOnScreen(const QWidget& window, const QPoint& insideTopLeft);

// The largest size the window may take where it stands with its frame still in its screen's
// free area (never below its minimum size).
QSize RoomBelow(const QWidget& window);

// Moves the window to `at` (such as the main window's place plus an offset), but never off the
// screen that point lies on: as far as its size allows, the whole window stays in the screen's
// free area.
void MoveOntoScreen(QWidget& window, const QPoint& at);

} // namespace natalis
