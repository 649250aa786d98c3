/*
 * Answers the two sections' selections from the persons and types that CollectionDatabase::Rows
 * hands back: people with a date on a month-day key, and people whose first date falls on one of
 * the coming days. Keys are MMDD text. MatchingMonthDays widens a 0228 key to 0229 when that
 * February is in a common year, and every count and opening filters with the widened set. PlanRun
 * names both day sets before the counts and openings. Each opening checks the needed columns,
 * filters, stable-sorts in Jet's text order, joins the types and packs the rows into a Recordset;
 * counts let errors propagate, openings turn any Error into false.
 */
#include "data/queries.h"

#include "data/database.h"
#include "support/error.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace natalis {

namespace {
using Rows = CollectionRows;

const QString leapDay = QStringLiteral("0229");
const QString lastOfFebruary = QStringLiteral("0228");

// What each section's statement reads, besides its two tables.
const QStringList thisDayNeeds = {QStringLiteral("ArtistPerson.ArtistPersonID"),
                                  QStringLiteral("ArtistPerson.Name"),
                                  QStringLiteral("ArtistPerson.Sortby"),
                                  QStringLiteral("ArtistPerson.Artist"),
                                  QStringLiteral("ArtistPerson.Date1"),
                                  QStringLiteral("ArtistPerson.Date2"),
                                  QStringLiteral("ArtistPerson.TypeID"),
                                  QStringLiteral("ArtistPersonType.ArtistPersonTypeID"),
                                  QStringLiteral("ArtistPersonType.ArtistPersonType"),
                                  QStringLiteral("ArtistPersonType.Notes_PlainText"),
                                  QStringLiteral("ArtistPersonType.Color")};
// The forthcoming rows carry no type notes or color, so those columns are not listed; a missing
// column outside a section's list does not stop that section.
const QStringList forthcomingNeeds = {QStringLiteral("ArtistPerson.Artist"),
                                      QStringLiteral("ArtistPerson.ArtistPersonID"),
                                      QStringLiteral("ArtistPerson.Name"),
                                      QStringLiteral("ArtistPerson.Sortby"),
                                      QStringLiteral("ArtistPerson.Date1"),
                                      QStringLiteral("ArtistPerson.Date2"),
                                      QStringLiteral("ArtistPerson.TypeID"),
                                      QStringLiteral("ArtistPersonType.ArtistPersonTypeID"),
                                      QStringLiteral("ArtistPersonType.ArtistPersonType")};

// The keys of an IN-list "('0101', '0102')"; throws when the text is not such a list.
QStringList keysOfList(const QString& keyList) {
    // Accepts one or more quoted keys in parentheses, with spaces allowed between items; "()" and
    // keys containing a quote are rejected. "('0101', '0102')" yields "0101" and "0102".
    static const QRegularExpression listForm(
        QStringLiteral(R"(^\s*\(\s*'[^']*'(\s*,\s*'[^']*')*\s*\)\s*$)"));
    static const QRegularExpression key(QStringLiteral("'([^']*)'"));
    if (!listForm.match(keyList).hasMatch())
        throw DatabaseError(QStringLiteral("The list of forthcoming days is not valid: ") +
                            keyList);
    QStringList keys;
    for (const auto& m : key.globalMatch(keyList))
        keys << m.captured(1);
    return keys;
}

// A selection that needs a table or column the database lacks ends the run with its name.
void requireColumns(const Rows& rows, const QStringList& needs) {
    for (const QString& missing : rows.missing) {
        // A missing entry is either a bare table name or "Table.Column". A missing table always
        // ends the run; a missing column ends it only when this section reads that column,
        // compared without letter case.
        const int dot = static_cast<int>(missing.indexOf(QLatin1Char('.')));
        if (dot < 0)
            throw DatabaseError(
                QStringLiteral("The collection database has no table \"%1\".").arg(missing));
        if (needs.contains(missing, Qt::CaseInsensitive))
            throw DatabaseError(QStringLiteral("The table \"%1\" has no column \"%2\".")
                                    .arg(missing.left(dot), missing.mid(dot + 1)));
    }
}

// A NULL date matches nothing.
bool matches(const Rows::DatePart& monthDay, const QSet<QString>& days) {
    // The date's MMDD part is looked up as-is, so `days` must hold keys in the four-digit form
    // TodayKey makes.
    return !monthDay.isNull && days.contains(monthDay.view());
}

bool onThisDay(const Rows::Person& person, const QSet<QString>& days) {
    return matches(person.monthDay1, days) || matches(person.monthDay2, days);
}

// Only Date1 counts for the coming days, so a person whose Date2 alone falls in them is not
// listed.
bool onForthcomingDay(const Rows::Person& person, const QSet<QString>& days) {
    return matches(person.monthDay1, days);
}

// Text in the order Jet gives it: letter case ignored, accents and other letters by the general
// (English) collation, which is the sort order of the host's databases. NULL comes first.
class TextOrder {
public:
    TextOrder() : m_collator(QLocale(QLocale::English, QLocale::UnitedStates)) {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }
    int compare(const QString& a, bool aNull, const QString& b, bool bNull) const {
        // A NULL `a` against a non-NULL `b` gives 0 - 1 = -1, so `a` sorts first. Two NULLs give
        // 0, so a stable sort keeps their order.
        if (aNull || bNull)
            return int(bNull) - int(aNull);
        // Digits alone (the dates) order the same character by character: no collation needed.
        if (allDigits(a) && allDigits(b))
            return QString::compare(a, b);
        return m_collator.compare(a, b);
    }

private:
    // An empty string passes as all digits, so it compares ordinally with digit strings and sorts
    // before them.
    static bool allDigits(const QString& s) {
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    }
    QCollator m_collator;
};

// The type rows a person's TypeID joins to; one empty entry (NULL columns) when there is none.
std::vector<const Recordset::Row*> joinedTypes(const Rows& rows, const Recordset::Value& typeId) {
    std::vector<const Recordset::Row*> found;
    // A NULL TypeID skips the lookup and gets the single NULL entry, just like an unmatched one,
    // so every person yields at least one row; a TypeID with three type rows yields three.
    if (typeId) {
        for (auto it = rows.types.constFind(*typeId);
             it != rows.types.cend() && it.key() == *typeId; ++it)
            found.push_back(&it.value());
        // The run of equal keys found from constFind is reversed, so joined rows come out opposite
        // to the lookup's iteration order.
        std::reverse(found.begin(), found.end());
    }
    if (found.empty())
        found.push_back(nullptr);
    return found;
}

// The packed row of a statement: the person's values in `personColumns`, then the type's.
QByteArray packRow(const Recordset::Row& person, std::initializer_list<int> personColumns,
                   const Recordset::Row* type, std::initializer_list<int> typeColumns) {
    QByteArray out;
    for (int c : personColumns)
        Recordset::PackValue(out, person[size_t(c)]);
    for (int c : typeColumns)
        Recordset::PackValue(out, type ? (*type)[size_t(c)] : Recordset::Value());
    return out;
}

QSet<QString> forthcomingDays(const QString& keyList, const QDate& today) {
    return MatchingMonthDays(keysOfList(keyList), today);
}
} // namespace

QString TodayKey(const QDate& today) {
    // 7 March gives "0307".
    return today.toString(QStringLiteral("MMdd"));
}

QString BuildForthcomingKeyList(const QDate& today, int daysAhead) {
    QStringList keys;
    // With daysAhead 3 on 30 December 2025 the list is ('1231', '0101', '0102'), since addDays
    // crosses the year. A daysAhead of 0 or less gives one key.
    for (int i = 1; i <= std::max(daysAhead, 1); ++i)
        keys << QLatin1Char('\'') + TodayKey(today.addDays(i)) + QLatin1Char('\'');
    return QLatin1Char('(') + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QSet<QString> MatchingMonthDays(const QStringList& keys, const QDate& today) {
    QSet<QString> days(keys.cbegin(), keys.cend());
    if (days.contains(lastOfFebruary)) {
        // The 28 February the keys stand for: this year's, unless it has passed.
        int year = today.year();
        // On 30 December 2025 a 0228 key means 28 February 2026, a common year, so 0229 joins the
        // set. On 30 December 2027 it means 2028, a leap year, and 0229 stays out. On 28 February
        // itself the date has not passed, so this year is used.
        if (QDate(year, 2, 28) < today)
            ++year;
        if (!QDate::isLeapYear(year))
            days.insert(leapDay);
    }
    return days;
}

bool FallsOnKey(const QString& date, const QString& key, const QDate& today) {
    // mid(4, 4) takes the MMDD of YYYYMMDD. For example, "19840229" with key "0228" is true when
    // that 28 February lies in a common year.
    return MatchingMonthDays({key}, today).contains(date.mid(4, 4));
}

void PlanRun(CollectionDatabase& db, const QDate& today, bool thisDay, bool forthcoming,
             int daysAhead) {
    // A section that is not wanted passes an empty set.
    db.PlanReading(thisDay ? MatchingMonthDays({TodayKey(today)}, today) : QSet<QString>(),
                   forthcoming ? forthcomingDays(BuildForthcomingKeyList(today, daysAhead), today)
                               : QSet<QString>());
}

int CountThisDay(CollectionDatabase& db, const QString& key, const QDate& today) {
    const QSet<QString> days = MatchingMonthDays({key}, today);
    const Rows& rows = db.Rows(days, {});
    // Persons are counted only when one of their dates is in `days`, whatever else Rows returns.
    requireColumns(rows, thisDayNeeds);
    return static_cast<int>(
        std::count_if(rows.persons.cbegin(), rows.persons.cend(),
                      [&](const Rows::Person& p) { return onThisDay(p, days); }));
}

bool OpenThisDayRecordset(CollectionDatabase& db, std::unique_ptr<Recordset>& place,
                          const QString& key, const QDate& today) {
    // Every step that can throw, requireColumns included, runs before `place` is assigned, so
    // after an Error `place` keeps its old Recordset.
    try {
        const QSet<QString> days = MatchingMonthDays({key}, today);
        const Rows& rows = db.Rows(days, {});
        requireColumns(rows, thisDayNeeds);
        struct Entry {
            const Rows::Person* person;
            Recordset::Value sortby;
        };
        std::vector<Entry> entries;
        Recordset::Row values;
        for (const Rows::Person& p : rows.persons)
            if (onThisDay(p, days) && Recordset::UnpackRow(p.packed, values))
                entries.push_back({&p, values[Rows::PersonSortby]});
        const TextOrder order;
        // Sorted by Sortby, NULL first and without letter case; equal Sortby values keep the order
        // of rows.persons.
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            return order.compare(a.sortby.value_or(QString()), !a.sortby,
                                 b.sortby.value_or(QString()), !b.sortby) < 0;
        });
        std::vector<QByteArray> result;
        for (const Entry& e : entries) {
            // `values` was overwritten during filtering, so each kept person is unpacked again
            // before packing.
            Recordset::UnpackRow(e.person->packed, values);
            // One output row per joined type. The person columns come first, then the type name,
            // notes and color, matching the column names given to the Recordset below.
            for (const Recordset::Row* type : joinedTypes(rows, values[Rows::PersonTypeId]))
                result.push_back(packRow(values,
                                         {Rows::PersonId, Rows::PersonName, Rows::PersonSortby,
                                          Rows::PersonArtist, Rows::PersonDate1, Rows::PersonDate2,
                                          Rows::PersonTypeId},
                                         type, {Rows::TypeName, Rows::TypeNotes, Rows::TypeColor}));
        }
        place = std::make_unique<Recordset>(
            QStringList{QStringLiteral("ArtistPersonID"), QStringLiteral("Name"),
                        QStringLiteral("Sortby"), QStringLiteral("Artist"), QStringLiteral("Date1"),
                        QStringLiteral("Date2"), QStringLiteral("TypeID"),
                        QStringLiteral("ArtistPersonType"), QStringLiteral("Notes_PlainText"),
                        QStringLiteral("Color")},
            std::move(result));
        return true;
    } catch (const Error&) {
        return false;
    }
}

int CountForthcoming(CollectionDatabase& db, const QString& keyList, const QDate& today) {
    // Throws DatabaseError when keyList is not an IN-list.
    const QSet<QString> days = forthcomingDays(keyList, today);
    const Rows& rows = db.Rows({}, days);
    requireColumns(rows, forthcomingNeeds);
    return static_cast<int>(
        std::count_if(rows.persons.cbegin(), rows.persons.cend(),
                      [&](const Rows::Person& p) { return onForthcomingDay(p, days); }));
}

bool OpenForthcomingRecordset(CollectionDatabase& db, std::unique_ptr<Recordset>& place,
                              const QString& keyList, const QDate& today) {
    try {
        const QSet<QString> days = forthcomingDays(keyList, today);
        const Rows& rows = db.Rows({}, days);
        requireColumns(rows, forthcomingNeeds);
        // Ordered by Mid(Date1, 5, 4), then Left(Date1, 4); both are kept as short parts.
        struct Entry {
            const Rows::Person* person;
            Rows::DatePart year;
        };
        std::vector<Entry> entries;
        Recordset::Row values;
        for (const Rows::Person& p : rows.persons)
            if (onForthcomingDay(p, days) && Recordset::UnpackRow(p.packed, values))
                entries.push_back(
                    {&p,
                     Rows::DatePart::of(values[Rows::PersonDate1].value_or(QString()).left(4), 0)});
        const TextOrder order;
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            // The month-day text decides first, so "0101" sorts before "1231" even when 1231 is
            // the nearer day. The year breaks ties: 19480101 comes before 19500101, and full ties
            // keep rows.persons order.
            if (const int c = order.compare(a.person->monthDay1.view(), false,
                                            b.person->monthDay1.view(), false))
                return c < 0;
            return order.compare(a.year.view(), false, b.year.view(), false) < 0;
        });
        std::vector<QByteArray> result;
        // This is only a lower bound: a person joined to several types adds several rows.
        result.reserve(entries.size());
        for (const Entry& e : entries) {
            Recordset::UnpackRow(e.person->packed, values);
            for (const Recordset::Row* type : joinedTypes(rows, values[Rows::PersonTypeId]))
                result.push_back(packRow(values,
                                         {Rows::PersonArtist, Rows::PersonId, Rows::PersonName,
                                          Rows::PersonSortby, Rows::PersonDate1, Rows::PersonDate2},
                                         type, {Rows::TypeName}));
        }
        // Artist leads here, then the other person columns and the type name, in the order packRow
        // wrote them.
        place = std::make_unique<Recordset>(
            QStringList{QStringLiteral("Artist"), QStringLiteral("ArtistPersonID"),
                        QStringLiteral("Name"), QStringLiteral("Sortby"), QStringLiteral("Date1"),
                        QStringLiteral("Date2"), QStringLiteral("ArtistPersonType")},
            std::move(result));
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace natalis
