#pragma once

#include "data/recordset.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace natalis {

class CollectionDatabase;

// Today's month-day key MMDD.
QString TodayKey(const QDate& today);

// The keys of tomorrow up to daysAhead days ahead as an SQL IN-list: ('1230', '1231', '0101').
// A daysAhead below 1 counts as 1, so the list is never empty.
QString BuildForthcomingKeyList(const QDate& today, int daysAhead);

// The month-days that a selection for `keys` matches, seen from `today`. In a common year
// 29 February falls on 28 February: when the 28 February that `keys` stand for lies in a common
// year, 0229 is matched too. Leap years are left as they are.
QSet<QString> MatchingMonthDays(const QStringList& keys, const QDate& today);

// True when the date text (YYYYMMDD) falls on `key`, with 29 February on 28 February in a common
// year. The sections use it to tell which of a row's two dates is today's.
bool FallsOnKey(const QString& date, const QString& key, const QDate& today);

// Names the selections the coming run will ask for, so that the database answers all its
// counts and openings from one reading of the tables.
void PlanRun(CollectionDatabase& db, const QDate& today, bool thisDay, bool forthcoming,
             int daysAhead);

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
