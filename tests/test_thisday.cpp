/*
 * Tests the this-day report in two ways: ThisDayRowText on single rows, and whole runs of
 * RunHarness over a collection file written from the Person and Type tables. The row tests fetch
 * one case each from rowText_data, wording one artist once untabled and once tabled. Each run test
 * follows the same order: writeFixture, then openDatabase, then writeTemplate, then options, then
 * run, and only then reads back the section in index.xsl, the grid lines and the counters.
 * thisDaySection and thisDayLines cut the section out of the written template, and the
 * tab-indented constants rebuild the lines it is expected to hold.
 */
#include "report/thisday.h"
#include "settings/options.h"
#include "support/collectionfixture.h"
#include "support/firststart.h"
#include "support/runharness.h"

#include <QtTest>

using namespace natalis;
using natalis::test::FirstStartSettings;
using natalis::test::RunHarness;

namespace {
// Untabled text starts with this link for row id 7 named Ann, followed by a blank; tabled text
// leaves it out because the name then has a cell of its own.
const QString annLink = QStringLiteral("<a href=\"ArtistPerson.xsl?id=7\">Ann</a>");
// The marked year of the event that falls on this day; in the born-today-died-since cases it
// arrives with a leading non-breaking space entity.
QString noteworthy(const QString& year) {
    return QStringLiteral("<span class=\"ThisDayNoteworthyDate\">") + year +
           QStringLiteral("</span>");
}
// The marked word of the event on this day: born, died, formed or disbanded.
QString wrapped(const QString& word) {
    return QStringLiteral("<span class=\"ThisDayBornDiedText\">") + word +
           QStringLiteral("</span>");
}

// One artist/person row; date1 is the birth or formation date and date2 the death or disbanding
// date, both as YYYYMMDD, with an empty string stored as NULL.
struct Person {
    qint32 id;
    const char* name;
    const char* date1;
    const char* date2;
    // -1 matches no row of the types table, which is the "no type" case of the groups test.
    qint32 typeId = -1;
};
// A type row; the group tests pick groups either by a filter on these notes or by this colour.
struct Type {
    qint32 id;
    const char* name;
    const char* notes;
    qint32 colour;
};

// The collection file of the harness's folder with these artists/persons and types; the sort
// name is the name and an empty date is NULL.
QString writeFixture(const RunHarness& h, const std::vector<Person>& people,
                     const std::vector<Type>& types) {
    // Tests only the first character, so any empty C string becomes nullopt and the column is
    // written as NULL.
    auto text = [](const char* s) -> std::optional<QString> {
        return *s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt;
    };
    std::vector<test::PersonRow> persons;
    // The name is passed twice, as both name and sort name, so the report's sort order is the
    // alphabetical order of the names.
    for (const Person& p : people)
        persons.push_back({p.id, QString::fromUtf8(p.name), QString::fromUtf8(p.name), true,
                           text(p.date1), text(p.date2), p.typeId});
    std::vector<test::TypeRow> typeRows;
    for (const Type& t : types)
        typeRows.push_back({t.id, QString::fromUtf8(t.name), QString::fromUtf8(t.notes), t.colour});
    // Returns the path of the written file, which the tests hand to openDatabase.
    return test::writeCollection(h.dir.path(), persons, typeRows);
}

// Band and Orchestra share colour 16777214 and Singer alone has 16777215; only Band's notes
// contain "group".
const std::vector<Type> types{{1, "Singer", "A person who sings", 16777215},
                              {2, "Band", "A group of musicians", 16777214},
                              {3, "Orchestra", "", 16777214}};

// The examples of 15 April 2014, in sort order, and one row of another day.
const std::vector<Person> examples{
    {1, "Ann", "19500415", ""},           {2, "Bob", "19500415", "20000301", 1},
    {3, "Cid", "19200610", "20000415"},   {4, "Dee", "", "20000415"},
    {5, "Eve", "00000415", ""},           {6, "Fay", "20140415", ""},
    {7, "Tom & <Jerry>", "19600415", ""}, {8, "Zed", "19500101", "19900101"},
    {9, "Zoo Band", "19700415", "", 2},
};

// One untabled cell line at six tabs. The two-argument arg fills %3 and %4 in one pass, so a name
// holding "%4" is not filled again with the text.
QString row(const QString& cellClass, int id, const QString& name, const QString& text) {
    return QStringLiteral(
               "\t\t\t\t\t\t<td class=\"%1\"><a href=\"ArtistPerson.xsl?id=%2\">%3</a> %4</td>")
        .arg(cellClass)
        .arg(id)
        .arg(name, text);
}

// The section's lines in index.xsl, from its opening table line to the vertical space after it.
QStringList thisDaySection(const QStringList& index) {
    // The heading cell is the third line of the section, after the table line and the row start,
    // so the section opens two lines above it. This holds only without the three server lines.
    const qsizetype from =
        index.indexOf(QRegularExpression(QStringLiteral(".*ThisDayHeading.*"))) - 2;
    // Walks on to the first vertical_space line; mid keeps that line by taking to - from + 1
    // lines.
    qsizetype to = from;
    while (to < index.size() && !index[to].contains(QStringLiteral("vertical_space")))
        ++to;
    return index.mid(from, to - from + 1);
}

// The this-day section alone, as a whole run writes it between the markers of index.xsl.
QStringList thisDayLines(RunHarness& h) {
    // Turning off the heading and the forthcoming-birthdays section leaves only this-day lines
    // between the markers. A failed run yields one telling line, so the comparison shows it
    // instead of reading an empty block.
    h.writeTemplate(test::hostTemplateLines());
    h.session.options().ShowHeading = false;
    h.session.options().ShowForth = false;
    if (!h.run())
        return {QStringLiteral("the run failed")};
    return h.blockLines();
}

// Indentation is four tabs for the table, five for rows and six for cells.
const QString openTable = QStringLiteral("\t\t\t\t<table class=\"ThisDayTable\">");
const QString rowStart = QStringLiteral("\t\t\t\t\t<tr>");
const QString rowEnd = QStringLiteral("\t\t\t\t\t</tr>");
const QString tableEnd = QStringLiteral("\t\t\t\t</table>");
const QString space = QStringLiteral("\t\t\t\t<p class=\"vertical_space\"></p>");
// In server mode these three lines follow the opening table line, before the first row.
const QStringList serverLines{
    QStringLiteral("\t\t\t\t\t<xsl:attribute name=\"style\">"),
    QStringLiteral(
        "\t\t\t\t\t\t<xsl:if test=\"/data/@dataserver='Yes'\">border-collapse:separate</xsl:if>"),
    QStringLiteral("\t\t\t\t\t</xsl:attribute>")};
} // namespace

// Each slot builds its own settings or RunHarness, so no state carries over between tests.
class TestThisDay : public QObject {
    Q_OBJECT
private slots:
    // The wording of one row, on 15 April 2014 with the default layouts unless said otherwise.
    void rowText_data() {
        QTest::addColumn<QString>("date1");
        QTest::addColumn<QString>("date2");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QDate>("today");
        // Holds only the row text; rowText adds annLink and a blank in front itself.
        QTest::addColumn<QString>("untabled"); // after the annLink and a blank
        QTest::addColumn<QString>("tabled");
        const QDate day(2014, 4, 15);

        // 2014 - 1950 = 64, on the birthday itself.
        QTest::newRow("born today, alive") << "19500415"
                                           << "" << false << day << "age 64, born 1950"
                                           << "age 64, born 1950";
        // The age at death here is 2000 - 1950 = 50.
        QTest::newRow("born today, died since")
            << "19500415"
            << "20000301" << false << day
            << wrapped("&#160;born") + " " + noteworthy("&#160;1950") + ", died at age 50 in 2000"
            << wrapped("born") + " " + noteworthy("&#160;1950") + ", died at age 50 in 2000";
        // The birthday of 10 June comes after 15 April, so one year is taken off: 2000 - 1920 - 1
        // = 79.
        QTest::newRow("died today before the birthday")
            << "19200610"
            << "20000415" << false << day
            << "born 1920, " + wrapped("died") + " at age 79 in " + noteworthy("2000")
            << "born 1920, " + wrapped("died") + " at age 79 in " + noteworthy("2000");
        // Without a birth date the age cannot be worked out and shows "?".
        QTest::newRow("died today, no birth date")
            << ""
            << "20000415" << false << day << "died at age ? in 2000"
            << "died at age ? in 2000";
        // A year of 0000 is read as unknown, giving "year ?" and an unknown age.
        QTest::newRow("year 0000") << "00000415"
                                   << "" << false << day << "age ?, born year ?"
                                   << "age ?, born year ?";
        // Born in the current year: the age worked out, 2014 - 2014 = 0, is shown as "?".
        QTest::newRow("born this year") << "20140415"
                                        << "" << false << day << "age ?, born 2014"
                                        << "age ?, born 2014";
        QTest::newRow("born and died on this day")
            << "19500415"
            << "20000415" << false << day
            << "born 1950, " + wrapped("died") + " at age 50 in " + noteworthy("2000")
            << "born 1950, " + wrapped("died") + " at age 50 in " + noteworthy("2000");
        // The death date falls on another day and its year is unknown, so the row is worded as if
        // alive.
        QTest::newRow("born today, death year unknown")
            << "19500415"
            << "00000301" << false << day << "age 64, born 1950"
            << "age 64, born 1950";
        // A death today without its year: "year ?" plainly, and no age worked from year 0.
        QTest::newRow("died today, year 0000")
            << "19500601"
            << "00000415" << false << day << "born 1950, " + wrapped("died") + " at age ? in year ?"
            << "born 1950, " + wrapped("died") + " at age ? in year ?";
        // A date whose year part is not a number is handled like year 0000.
        QTest::newRow("parts that are not numbers") << "19x50415"
                                                    << "" << false << day << "age ?, born year ?"
                                                    << "age ?, born year ?";
        // Groups are worded with formed/disbanded and a span of years instead of an age.
        QTest::newRow("group formed today") << "19700415"
                                            << "" << true << day << "formed in 1970"
                                            << "formed in 1970";
        QTest::newRow("group formed today, disbanded since")
            << "19700415"
            << "19900101" << true << day
            << wrapped("&#160;formed") + " in " + noteworthy("&#160;1970") +
                   ", disbanded in 1990 after 20 years"
            << wrapped("formed") + " in " + noteworthy("&#160;1970") +
                   ", disbanded in 1990 after 20 years";
        // 1990 - 1970 = 20, less one because 1 May comes after 15 April, giving 19 years.
        QTest::newRow("group disbanded today")
            << "19700501"
            << "19900415" << true << day
            << "formed in 1970, " + wrapped("disbanded") + " in " + noteworthy("1990") +
                   " after 19 years"
            << "formed in 1970, " + wrapped("disbanded") + " in " + noteworthy("1990") +
                   " after 19 years";
        // A group with no formation date gives only the disbanding year, with no span of years.
        QTest::newRow("group disbanded today, formation unknown")
            << ""
            << "19900415" << true << day << "disbanded in 1990"
            << "disbanded in 1990";
        // 29 February is remembered on 28 February of a common year, not of a leap year.
        QTest::newRow("leap-day birth in a common year")
            << "19520229"
            << "" << false << QDate(2014, 2, 28) << "age 62, born 1952"
            << "age 62, born 1952";
        // The death of 29 February 1980 is remembered on 28 February 2014; the age is 1980 - 1920
        // = 60.
        QTest::newRow("leap-day death in a common year")
            << "19200101"
            << "19800229" << false << QDate(2014, 2, 28)
            << "born 1920, " + wrapped("died") + " at age 60 in " + noteworthy("1980")
            << "born 1920, " + wrapped("died") + " at age 60 in " + noteworthy("1980");
    }

    // FirstStartSettings(today) supplies the default layouts, and the same row is worded untabled
    // and then tabled under one options object.
    void rowText() {
        QFETCH(QString, date1);
        QFETCH(QString, date2);
        QFETCH(bool, group);
        QFETCH(QDate, today);
        QFETCH(QString, untabled);
        QFETCH(QString, tabled);
        SettingsRecords settings = FirstStartSettings(today);
        // A reference into settings, so toggling ShowThisDayTabled changes what the next
        // ThisDayRowText call reads.
        ProgramOptions& options = settings.program;
        const ThisDayRow row{7, QStringLiteral("Ann"), date1, date2, group};
        options.ShowThisDayTabled = false;
        QCOMPARE(ThisDayRowText(options, row, today), annLink + QLatin1Char(' ') + untabled);
        options.ShowThisDayTabled = true;
        QCOMPARE(ThisDayRowText(options, row, today), tabled);
    }

    // Expected pieces: %year% gives 1950, and %dyear% is empty because there is no date2.
    // %borntext% gives BornText unexpanded, %AGE% is not a placeholder, and the name is
    // HTML-escaped with its own %age% kept.
    void placeholdersInOrder() {
        SettingsRecords settings;
        const QDate today(2014, 4, 15);
        settings = FirstStartSettings(today);
        ProgramOptions& options = settings.program;
        options.ShowThisDayTabled = false;
        // The layout is filled in one pass: a value is never searched for placeholders again,
        // whether it comes from the collection (the name) or from the settings (the words).
        options.Born = QStringLiteral("%name%|%year%|%dyear%|%borntext%|%AGE%");
        options.BornText = QStringLiteral("b(%formedtext%)(%year%)");
        options.FormedText = QStringLiteral("f(%borntext%)");
        const ThisDayRow row{7, QStringLiteral("Tom & <Jerry> \"%age%\""),
                             QStringLiteral("19500415"), QString(), false};
        QCOMPARE(ThisDayRowText(options, row, today),
                 QStringLiteral("<a href=\"ArtistPerson.xsl?id=7\">Tom &amp; &lt;Jerry&gt; "
                                "&quot;%age%&quot;</a>|1950||b(%formedtext%)(%year%)|%AGE%"));
        // The tabled text loses the blanks and control characters the missing name leaves.
        options.ShowThisDayTabled = true;
        // The tabled text drops the %name% part and then trims the surrounding blanks, tab and
        // line break, leaving "age 64".
        options.Born = QStringLiteral(" \t%name% age %age%\r\n ");
        QCOMPARE(ThisDayRowText(options, row, today), QStringLiteral("age 64"));
    }

    // A whole run over a collection file: the rows in sort order, worded, escaped in the links
    // and as stored in the grid, the last of the count in its own cell class.
    void runOverCollection() {
        // Zed is the only example dated on another day, so eight rows appear, sorted by name. The
        // last of them, Zoo Band, gets ThisDayLastCell, and Tom's name is escaped only in the
        // HTML.
        RunHarness h;
        QVERIFY2(h.openDatabase(writeFixture(h, examples, types)), qPrintable(h.openFailure));
        h.writeTemplate(test::hostTemplateLines());
        // Untabled, so each row is one cell built by row().
        h.session.options().ShowThisDayTabled = false;
        h.session.options().ShowForth = false;
        QVERIFY(h.run());

        const QString cell = QStringLiteral("ThisDayCell");
        const QStringList section = thisDaySection(h.templateLines());
        const QStringList expected{
            openTable,
            rowStart,
            QStringLiteral("\t\t\t\t\t\t<td class=\"ThisDayHeading\">This day in history: 15. "
                           "April 2014</td>"),
            rowEnd,
            rowStart,
            row(cell, 1, "Ann", "age 64, born 1950"),
            rowEnd,
            rowStart,
            row(cell, 2, "Bob",
                wrapped("&#160;born") + " " + noteworthy("&#160;1950") +
                    ", died at age 50 in 2000"),
            rowEnd,
            rowStart,
            row(cell, 3, "Cid",
                "born 1920, " + wrapped("died") + " at age 79 in " + noteworthy("2000")),
            rowEnd,
            rowStart,
            row(cell, 4, "Dee", "died at age ? in 2000"),
            rowEnd,
            rowStart,
            row(cell, 5, "Eve", "age ?, born year ?"),
            rowEnd,
            rowStart,
            row(cell, 6, "Fay", "age ?, born 2014"),
            rowEnd,
            rowStart,
            row(cell, 7, "Tom &amp; &lt;Jerry&gt;", "age 54, born 1960"),
            rowEnd,
            rowStart,
            row(QStringLiteral("ThisDayLastCell"), 9, "Zoo Band", "formed in 1970"),
            rowEnd,
            tableEnd,
            space};
        QCOMPARE(section, expected);

        // One grid line per row, as stored; the counters and the progress follow the rows.
        const auto& lines = h.grid.lines();
        // The grid stores the name and date as read from the collection, without the HTML
        // escaping.
        auto tom = std::find_if(lines.begin(), lines.end(),
                                [](const GridLine& l) { return l.Number == 7; });
        QVERIFY(tom != lines.end());
        QCOMPARE(tom->Text, QStringLiteral("Tom & <Jerry>"));
        QCOMPARE(tom->Born, QStringLiteral("19600415"));
        auto bob = std::find_if(lines.begin(), lines.end(),
                                [](const GridLine& l) { return l.Number == 2; });
        QCOMPARE(bob->Died, QStringLiteral("20000301"));
        // Bob's typeId 1 is looked up in the types table as Singer.
        QCOMPARE(bob->Type, QStringLiteral("Singer"));
        // Both info fields and the progress line are expected to read 8, the number of rows dated
        // 15 April.
        QCOMPARE(h.view.info[2], QStringLiteral("8"));
        QCOMPARE(h.view.info[3], QStringLiteral("8"));
        QVERIFY(h.view.valueUpdates >= 8);
        QVERIFY(h.gridTexts().contains(QStringLiteral("Checking ThisDayInHistory (8)")));
    }

    // Which rows count as groups, and the single-blank formed layout that turns groups off.
    void groups_data() {
        // With filter "GROUP" only Band counts, so the notes filter matches "group" regardless of
        // case. By colour, Band and Orchestra both count because they share 16777214.
        QTest::addColumn<bool>("useColour");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("formed");
        QTest::addColumn<QList<bool>>("groups"); // singer, band, orchestra, no type
        QTest::newRow("by notes") << false << "GROUP"
                                  << "%formedtext%" << QList<bool>{false, true, false, false};
        QTest::newRow("empty filter") << false << ""
                                      << "%formedtext%" << QList<bool>{false, false, false, false};
        QTest::newRow("by colour") << true << "Group"
                                   << "%formedtext%" << QList<bool>{false, true, true, false};
        // A Formed layout of a single blank turns group wording off even where the colour would
        // match.
        QTest::newRow("formed is one blank") << true << "Group"
                                             << " " << QList<bool>{false, false, false, false};
    }

    void groups() {
        QFETCH(bool, useColour);
        QFETCH(QString, filter);
        QFETCH(QString, formed);
        QFETCH(QList<bool>, groups);
        RunHarness h;
        // All four rows are born today, so each row has a text cell, in the sort order A, B, C, D
        // that matches the expected list.
        QVERIFY(h.openDatabase(writeFixture(h,
                                            {{1, "A", "19500415", "", 1},
                                             {2, "B", "19500415", "", 2},
                                             {3, "C", "19500415", "", 3},
                                             {4, "D", "19500415", "", -1}},
                                            types)));
        ProgramOptions& o = h.session.options();
        o.FormedUseColor = useColour;
        o.FormedFilter = filter;
        o.Formed = formed;
        // Born is reduced to its word alone, so a group's text cell shows the marked "formed" and
        // any other row's cell shows the marked "born".
        o.Born = QStringLiteral("%borntext%");
        o.ShowThisDayTabled = true;
        QList<bool> seen;
        // Tabled name cells hold the link, so the cells without "<a " are the text cells, one per
        // row.
        for (const QString& line : thisDayLines(h))
            if (line.contains(QStringLiteral("<td class=\"ThisDayCell\">")) ||
                line.contains(QStringLiteral("<td class=\"ThisDayLastCell\">")))
                if (!line.contains(QStringLiteral("<a ")))
                    seen << line.contains(QStringLiteral(">formed<"));
        QCOMPARE(seen, groups);
    }

    // No rows: the heading row and the message row, which never spans two columns.
    void noRowsAndServerMode_data() {
        QTest::addColumn<bool>("tabled");
        QTest::addColumn<bool>("server");
        QTest::newRow("untabled") << false << false;
        QTest::newRow("tabled") << true << false;
        QTest::newRow("untabled, SERVER") << false << true;
        QTest::newRow("tabled, SERVER") << true << true;
    }

    // Zed's dates fall on no 15 April, so the table holds only the heading row and the "No
    // Artist/Persons" message row.
    void noRowsAndServerMode() {
        QFETCH(bool, tabled);
        QFETCH(bool, server);
        RunHarness h;
        QVERIFY(h.openDatabase(writeFixture(h, {{8, "Zed", "19500101", ""}}, types)));
        h.session.options().ShowThisDayTabled = tabled;
        h.session.ServerMode = server;
        const QStringList lines = thisDayLines(h);
        QStringList expected{openTable};
        // The server lines sit between the opening table line and the first row.
        if (server)
            expected << serverLines;
        expected << rowStart
                 << (tabled
                         ? QStringLiteral("\t\t\t\t\t\t<td class=\"ThisDayHeading\" colspan=\"2\">")
                         : QStringLiteral("\t\t\t\t\t\t<td class=\"ThisDayHeading\">")) +
                        QStringLiteral("This day in history: 15. April 2014</td>")
                 << rowEnd << rowStart
                 << QStringLiteral("\t\t\t\t\t\t<td class=\"ThisDayLastCell\">No Artist/Persons "
                                   "have dates on this day</td>")
                 << rowEnd << tableEnd << space;
        QCOMPARE(lines, expected);
        QCOMPARE(h.counters().BirthdatesFound, 0);
    }

    // Tabled, the name has a cell of its own; a single row is the last one.
    void tabledSingleRow() {
        // ShowThisDayTabled is left at its default, which this test expects to be tabled.
        RunHarness h;
        QVERIFY(h.openDatabase(writeFixture(h, {{1, "Ann", "19500415", ""}}, types)));
        const QStringList lines = thisDayLines(h);
        QCOMPARE(h.counters().ExpectedRows, 1);
        const QString last = QStringLiteral("\t\t\t\t\t\t<td class=\"ThisDayLastCell\">");
        QCOMPARE(
            lines.mid(4, 4),
            (QStringList{rowStart,
                         last + QStringLiteral("<a href=\"ArtistPerson.xsl?id=1\">Ann</a></td>"),
                         last + QStringLiteral("age 64, born 1950</td>"), rowEnd}));
    }

    // Abort before the first row: the table is closed, without rows and without the message;
    // the rest of the run still happens.
    void abortBeforeTheFirstRow() {
        RunHarness h;
        QVERIFY(h.openDatabase(writeFixture(h, examples, types)));
        h.writeTemplate(test::hostTemplateLines());
        h.session.options().ShowThisDayTabled = false;
        bool pressed = false;
        // std::exchange makes only the first showing of the abort control press abort, so later
        // sections of the run are not aborted too.
        h.view.onAbortShown = [&] {
            if (!std::exchange(pressed, true))
                h.driver.abort();
        };
        QVERIFY(h.run());
        const QStringList section = thisDaySection(h.templateLines());
        // Six lines: the table, the heading row (three lines), the table end and the space, with
        // no rows and no message.
        QCOMPARE(section.size(), 6);
        QCOMPARE(section.mid(4), (QStringList{tableEnd, space}));
        QVERIFY(h.gridTexts().contains(QStringLiteral("Process aborted by user")));
        QVERIFY(!h.gridTexts().contains(QStringLiteral("Ann")));
        QVERIFY(h.gridTexts().contains(QStringLiteral("Index.xsl updated!")));
        // ShowForth stays on here; exactly one "Checking ForthComingBirthdays" line shows the run
        // went on after the abort.
        QVERIFY(h.gridTexts().filter(QStringLiteral("Checking ForthComingBirthdays")).size() == 1);
    }

    // Rows that cannot be read end the run with a plain error.
    void unreadableRowsEndTheRun() {
        RunHarness h;
        // No collection is opened: the harness's database stays closed.
        h.writeTemplate(test::hostTemplateLines());
        // The database stays closed, so reading rows fails and run returns false.
        QVERIFY(!h.run());
        QVERIFY(h.gridTexts().last().startsWith(QStringLiteral("Run stopped: ")));
    }
};

// No widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestThisDay)
#include "test_thisday.moc"
