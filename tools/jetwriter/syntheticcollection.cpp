/*
 * Fills a new database with a reproducible fake collection: a 12-row type table, an ArtistPerson
 * table of the requested size and an Album table about a tenth as large. One Random, seeded once,
 * is shared by all three tables and drawn in a fixed order, so a given seed and row count repeat
 * the same values. Each table is begun and filled completely before the next, in the order the
 * Writer streams them. The Results of beginTable and addRow are dropped; the Writer keeps its
 * first failure and finish reports it.
 */
#include "syntheticcollection.h"

#include "jetwriter.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace jet {
namespace {

// splitmix64: small, fast and the same on every platform (unlike the standard distributions).
class Random {
public:
    // The seed is the whole state; next() adds a fixed step to it and mixes the sum, so two
    // generators with the same seed give the same sequence.
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= result < n
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }
    // p is a percentage with up to three decimals: p = 25 compares a draw in 0..99999 with 25000,
    // so about a quarter of calls succeed; p = 0.5 compares with 500.
    bool percent(double p) { return below(100000) < static_cast<std::uint32_t>(p * 1000); }
    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[below(N)];
    }

private:
    std::uint64_t state_;
};

constexpr std::array<std::string_view, 40> FirstNames = {
    "Antonín", "Edvard",    "Jean",  "Björk",    "Zoë",     "José",     "Łukasz", "Ólafur",
    "Søren",   "Françoise", "Ελένη", "Νίκος",    "美空",    "Sakamoto", "Ludwig", "Clara",
    "Johann",  "Fanny",     "Miles", "Nina",     "Ella",    "Frédéric", "Ígor",   "Anoushka",
    "Dmitri",  "Žofie",     "Gábor", "Maria",    "Astor",   "Aretha",   "Jürgen", "Sergei",
    "Ennio",   "Hildegard", "Ravi",  "Mercedes", "Caetano", "Ástor",    "Kiri",   "Wojciech"};
constexpr std::array<std::string_view, 40> LastNames = {
    "Dvořák",       "Grieg",        "Sibelius",    "Guðmundsdóttir", "Müller",     "Carreras",
    "Kowalski",     "Arnalds",      "Kierkegaard", "Hardy",          "Καραΐνδρου", "Ξυδάκης",
    "ひばり",       "Ryūichi",      "Beethoven",   "Schumann",       "Bach",       "Mendelssohn",
    "Davis",        "Simone",       "Fitzgerald",  "Chopin",         "Stravinsky", "Shankar",
    "Shostakovich", "Nováková",     "Szabó",       "Callas",         "Piazzolla",  "Franklin",
    "Klinsmann",    "Rachmaninoff", "Morricone",   "von Bingen",     "Śankar",     "Sosa",
    "Veloso",       "Ñáñez",        "Te Kanawa",   "Kilar"};
constexpr std::array<std::string_view, 16> BandWords = {
    "Echoes",   "Ravens", "Sœurs",   "Brüder", "Strings", "Lights", "Wolves",    "Cathedral",
    "Ørkester", "Café",   "Señores", "Φίλοι",  "Sparks",  "Tides",  "Nightjars", "旋律"};

struct TypeDef {
    const char* name;
    const char* notes; // nullptr: NULL
    std::int32_t color;
};
// Ids 3, 4, 8 and 12 (Band, Orchestra, Choir, Duo) are those whose notes start with "Group"; a
// nullptr note becomes NULL while the Guitarist's "" becomes an empty text, so both cases reach
// the file.
constexpr std::array<TypeDef, 12> Types = {{
    {"Composer", "Writes music for others to perform.", 0x0000C0},
    {"Singer", "Solo vocalist.", 16777215},
    {"Band", "Group of musicians playing together.", 0x008000},
    {"Orchestra", "Group: a large ensemble with strings, winds & percussion.", 0xC00000},
    {"Conductor", nullptr, 16777215},
    {"Pianist", "Keyboard player <piano, organ, harpsichord>.", 0x404040},
    {"Guitarist", "", 16777215},
    {"Choir", "Group of singers.", 0x800080},
    {"Violinist", "Plays violin or viola.", 0x008080},
    {"Songwriter", "Writes songs, often performs them.", 16777215},
    {"Producer", nullptr, 0x808000},
    {"Duo", "Group of two.", 0x0080FF},
}};
// Type ids treated as groups; these rows get band names and always have Artist set.
constexpr std::int32_t BandTypes[] = {3, 4, 8, 12};

// February has 29 days, so the months sum to 366 and randomDay can yield the 29th; callers then
// adjust the year or the day.
constexpr int DaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

std::string cat(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (auto p : parts)
        s += p;
    return s;
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

std::string dateText(int year, int month, int day) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, month, day);
    return buf;
}

// A date of birth or formation: every day of the year is equally likely.
void randomDay(Random& r, int& month, int& day) {
    // n is a day index 0..365 and the loop subtracts whole months. For n = 59, 59 - 31 = 28 < 29,
    // so month 2, day 29; n = 60 passes February and gives March 1. Because the months sum to 366,
    // the index never runs past December.
    int n = static_cast<int>(r.below(366));
    month = 0;
    while (n >= DaysInMonth[month])
        n -= DaysInMonth[month++];
    ++month;
    day = n + 1;
}

// A few percent of dates are partial or not a date at all, as hand-kept collections have.
Value oddDate(Random& r, int year, int month, int day) {
    static constexpr std::array<std::string_view, 8> invalid = {
        "19AB0101", "1999", "20011332", "abcdefgh", "1970-05-", "2000 101", "0", "1970011"};
    // Seven cases from one draw: five partial forms (year 0, day 0, month and day 0, empty text,
    // NULL), and for draws 5 and 6 one of the eight invalid strings, so invalid strings take two
    // sevenths.
    switch (r.below(7)) {
    case 0:
        // Keeps the month and day: (1850, 3, 7) gives "00000307".
        return dateText(0, month, day);
    case 1:
        return dateText(year, month, 0);
    case 2:
        return dateText(year, 0, 0);
    case 3:
        return std::string();
    case 4:
        return Null;
    default:
        return std::string(r.pick(invalid));
    }
}

// The types, some of them groups by their notes or their colour.
void writeTypes(Writer& w) {
    w.beginTable("ArtistPersonType", {{"ArtistPersonTypeID", ColumnType::Long},
                                      {"ArtistPersonType", ColumnType::Text, 255},
                                      {"Notes_PlainText", ColumnType::Memo},
                                      {"Color", ColumnType::Long}});
    for (std::size_t i = 0; i < Types.size(); ++i) {
        const TypeDef& t = Types[i];
        // Both branches are wrapped in Value because a std::string and a std::monostate have no
        // common type.
        w.addRow({static_cast<std::int32_t>(i + 1), std::string(t.name),
                  t.notes ? Value(std::string(t.notes)) : Value(Null), t.color});
    }
}

// A name and its sort name: a band's or a person's.
std::pair<std::string, std::string> randomName(Random& r, bool band, std::uint64_t id) {
    std::string name, sortby;
    // A band always draws a word, a last name and a form, even when the form ignores the last
    // name, so each band takes three draws and each person two.
    if (band) {
        const auto a = r.pick(BandWords);
        const auto b = r.pick(LastNames);
        switch (r.below(4)) {
        case 0:
            // Moves the article to the end of the sort name: "The Tides" sorts as "Tides, The".
            name = cat({"The ", a});
            sortby = cat({a, ", The"});
            break;
        case 1:
            name = cat({b, " & the ", a});
            sortby = name;
            break;
        case 2:
            // Adds the last three digits of the id: id 1042 gives "<Tides> 42".
            name = cat({"<", a, "> ", std::to_string(id % 1000)});
            sortby = name;
            break;
        default:
            name = cat({b, " ", a});
            sortby = name;
        }
    } else {
        const auto first = r.pick(FirstNames);
        const auto last = r.pick(LastNames);
        name = cat({first, " ", last});
        // Persons sort by last name: "Clara Schumann" sorts as "Schumann, Clara".
        sortby = cat({last, ", ", first});
    }
    return {name, sortby};
}

// The artists and persons, with the dates and types real collections have, odd ones included.
void writeArtistPersons(Writer& w, Random& r, std::uint64_t rows) {
    w.beginTable("ArtistPerson", {{"ArtistPersonID", ColumnType::Long},
                                  {"Name", ColumnType::Text, 255},
                                  {"Sortby", ColumnType::Text, 255},
                                  {"Artist", ColumnType::Boolean},
                                  {"Date1", ColumnType::Text, 8},
                                  {"Date2", ColumnType::Text, 8},
                                  {"TypeID", ColumnType::Long}});
    // One buffer is reused for every row; all seven cells are assigned before each addRow.
    std::vector<Value> row(7);
    for (std::uint64_t id = 1; id <= rows; ++id) {
        // A type id 1..12 comes from one draw, then a quarter of rows move to one of the four
        // group ids, so groups appear more often than their share of Types.
        std::int32_t type = static_cast<std::int32_t>(r.below(Types.size()) + 1);
        if (r.percent(25))
            type = BandTypes[r.below(4)];
        // Lists the same ids as BandTypes, so every row moved to a group gets a band name.
        const bool band = type == 3 || type == 4 || type == 8 || type == 12;
        auto [name, sortby] = randomName(r, band, id);
        // Many people share a name in a big collection; a suffix keeps rows apart.
        if (r.percent(30))
            name += cat({" (", std::to_string(id), ")"});

        int month, day;
        randomDay(r, month, day);
        // Years run from 1600 to 2019. A February 29 moves the year forward to the next leap year:
        // 1700 becomes 1704, and 2019 becomes 2020.
        int year = 1600 + static_cast<int>(r.below(420));
        if (month == 2 && day == 29)
            while (!isLeap(year))
                ++year;
        Value date1 = r.percent(5) ? oddDate(r, year, month, day) : dateText(year, month, day);

        Value date2;
        if (r.percent(45)) {
            int m2, d2;
            randomDay(r, m2, d2);
            // The second date falls 15 to 94 years after the first; for February 29 the day drops
            // to 28 instead of searching for a leap year.
            int y2 = year + 15 + static_cast<int>(r.below(80));
            if (m2 == 2 && d2 == 29)
                d2 = 28;
            date2 = r.percent(5) ? oddDate(r, y2, m2, d2) : dateText(y2, m2, d2);
        } else {
            date2 = r.percent(50) ? Value(std::string()) : Value(Null);
        }

        Value typeId = type;
        // The tests run in turn, and each later one draws only if the earlier ones failed: -1 in
        // 2% of rows, then an id 900..999 that matches no type, then NULL. Which draws are taken
        // depends on the outcomes, which a fixed seed still repeats.
        if (r.percent(2))
            typeId = -1;
        else if (r.percent(1))
            typeId = 900 + static_cast<std::int32_t>(r.below(100));
        else if (r.percent(0.5))
            typeId = Null;

        // The cast is exact because writeSyntheticCollection limits rows to 0x7FFFFFFF.
        row[0] = static_cast<std::int32_t>(id);
        row[1] = std::move(name);
        row[2] = std::move(sortby);
        // Short-circuit: bands are always artists and take no draw; other rows are artists with an
        // 80% chance.
        row[3] = band || r.percent(80);
        row[4] = std::move(date1);
        row[5] = std::move(date2);
        row[6] = std::move(typeId);
        w.addRow(row);
    }
}

// A table the program never reads, as real collections have many.
void writeAlbums(Writer& w, Random& r, std::uint64_t rows) {
    w.beginTable("Album", {{"AlbumID", ColumnType::Long},
                           {"Title", ColumnType::Text, 255},
                           {"ArtistPersonID", ColumnType::Long},
                           {"Released", ColumnType::Text, 8},
                           {"Live", ColumnType::Boolean},
                           {"Notes", ColumnType::Memo}});
    // One album per ten artist persons, plus one, so there is always at least one: rows = 0 gives
    // one album and rows = 25 gives three.
    const std::uint64_t albums = rows / 10 + 1;
    for (std::uint64_t id = 1; id <= albums; ++id) {
        // Braced lists evaluate left to right, so the draws come in a fixed order.
        const int released = 1950 + static_cast<int>(r.below(75));
        const int month = 1 + static_cast<int>(r.below(12));
        // ArtistPersonID points at an existing row 1..rows, or is 0 when there are no rows; the
        // narrowing cast holds because rows is at most 0x7FFFFFFF.
        w.addRow(
            {static_cast<std::int32_t>(id), cat({r.pick(BandWords), " of ", r.pick(LastNames)}),
             static_cast<std::int32_t>(rows ? r.below(static_cast<std::uint32_t>(rows)) + 1 : 0),
             dateText(released, month, 1), r.percent(10),
             r.percent(70) ? Value(Null) : Value(std::string("Recorded & mixed."))});
    }
}

} // namespace

Result writeSyntheticCollection(const std::filesystem::path& path, std::uint64_t rows,
                                std::uint64_t seed) {
    // Keeps every id within a Long column and rows within the 32-bit range of below.
    if (rows > 0x7FFFFFFF)
        return natalis::unexpected(std::string("Too many rows for one table."));
    Random r(seed);
    Writer w(path);
    writeTypes(w);
    writeArtistPersons(w, r, rows);
    writeAlbums(w, r, rows);
    // Only finish's Result is returned; it carries the first failure of any earlier call, and the
    // file appears at path only on success.
    return w.finish();
}

} // namespace jet
