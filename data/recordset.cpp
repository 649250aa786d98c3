#include "data/recordset.h"

#include "support/error.h"

namespace natalis {

Recordset::Recordset(QStringList columns, std::vector<Row> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

const Recordset::Value& Recordset::value(const QString& name) const {
    if (EndOfRecordset())
        throw DatabaseError(QStringLiteral("No current record."));
    qsizetype column = -1;
    for (qsizetype i = 0; i < m_columns.size() && column < 0; ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            column = i;
    if (column < 0)
        throw DatabaseError(QStringLiteral("Item not found in this collection: %1").arg(name));
    return m_rows[m_position][static_cast<size_t>(column)];
}

QString Recordset::FieldText(const QString& name) const {
    const Value& v = value(name);
    return v ? *v : QString();
}

qint32 Recordset::FieldInt(const QString& name) const {
    const Value& v = value(name);
    return v ? v->trimmed().toInt() : 0;
}

bool Recordset::FieldBool(const QString& name) const {
    const Value& v = value(name);
    if (!v)
        return false;
    const QString t = v->trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return t.toLongLong() != 0;
}

bool Recordset::FieldIsNull(const QString& name) const { return !value(name).has_value(); }

} // namespace natalis
