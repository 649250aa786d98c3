#pragma once

#include "data/recordset.h"

#include <QDate>
#include <QString>

#include <memory>

namespace natalis {

class CollectionDatabase;

// Today's month-day key MMDD.
QString TodayKey(const QDate& today);

// The keys of tomorrow up to daysAhead days ahead as an SQL IN-list: ('1230', '1231', '0101').
QString BuildForthcomingKeyList(const QDate& today, int daysAhead);

// The counts and the rows of the two sections. `today` tells whether this is a common year, in
// which a 29 February date falls on 28 February. The counts throw DatabaseError; the openings
// return false on an error and leave `place` as it was.
int CountThisDay(CollectionDatabase& db, const QString& key, const QDate& today);
bool OpenThisDayRecordset(CollectionDatabase& db, std::unique_ptr<Recordset>& place,
                          const QString& key, const QDate& today);
int CountForthcoming(CollectionDatabase& db, const QString& keyList, const QDate& today);
bool OpenForthcomingRecordset(CollectionDatabase& db, std::unique_ptr<Recordset>& place,
                              const QString& keyList, const QDate& today);

} // namespace natalis
