#pragma once

#include <QIdentityProxyModel>
#include <QTableView>

#include <QFontMetrics>

#include <array>
#include <memory>

namespace natalis {

class ResultsGrid;
struct GridLine;

// The grid's lines with their colours and fonts (CellLook) as the views of Qt ask for them.
class ResultsGridLook : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit ResultsGridLook(ResultsGrid* grid, QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role) const override;

private:
    ResultsGrid* m_grid;
};

// The results grid on screen (STG): the model's lines with their colours and fonts, no selection
// highlight, reached by Tab, copy with the clipboard shortcut. Columns follow the widest text of
// every line; the widths are kept as lines come, so a long run costs the same per line at its end
// as at its start.
class ResultsGridView : public QTableView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 18;
    // Added to a column's widest text, as the grid sizes its columns.
    static constexpr int ColumnMargin = 3;

    explicit ResultsGridView(ResultsGrid* grid, QWidget* parent = nullptr);

    ResultsGrid* grid() const { return m_grid; }
    // The widest text of the column (its header included) with the cell's own padding.
    int contentWidth(int column) const { return m_contentWidths[size_t(column)]; }
    // The selected cells as text: a line per row, tab between cells; the current cell when
    // nothing is selected.
    QString selectionText() const;
    void copySelection() const;

    int sizeHintForColumn(int column) const override;
    // One cell as the grid shows it, for the view's item delegate.
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;

signals:
    // A double click on a line of the grid (not the header): its index among the lines.
    void lineDoubleClicked(int line);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void measureLines(qint64 first, qint64 count);
    void measureLine(const GridLine& line);
    void widen(int column, int width);
    int cellPadding() const;

    ResultsGrid* m_grid;
    ResultsGridLook* m_look;
    std::array<int, 6> m_contentWidths{};
    bool m_sizedToContent = false; // until the first line the columns have their design widths

    // The advance of each character in a font, measured once: a text's width is the sum of its
    // characters', so measuring a line shapes no text. Whole pixels (QFontMetrics) for the
    // columns' widths, exact ones (QFontMetricsF) for placing a text at its alignment.
    template <typename Metrics, typename Advance> class CharacterAdvances {
    public:
        explicit CharacterAdvances(const QFont& font) : m_metrics(font) {}
        const Metrics& metrics() const { return m_metrics; }
        Advance width(const QString& text);
        Advance advance(char16_t c);

    private:
        Metrics m_metrics;
        // By the character's code: a page of 256 for each block of codes met; -1 not yet known.
        using Page = std::array<Advance, 256>;
        std::array<std::unique_ptr<Page>, 256> m_pages;
    };
    using CharacterWidths = CharacterAdvances<QFontMetrics, int>;
    // The grid's three fonts (plain, bold, italic), as the model gives them.
    std::array<std::unique_ptr<CharacterWidths>, 3> m_characterWidths;
    // The painting's fonts, made from the font the view paints with.
    struct PaintFonts {
        explicit PaintFonts(const QFont& font);
        QFont base;
        std::array<QFont, 3> fonts;
        std::array<std::unique_ptr<CharacterAdvances<QFontMetricsF, qreal>>, 3> advances;
    };
    mutable std::unique_ptr<PaintFonts> m_paintFonts;
};

} // namespace natalis
