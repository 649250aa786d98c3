/*
 * Prints the results grid over as many pages as it needs. layout measures each column by its
 * widest header or cell text with the printer's font metrics, shrinks the whole grid to the page
 * width and works out how many rows fit below the titles. print then walks the chosen page range,
 * drawing the titles, one slice of rows and a footer on each page, and pageCount gives the same
 * page count without painting. LoadPrintSettings and SavePrintSettings keep the printer name, page
 * size and orientation in a small key=value text file.
 */
#include "app/widgets/gridprinter.h"

#include "report/resultsgrid.h"
#include "support/safefile.h"
#include "support/widgets/palette.h"
#include "viewing/widgets/viewercolours.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace natalis {

namespace {

// Border colour of every cell, the header row's included.
const QColor gridColour(160, 160, 160);

// Millimetres of the layout.
constexpr double sideMarginMm = 10;
constexpr double headerMm = 10; // room above the titles
constexpr double footerMm = 10; // room for the footer line
// Added to every measured column width, and split in half as the text padding on each side of a
// cell in drawRow.
constexpr double columnSpacingMm = 2;
constexpr double titleSpacingMm = 5;

// The first installed family of the three is used; header, cells and footer all use this 8-point
// font or a bold or italic form of it.
QFont baseFont() {
    QFont f;
    f.setFamilies(
        {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPointSizeF(8);
    return f;
}

// Bold and italic from CellLook are the only ways a cell font differs from baseFont, which lets
// layout measure cells with three prepared metrics.
QFont cellFont(const GridLine& line, int column) {
    const GridCellLook look = CellLook(&line, column);
    QFont f = baseFont();
    f.setBold(look.bold);
    f.setItalic(look.italic);
    return f;
}

} // namespace

struct GridPrinter::Layout {
    double unit = 1;            // device pixels per millimetre
    double scale = 1;           // the grid shrunk to the page width
    QRectF page;                // the printable page in device pixels
    std::vector<double> widths; // column widths before scaling
    double rowHeight = 0;       // before scaling
    double titleHeight = 0;
    double footerHeight = 0;
    // Device-pixel y of the header row's top: header margin, all titles and title spacing,
    // unscaled.
    double gridTop = 0;
    int rowsPerPage = 1; // grid lines per page, besides the header row
    // At least one, so an empty grid still prints a page.
    int pages = 1;
};

GridPrinter::GridPrinter(const GridLines& lines, QStringList titles, QDateTime printedAt)
    : m_lines(lines), m_titles(std::move(titles)), m_printedAt(std::move(printedAt)) {}

GridPrinter::Layout GridPrinter::layout(QPrinter& printer) const {
    Layout l;
    // Resolution is in dots per inch, so dividing by 25.4 gives dots per millimetre; 600 dpi gives
    // about 23.6.
    l.unit = printer.resolution() / 25.4;
    l.page = printer.pageLayout().paintRectPixels(printer.resolution());
    // A painter on a printer draws relative to the paint rectangle's top-left, so the rectangle is
    // moved to the origin.
    l.page.moveTo(0, 0);

    QFont bold = baseFont();
    bold.setBold(true);
    // Serves both the header row and bold cells, since both use the bold base font.
    const QFontMetricsF header(bold, &printer);
    const double spacing = columnSpacingMm * l.unit;
    l.widths.assign(GridColumnCount, 0);
    // Each column starts at its header's width plus spacing, so a column with no content still
    // fits its header.
    for (int c = 0; c < GridColumnCount; ++c)
        l.widths[size_t(c)] = header.horizontalAdvance(GridHeaderText(c)) + spacing;
    QFont italic = baseFont();
    italic.setItalic(true);
    const QFontMetricsF plainMetrics(baseFont(), &printer);
    const QFontMetricsF italicMetrics(italic, &printer);
    for (const GridLine& line : m_lines)
        for (int c = 0; c < GridColumnCount; ++c) {
            const QString text = line.cellText(c);
            if (text.isEmpty())
                continue;
            const QFont f = cellFont(line, c);
            // A bold cell is measured with the bold metrics even when it is also italic.
            const QFontMetricsF& metrics = f.bold()     ? header
                                           : f.italic() ? italicMetrics
                                                        : plainMetrics;
            l.widths[size_t(c)] =
                std::max(l.widths[size_t(c)], metrics.horizontalAdvance(text) + spacing);
        }
    double total = 0;
    for (double w : l.widths)
        total += w;
    const double available = l.page.width() - 2 * sideMarginMm * l.unit;
    // Only shrinks: 2000 px of columns with 1500 px available gives 0.75, while a narrower grid
    // keeps scale 1.
    l.scale = total > available ? available / total : 1.0;

    // Unscaled height; the painter's scale in drawGrid shrinks it with the widths.
    l.rowHeight = header.height() * 1.5;
    QFont titleFont = baseFont();
    titleFont.setPointSizeF(11);
    titleFont.setBold(true);
    l.titleHeight = QFontMetricsF(titleFont, &printer).height() * 1.3;
    l.footerHeight = footerMm * l.unit;
    // Titles are drawn unscaled, so gridTop is in page pixels and the scale applies only below it.
    l.gridTop = headerMm * l.unit + l.titleHeight * m_titles.size() + titleSpacingMm * l.unit;
    const double room = l.page.height() - l.gridTop - l.footerHeight;
    // With room 1000 px and a scaled row of 30 px, floor gives 33 rows, minus the header row 32
    // lines per page.
    const double scaledRow = l.rowHeight * l.scale;
    // The header row and at least one line on every page.
    l.rowsPerPage = std::max(1, int(std::floor(room / scaledRow)) - 1);
    // An empty grid counts as one row, giving one page with the header and one empty row.
    const int rows = std::max<int>(1, int(m_lines.size()));
    // Ceiling division: 45 lines at 20 per page gives 3 pages, the last holding 5 lines.
    l.pages = (rows + l.rowsPerPage - 1) / l.rowsPerPage;
    return l;
}

// Runs the full layout, measuring every cell, just as print does.
int GridPrinter::pageCount(QPrinter& printer) const {
    return layout(printer).pages;
}

bool GridPrinter::print(QPrinter& printer) const {
    const Layout l = layout(printer);
    QPainter painter;
    // Nothing is printed when the painter cannot open the printer.
    if (!painter.begin(&printer))
        return false;
    // The pages asked for in the print dialog, numbered as in the footer.
    int first = 0;
    int last = l.pages - 1;
    // fromPage and toPage count from 1 and are 0 when unset; pages 2 to 9 of 5 become indices 1 to
    // 4, and a start past the end is pulled back to the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, 0, last);
        first = std::min(printer.fromPage() - 1, last);
    }
    for (int page = first; page <= last; ++page) {
        // begin already opened the first page, so a new page precedes every page but the first.
        if (page > first)
            printer.newPage();
        drawTitles(painter, l);
        drawGrid(painter, l, page);
        drawFooter(painter, l, page);
    }
    // Reports whether the painter finished the job.
    return painter.end();
}

// The titles, centred.
void GridPrinter::drawTitles(QPainter& painter, const Layout& l) const {
    QFont titleFont = baseFont();
    titleFont.setPointSizeF(11);
    titleFont.setBold(true);
    const double side = sideMarginMm * l.unit;
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    double y = headerMm * l.unit;
    for (const QString& title : m_titles) {
        painter.drawText(QRectF(side, y, l.page.width() - 2 * side, l.titleHeight), Qt::AlignCenter,
                         title);
        y += l.titleHeight;
    }
}

// The header row and the page's rows, shrunk to the page width; a short last page is filled up
// with empty rows.
void GridPrinter::drawGrid(QPainter& painter, const Layout& l, int page) const {
    const double side = sideMarginMm * l.unit;
    // Never below one, so an empty grid draws one row from emptyLine under the header.
    const int rows = std::max<int>(1, int(m_lines.size()));
    const GridLine emptyLine;
    painter.save();
    // Translated before scaling, so the margin and gridTop stay in page pixels while widths and
    // row heights shrink by l.scale.
    painter.translate(side, l.gridTop);
    painter.scale(l.scale, l.scale);
    // The header row at top 0; grid line r of this page sits (r - first + 1) row heights below it,
    // in unscaled units.
    drawRow(painter, l, 0, nullptr);
    const int first = page * l.rowsPerPage;
    const int last = std::min(rows, first + l.rowsPerPage);
    for (int r = first; r < last; ++r) {
        const GridLine* line = r < int(m_lines.size()) ? &m_lines[size_t(r)] : &emptyLine;
        drawRow(painter, l, (r - first + 1) * l.rowHeight, line);
    }
    painter.restore();
}

// One row of cells; the header row without a line.
void GridPrinter::drawRow(QPainter& painter, const Layout& l, double top,
                          const GridLine* line) const {
    // Half the column spacing on each side of the text, matching the spacing layout added to every
    // width.
    const double padding = columnSpacingMm * l.unit / 2;
    QFont headerFont = baseFont();
    headerFont.setBold(true);
    double x = 0;
    for (int c = 0; c < GridColumnCount; ++c) {
        const QRectF cell(x, top, l.widths[size_t(c)], l.rowHeight);
        const GridCellLook look = CellLook(line, c);
        // Colours the look sets are resolved against the program palette; unset ones fall back to
        // white background and black text.
        const QColor background = look.background
                                      ? ToQColor(*look.background, ProgramPalette(), QPalette::Base)
                                      : QColor(Qt::white);
        const QColor text =
            look.text ? ToQColor(*look.text, ProgramPalette(), QPalette::Text) : QColor(Qt::black);
        QString content;
        if (!line) {
            painter.setFont(headerFont);
            content = GridHeaderText(c);
        } else {
            painter.setFont(cellFont(*line, c));
            content = line->cellText(c);
        }
        painter.fillRect(cell, background);
        // Width 0 makes a cosmetic pen, one device pixel wide whatever the painter's scale.
        painter.setPen(QPen(gridColour, 0));
        painter.drawRect(cell);
        painter.setPen(text);
        painter.drawText(cell.adjusted(padding, 0, -padding, 0), look.alignment, content);
        x += l.widths[size_t(c)];
    }
}

// Date, time and page, centred at the bottom.
void GridPrinter::drawFooter(QPainter& painter, const Layout& l, int page) const {
    const double side = sideMarginMm * l.unit;
    // m_printedAt is fixed when the printer is made, so every page of one job shows the same date
    // and time.
    const QString footer =
        m_printedAt.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   ") +
        m_printedAt.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("   ") +
        QCoreApplication::translate("natalis::GridPrinter", "Page %1/%2")
            .arg(page + 1)
            .arg(l.pages);
    painter.setPen(Qt::black);
    painter.setFont(baseFont());
    painter.drawText(
        QRectF(side, l.page.height() - l.footerHeight, l.page.width() - 2 * side, l.footerHeight),
        Qt::AlignCenter, footer);
}

// An empty name or an unreadable file leaves the printer as it is; unknown keys and lines without
// '=' are ignored.
void LoadPrintSettings(QPrinter& printer, const QString& fileName) {
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QString name = line.section(QLatin1Char('='), 0, 0);
        // section splits at the first '=' only, so the value keeps any later '='.
        const QString value = line.section(QLatin1Char('='), 1);
        if (name == QLatin1String("Printer")) {
            // Only a printer that is still there.
            if (QPrinterInfo::availablePrinterNames().contains(value))
                printer.setPrinterName(value);
        } else if (name == QLatin1String("PageSize")) {
            bool ok = false;
            const int id = value.toInt(&ok);
            // Ids outside the enum's range are ignored instead of being cast to a page size.
            if (ok && id >= 0 && id <= int(QPageSize::LastPageSize))
                printer.setPageSize(QPageSize(QPageSize::PageSizeId(id)));
        } else if (name == QLatin1String("Orientation")) {
            // Any value but Landscape, an empty one included, gives portrait.
            printer.setPageOrientation(value == QLatin1String("Landscape") ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
        }
    }
}

// Writes the three keys LoadPrintSettings reads, the page size as its numeric QPageSize id; false
// for an empty name or a failed write.
bool SavePrintSettings(const QPrinter& printer, const QString& fileName) {
    if (fileName.isEmpty())
        return false;
    const QPageLayout layout = printer.pageLayout();
    const QString text =
        QStringLiteral("Printer=%1\nPageSize=%2\nOrientation=%3\n")
            .arg(printer.printerName())
            .arg(int(layout.pageSize().id()))
            .arg(layout.orientation() == QPageLayout::Landscape ? QStringLiteral("Landscape")
                                                                : QStringLiteral("Portrait"));
    return bool(WriteFileSafely(fileName, text.toUtf8()));
}

} // namespace natalis
