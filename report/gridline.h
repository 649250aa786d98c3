#pragma once

#include <QString>

#include <cstddef>
#include <iterator>
#include <vector>

namespace natalis {

// One line of the results grid. Number 0 is a status line, -1 an error line, any other number
// the key of an artist or person.
struct GridLine {
    enum class Kind { Status, Error, Record };
    int Number = 0;
    // ErrorText holds the English marker ("Error", "Warning", "Incomplete birthday"), which the
    // program reads; the cells show it in the program's language.
    QString Text, Born, Died, Type, ErrorText;
    Kind kind() const {
        return Number == 0 ? Kind::Status : Number == -1 ? Kind::Error : Kind::Record;
    }
    // The ID cell: the number, or empty for status and error lines.
    QString idText() const { return kind() == Kind::Record ? QString::number(Number) : QString(); }
    // The text of column 0 to 5: ID, Artist/Person, Born, Died, Type, Error.
    QString cellText(int column) const;
    QString errorCellText() const;
};

// A grid's lines, kept in the batches they were handed over in: taking a batch of thousands of
// lines moves none of them. Read like a vector of lines.
class GridLines {
public:
    GridLines() = default;
    explicit GridLines(std::vector<GridLine> lines) { append(std::move(lines)); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const GridLine& operator[](size_t index) const;
    const GridLine& front() const { return m_batches.front().front(); }
    const GridLine& back() const { return m_batches.back().back(); }
    // The lines a batch at a time, in their order.
    const std::vector<std::vector<GridLine>>& batches() const { return m_batches; }

    void append(std::vector<GridLine> batch);
    void push_back(const GridLine& line);
    // Hands all the lines over and leaves none.
    std::vector<std::vector<GridLine>> release();

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GridLine;
        using difference_type = std::ptrdiff_t;
        using pointer = const GridLine*;
        using reference = const GridLine&;

        const_iterator() = default;
        reference operator*() const { return (*m_batches)[m_batch][m_line]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            if (++m_line == (*m_batches)[m_batch].size()) {
                m_line = 0;
                ++m_batch;
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const {
            return m_batch == other.m_batch && m_line == other.m_line;
        }

    private:
        friend class GridLines;
        const_iterator(const std::vector<std::vector<GridLine>>* batches, size_t batch)
            : m_batches(batches), m_batch(batch) {}
        const std::vector<std::vector<GridLine>>* m_batches = nullptr;
        size_t m_batch = 0;
        size_t m_line = 0;
    };
    const_iterator begin() const { return {&m_batches, 0}; }
    const_iterator end() const { return {&m_batches, m_batches.size()}; }

private:
    std::vector<std::vector<GridLine>> m_batches; // none empty
    std::vector<size_t> m_ends;                   // the index after each batch's last line
    size_t m_size = 0;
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
