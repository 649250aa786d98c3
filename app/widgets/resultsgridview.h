#pragma once

#include <QIdentityProxyModel>
#include <QTableView>

#include <QFontMetrics>

#include <array>
#include <memory>
#include <unordered_map>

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
// highlight, no tab focus, copy with the clipboard shortcut. Columns follow the widest text of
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

    // The advance of each character in the grid's three fonts (plain, bold, italic): a text's
    // width is the sum of its characters', so measuring a line shapes no text.
    struct CharacterWidths {
        explicit CharacterWidths(const QFont& font) : metrics(font) { latin1.fill(-1); }
        int width(const QString& text);
        int measure(char16_t c);
        QFontMetrics metrics;
        // The characters of most names in a table, the rest in a map.
        std::array<int, 256> latin1;
        std::unordered_map<char16_t, int> others;
    };
    std::array<std::unique_ptr<CharacterWidths>, 3> m_characterWidths;
    // The painting's fonts, made from the font the view paints with, and the exact (fractional)
    // advance of each character in them, for placing a text at its alignment without shaping it
    // twice.
    struct PaintFonts {
        explicit PaintFonts(const QFont& font);
        qreal width(int kind, const QString& text);
        QFont base;
        std::array<QFont, 3> fonts;
        std::array<QFontMetricsF, 3> metrics;
        std::array<std::array<qreal, 256>, 3> latin1;
        std::array<std::unordered_map<char16_t, qreal>, 3> others;
    };
    mutable std::unique_ptr<PaintFonts> m_paintFonts;
};

} // namespace natalis
