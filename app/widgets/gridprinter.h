#pragma once

#include "report/gridline.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

class QPainter;
class QPrinter;

namespace natalis {

// The grid's printout: the title lines centred at the top of every page, the header row on
// every page, the columns shrunk to the page width when they are wider, the cell colours of the
// screen, and at the bottom centre the date (dd/mm/yyyy), the time and "Page n/m".
class GridPrinter {
public:
    GridPrinter(const GridLines& lines, QStringList titles, QDateTime printedAt);

    // Prints every page; false when the printer could not be started.
    bool print(QPrinter& printer) const;
    // Pages the printout takes on this printer.
    int pageCount(QPrinter& printer) const;

private:
    struct Layout;
    Layout layout(QPrinter& printer) const;
    void drawTitles(QPainter& painter, const Layout& l) const;
    void drawGrid(QPainter& painter, const Layout& l, int page) const;
    void drawRow(QPainter& painter, const Layout& l, double top, const GridLine* line) const;
    void drawFooter(QPainter& painter, const Layout& l, int page) const;

    const GridLines& m_lines;
    QStringList m_titles;
    QDateTime m_printedAt;
};

// The print settings kept between prints, in the program's print settings file: the printer, the
// paper and the orientation, as "Name=value" lines. A missing or unreadable file changes nothing.
void LoadPrintSettings(QPrinter& printer, const QString& fileName);
// False when the file could not be written.
bool SavePrintSettings(const QPrinter& printer, const QString& fileName);

} // namespace natalis
