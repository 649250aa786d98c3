#pragma once

#include "report/gridline.h"
#include "support/expected.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace natalis {

class DataServer;

// Where the main window lies and how large it may grow; screen coordinates.
struct WindowBounds {
    int top = 0;
    int left = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

// The window as the start-up places it: at the remembered position, no larger than the screen
// leaves room for (50 pixels kept free below it).
WindowBounds StartupWindowBounds(int mainTop, int mainLeft, int screenWidth, int screenHeight);

// The end of a move or resize: the window put back on the screen (nothing left of or above it,
// nothing beyond the right edge, 50 pixels free below it) and its size limits from there.
WindowBounds KeepWindowOnScreen(int top, int left, int width, int height, int screenWidth,
                                int screenHeight);

// The filter that shows the artist or person of a grid line in the host, "ID=n"; empty for the
// lines that a double click leaves alone (status and error lines).
QString ExploreFilter(const GridLine& line);
// Asks the host to show the line's artist or person without waiting for it: `done` gets the
// host's failure, or nothing once it has shown it. False when nothing was asked (a status or
// error line); `done` is then not called.
bool ExploreGridLine(DataServer* dataServer, const GridLine& line,
                     std::function<void(const Expected<void, QString>& shown)> done);

// The title lines of a printout: the program's name and "ResultFile".
QStringList PrintTitleLines(const QString& programName);

} // namespace natalis
