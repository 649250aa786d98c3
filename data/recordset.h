#pragma once

#include <QByteArray>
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
    // Rows packed with PackValue: a large selection then costs little more than its text. Each
    // row is unpacked when the walk reaches it.
    Recordset(QStringList columns, std::vector<QByteArray> packedRows);

    // Appends one value to a packed row: a byte 0 for NULL, else a byte 1, the length of the
    // UTF-8 text (4 bytes, least significant first) and the text.
    static void PackValue(QByteArray& out, const Value& value);
    static void PackUtf8(QByteArray& out, const QByteArray* utf8); // nullptr is NULL
    // False when `packed` is not a packed row.
    static bool UnpackRow(const QByteArray& packed, Row& row);

    bool EndOfRecordset() const { return m_position >= m_rows.size(); }
    void MoveNext() {
        if (!EndOfRecordset())
            ++m_position;
    }

    // Throws DatabaseError for a column the selection does not have or when past the end.
    QString FieldText(const QString& name) const;
    qint32 FieldInt(const QString& name) const; // NULL or not a number reads as 0
    bool FieldBool(const QString& name) const;  // "1"/"true" (any case) or a non-zero number
    bool FieldIsNull(const QString& name) const;

    const QStringList& Columns() const { return m_columns; }

private:
    const Value& value(const QString& name) const;

    QStringList m_columns;
    std::vector<QByteArray> m_rows; // packed
    size_t m_position = 0;
    mutable Row m_current; // the row at m_currentIndex, unpacked
    mutable size_t m_currentIndex = size_t(-1);
};

} // namespace natalis
