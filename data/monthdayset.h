// A set of month-days, shared by the program and the database reader; plain C++ only, since the
// reader links no Qt.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QString;

namespace natalis {

// A set of month-days, one bit per MMDD. The selections match the month-day of a date text
// YYYYMMDD (its characters 5 to 8) against such a set.
class MonthDaySet {
public:
    void insert(int month, int day);
    bool contains(int month, int day) const;
    // True when characters 5 to 8 of the date text are four digits naming a month-day of the set;
    // a shorter text, or one with other characters there, matches nothing. (With the program's
    // Qt code: data/monthdays.cpp.)
    bool containsDateText(const QString& date) const;
    // The same test on the four characters themselves, as bytes (ASCII digits).
    bool containsDigits(const char* fourCharacters) const {
        int index = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned digit = static_cast<unsigned char>(fourCharacters[i]) - '0';
            if (digit > 9)
                return false;
            index = index * 10 + static_cast<int>(digit);
        }
        return index < Size && m_bits.test(static_cast<size_t>(index));
    }
    bool isEmpty() const { return m_bits.none(); }
    // True when every month-day of `other` is in this set too.
    bool covers(const MonthDaySet& other) const { return (other.m_bits & ~m_bits).none(); }
    MonthDaySet& operator|=(const MonthDaySet& other) {
        m_bits |= other.m_bits;
        return *this;
    }
    bool operator==(const MonthDaySet& other) const { return m_bits == other.m_bits; }

    // The month-days as numbers MMDD in calendar order, and the set back from such numbers
    // (nothing when one names no month-day): how the set crosses to the database reader.
    std::vector<std::uint16_t> numbers() const;
    static std::optional<MonthDaySet> fromNumbers(const std::vector<std::uint16_t>& numbers);

private:
    static constexpr int Size = 1232; // MMDD up to 1231
    std::bitset<Size> m_bits;
};

} // namespace natalis
