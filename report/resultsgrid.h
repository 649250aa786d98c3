#pragma once

#include "report/gridline.h"
#include "settings/options.h"

#include <QAbstractTableModel>
#include <QString>

#include <optional>
#include <vector>

namespace natalis {

class ResultFileStream;

// How a cell of the grid looks, on the screen and on paper. Colours left empty are the viewer's
// own (white ground, black text).
struct GridCellLook {
    std::optional<Colour> background;
    std::optional<Colour> text;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment;
};
// The look of a cell of `line`; of the header row's cell where `line` is null.
GridCellLook CellLook(const GridLine* line, int column);

// A cell as a screen reader says it: dates as words ("born 14 December 1946"), other cells as
// shown.
QString SpokenCellText(const GridLine& line, int column);
// A whole line as a screen reader says it, each cell with its column's name.
QString SpokenLineText(const GridLine& line);

// The run's visible log: every status message and every artist or person handled. Lines are
// only ever appended; the grid keeps the lines of every run since the program started. It gives
// the cells' texts and alignment; their colours and fonts are CellLook's, which the windows
// show.
class ResultsGrid : public QAbstractTableModel, public GridSink {
    Q_OBJECT
public:
    static constexpr int ColumnCount = GridColumnCount;

    explicit ResultsGrid(QObject* parent = nullptr);
    ~ResultsGrid() override;

    using GridSink::AddGridLine;
    void AddGridLine(const GridLine& line) override;
    void AddGridLines(std::vector<GridLine> lines) override;
    qint64 lineCount() const override { return static_cast<qint64>(m_lines.size()); }

    const GridLines& lines() const { return m_lines; }
    // Rows as the window shows them: the header row and at least one (empty) line.
    int gridRowCount() const { return static_cast<int>(natalis::GridRowCount(lineCount())); }

    // Written whole or not at all; on false `error` says why.
    bool saveAsHtml(const QString& fileName, QString* error = nullptr) const;
    // Every line from now on is also added to `stream` (none: no longer); the caller keeps it.
    void setResultStream(ResultFileStream* stream) { m_stream = stream; }

    static QString headerText(int column) { return GridHeaderText(column); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // Lines `first` to `first + count - 1` have been added: a view measures them where they
    // are, in one call however many came.
    void linesAdded(qint64 first, qint64 count);
    // Each line as it is added, a copy that stays valid while receivers add lines of their own.
    void lineAdded(const natalis::GridLine& line);

private:
    // Tells the receivers of the lines from `first` on.
    void announce(size_t first);

    GridLines m_lines;
    ResultFileStream* m_stream = nullptr;
};

} // namespace natalis
