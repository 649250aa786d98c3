#pragma once

#include <QDate>
#include <QString>

namespace natalis {

// The number in characters [from, from + length) of a date text YYYYMMDD, or `fallback` when
// that piece is missing or not a plain decimal number.
inline int DateTextPiece(const QString& date, qsizetype from, qsizetype length, int fallback = 0) {
    const QStringView piece = QStringView(date).mid(from, length);
    if (piece.isEmpty())
        return fallback;
    for (const QChar c : piece)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return fallback;
    return piece.toInt();
}

// A date text YYYYMMDD cut by position; a piece that is missing or not a number is 0.
struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};
DateParts CutDateText(const QString& text);
// A year alone stands for 1 January, a year and month for the first of that month.
DateParts CompletePartialDate(DateParts parts);
// The calendar date of the parts; invalid unless year 1 to 9999 and a real month and day.
QDate CalendarDate(const DateParts& parts);

// Whole years from `first` to `second`; negative or 0 when `second` comes first.
int CompletedYears(const QDate& first, const QDate& second);

// A date text YYYYMMDD as words in the program's language, saying only what is known:
// "14 December 1946", "December 1946", "1946", "14 December" (00 for an unknown year, month or
// day); empty when the text is no such date.
QString SpokenDate(const QString& text);

// TodayText: "d. mmmm yyyy" with the full month name of the user's locale.
QString FormatTodayText(const QDate& today);

} // namespace natalis
