#include "report/resultsgrid.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QSaveFile>

namespace natalis {

namespace {
const QColor navy(0, 0, 128);
const QColor red(255, 0, 0);
const QColor yellow(255, 255, 0);
const QColor headerColour(255, 153, 255);

QString cellText(const GridLine& line, int column) {
    switch (column) {
    case 0: return line.idText();
    case 1: return line.Text;
    case 2: return line.Born;
    case 3: return line.Died;
    case 4: return line.Type;
    case 5: return line.ErrorText;
    }
    return {};
}
} // namespace

ResultsGrid::ResultsGrid(QObject* parent) : QAbstractTableModel(parent) {}

QString ResultsGrid::headerText(int column) {
    static const char* const headers[ColumnCount] = {"ID",   "Artist/Person", "Born",
                                                     "Died", "Type",          "Error"};
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(headers[column]) : QString();
}

void ResultsGrid::AddGridLine(int number, const QString& text, const QString& born,
                              const QString& died, const QString& type, const QString& error) {
    GridLine line{number, text, born, died, type, error};
    const int row = static_cast<int>(m_lines.size());
    if (row == 0) {
        // The first line fills the empty line a fresh grid shows.
        m_lines.push_back(std::move(line));
        emit dataChanged(index(0, 0), index(0, ColumnCount - 1));
    } else {
        beginInsertRows(QModelIndex(), row, row);
        m_lines.push_back(std::move(line));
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
    case Qt::EditRole: return cellText(line, column);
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
    case Qt::DisplayRole: return headerText(section);
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignCenter);
    case Qt::BackgroundRole: return QBrush(headerColour);
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    }
    return {};
}

QString ResultsGrid::ToHtml(const QString& title) const {
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n");
    html += QStringLiteral("<title>%1</title>\r\n").arg(title.toHtmlEscaped());
    html += QStringLiteral("</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"1\" "
                           "cellpadding=\"1\">\r\n<tr>");
    for (int c = 0; c < ColumnCount; ++c)
        html += QStringLiteral("<th>%1</th>").arg(headerText(c).toHtmlEscaped());
    html += QStringLiteral("</tr>\r\n");
    for (const GridLine& line : m_lines) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < ColumnCount; ++c)
            html += QStringLiteral("<td>%1</td>").arg(cellText(line, c).toHtmlEscaped());
        html += QStringLiteral("</tr>\r\n");
    }
    html += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    return html;
}

bool ResultsGrid::SaveAsHtml(const QString& fileName, QString* error) const {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(ToHtml(fileName).toUtf8()) < 0 ||
        !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace natalis
