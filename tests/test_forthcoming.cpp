/*
 * Tests the forthcoming-birthdays report: cutting stored date texts into parts, turning one
 * artist/person row into a six-field entry, the locale's short date, and whole runs through a test
 * harness over a collection file written for each case. writeFixture turns Person records into
 * collection rows. collect sets the options for a forthcoming-only run in log mode, runs it, and
 * reads back the list file the run saved through savedEntries. shownNames and sortNames pull names
 * out of the section lines and the saved entries. The German default locale set before all tests
 * shapes every expected date.
 */
#include "data/database.h"
#include "report/forthcoming.h"
#include "support/codepage.h"
#include "support/collectionfixture.h"
#include "support/runharness.h"

#include <QFile>
#include <QLocale>
#include <QtTest>

// Lets ForthcomingRow be a QTest data column for entriesFromRows.
Q_DECLARE_METATYPE(natalis::ForthcomingRow)

using namespace natalis;

namespace {

// Builds the link each entry carries in its third field. A null dagger adds nothing. Any non-null
// text, even an empty one, adds two no-break spaces, a bold dagger, a space and the text, which is
// the age at death.
QString link(int id, const QString& name, const QString& dagger = QString()) {
    QString text = QStringLiteral("<a href=\"ArtistPerson.xsl?id=%1\">%2</a>").arg(id).arg(name);
    if (!dagger.isNull())
        text += QStringLiteral("&#160;&#160;<b>&#8224;</b> ") + dagger;
    return text;
}

ForthcomingRow row(const QString& date1, const QString& date2 = QString(),
                   const QString& name = QStringLiteral("Ann"),
                   const QString& type = QStringLiteral("Singer"), bool artist = false,
                   const QString& sortBy = QStringLiteral("Ann")) {
    // The id is always 17 here, and the default sort name matches the default name.
    return ForthcomingRow{17, name, sortBy, date1, date2, type, artist};
}

struct Person {
    qint32 id;
    const char* name;
    const char* date1;
    const char* date2 = "";
    // -1 matches neither fixture type, so the row has no type.
    qint32 typeId = -1;
    bool artist = false;
    const char* sortBy = nullptr; // the name when not given
};

// A collection file with these artists/persons and the types 1 Singer, 2 Group; an empty date
// is NULL.
QString writeFixture(const QString& folder, const std::vector<Person>& people) {
    auto text = [](const char* s) {
        // A null or empty C string gives nullopt, which the fixture stores as NULL, so the ""
        // default of date2 means no death date.
        return s && *s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt;
    };
    std::vector<test::PersonRow> rows;
    for (const Person& p : people)
        rows.push_back({p.id, text(p.name), text(p.sortBy ? p.sortBy : p.name), p.artist,
                        text(p.date1), text(p.date2), p.typeId});
    return test::writeCollection(
        folder, rows,
        {{1, QStringLiteral("Singer"), {}, 16777215}, {2, QStringLiteral("Group"), {}, 16777215}});
}

// The forthcoming entries of the last run in the order the rows came, as log mode saves them.
QStringList savedEntries(const test::RunHarness& h) {
    // Log mode saves the list in the session's data folder.
    QFile list(h.session.APPinformation.Data + QStringLiteral("QELforthcoming.txt"));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    // The file is in the 8-bit Windows-1252 code page, with CRLF after each entry. removeAll drops
    // the empty text after the last CRLF, because QString() compares equal to an empty string.
    QStringList entries = DecodeWindows1252(list.readAll()).split(QStringLiteral("\r\n"));
    entries.removeAll(QString());
    return entries;
}

// A run of the forthcoming section alone over `people`, `daysAhead` days from `today`, in log
// mode; returns the entries in the order the rows came.
QStringList collect(test::RunHarness& h, const std::vector<Person>& people, int daysAhead = 7) {
    // A failed open returns its message as the only entry, so the comparison that follows prints
    // it.
    if (!h.openDatabase(writeFixture(h.dir.path(), people)))
        return {h.openFailure};
    h.writeTemplate(test::hostTemplateLines());
    h.session.options().DaysAhead = daysAhead;
    // The heading and the this-day section are turned off, so only the forthcoming section runs.
    h.session.options().ShowHeading = false;
    h.session.options().ShowThisday = false;
    h.session.settings.LogMode = true;
    h.run();
    return savedEntries(h);
}

// The sort names in the order the section in index.xsl shows them.
QStringList shownNames(const test::RunHarness& h) {
    QStringList names;
    // Captures each artist link's text, which is the escaped display name (for example "A &amp;
    // B") and not the stored sort name.
    static const QRegularExpression link(
        QStringLiteral("ArtistPerson.xsl\\?id=\\d+\">([^<]*)</a>"));
    for (const QString& line : h.blockLines())
        if (const auto match = link.match(line); match.hasMatch())
            names << match.captured(1);
    return names;
}

QStringList sortNames(const QStringList& entries) {
    QStringList names;
    // Field 1, counting from 0, of an entry is the sort name.
    for (const QString& e : entries)
        names << e.section(ForthcomingSeparator, 1, 1);
    return names;
}

} // namespace

class TestForthcoming : public QObject {
    Q_OBJECT
private slots:
    // Sets the default locale for all tests, so short dates read as 05.01.1950.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void dateTextsAreCutByPosition_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        // The expected parts come from fixed positions 0–3, 4–5 and 6–7, and a piece that is
        // missing or not all digits is 0. So "1980121" gives day "1", "19x0ab05" keeps only day 5,
        // and "-950+1 5" fails on the signs and the space.
        QTest::newRow("whole") << "19500105" << 1950 << 1 << 5;
        QTest::newRow("empty") << "" << 0 << 0 << 0;
        QTest::newRow("year only") << "1980" << 1980 << 0 << 0;
        QTest::newRow("short day") << "1980121" << 1980 << 12 << 1;
        QTest::newRow("not numbers") << "19x0ab05" << 0 << 0 << 5;
        QTest::newRow("sign") << "-950+1 5" << 0 << 0 << 0;
    }
    void dateTextsAreCutByPosition() {
        QFETCH(QString, text);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        const DateParts parts = CutDateText(text);
        QCOMPARE(parts.year, year);
        QCOMPARE(parts.month, month);
        QCOMPARE(parts.day, day);
    }

    // Each case: today, the row's dates, name, type, Artist flag, sort name, and the six
    // expected fields (none when the row makes no entry).
    void entriesFromRows_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<ForthcomingRow>("input");
        QTest::addColumn<QStringList>("fields");

        const QDate dec28(2014, 12, 28);
        // Born 5 January 1950, the birthday falls in 2015, giving age 65. Death in "19800000"
        // counts as 1 January 1980, before that year's birthday, so the dagger shows 1980 − 1950 −
        // 1 = 29.
        QTest::newRow("year end worked example")
            << dec28
            << row("19500105", "19800000", "The Example Group", "Group", true, "Example Group, The")
            << QStringList{
                   "101051950", "Example Group, The", link(17, "The Example Group", "29"), "65",
                   "Group",     "05.01.1950"};
        // 31 December still falls in 2014: age 2014 − 1969 = 45.
        QTest::newRow("december in a year-end window")
            << dec28 << row("19691231")
            << QStringList{"12311969", "Ann", link(17, "Ann"), "45", "Singer", "31.12.1969"};
        // Age 65 = 2015 − 1950.
        QTest::newRow("seen from 31 December every birthday is next year's")
            << QDate(2014, 12, 31) << row("19500102")
            << QStringList{"01021950", "Ann", link(17, "Ann"), "65", "Singer", "02.01.1950"};
        // 12 March is two days ahead in the same year: age 2014 − 1950 = 64.
        QTest::newRow("later this year")
            << QDate(2014, 3, 10) << row("19500312")
            << QStringList{"03121950", "Ann", link(17, "Ann"), "64", "Singer", "12.03.1950"};
        // Age 63 = 2015 − 1952, and the shown date keeps 29.02 although 2015 has no such day.
        QTest::newRow("29 February of a leap year in a common year's window")
            << QDate(2015, 2, 25) << row("19520229")
            << QStringList{"02291952", "Ann", link(17, "Ann"), "63", "Singer", "29.02.1952"};

        // None of these makes an entry: no year, 29 February in the common years 1950 and 1951,
        // month 0, day 0, 31 April, month 13, empty, year alone, and letters in the year.
        for (const char* date1 : {"00000105", "19500229", "19510229", "19500005", "19500100",
                                  "19500431", "19501301", "", "1950", "abcd0105"})
            QTest::addRow("incomplete birthday %s", date1)
                << QDate(2014, 3, 10) << row(QString::fromLatin1(date1)) << QStringList();

        // Born 15 June 1931 and seen from 10 June 2014, every death case below shows age 2014 −
        // 1931 = 83.
        const QDate jun10(2014, 6, 10);
        // The dagger carries the age at death. 14 June 1990 is a day short of the 59th birthday,
        // giving 58. A year alone counts as 1 January (58), and a year with a month as the first
        // of that month (1 December, 59). 1 January 1930 gives 1930 − 1931 − 1 = −2.
        const struct {
            const char* tag;
            const char* date2;
            const char* dagger; // null: no dagger
        } deaths[] = {
            {"died after the birthday", "19900720", "59"},
            {"died the day before the birthday", "19900614", "58"},
            {"died on the birthday", "19900615", "59"},
            {"year alone is 1 January", "19900000", "58"},
            {"year and month is the first", "19901200", "59"},
            {"died before born", "19300101", "-2"},
            {"died the day born", "19310615", "0"},
            {"no death date", "", nullptr},
            {"death date not a date", "19900231", nullptr},
            {"death date without year", "00000615", nullptr},
        };
        for (const auto& d : deaths)
            QTest::newRow(d.tag)
                << jun10 << row("19310615", QString::fromLatin1(d.date2))
                << QStringList{
                       "06151931",
                       "Ann",
                       link(17, "Ann", d.dagger ? QString::fromLatin1(d.dagger) : QString()),
                       "83",
                       "Singer",
                       "15.06.1931"};

        // Without a type, the Artist flag picks "Artist" or "Person".
        QTest::newRow("no type, an artist")
            << jun10 << row("19310615", "", "Ann", "", true)
            << QStringList{"06151931", "Ann", link(17, "Ann"), "83", "Artist", "15.06.1931"};
        QTest::newRow("no type, a person")
            << jun10 << row("19310615", "", "Ann", "", false)
            << QStringList{"06151931", "Ann", link(17, "Ann"), "83", "Person", "15.06.1931"};
        // The link text and type are HTML-escaped; the sort name field keeps the raw '&'.
        QTest::newRow("name and type escaped, sort name as stored")
            << jun10 << row("19310615", "", "A & B", "R&B \"<live>\"", false, "A & B")
            << QStringList{"06151931",
                           "A & B",
                           link(17, "A &amp; B"),
                           "83",
                           "R&amp;B &quot;&lt;live&gt;&quot;",
                           "15.06.1931"};
        // A null sort name gives an empty second field.
        QTest::newRow("no sort name")
            << jun10 << row("19310615", "", "Ann", "Singer", false, QString())
            << QStringList{"06151931", "", link(17, "Ann"), "83", "Singer", "15.06.1931"};
        // The separator character U+00A4 inside a text becomes a space, so the entry still splits
        // into exactly six fields.
        QTest::newRow("separator inside texts")
            << jun10 << row("19310615", "", "Ann\u00A4Bea", "Duo\u00A4Trio", false, "Bea\u00A4Ann")
            << QStringList{"06151931", "Bea Ann",  link(17, "Ann Bea"),
                           "83",       "Duo Trio", "15.06.1931"};
    }
    void entriesFromRows() {
        QFETCH(QDate, today);
        QFETCH(ForthcomingRow, input);
        QFETCH(QStringList, fields);
        const std::optional<ForthcomingEntry> entry =
            BuildForthcomingEntry(input, today, today.addDays(1));
        // An empty field list means the row must yield no entry.
        if (fields.isEmpty()) {
            QVERIFY(!entry);
            return;
        }
        QVERIFY(entry);
        QCOMPARE(entry->text().split(ForthcomingSeparator), fields);
    }

    void shortDateKeepsTheWholeYear() {
        const QDate date(1950, 1, 5);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Each locale's short format is used, with the year kept at four digits.
        QCOMPARE(ForthcomingDateText(date), QStringLiteral("1/5/1950"));
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        QCOMPARE(ForthcomingDateText(date), QStringLiteral("1950-01-05"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Restores the German default that initTestCase set, for the tests that run after this
        // one.
        QCOMPARE(ForthcomingDateText(date), QStringLiteral("05.01.1950"));
    }

    // Ten days from 28 December over a collection file: entries in the query's order, a grid
    // line for every row read, the year-end entries after December's once sorted.
    void collectsAcrossTheYearEnd() {
        test::RunHarness h(QDate(2014, 12, 28));
        h.session.options().ShowForthTabled = true;
        // Ten days from 28 December reach 7 January. Outside (10 January) lies beyond, and neither
        // Outside nor Today leaves an entry or a grid line.
        const QStringList entries = collect(
            h,
            {{17, "The Example Group", "19500105", "19800000", 2, true, "Example Group, The"},
             {20, "Ann", "19691231"},
             {21, "A & B", "19700102", "", -1, true},
             {22, "Year Zero", "00000103"},
             {23, "Outside", "19500110"},
             {24, "Today", "19501228"}},
            10);
        // The saved list keeps the query's order, with January's rows before December's.
        QCOMPARE(sortNames(entries), (QStringList{"A & B", "Example Group, The", "Ann"}));
        QCOMPARE(entries[1].split(ForthcomingSeparator),
                 (QStringList{"101051950", "Example Group, The",
                              link(17, "The Example Group", "29"), "65", "Group", "05.01.1950"}));
        QCOMPARE(entries[0].split(ForthcomingSeparator).mid(2, 3),
                 (QStringList{link(21, "A &amp; B"), "45", "Artist"}));

        QStringList grid;
        for (const GridLine& line : h.recordLines())
            grid << QStringList{QString::number(line.Number),
                                line.Text,
                                line.Born,
                                line.Died,
                                line.Type,
                                line.ErrorText}
                        .join(QLatin1Char('|'));
        // There is one grid line per row read, in query order. Year Zero is read but marked and
        // makes no entry. A & B has no type and the Artist flag, so it shows as Artist.
        QCOMPARE(grid, (QStringList{"21|A & B|19700102||Artist|",
                                    "22|Year Zero|00000103||Person|Incomplete birthday",
                                    "17|The Example Group|19500105|19800000|Group|",
                                    "20|Ann|19691231||Person|"}));
        QCOMPARE(h.counters().ArtistsRead, 4);
        QCOMPARE(h.counters().ForthcomingFound, 3);
        // The view's info fields show the same two counts as text.
        QCOMPARE(h.view.info[2], QStringLiteral("4"));
        QCOMPARE(h.view.info[4], QStringLiteral("3"));
        // There are at least as many value updates as rows read.
        QVERIFY(h.view.valueUpdates >= 4);

        // Sorted for the section: the year-end entries after December's.
        QCOMPARE(shownNames(h), (QStringList{"Ann", "A &amp; B", "The Example Group"}));
    }

    // In a common year 29 February is remembered on 28 February: a leap-year birthday shows,
    // after those of the 28th, and counts its age to this year.
    void leapDayBirthdayInACommonYear() {
        test::RunHarness h(QDate(2015, 2, 25));
        const QStringList entries = collect(h,
                                            {{1, "Leap", "19520229"},
                                             {2, "Late", "19900228"},
                                             {3, "Bad", "19510229"},
                                             {4, "Early", "19400228"}},
                                            3);
        // Read as numbers, the first fields 2281940, 2281990 and 2291952 rise in this shown order,
        // as do 12311969, 101021970 and 101051950 in the year-end run.
        QCOMPARE(shownNames(h), (QStringList{"Early", "Late", "Leap"}));
        QVERIFY(entries.contains(
            QStringList{"02291952", "Leap", link(1, "Leap"), "63", "Person", "29.02.1952"}.join(
                ForthcomingSeparator)));
        // All four rows are read, including Bad, whose 29 February 1951 does not exist.
        QCOMPARE(h.recordLines().size(), size_t(4));
        bool badMarked = false;
        for (const GridLine& line : h.recordLines())
            if (line.Number == 3)
                badMarked = line.ErrorText == QStringLiteral("Incomplete birthday");
        QVERIFY(badMarked);
    }

    // Abort is seen at the top of the next row; what was collected stays.
    void abortStopsBeforeTheNextRow() {
        test::RunHarness h(QDate(2014, 4, 15));
        bool pressed = false;
        // Pressed while the second row is under way.
        h.view.onValue = [&](int row) {
            // Fires only while the abort control is shown and on the second row's update;
            // std::exchange makes the abort happen once.
            if (h.view.abortVisible && row == 2 && !std::exchange(pressed, true))
                h.driver.abort();
        };
        const QStringList entries =
            collect(h, {{1, "A", "19500416"}, {2, "B", "19500417"}, {3, "C", "19500418"}});
        // Rows 1 and 2 finish, and row 3 is never started.
        QCOMPARE(sortNames(entries), (QStringList{"A", "B"}));
        QCOMPARE(h.counters().ArtistsRead, 2);
        QCOMPARE(h.recordLines().size(), size_t(2));
    }

    // Rows that cannot be read end the pass with a plain error, nothing collected or counted.
    void unreadableRowsEndThePass() {
        test::RunHarness h;
        // No collection is opened: the harness's database stays closed.
        h.session.options().ShowThisday = false;
        h.session.settings.LogMode = true;
        h.writeTemplate(test::hostTemplateLines());
        // With no database open, the run reports failure.
        QVERIFY(!h.run());
        QVERIFY(savedEntries(h).isEmpty());
        QCOMPARE(h.counters().ArtistsRead, 0);
        QVERIFY(h.recordLines().empty());
        // The last grid text states why the run stopped.
        QVERIFY(h.gridTexts().last().startsWith(QStringLiteral("Run stopped: ")));
    }

    // A whole run in log mode: the section in index.xsl, the entries in the list file in the
    // host's 8-bit code page, in the query's order.
    void runWritesTheSectionAndTheList() {
        test::RunHarness h(QDate(2014, 12, 28));
        // Both names carry é, and René's holds the separator character between spaces.
        QVERIFY(h.openDatabase(
            writeFixture(h.dir.path(), {{1, "Zo\u00E9", "19700101"},
                                        {2, "Ren\u00E9 \u00A4 Co", "19691230", "", 1}})));
        h.writeTemplate(test::hostTemplateLines());
        ProgramOptions& o = h.session.options();
        o.ShowForth = true;
        o.ShowForthTabled = true;
        h.session.settings.LogMode = true;
        QVERIFY(h.run());

        QFile list(h.session.APPinformation.Data + QStringLiteral("QELforthcoming.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QStringList saved = DecodeWindows1252(list.readAll()).split(QStringLiteral("\r\n"));
        // Two entries plus the empty text after the final CRLF.
        QCOMPARE(saved.size(), 3);
        // Zoé's 1 January 1970, seen from 28 December, takes the key 101011970, and é survives the
        // 8-bit round trip.
        QVERIFY(saved[0].startsWith(QStringLiteral("101011970\u00A4Zo\u00E9\u00A4")));
        QCOMPARE(saved[1].split(ForthcomingSeparator).size(), 6);
        // The separator in the name becomes a space, which leaves three spaces in a row.
        QVERIFY(saved[1].contains(QStringLiteral(">Ren\u00E9   Co</a>")));

        const QStringList index = h.templateLines();
        const qsizetype rene = index.indexOf(QRegularExpression(QStringLiteral(".*>Ren.*</a>$")));
        const qsizetype zoe = index.indexOf(QRegularExpression(QStringLiteral(".*>Zo.*</a>$")));
        // René's 30 December comes before Zoé's 1 January in index.xsl, and rene > 0 also requires
        // a line above it.
        QVERIFY(rene > 0 && rene < zoe);
        // DaysAhead is not set in this test, and the heading is expected to say 7 days.
        QVERIFY(index.contains(QStringLiteral("\t\t\t\t\t\t<td class=\"ForthcomingHeading\" "
                                              "colspan=\"4\">Forthcoming birthdays (7 days "
                                              "ahead)</td>")));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestForthcoming)
#include "support/dates.h"
#include "test_forthcoming.moc"
