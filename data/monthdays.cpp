#include "data/monthdays.h"

#include <algorithm>

namespace natalis {

namespace {

// A year and a day hold every month-day: more days ahead add nothing, and are not walked.
constexpr int daysHoldingEveryMonthDay = 366;

// 28 February of a common year stands for 29 February too.
void insertDay(MonthDaySet& set, const QDate& day) {
    set.insert(day.month(), day.day());
    if (day.month() == 2 && day.day() == 28 && !QDate::isLeapYear(day.year()))
        set.insert(2, 29);
}
} // namespace

bool MonthDaySet::containsDateText(const QString& date) const {
    if (date.size() < 8)
        return false;
    char digits[4];
    for (int i = 0; i < 4; ++i) {
        const char16_t c = date[4 + i].unicode();
        digits[i] = c < 0x80 ? static_cast<char>(c) : 'x';
    }
    return containsDigits(digits);
}

QString TodayKey(const QDate& today) {
    return today.toString(QStringLiteral("MMdd"));
}

QString BuildForthcomingKeyList(const QDate& today, int daysAhead) {
    QStringList keys;
    for (int i = 1; i <= std::min(daysAhead, daysHoldingEveryMonthDay); ++i)
        keys << QLatin1Char('\'') + TodayKey(today.addDays(i)) + QLatin1Char('\'');
    return QLatin1Char('(') + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
}

MonthDaySet ThisDayMonthDays(const QDate& today) {
    MonthDaySet set;
    insertDay(set, today);
    return set;
}

MonthDaySet ForthcomingMonthDays(const QDate& today, int daysAhead) {
    MonthDaySet set;
    for (int i = 1; i <= std::min(daysAhead, daysHoldingEveryMonthDay); ++i)
        insertDay(set, today.addDays(i));
    return set;
}

} // namespace natalis
