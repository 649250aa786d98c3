#pragma once

#include "data/rowtext.h"
#include "report/sectionlines.h"
#include "support/dates.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace natalis {

struct ProgramOptions;
struct SelectedRow;

// The separator between the fields of a forthcoming entry's text (U+00A4).
inline const QString ForthcomingSeparator = QStringLiteral("\u00A4");

// What the forthcoming pass reads from one row. The name and the sort name share the kept row's
// texts.
struct ForthcomingRow {
    qint32 ArtistPersonID = 0;
    NullableText Name;
    NullableText SortBy;
    QString Date1;
    QString Date2;
    NullableText ArtistPersonType;
    bool Artist = false;
};
ForthcomingRow ForthcomingRowOf(const SelectedRow& row);

// The word for a row without a type, in the program's language: "Artist" or "Person".
QString ArtistPersonWord(bool artist);
// The row's type, or ArtistPersonWord when it has none; plain text, not escaped.
QString ForthcomingTypeText(const ForthcomingRow& row);

// The birth date in the user's short date format, always with the whole year.
QString ForthcomingDateText(const QDate& date);

// One coming birthday: the values the section sorts and shows. A long list holds many: the name
// and the sort name share the row's texts unless a "¤" had to be replaced, and the type shares
// the type row's.
struct ForthcomingEntry {
    QDate born;      // the birth date
    int dateKey = 0; // MMDD, plus 10000 for a birthday after the end of the year
    qint32 id = 0;
    int age = 0;                     // the age reached on the birthday
    std::optional<qint16> diedAtAge; // completed years at death, when a death date is known
    NullableText name;               // a "¤" in the stored texts is a blank here
    NullableText sortName;
    NullableText type; // plain text, not escaped

    int birthYear() const { return born.year(); }
    // The six pieces of the entry: order key (date key and birth year), sort name, name link
    // (with the dagger and the age at death), age, type (escaped for HTML) and date.
    QString orderKey() const;
    QString nameLink() const;
    QString ageText() const { return QString::number(age); }
    QString typeHtml() const;
    QString dateText() const { return ForthcomingDateText(born); }
    // The six pieces joined by "¤", as the forthcoming list file holds them.
    QString text() const;
};

// The entry of one row on `today`; none when the first date is not a real calendar date.
std::optional<ForthcomingEntry> BuildForthcomingEntry(const ForthcomingRow& row, const QDate& today,
                                                      const QDate& tomorrow);

// Puts entries into the order the section shows them: by date key (so birthdays past the year
// end follow December's), then by birth year, then by the rest of the entry under the user's
// locale collation, letter case ignored.
void SortForthcomingEntries(std::vector<ForthcomingEntry>& entries);

// The section from sorted entries: as a table with a column per piece, or as lines worded by
// the ForthComing layout.
void RenderForthcomingTabled(const ProgramOptions& options,
                             const std::vector<ForthcomingEntry>& entries, bool serverMode,
                             SectionLines& out);
void RenderForthcoming(const ProgramOptions& options, const std::vector<ForthcomingEntry>& entries,
                       bool serverMode, SectionLines& out);

} // namespace natalis
