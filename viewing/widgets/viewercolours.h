#pragma once

#include "settings/options.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QSize>
#include <QString>

namespace natalis {

// A stored colour as the screen shows it. A system colour takes its nearest role of `palette`;
// clNone, clDefault and anything unknown take `fallback`.
QColor ToQColor(Colour colour, const QPalette& palette, QPalette::ColorRole fallback);
// An RGB colour as it is stored (00BBGGRR).
Colour FromQColor(const QColor& colour);

// What the viewer settings make of the page: fonts, colours and the window's client size, as
// the screen and the printer use them.
struct ViewerLook {
    QFont normalFont; // face and size of normal text
    QString preformattedFamily;
    QColor text, background, hyperlink, activeHyperlink;
    QSize clientSize;
};
// A size of 0 or less (never a size to draw with) falls back to the default size; a client
// size below the window's minimum to that minimum.
ViewerLook MakeViewerLook(const GlobalOptions& options, const QPalette& palette);
// The default style sheet of a page: links and preformatted text in the viewer's settings. The
// page's own styles come after it and win.
QString ViewerStyleSheet(const ViewerLook& look);

} // namespace natalis
