#pragma once

#include "data/monthdayset.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace natalis {

// Today's month-day key MMDD.
QString TodayKey(const QDate& today);

// The keys of tomorrow up to daysAhead days ahead as an SQL IN-list: ('1230', '1231', '0101'),
// for the log; none for 0 days ahead.
QString BuildForthcomingKeyList(const QDate& today, int daysAhead);

// The month-days of the this-day selection: today's, with 29 February added on 28 February of a
// common year.
MonthDaySet ThisDayMonthDays(const QDate& today);
// The month-days of the forthcoming selection: tomorrow up to daysAhead days ahead, with
// 29 February added when the window holds a 28 February of a common year.
MonthDaySet ForthcomingMonthDays(const QDate& today, int daysAhead);

} // namespace natalis
