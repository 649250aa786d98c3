#include "report/resultsgrid.h"

#include "report/resultfile.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace natalis {

namespace {
const QColor navy(0, 0, 128);
const QColor red(255, 0, 0);
const QColor yellow(255, 255, 0);
const QColor headerColour(255, 153, 255);

} // namespace

ResultsGrid::ResultsGrid(QObject* parent) : QAbstractTableModel(parent) {}

void ResultsGrid::AddGridLine(const GridLine& line) {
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
    emit lineAdded(m_lines.back());
}

int ResultsGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GridRowCount() - 1;
}

int ResultsGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultsGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int column = index.column();
    const bool written = index.row() < static_cast<int>(m_lines.size());
    if (role == Qt::BackgroundRole) {
        if (column == 0)
            return QBrush(yellow);
        if (written && !m_lines[index.row()].ErrorText.isEmpty())
            return QBrush(red);
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment h = column == 0                  ? Qt::AlignRight
                                : column == 2 || column == 3 ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    if (!written)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    const GridLine& line = m_lines[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return line.cellText(column);
    case Qt::FontRole: {
        QFont font;
        if (column == 0 && line.kind() == GridLine::Kind::Record)
            font.setBold(true);
        if (column == 1 && line.kind() == GridLine::Kind::Status)
            font.setItalic(true);
        return font;
    }
    case Qt::ForegroundRole:
        if (column == 1 && line.kind() == GridLine::Kind::Status)
            return QBrush(navy);
        if (column == 1 && line.kind() == GridLine::Kind::Error)
            return QBrush(red);
        return {};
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
        return QVariant::fromValue(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return QBrush(headerColour);
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    }
    return {};
}

bool ResultsGrid::SaveAsHtml(const QString& fileName, QString* error) const {
    const auto saved = SaveResultFile(fileName, m_lines);
    if (!saved && error)
        *error = saved.error();
    return bool(saved);
}

} // namespace natalis
