#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace natalis {

// The rows of one selection, walked front to back. Columns are read by name, letter case ignored.
// A NULL value reads as empty text; the Boolean "Artist" reads NULL as false.
class Recordset {
public:
    using Value = std::optional<QString>; // nullopt is NULL
    using Row = std::vector<Value>;

    Recordset(QStringList columns, std::vector<Row> rows);

    bool EndOfRecordset() const { return m_position >= m_rows.size(); }
    void MoveNext() {
        if (!EndOfRecordset())
            ++m_position;
    }
    int RecordCount() const { return static_cast<int>(m_rows.size()); }

    // Throws DatabaseError for a column the selection does not have or when past the end.
    QString FieldText(const QString& name) const;
    qint32 FieldInt(const QString& name) const; // NULL or not a number reads as 0
    bool FieldBool(const QString& name) const;  // "1"/"true" (any case) or a non-zero number
    bool FieldIsNull(const QString& name) const;

    const QStringList& Columns() const { return m_columns; }

private:
    const Value& value(const QString& name) const;

    QStringList m_columns;
    std::vector<Row> m_rows;
    size_t m_position = 0;
};

} // namespace natalis
