#include "data/monthdays.h"

#include <algorithm>

namespace natalis {

namespace {
constexpr int daysInAYear = 366;

// 28 February of a common year stands for 29 February too.
void insertDay(MonthDaySet& set, const QDate& day) {
    set.insert(day.month(), day.day());
    if (day.month() == 2 && day.day() == 28 && !QDate::isLeapYear(day.year()))
        set.insert(2, 29);
}
} // namespace

void MonthDaySet::insert(int month, int day) {
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31)
        m_bits.set(static_cast<size_t>(month * 100 + day));
}

bool MonthDaySet::contains(int month, int day) const {
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
           m_bits.test(static_cast<size_t>(month * 100 + day));
}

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

std::vector<std::uint16_t> MonthDaySet::numbers() const {
    std::vector<std::uint16_t> result;
    for (int index = 101; index < Size; ++index)
        if (m_bits.test(static_cast<size_t>(index)))
            result.push_back(static_cast<std::uint16_t>(index));
    return result;
}

std::optional<MonthDaySet> MonthDaySet::fromNumbers(const std::vector<std::uint16_t>& numbers) {
    MonthDaySet set;
    for (const std::uint16_t number : numbers) {
        const int month = number / 100;
        const int day = number % 100;
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        set.insert(month, day);
    }
    return set;
}

QString TodayKey(const QDate& today) {
    return today.toString(QStringLiteral("MMdd"));
}

int EffectiveDaysAhead(int storedDaysAhead) {
    return std::clamp(storedDaysAhead, 1, daysInAYear);
}

QString BuildForthcomingKeyList(const QDate& today, int daysAhead) {
    QStringList keys;
    const int days = EffectiveDaysAhead(daysAhead);
    for (int i = 1; i <= days; ++i)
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
    const int days = EffectiveDaysAhead(daysAhead);
    for (int i = 1; i <= days; ++i)
        insertDay(set, today.addDays(i));
    return set;
}

} // namespace natalis
