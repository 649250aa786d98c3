#include "report/resultsgrid.h"

#include "report/resultfile.h"
#include "support/dates.h"
#include "support/threadannotations.h"

#include <QMetaMethod>
#include <QThreadPool>

namespace natalis {

namespace {
constexpr Colour navy = RgbColour(0, 0, 128);
constexpr Colour red = RgbColour(255, 0, 0);
constexpr Colour yellow = RgbColour(255, 255, 0);
constexpr Colour headerColour = RgbColour(255, 153, 255);

} // namespace

GridCellLook CellLook(const GridLine* line, int column) {
    GridCellLook look;
    if (!line) {
        look.background = headerColour;
        look.bold = true;
        look.alignment = Qt::AlignCenter;
        return look;
    }
    if (column == 0)
        look.background = yellow;
    else if (!line->ErrorText.isEmpty())
        look.background = red;
    if (column == 1 && line->kind() == GridLine::Kind::Status)
        look.text = navy;
    if (column == 1 && line->kind() == GridLine::Kind::Error)
        look.text = red;
    look.bold = column == 0 && line->kind() == GridLine::Kind::Record;
    look.italic = column == 1 && line->kind() == GridLine::Kind::Status;
    const Qt::Alignment across = column == 0                  ? Qt::AlignRight
                                 : column == 2 || column == 3 ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
    look.alignment = across | Qt::AlignVCenter;
    return look;
}

QString SpokenCellText(const GridLine& line, int column) {
    const QString text = line.cellText(column);
    if ((column == 2 || column == 3) && line.kind() == GridLine::Kind::Record) {
        // The cell shows the stored digits; a listener hears the date.
        const QString date = SpokenDate(text);
        if (!date.isEmpty())
            return GridHeaderText(column).toLower() + QLatin1Char(' ') + date;
    }
    return text;
}

QString SpokenLineText(const GridLine& line) {
    QStringList cells;
    for (int column = 0; column < GridColumnCount; ++column) {
        const QString text = line.cellText(column);
        if (text.isEmpty())
            continue;
        // A status or error line's text is its own heading; a date said in words names its
        // column already ("born 14 December 1946").
        const QString spoken = SpokenCellText(line, column);
        if ((column == 1 && line.kind() != GridLine::Kind::Record) || spoken != text)
            cells << spoken;
        else
            cells << GridHeaderText(column) + QLatin1Char(' ') + text;
    }
    return cells.join(QStringLiteral(", "));
}

ResultsGrid::ResultsGrid(QObject* parent) : QAbstractTableModel(parent) {}

ResultsGrid::~ResultsGrid() {
    // The lines of a long grid are freed on another thread, so that closing the window does not
    // wait for it; the application waits for that thread before it ends.
    constexpr size_t freedAside = 4096;
    if (m_lines.size() >= freedAside)
        QThreadPool::globalInstance()->start(HandOver([batches = m_lines.release()]() mutable {
            std::vector<std::vector<GridLine>>().swap(batches);
        }));
}

void ResultsGrid::AddGridLines(std::vector<GridLine> lines) {
    if (lines.empty())
        return;
    const size_t first = m_lines.size();
    const int count = int(lines.size());
    if (m_stream)
        m_stream->add(std::span(lines));
    // Kept as handed over. The first line of a fresh grid fills the empty line it shows; the
    // rest are inserted together.
    const int inserted = first == 0 ? count - 1 : count;
    if (inserted > 0)
        beginInsertRows(QModelIndex(), int(first) + count - inserted, int(first) + count - 1);
    m_lines.append(std::move(lines));
    if (inserted > 0)
        endInsertRows();
    if (first == 0)
        emit dataChanged(index(0, 0), index(0, ColumnCount - 1));
    announce(first);
}

void ResultsGrid::AddGridLine(const GridLine& line) {
    if (m_stream)
        m_stream->add(line);
    const int row = static_cast<int>(m_lines.size());
    if (row == 0) {
        // The first line fills the empty line a fresh grid shows.
        m_lines.push_back(line);
        emit dataChanged(index(0, 0), index(0, ColumnCount - 1));
    } else {
        beginInsertRows(QModelIndex(), row, row);
        m_lines.push_back(line);
        endInsertRows();
    }
    announce(size_t(row));
}

void ResultsGrid::announce(size_t first) {
    const size_t end = m_lines.size();
    emit linesAdded(qint64(first), qint64(end - first));
    // Line by line only for those who listen so: each gets a copy, as a receiver may add lines
    // of its own meanwhile (by index for the same reason).
    static const QMetaMethod eachLine = QMetaMethod::fromSignal(&ResultsGrid::lineAdded);
    if (!isSignalConnected(eachLine))
        return;
    for (size_t i = first; i < end; ++i) {
        const GridLine line = m_lines[i];
        emit lineAdded(line);
    }
}

int ResultsGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : gridRowCount() - 1;
}

int ResultsGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultsGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int column = index.column();
    const GridLine* line =
        index.row() < static_cast<int>(m_lines.size()) ? &m_lines[index.row()] : nullptr;
    // Rows not yet written show as empty lines: only the yellow ID column.
    static const GridLine emptyLine;
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(CellLook(line ? line : &emptyLine, column).alignment);
    case Qt::DisplayRole:
    case Qt::EditRole:
        return line ? line->cellText(column) : QString();
    case Qt::AccessibleTextRole:
        return line ? SpokenCellText(*line, column) : QString();
    case Qt::AccessibleDescriptionRole:
        return line ? SpokenLineText(*line) : QString();
    }
    return {};
}

QVariant ResultsGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return headerText(section);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(CellLook(nullptr, section).alignment);
    }
    return {};
}

bool ResultsGrid::saveAsHtml(const QString& fileName, QString* error) const {
    const auto saved = SaveResultFile(fileName, m_lines);
    if (!saved && error)
        *error = saved.error();
    return bool(saved);
}

} // namespace natalis
