#include "app/widgets/resultsgridview.h"

#include "report/resultsgrid.h"
#include "support/widgets/palette.h"
#include "viewing/widgets/viewercolours.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace natalis {

namespace {

// Draws a cell as CellLook styles it, straight from the grid's line: the ground, then the text
// on one line at the cell's alignment, inside the padding the style gives a cell. No selection,
// a dotted frame round the current cell while the grid has the focus. A run repaints the grid many
// times a second; this costs no style options, no model lookups and no text layout beyond the
// text's own shaping.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(ResultsGridView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        m_view->paintCell(painter, option, index);
    }

private:
    ResultsGridView* m_view;
};

// The font of a cell as the model gives it: 0 plain, 1 bold, 2 italic.
int fontKind(const GridLine& line, int column) {
    const GridCellLook look = CellLook(&line, column);
    return look.bold ? 1 : look.italic ? 2 : 0;
}

} // namespace

ResultsGridLook::ResultsGridLook(ResultsGrid* grid, QObject* parent)
    : QIdentityProxyModel(parent), m_grid(grid) {
    setSourceModel(grid);
}

QVariant ResultsGridLook::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::FontRole))
        return QIdentityProxyModel::data(index, role);
    const auto& lines = m_grid->lines();
    const GridLine* line = index.row() < int(lines.size()) ? &lines[size_t(index.row())] : nullptr;
    // Rows not yet written show as empty lines: only the yellow ID column.
    static const GridLine emptyLine;
    const GridCellLook look = CellLook(line ? line : &emptyLine, index.column());
    switch (role) {
    case Qt::BackgroundRole:
        return look.background
                   ? QVariant(QBrush(ToQColor(*look.background, ProgramPalette(), QPalette::Base)))
                   : QVariant();
    case Qt::ForegroundRole:
        return line && look.text
                   ? QVariant(QBrush(ToQColor(*look.text, ProgramPalette(), QPalette::Text)))
                   : QVariant();
    default: {
        if (!line)
            return {};
        QFont font;
        font.setBold(look.bold);
        font.setItalic(look.italic);
        return font;
    }
    }
}

ResultsGridView::ResultsGridView(ResultsGrid* grid, QWidget* parent)
    : QTableView(parent), m_grid(grid), m_look(new ResultsGridLook(grid, this)) {
    setObjectName(QStringLiteral("STG"));
    setModel(m_look);
    setItemDelegate(new GridCellDelegate(this));
    // Tab reaches the grid and Tab leaves it: inside, the arrows move from cell to cell and a
    // screen reader reads each line whole.
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Cells can be selected for copying, but the grid shows no selection: the view paints the
    // row's panel in the highlight colour before the cell, so that colour is none at all.
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Highlight, Qt::transparent);
        colours.setColor(group, QPalette::HighlightedText, colours.color(group, QPalette::Text));
    }
    setPalette(colours);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(RowHeight);

    QHeaderView* columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setMinimumSectionSize(8);
    columns->setFixedHeight(RowHeight + 2);
    // The header's colour and bold font on every style.
    columns->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: #FF99FF; color: black; font-weight: bold;"
        " border: none; border-right: 1px solid #C77AC7; border-bottom: 1px solid #C77AC7;"
        " padding: 0 3px; }"));
    // A double click on a column border leaves the width as it is.
    columns->viewport()->installEventFilter(this);

    // A fresh grid gives the names their design room and the other columns their headings';
    // the header row counts among the widest texts.
    static constexpr int designWidths[ResultsGrid::ColumnCount] = {0, 131, 0, 0, 0, 0};
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    for (int c = 0; c < ResultsGrid::ColumnCount; ++c) {
        m_contentWidths[size_t(c)] =
            boldMetrics.horizontalAdvance(ResultsGrid::headerText(c)) + cellPadding() + 6;
        setColumnWidth(c, std::max(designWidths[c], m_contentWidths[size_t(c)] + ColumnMargin));
    }
    connect(grid, &ResultsGrid::linesAdded, this, &ResultsGridView::measureLines);
    measureLines(0, grid->lineCount());

    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < int(m_grid->lines().size()))
            emit lineDoubleClicked(index.row());
    });
}

void ResultsGridView::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const auto& lines = m_grid->lines();
    const int row = index.row();
    // Rows not yet written show as empty lines: only the yellow ID column.
    static const GridLine emptyLine;
    const GridLine& line = row >= 0 && row < int(lines.size()) ? lines[size_t(row)] : emptyLine;
    const int column = index.column();
    const GridCellLook look = CellLook(&line, column);
    if (look.background)
        painter->fillRect(option.rect, ToQColor(*look.background, option.palette, QPalette::Base));
    const QString text = line.cellText(column);
    // The keyboard's place in the grid, while the grid has the focus.
    if (option.state & QStyle::State_HasFocus) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
        painter->drawRect(QRect(option.rect).adjusted(0, 0, -1, -1));
        painter->restore();
    }
    if (text.isEmpty())
        return;

    if (!m_paintFonts || m_paintFonts->base != option.font)
        m_paintFonts = std::make_unique<PaintFonts>(option.font);
    const int kind = look.bold ? 1 : look.italic ? 2 : 0;
    auto& advances = *m_paintFonts->advances[size_t(kind)];
    const QFontMetricsF& metrics = advances.metrics();
    // The text's room: the cell less the padding the style gives its items.
    const int margin = cellPadding() / 2;
    const QRectF room = QRectF(option.rect).adjusted(margin, 0, -margin, 0);
    const qreal width = advances.width(text);
    const Qt::Alignment across =
        QStyle::visualAlignment(option.direction, look.alignment) & Qt::AlignHorizontal_Mask;
    qreal x = room.left();
    if (across & Qt::AlignRight)
        x = room.right() - width;
    else if (across & Qt::AlignHCenter)
        x = room.left() + (room.width() - width) / 2;
    const qreal baseline =
        room.top() + std::floor((room.height() - metrics.height()) / 2) + metrics.ascent();

    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    painter->setPen(look.text ? ToQColor(*look.text, option.palette, QPalette::Text)
                              : option.palette.color(group, QPalette::Text));
    painter->setFont(m_paintFonts->fonts[size_t(kind)]);
    // A column made narrower than its text cuts the text at the cell's edge.
    const bool fits = width <= room.width() + 0.5;
    if (!fits) {
        painter->save();
        painter->setClipRect(option.rect, Qt::IntersectClip);
    }
    painter->drawText(QPointF(std::round(x), std::round(baseline)), text);
    if (!fits)
        painter->restore();
}

ResultsGridView::PaintFonts::PaintFonts(const QFont& font) : base(font), fonts{font, font, font} {
    fonts[1].setBold(true);
    fonts[2].setItalic(true);
    for (size_t kind = 0; kind < fonts.size(); ++kind)
        advances[kind] = std::make_unique<CharacterAdvances<QFontMetricsF, qreal>>(fonts[kind]);
}

template <typename Metrics, typename Advance>
Advance ResultsGridView::CharacterAdvances<Metrics, Advance>::advance(char16_t c) {
    std::unique_ptr<Page>& page = m_pages[c >> 8];
    if (!page) {
        page = std::make_unique<Page>();
        page->fill(-1);
    }
    Advance& known = (*page)[c & 0xFF];
    if (known < 0)
        known = m_metrics.horizontalAdvance(QChar(c));
    return known;
}

template <typename Metrics, typename Advance>
Advance ResultsGridView::CharacterAdvances<Metrics, Advance>::width(const QString& text) {
    Advance total = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Most characters are known by now: no call for them.
        const Page* const page = m_pages[code >> 8].get();
        const Advance known = page ? (*page)[code & 0xFF] : -1;
        total += known >= 0 ? known : advance(code);
    }
    return total;
}

int ResultsGridView::cellPadding() const {
    // What the style puts on both sides of a cell's text.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
}

void ResultsGridView::measureLines(qint64 first, qint64 count) {
    // Measuring adds no lines: the grid's lines stay where they are meanwhile.
    const auto& lines = m_grid->lines();
    const size_t end = std::min(lines.size(), size_t(first + count));
    for (size_t i = size_t(first); i < end; ++i)
        measureLine(lines[i]);
}

void ResultsGridView::measureLine(const GridLine& line) {
    if (!m_characterWidths[0]) {
        // The model's fonts: the application's, bold for IDs, italic for status lines.
        const QFont plain;
        QFont bold = plain;
        bold.setBold(true);
        QFont italic = plain;
        italic.setItalic(true);
        m_characterWidths[0] = std::make_unique<CharacterWidths>(plain);
        m_characterWidths[1] = std::make_unique<CharacterWidths>(bold);
        m_characterWidths[2] = std::make_unique<CharacterWidths>(italic);
    }
    const int padding = cellPadding();
    // The ID's width from its digits, without making its text.
    if (line.kind() == GridLine::Kind::Record) {
        CharacterWidths& widths = *m_characterWidths[size_t(fontKind(line, 0))];
        int width = line.Number < 0 ? widths.advance(u'-') : 0;
        qint64 rest = std::abs(qint64(line.Number));
        do {
            width += widths.advance(char16_t(u'0' + rest % 10));
            rest /= 10;
        } while (rest > 0);
        widen(0, width + padding);
    }
    const QString errorCell = line.errorCellText();
    const QString* const texts[] = {&line.Text, &line.Born, &line.Died, &line.Type, &errorCell};
    for (int c = 1; c < ResultsGrid::ColumnCount; ++c) {
        const QString& text = *texts[c - 1];
        if (!text.isEmpty())
            widen(c, m_characterWidths[size_t(fontKind(line, c))]->width(text) + padding);
    }
    if (!m_sizedToContent) {
        m_sizedToContent = true;
        for (int c = 0; c < ResultsGrid::ColumnCount; ++c)
            setColumnWidth(c, m_contentWidths[size_t(c)] + ColumnMargin);
    }
}

void ResultsGridView::widen(int column, int width) {
    int& known = m_contentWidths[size_t(column)];
    if (width <= known)
        return;
    known = width;
    if (m_sizedToContent)
        setColumnWidth(column, width + ColumnMargin);
}

int ResultsGridView::sizeHintForColumn(int column) const {
    if (column < 0 || column >= ResultsGrid::ColumnCount)
        return QTableView::sizeHintForColumn(column);
    return m_contentWidths[size_t(column)];
}

QString ResultsGridView::selectionText() const {
    QModelIndexList cells =
        selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty() && currentIndex().isValid())
        cells << currentIndex();
    if (cells.isEmpty())
        return QString();
    std::sort(cells.begin(), cells.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    QString text;
    int row = cells.first().row();
    QStringList fields;
    for (const QModelIndex& cell : cells) {
        if (cell.row() != row) {
            text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
            fields.clear();
            row = cell.row();
        }
        fields << cell.data(Qt::DisplayRole).toString();
    }
    return text + fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

void ResultsGridView::copySelection() const {
    const QString text = selectionText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void ResultsGridView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool ResultsGridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonDblClick)
        return true;
    return QTableView::eventFilter(watched, event);
}

} // namespace natalis
