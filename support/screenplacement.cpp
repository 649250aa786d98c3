/*
 * Applies the on-screen rule to a window's position and size, measuring everything from the
 * screen's top-left corner at 0, 0.
 */
#include "support/screenplacement.h"

#include <algorithm>

namespace natalis {

QPoint KeepOnScreen(const QPoint& topLeft, const QSize& frameSize, const QSize& screen) {
    if (screen.isEmpty())
        return topLeft;
    QPoint p = topLeft;
    if (p.x() + frameSize.width() > screen.width())
        p.setX(screen.width() - frameSize.width());
    // Example: 800 x 600 at y 500 on a 1920 x 1080 screen reaches 500 + 600 + 50 = 1150 pixels, so
    // y becomes 1080 - 600 - 50 = 430.
    if (p.y() + frameSize.height() + ScreenBottomRoom > screen.height())
        p.setY(screen.height() - frameSize.height() - ScreenBottomRoom);
    // Last, so that a window larger than the screen keeps its caption in reach.
    p.setX(std::max(0, p.x()));
    p.setY(std::max(0, p.y()));
    return p;
}

std::optional<QSize> MaximumSizeOnScreen(const QPoint& topLeft, const QSize& screen) {
    if (screen.isEmpty())
        return std::nullopt;
    return QSize(screen.width() - topLeft.x(), screen.height() - topLeft.y() - ScreenBottomRoom);
}

} // namespace natalis
