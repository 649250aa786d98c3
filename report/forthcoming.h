#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace natalis {

class Recordset;

// The separator between the fields of a forthcoming entry (U+00A4).
inline const QString ForthcomingSeparator = QStringLiteral("\u00A4");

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

// What the forthcoming pass reads from one row.
struct ForthcomingRow {
    qint32 ArtistPersonID = 0;
    QString Name;
    QString SortBy;
    QString Date1;
    QString Date2;
    QString ArtistPersonType;
    bool Artist = false;
};
ForthcomingRow ReadForthcomingRow(const Recordset& rows);

// The row's type, or "Artist"/"Person" when it has none; plain text, not escaped.
QString ForthcomingTypeText(const ForthcomingRow& row);

// The birth date in the user's short date format, always with the whole year.
QString ForthcomingDateText(const QDate& date);

// The entry of one row: order key, sort name, name link, age, type and date joined by the
// separator. None when the first date is not a real calendar date.
std::optional<QString> BuildForthcomingEntry(const ForthcomingRow& row, const QDate& today,
                                             const QDate& tomorrow);

} // namespace natalis
