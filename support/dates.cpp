/*
 * Splits YYYYMMDD date texts into numbers, fills in an unknown month or day, turns the parts into
 * calendar dates, counts whole years between two dates, and writes dates as words. Partial dates
 * go through CutDateText, then CompletePartialDate, then CalendarDate; SpokenDate reads the text
 * itself and names only the parts that are not 0.
 */
#include "support/dates.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace natalis {

DateParts CutDateText(const QString& text) {
    // The year is characters 0 to 3, the month 4 and 5, the day 6 and 7; a six-character text
    // gives a year and a month, and its empty day piece gives 0.
    return {DateTextPiece(text, 0, 4), DateTextPiece(text, 4, 2), DateTextPiece(text, 6, 2)};
}

DateParts CompletePartialDate(DateParts parts) {
    // The month is filled before the day, so a year alone (month 0, day 0) ends as month 1, day 1;
    // with year 0 both stay 0.
    if (parts.month == 0 && parts.year > 0)
        parts.month = 1;
    if (parts.day == 0 && parts.month > 0)
        parts.day = 1;
    return parts;
}

QDate CalendarDate(const DateParts& parts) {
    if (parts.year < 1 || parts.year > 9999)
        return QDate();
    return QDate(parts.year, parts.month, parts.day); // invalid for a day beyond the month
}

int CompletedYears(const QDate& first, const QDate& second) {
    if (first == second)
        return 0;
    int years = second.year() - first.year();
    // The year is cut by one while the second date has not reached the first's month and day:
    // month 12 day 14 to month 12 day 13 one year on gives 1 - 1 = 0.
    if (first.month() > second.month() ||
        (first.month() == second.month() && first.day() > second.day()))
        --years;
    return years;
}

QString SpokenDate(const QString& text) {
    // With fallback -1, any non-digit in the eight characters makes the piece -1, so the text is
    // refused.
    if (text.size() != 8 || DateTextPiece(text, 0, 8, -1) < 0)
        return QString();
    const DateParts parts = CutDateText(text);
    // A day with no month cannot be said, so such a text is refused like one out of range.
    if (parts.month > 12 || parts.day > 31 || (parts.day > 0 && parts.month == 0))
        return QString();
    // The month's name in the program's language, as the start page's dates have it.
    QStringList words;
    if (parts.day > 0)
        words << QCoreApplication::translate("Dates", "%1",
                                             "the day of a date said in words, "
                                             "before the month's name")
                     .arg(parts.day);
    if (parts.month > 0)
        words << QLocale().monthName(parts.month, QLocale::LongFormat);
    if (parts.year > 0)
        words << QString::number(parts.year);
    return words.join(QLatin1Char(' '));
}

QString FormatTodayText(const QDate& today) {
    // The year is padded to four digits: year 5 prints as "0005".
    return QStringLiteral("%1. %2 %3")
        .arg(today.day())
        .arg(QLocale().monthName(today.month(), QLocale::LongFormat))
        .arg(today.year(), 4, 10, QLatin1Char('0'));
}

} // namespace natalis
