/*
 * Keeps a selection's rows as packed bytes and hands out their values by column name as the walk
 * moves forward. Rows given as values are packed once in the constructor, and UnpackRow reverses
 * PackValue's layout. value() finds the column, unpacks the row at the current position into a
 * cache shared by all Field calls, and the Field methods turn that text into their types.
 */
#include "data/recordset.h"

#include "support/error.h"

namespace natalis {

Recordset::Recordset(QStringList columns, std::vector<Row> rows) : m_columns(std::move(columns)) {
    m_rows.reserve(rows.size());
    for (const Row& row : rows) {
        QByteArray packed;
        for (const Value& v : row)
            PackValue(packed, v);
        m_rows.push_back(std::move(packed));
    }
}

Recordset::Recordset(QStringList columns, std::vector<QByteArray> packedRows)
    : m_columns(std::move(columns)), m_rows(std::move(packedRows)) {}

void Recordset::PackUtf8(QByteArray& out, const QByteArray* utf8) {
    if (!utf8) {
        out.append(char(0));
        return;
    }
    const auto n = static_cast<quint32>(utf8->size());
    // For the text "ab" this gives 1, 2, 0, 0, 0, then the two bytes of "ab".
    const char head[5] = {1, char(n & 0xff), char(n >> 8 & 0xff), char(n >> 16 & 0xff),
                          char(n >> 24 & 0xff)};
    out.append(head, 5);
    out.append(*utf8);
}

void Recordset::PackValue(QByteArray& out, const Value& value) {
    if (!value) {
        PackUtf8(out, nullptr);
        return;
    }
    const QByteArray utf8 = value->toUtf8();
    PackUtf8(out, &utf8);
}

bool Recordset::UnpackRow(const QByteArray& packed, Row& row) {
    row.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(packed.constData());
    const qsizetype size = packed.size();
    qsizetype pos = 0;
    while (pos < size) {
        if (p[pos] == 0) {
            row.emplace_back();
            ++pos;
            continue;
        }
        // Any other tag or a cut-off header makes the row fail, with the values read so far left
        // in `row`.
        if (p[pos] != 1 || size - pos < 5)
            return false;
        const quint32 n = quint32(p[pos + 1]) | quint32(p[pos + 2]) << 8 |
                          quint32(p[pos + 3]) << 16 | quint32(p[pos + 4]) << 24;
        pos += 5;
        // Checks the length against the bytes left before reading, so a wrong length never reads
        // past the end.
        if (size - pos < qsizetype(n))
            return false;
        row.emplace_back(QString::fromUtf8(packed.constData() + pos, n));
        pos += n;
    }
    return true;
}

const Recordset::Value& Recordset::value(const QString& name) const {
    if (EndOfRecordset())
        throw DatabaseError(QStringLiteral("No current record."));
    qsizetype column = -1;
    // If two columns differ only in letter case, the first one wins.
    for (qsizetype i = 0; i < m_columns.size() && column < 0; ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            column = i;
    if (column < 0)
        throw DatabaseError(QStringLiteral("Item not found in this collection: %1").arg(name));
    // Unpacks only after the walk has moved, so many fields of one row share one unpack. A row
    // that fails to unpack is cleared, so every column reads as NULL.
    if (m_currentIndex != m_position) {
        if (!UnpackRow(m_rows[m_position], m_current))
            m_current.clear();
        m_currentIndex = m_position;
    }
    // A row shorter than the columns reads as NULL in the columns it lacks.
    static const Value null;
    const auto c = static_cast<size_t>(column);
    return c < m_current.size() ? m_current[c] : null;
}

QString Recordset::FieldText(const QString& name) const {
    const Value& v = value(name);
    return v ? *v : QString();
}

qint32 Recordset::FieldInt(const QString& name) const {
    const Value& v = value(name);
    // " 42 " reads 42; "12abc" reads 0, because toInt fails for the whole text.
    return v ? v->trimmed().toInt() : 0;
}

bool Recordset::FieldBool(const QString& name) const {
    const Value& v = value(name);
    if (!v)
        return false;
    const QString t = v->trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    // "-1" reads true; "yes" is not a number, reads 0 and so reads false.
    return t.toLongLong() != 0;
}

bool Recordset::FieldIsNull(const QString& name) const {
    return !value(name).has_value();
}

} // namespace natalis
