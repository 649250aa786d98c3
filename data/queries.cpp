#include "data/queries.h"

#include "data/database.h"
#include "support/error.h"

namespace natalis {

QString TodayKey(const QDate& today) { return today.toString(QStringLiteral("MMdd")); }

QString BuildForthcomingKeyList(const QDate& today, int daysAhead) {
    QStringList keys;
    for (int i = 1; i <= daysAhead; ++i)
        keys << QLatin1Char('\'') + TodayKey(today.addDays(i)) + QLatin1Char('\'');
    return QLatin1Char('(') + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Placeholders until the mdbtools session lands.
int CountThisDay(CollectionDatabase&, const QString&, const QDate&) {
    throw DatabaseError(QStringLiteral("not built yet"));
}
bool OpenThisDayRecordset(CollectionDatabase&, std::unique_ptr<Recordset>&, const QString&,
                          const QDate&) {
    return false;
}
int CountForthcoming(CollectionDatabase&, const QString&, const QDate&) {
    throw DatabaseError(QStringLiteral("not built yet"));
}
bool OpenForthcomingRecordset(CollectionDatabase&, std::unique_ptr<Recordset>&, const QString&,
                              const QDate&) {
    return false;
}

} // namespace natalis
