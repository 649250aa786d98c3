/*
 * Keeps month-days as bits indexed by month × 100 + day. insert and contains ignore any month
 * outside 1–12 and any day outside 1–31, and numbers and fromNumbers turn the set into a list of
 * MMDD numbers and back.
 */
#include "data/monthdayset.h"

namespace natalis {

void MonthDaySet::insert(int month, int day) {
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31)
        m_bits.set(static_cast<size_t>(month * 100 + day));
}

bool MonthDaySet::contains(int month, int day) const {
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
           m_bits.test(static_cast<size_t>(month * 100 + day));
}

std::vector<std::uint16_t> MonthDaySet::numbers() const {
    std::vector<std::uint16_t> result;
    // Index 101 (1 January) is the lowest that insert can set, so rising indexes give calendar
    // order.
    for (int index = 101; index < Size; ++index)
        if (m_bits.test(static_cast<size_t>(index)))
            result.push_back(static_cast<std::uint16_t>(index));
    return result;
}

std::optional<MonthDaySet> MonthDaySet::fromNumbers(const std::vector<std::uint16_t>& numbers) {
    MonthDaySet set;
    for (const std::uint16_t number : numbers) {
        // For example, 1231 gives month 12 and day 31. A number such as 1300 makes the whole call
        // return nothing.
        const int month = number / 100;
        const int day = number % 100;
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        set.insert(month, day);
    }
    return set;
}

} // namespace natalis
