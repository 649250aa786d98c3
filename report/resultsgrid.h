#pragma once

#include <QAbstractTableModel>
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
};

// The run's visible log: every status message and every artist or person handled. Lines are
// only ever appended; the grid keeps the lines of every run since the program started.
class ResultsGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 6;

    explicit ResultsGrid(QObject* parent = nullptr);

    void AddGridLine(int number, const QString& text, const QString& born = {},
                     const QString& died = {}, const QString& type = {},
                     const QString& error = {});

    const std::vector<GridLine>& lines() const { return m_lines; }
    // Rows as the window shows them: the header row and at least one (empty) line.
    int GridRowCount() const { return 1 + std::max<int>(1, static_cast<int>(m_lines.size())); }

    // The grid as an HTML document: one table, header row first.
    QString ToHtml(const QString& title = QString()) const;
    // Written whole or not at all; on false `error` says why.
    bool SaveAsHtml(const QString& fileName, QString* error = nullptr) const;

    static QString headerText(int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void lineAdded(const natalis::GridLine& line);

private:
    std::vector<GridLine> m_lines;
};

} // namespace natalis
