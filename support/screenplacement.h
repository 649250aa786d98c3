#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

namespace natalis {

// Pixels every window leaves free below it on the screen (a task bar).
inline constexpr int ScreenBottomRoom = 50;

// The rule every window of the program keeps at the end of a move or resize: no edge above or
// left of the screen, nothing beyond its right edge, and ScreenBottomRoom pixels left free at
// its bottom. A screen of 0 x 0 (not known) moves nothing.
QPoint KeepOnScreen(const QPoint& topLeft, const QSize& frameSize, const QSize& screen);
// The largest window at `topLeft` that keeps that rule; nothing when the screen is not known.
std::optional<QSize> MaximumSizeOnScreen(const QPoint& topLeft, const QSize& screen);

} // namespace natalis
