/*
 * Rules the main window follows without any window code: where it is placed and how large it may
 * grow, what a double click on a grid line asks of the host, and the titles of a printout.
 * Placement goes through KeepOnScreen and MaximumSizeOnScreen. Exploring goes through the data
 * server's asynchronous call, whose outcome reaches the caller only through a callback.
 */
#include "app/mainwindowrules.h"

#include "data/dataserver.h"
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/screenplacement.h"

namespace natalis {

WindowBounds StartupWindowBounds(int mainTop, int mainLeft, int screenWidth, int screenHeight) {
    // The largest size a window may be given (as Qt counts it): no limit where the screen's
    // size is unknown.
    constexpr int noLimit = (1 << 24) - 1;
    // Where MaximumSizeOnScreen gives nothing, both limits become noLimit, 16777215 pixels.
    const auto room =
        MaximumSizeOnScreen(QPoint(mainLeft, mainTop), QSize(screenWidth, screenHeight));
    return {mainTop, mainLeft, room ? room->width() : noLimit, room ? room->height() : noLimit};
}

WindowBounds KeepWindowOnScreen(int top, int left, int width, int height, int screenWidth,
                                int screenHeight) {
    const QPoint kept =
        KeepOnScreen(QPoint(left, top), QSize(width, height), QSize(screenWidth, screenHeight));
    // The kept position is fed back into StartupWindowBounds, so the size limits are measured from
    // where the window ends up, not from where it was dropped.
    return StartupWindowBounds(kept.y(), kept.x(), screenWidth, screenHeight);
}

QString ExploreFilter(const GridLine& line) {
    // Only record lines with a positive number lead anywhere: a record numbered 42 gives "ID=42",
    // and a number of 0 or less gives an empty filter.
    if (line.kind() != GridLine::Kind::Record || line.Number <= 0)
        return QString();
    return QStringLiteral("ID=") + QString::number(line.Number);
}

bool ExploreGridLine(DataServer* dataServer, const GridLine& line,
                     std::function<void(const Expected<void, QString>& shown)> done) {
    const QString filter = ExploreFilter(line);
    if (filter.isEmpty())
        return false;
    // Without a connected data server, the failure reaches done at once and true is still
    // returned, since a request was made.
    if (!dataServer || !dataServer->IsConnected()) {
        done(unexpected(QStringLiteral("There is no connection to the host's data server.")));
        return true;
    }
    // done is moved into the callback, which keeps it alive until the host answers. The host's
    // number is dropped, so done learns only whether the call failed.
    dataServer->ExploreAsync(QStringLiteral("ArtistPerson.xsl"), filter,
                             [done = std::move(done)](const ServerResult<int>& shown) {
                                 if (!shown)
                                     done(unexpected(shown.error()));
                                 else
                                     done({});
                             });
    return true;
}

QStringList PrintTitleLines(const QString& programName) {
    return {programName, QStringLiteral("ResultFile")};
}

} // namespace natalis
