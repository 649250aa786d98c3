#include "data/selections.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace natalis {

namespace {

// What each section reads, besides its two tables.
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
const QStringList forthcomingNeeds = {QStringLiteral("ArtistPerson.Artist"),
                                      QStringLiteral("ArtistPerson.ArtistPersonID"),
                                      QStringLiteral("ArtistPerson.Name"),
                                      QStringLiteral("ArtistPerson.Sortby"),
                                      QStringLiteral("ArtistPerson.Date1"),
                                      QStringLiteral("ArtistPerson.Date2"),
                                      QStringLiteral("ArtistPerson.TypeID"),
                                      QStringLiteral("ArtistPersonType.ArtistPersonTypeID"),
                                      QStringLiteral("ArtistPersonType.ArtistPersonType")};

// Text in the order Jet gives it: letter case ignored, accents and other letters by the general
// (English) collation, which is the sort order of the host's databases. NULL comes first.
class TextOrder {
public:
    TextOrder() : m_collator(QLocale(QLocale::English, QLocale::UnitedStates)) {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }
    // Null texts are NULL.
    int compare(const QString& a, const QString& b) const {
        if (a.isNull() || b.isNull())
            return int(b.isNull()) - int(a.isNull());
        return compare(QStringView(a), QStringView(b));
    }
    int compare(QStringView a, QStringView b) const {
        // Digits alone (the dates) order the same character by character: no collation needed.
        if (allDigits(a) && allDigits(b))
            return a.compare(b);
        // Words are compared as if their hyphens and apostrophes were not there ("co-op" sorts
        // with "coop", "O'Brien" with "OBrien"); only a tie falls back to them.
        if (hasWordMarks(a) || hasWordMarks(b)) {
            if (const int c = m_collator.compare(withoutWordMarks(a), withoutWordMarks(b)))
                return c;
        }
        return m_collator.compare(a, b);
    }

private:
    static bool isWordMark(QChar c) { return c == u'-' || c == u'\''; }
    static bool hasWordMarks(QStringView s) {
        return std::any_of(s.cbegin(), s.cend(), isWordMark);
    }
    static QString withoutWordMarks(QStringView s) {
        QString result;
        result.reserve(s.size());
        for (const QChar c : s)
            if (!isWordMark(c))
                result += c;
        return result;
    }
    static bool allDigits(QStringView s) {
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    }
    QCollator m_collator;
};

// The number a text of four digits gives; -1 for any other text.
int fourDigits(QStringView text) {
    if (text.size() != 4)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The left join of the chosen persons, in their order, with the types their TypeID names: one
// row per matching type in the order of the file, or one row without a type.
Selection join(const CollectionRows& rows, const std::vector<const PersonRow*>& persons) {
    QHash<qint32, std::vector<const TypeRow*>> types;
    for (const TypeRow& type : rows.types)
        types[type.ArtistPersonTypeID].push_back(&type);
    Selection selection;
    selection.count = static_cast<int>(persons.size());
    selection.rows.reserve(persons.size());
    for (const PersonRow* person : persons) {
        const auto found = person->TypeID ? types.constFind(*person->TypeID) : types.cend();
        if (found == types.cend()) {
            selection.rows.push_back({person, nullptr});
            continue;
        }
        for (const TypeRow* type : *found)
            selection.rows.push_back({person, type});
    }
    return selection;
}

} // namespace

const QStringList& ThisDayColumns() {
    return thisDayNeeds;
}

Expected<Selection, DatabaseFailure> SelectThisDay(const CollectionRows& rows) {
    if (auto missing = MissingFailure(rows.missing, thisDayNeeds))
        return unexpected(std::move(*missing));
    // The sort names made texts once for the sort, not at every comparison.
    struct Keyed {
        const PersonRow* person;
        QString sortby; // null for NULL
    };
    std::vector<Keyed> keyed;
    for (const PersonRow& person : rows.persons)
        if (person.onThisDay)
            keyed.push_back({&person, *person.Sortby});
    const TextOrder order;
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        return order.compare(a.sortby, b.sortby) < 0;
    });
    std::vector<const PersonRow*> persons;
    persons.reserve(keyed.size());
    for (const Keyed& k : keyed)
        persons.push_back(k.person);
    std::vector<Keyed>().swap(keyed);
    return join(rows, persons);
}

Expected<Selection, DatabaseFailure> SelectForthcoming(const CollectionRows& rows) {
    if (auto missing = MissingFailure(rows.missing, forthcomingNeeds))
        return unexpected(std::move(*missing));
    // Ordered by Mid(Date1, 5, 4), then Left(Date1, 4). Texts of four digits order as their
    // numbers (a row on a forthcoming day has a month-day of four digits), so only a piece that
    // is not four digits needs the host's text order.
    struct Entry {
        const PersonRow* person;
        int monthDay; // -1: not four digits
        int year;
    };
    std::vector<Entry> entries;
    bool oddPieces = false;
    for (const PersonRow& person : rows.persons)
        if (person.onForthcoming && person.Date1) {
            const QString date = *person.Date1;
            const Entry entry{&person, fourDigits(date.mid(4, 4)), fourDigits(date.left(4))};
            oddPieces = oddPieces || entry.monthDay < 0 || entry.year < 0;
            entries.push_back(entry);
        }
    if (!oddPieces) {
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.monthDay != b.monthDay ? a.monthDay < b.monthDay : a.year < b.year;
        });
    } else {
        const TextOrder order;
        const auto compare = [&](int a, int b, const Entry& x, const Entry& y, int from, int n) {
            if (a >= 0 && b >= 0)
                return a - b;
            const QString first = *x.person->Date1;
            const QString second = *y.person->Date1;
            return order.compare(QStringView(first).mid(from, n), QStringView(second).mid(from, n));
        };
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            if (const int c = compare(a.monthDay, b.monthDay, a, b, 4, 4))
                return c < 0;
            return compare(a.year, b.year, a, b, 0, 4) < 0;
        });
    }
    std::vector<const PersonRow*> persons;
    persons.reserve(entries.size());
    for (const Entry& e : entries)
        persons.push_back(e.person);
    return join(rows, persons);
}

} // namespace natalis
