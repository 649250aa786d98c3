#pragma once

#include <QString>

#include <vector>

namespace natalis {

// One line of the results grid. Number 0 is a status line, -1 an error line, any other number
// the key of an artist or person.
struct GridLine {
    enum class Kind { Status, Error, Record };
    int Number = 0;
    QString Text, Born, Died, Type, ErrorText;
    Kind kind() const {
        return Number == 0 ? Kind::Status : Number == -1 ? Kind::Error : Kind::Record;
    }
    // The ID cell: the number, or empty for status and error lines.
    QString idText() const { return kind() == Kind::Record ? QString::number(Number) : QString(); }
    // The text of column 0 to 5: ID, Artist/Person, Born, Died, Type, Error.
    QString cellText(int column) const;
};

// Where a run's grid lines go: the window's grid, or straight to standard output and a result
// file where no grid is kept.
class GridSink {
public:
    virtual ~GridSink() = default;
    virtual void AddGridLine(const GridLine& line) = 0;
    // Several lines in their order; a grid on the screen takes them in one step, and keeps
    // them without copying where they are handed over.
    virtual void AddGridLines(std::vector<GridLine> lines) {
        for (const GridLine& line : lines)
            AddGridLine(line);
    }
    // Lines written since the program started.
    virtual qint64 lineCount() const = 0;

    void AddGridLine(int number, const QString& text, const QString& born = {},
                     const QString& died = {}, const QString& type = {},
                     const QString& error = {}) {
        AddGridLine(GridLine{number, text, born, died, type, error});
    }
};

// The grid's column headings.
QString GridHeaderText(int column);
inline constexpr int GridColumnCount = 6;

// Rows as a grid shows them: the header row and at least one (empty) line.
inline qint64 GridRowCount(qint64 lines) {
    return 1 + (lines < 1 ? 1 : lines);
}
// A grid is kept as a result file when it holds more than its header row and one line.
inline bool GridWorthKeeping(qint64 lines) {
    return GridRowCount(lines) > 2;
}

} // namespace natalis
