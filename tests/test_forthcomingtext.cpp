/*
 * Tests the forthcoming-birthday section. Entries built from compact order keys are sorted by
 * SortForthcomingEntries, then written as HTML/XSL lines by RenderForthcomingTabled or
 * RenderForthcoming, and each test compares the lines or the sorted entries with expected values.
 * The render helper sets the options each case needs, sorts a copy of the entries and returns both
 * the lines and the sorted list, so one call can check the order and the rows. The at helper
 * builds expected lines from tab depths, while classesOfRows and names reduce output to the parts
 * a test compares. The default locale is set to German before any case runs, and the expected
 * dates such as 05.01.1950 depend on it.
 */
#include "report/forthcoming.h"
#include "settings/options.h"

#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

using namespace natalis;

namespace {

// The table's opening when the page is served by the host's data server.
const QStringList serverOpening{
    QStringLiteral("\t\t\t\t<table class=\"ForthcomingTable\">"),
    QStringLiteral("\t\t\t\t\t<xsl:attribute name=\"style\">"),
    QStringLiteral("\t\t\t\t\t\t<xsl:if "
                   "test=\"/data/@dataserver='Yes'\">border-collapse:separate</xsl:if>"),
    QStringLiteral("\t\t\t\t\t</xsl:attribute>")};

// The layout used when a test gives none; the expected cells show %date%, %name%, %age% and %type%
// being filled in by the renderer.
const QString defaultLayout = QStringLiteral("%date% %name% (%age%) %type%");

// An entry as its order key (date key and birth year) gives it, of artist 1.
ForthcomingEntry entry(const QString& orderKey, const QString& name, int age = 65,
                       const QString& type = QStringLiteral("Singer")) {
    // The key's last four characters are the birth year and the rest is the date key: "01051950"
    // gives dateKey 105 and year 1950.
    ForthcomingEntry e;
    e.dateKey = orderKey.left(orderKey.size() - 4).toInt();
    // Month and day are read from the date key's last four digits, so a leading 1 that marks a
    // date past the year end drops out: "101011950" gives dateKey 10101 and 1 January 1950, and
    // "01051950" gives 5 January 1950.
    e.born = QDate(orderKey.right(4).toInt(), e.dateKey % 10000 / 100, e.dateKey % 100);
    e.age = age;
    // Every entry gets record 1, which the expected links show as ArtistPerson.xsl?id=1; tests
    // that need other records overwrite id afterwards.
    e.id = 1;
    e.name = name;
    // The sort name starts equal to the name, so most tests order by the visible name.
    e.sortName = name;
    e.type = type;
    return e;
}
using Entries = std::vector<ForthcomingEntry>;

// One render call's output together with the entries in the order SortForthcomingEntries left
// them, so tests can match rows to entries.
struct Rendering {
    QStringList lines;
    Entries entries; // after the sort
};

// Entries are taken by value, so sorting them leaves the caller's list unchanged. Only the layout,
// heading, DaysAhead and the label texts are set, and every %d in the heading becomes 7: "%d and
// %d" renders as "7 and 7".
Rendering render(Entries entries, bool tabled, const QString& layout = defaultLayout,
                 bool serverMode = false,
                 const QString& heading = QStringLiteral("Forthcoming birthdays (%d days ahead)")) {
    ProgramOptions o;
    o.ForthComing = layout;
    o.HeadingForth = heading;
    o.DaysAhead = 7;
    o.ForthBirthDayText = QStringLiteral("Birthday");
    o.ForthAgeText = QStringLiteral("Age");
    o.ForthNameText = QStringLiteral("Name");
    o.ForthTypeText = QStringLiteral("Type");
    o.MsgNoRecords = QStringLiteral("No Artist/Persons found");
    // Sorting happens before rendering, so the rendering functions receive the list in display
    // order.
    SortForthcomingEntries(entries);
    SectionLineList out;
    if (tabled)
        RenderForthcomingTabled(o, entries, serverMode, out);
    else
        RenderForthcoming(o, entries, serverMode, out);
    return {out.lines, entries};
}

// Lines written as "level|text", so that expected output reads as a table.
QStringList at(std::initializer_list<std::pair<int, const char*>> lines) {
    // Each pair becomes that many tab characters followed by the UTF-8 text; {5, "<tr>"} gives
    // five tabs and then <tr>.
    QStringList out;
    for (const auto& [level, text] : lines)
        out << QString(level, QLatin1Char('\t')) + QString::fromUtf8(text);
    return out;
}

// The class of each entry row, read from its first cell.
QStringList classesOfRows(const QStringList& lines, bool tabled) {
    // In tabled entry rows only the first cell, the date, is centred at depth six; age is
    // right-aligned and name and type have no ALIGN, so this pattern yields one class per row.
    static const QRegularExpression tabledCell(
        QStringLiteral("^\\t{6}<td class=\"(\\w+)\" ALIGN=\"CENTER\">$"));
    // The plain pattern also matches the section heading cell, which the ForthcomingHeading check
    // below skips.
    static const QRegularExpression plainCell(QStringLiteral("^\\t{6}<td class=\"(\\w+)\">"));
    QStringList classes;
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = (tabled ? tabledCell : plainCell).match(line);
        if (m.hasMatch() && m.captured(1) != QLatin1String("ForthcomingHeading"))
            classes << m.captured(1);
    }
    return classes;
}

// Sort names in list order; sortName must be dereferenced to get its text.
QStringList names(const Entries& entries) {
    QStringList out;
    for (const ForthcomingEntry& e : entries)
        out << *e.sortName;
    return out;
}

} // namespace

// Q_OBJECT is declared in this source file, so the moc include at the end is needed for it to
// build.
class TestForthcomingText : public QObject {
    Q_OBJECT
private slots:
    // The German locale formats dates as day.month.year, e.g. 05.01.1950 for dateKey 105 in 1950;
    // it is set once before all the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // With no entries the tabled table keeps a four-cell fallback row with the no-records message
    // in the third cell, even when the layout yields only two columns; only the heading's colspan
    // and the column headings follow the layout.
    void noEntriesTabledAlwaysHasFourCells() {
        const QStringList noRecordsRow =
            at({{5, "<tr>"},
                {6, "<td class=\"ForthcomingLastCell\" ALIGN=\"CENTER\">"},
                {7, " "},
                {6, "</td>"},
                {6, "<td class=\"ForthcomingLastCell\" ALIGN=\"CENTER\">"},
                {7, " "},
                {6, "</td>"},
                {6, "<td class=\"ForthcomingLastCell\">"},
                {7, "No Artist/Persons found"},
                {6, "</td>"},
                {6, "<td class=\"ForthcomingLastCell\" ALIGN=\"CENTER\">"},
                {7, " "},
                {6, "</td>"},
                {5, "</tr>"}});
        const QStringList closing = at({{4, "</table>"}, {4, "<p class=\"vertical_space\"></p>"}});

        // The default layout gives four columns, so colspan is 4 and all four headings appear; the
        // Name heading ends with a space.
        QCOMPARE(render({}, true).lines,
                 at({{4, "<table class=\"ForthcomingTable\">"},
                     {5, "<tr>"},
                     {6, "<td class=\"ForthcomingHeading\" colspan=\"4\">Forthcoming birthdays (7 "
                         "days ahead)</td>"},
                     {5, "</tr>"},
                     {5, "<tr class=\"ForthcomingHeadingrow\">"},
                     {6, "<td class=\"ForthcomingHeadingcell1\">Birthday</td>"},
                     {6, "<td class=\"ForthcomingHeadingcell2\">Age</td>"},
                     {6, "<td class=\"ForthcomingHeadingcell34\">Name </td>"},
                     {6, "<td class=\"ForthcomingHeadingcell34\">Type</td>"},
                     {5, "</tr>"}}) +
                     noRecordsRow + closing);

        // A layout with only date and name gives colspan 2 and two headings, yet the same
        // four-cell fallback row.
        QCOMPARE(render({}, true, QStringLiteral("%date% %name%")).lines,
                 at({{4, "<table class=\"ForthcomingTable\">"},
                     {5, "<tr>"},
                     {6, "<td class=\"ForthcomingHeading\" colspan=\"2\">Forthcoming birthdays (7 "
                         "days ahead)</td>"},
                     {5, "</tr>"},
                     {5, "<tr class=\"ForthcomingHeadingrow\">"},
                     {6, "<td class=\"ForthcomingHeadingcell1\">Birthday</td>"},
                     {6, "<td class=\"ForthcomingHeadingcell34\">Name </td>"},
                     {5, "</tr>"}}) +
                     noRecordsRow + closing);
    }

    // Plain output puts the message in a single ForthcomingCell row under the heading, with no
    // column headings.
    void noEntriesPlain() {
        QCOMPARE(render({}, false).lines,
                 at({{4, "<table class=\"ForthcomingTable\">"},
                     {5, "<tr>"},
                     {6, "<td class=\"ForthcomingHeading\">Forthcoming birthdays (7 days "
                         "ahead)</td>"},
                     {5, "</tr>"},
                     {5, "<tr>"},
                     {6, "<td class=\"ForthcomingCell\">No Artist/Persons found</td>"},
                     {5, "</tr>"},
                     {4, "</table>"},
                     {4, "<p class=\"vertical_space\"></p>"}}));
    }

    // In server mode the table opening becomes serverOpening's four lines. A single entry is also
    // the final row, so all its cells are ForthcomingLastCell; the type R&B is escaped to R&amp;B
    // and the name links to its record.
    void tabledEntryRowsInServerMode() {
        const ForthcomingEntry e =
            entry(QStringLiteral("01051950"), QStringLiteral("Ann"), 65, QStringLiteral("R&B"));
        QCOMPARE(render({e}, true, defaultLayout, true, QStringLiteral("%d and %d")).lines,
                 serverOpening +
                     at({{5, "<tr>"},
                         {6, "<td class=\"ForthcomingHeading\" colspan=\"4\">7 and 7</td>"},
                         {5, "</tr>"},
                         {5, "<tr class=\"ForthcomingHeadingrow\">"},
                         {6, "<td class=\"ForthcomingHeadingcell1\">Birthday</td>"},
                         {6, "<td class=\"ForthcomingHeadingcell2\">Age</td>"},
                         {6, "<td class=\"ForthcomingHeadingcell34\">Name </td>"},
                         {6, "<td class=\"ForthcomingHeadingcell34\">Type</td>"},
                         {5, "</tr>"},
                         {5, "<tr>"},
                         {6, "<td class=\"ForthcomingLastCell\" ALIGN=\"CENTER\">"},
                         {7, "<span class=\"ForthcomingDate\">05.01.1950</span>"},
                         {6, "</td>"},
                         {6, "<td class=\"ForthcomingLastCell\" ALIGN=\"RIGHT\">"},
                         {7, "65"},
                         {6, "</td>"},
                         {6, "<td class=\"ForthcomingLastCell\">"},
                         {7, "<a href=\"ArtistPerson.xsl?id=1\">Ann</a>"},
                         {6, "</td>"},
                         {6, "<td class=\"ForthcomingLastCell\">"},
                         {7, "R&amp;B"},
                         {6, "</td>"},
                         {5, "</tr>"},
                         {4, "</table>"},
                         {4, "<p class=\"vertical_space\"></p>"}}));
    }

    // The plain cell is the layout with its placeholders filled: the date span gets &#160; before
    // the layout's own space, the name becomes a link, and age and type are inserted as text.
    void plainEntryRowsInServerMode() {
        const ForthcomingEntry e = entry(QStringLiteral("01051950"), QStringLiteral("Ann"));
        QCOMPARE(render({e}, false, defaultLayout, true, QStringLiteral("%d and %d")).lines,
                 serverOpening + at({{5, "<tr>"},
                                     {6, "<td class=\"ForthcomingHeading\">7 and 7</td>"},
                                     {5, "</tr>"},
                                     {5, "<tr>"},
                                     {6, "<td class=\"ForthcomingCell\"><span "
                                         "class=\"ForthcomingDate\">05.01.1950</span>&#160; <a "
                                         "href=\"ArtistPerson.xsl?id=1\">Ann</a> (65) Singer</td>"},
                                     {5, "</tr>"},
                                     {4, "</table>"},
                                     {4, "<p class=\"vertical_space\"></p>"}}));
    }

    // Each row holds the layout, the entry's name, the expected plain cell contents and the tabled
    // column headings joined with |.
    void layoutPlaceholders_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("plainCell");
        QTest::addColumn<QString>("columnHeadings");

        // %AGE% is left as written and no Age column appears, so placeholders only match in the
        // spelling shown in defaultLayout.
        QTest::newRow("capitalised age placeholder")
            << "%date% %name% (%AGE%) %type%"
            << "Ann"
            << "<span class=\"ForthcomingDate\">05.01.1950</span>&#160; <a "
               "href=\"ArtistPerson.xsl?id=1\">Ann</a> (%AGE%) Singer"
            << "Birthday|Name |Type";
        // The name's own %age% and %type% text survives, so inserted values are not scanned again.
        // The Birthday heading appears although the layout has no %date%, and no Type heading
        // appears since the layout has no %type%.
        QTest::newRow("a name holding a placeholder keeps it")
            << "%name%: %age%"
            << "100%age% %type%"
            << "<a href=\"ArtistPerson.xsl?id=1\">100%age% %type%</a>: 65"
            << "Birthday|Age|Name ";
        // Each %date% gets its own span and &#160;. The headings stay Birthday, Name, Type in that
        // order, even though %type% leads the layout and %name% is absent.
        QTest::newRow("placeholders repeated, date piece first")
            << "%type%%date%%date%"
            << "Ann"
            << "Singer<span class=\"ForthcomingDate\">05.01.1950</span>&#160;<span "
               "class=\"ForthcomingDate\">05.01.1950</span>&#160;"
            << "Birthday|Name |Type";
    }
    void layoutPlaceholders() {
        QFETCH(QString, layout);
        QFETCH(QString, name);
        QFETCH(QString, plainCell);
        QFETCH(QString, columnHeadings);
        const ForthcomingEntry e = entry(QStringLiteral("01051950"), name);

        const QStringList plain = render({e}, false, layout).lines;
        // The whole plain cell must appear as one depth-six line exactly matching the expected
        // text.
        QVERIFY(plain.contains(QStringLiteral("\t\t\t\t\t\t<td class=\"ForthcomingCell\">") +
                               plainCell + QStringLiteral("</td>")));

        const QStringList tabled = render({e}, true, layout).lines;
        // Matches only the numbered column heading cells, so the colspan section heading is not
        // collected.
        static const QRegularExpression headingCell(
            QStringLiteral("^\\t{6}<td class=\"ForthcomingHeadingcell\\d+\">(.*)</td>$"));
        QStringList headings;
        for (const QString& line : tabled) {
            const QRegularExpressionMatch m = headingCell.match(line);
            if (m.hasMatch())
                headings << m.captured(1);
        }
        QCOMPARE(headings.join(QLatin1Char('|')), columnHeadings);
        const int columns = static_cast<int>(headings.size());
        // The section heading must span as many columns as headings were found; Birthday|Name
        // |Type gives colspan 3.
        QVERIFY(tabled.contains(QStringLiteral("\t\t\t\t\t\t<td class=\"ForthcomingHeading\" "
                                               "colspan=\"%1\">Forthcoming birthdays (7 days "
                                               "ahead)</td>")
                                    .arg(columns)));
        // The age value appears as a depth-seven line "65" only when there is an Age column.
        QCOMPARE(tabled.count(QStringLiteral("\t\t\t\t\t\t\t65")),
                 headings.contains(QStringLiteral("Age")) ? 1 : 0);
    }

    // Order keys are in the query's order, and the class lists follow the sorted row order. A row
    // followed by another day's row is ForthcomingCellBreak, a row followed by the same day is
    // ForthcomingCell, and the final row is ForthcomingLastCell when tabled but ForthcomingCell
    // when plain.
    void rowClasses_data() {
        QTest::addColumn<QStringList>("orderKeys"); // in the query's order
        QTest::addColumn<QStringList>("tabled");
        QTest::addColumn<QStringList>("plain");
        const QString cell = QStringLiteral("ForthcomingCell");
        const QString brk = QStringLiteral("ForthcomingCellBreak");
        const QString last = QStringLiteral("ForthcomingLastCell");

        QTest::newRow("two on 3 January, one on 4 January")
            << QStringList{"01031950", "01031960", "01041970"} << QStringList{cell, brk, last}
            << QStringList{cell, brk, cell};
        QTest::newRow("a single entry")
            << QStringList{"06151931"} << QStringList{last} << QStringList{cell};
        // The leading 1 makes both January keys 10101, which sort after 1231. So 31 December comes
        // first and breaks before the two 1 January rows, 1950 before 1960.
        QTest::newRow("31 December and 1 January seen from December")
            << QStringList{"101011960", "101011950", "12311970"} << QStringList{brk, cell, last}
            << QStringList{brk, cell, cell};
        // Both keys carry the leading 1: 10101 then 10102 are different days, so the first row
        // breaks.
        QTest::newRow("1 and 2 January past the year end")
            << QStringList{"101011950", "101021950"} << QStringList{brk, last}
            << QStringList{brk, cell};
    }
    void rowClasses() {
        QFETCH(QStringList, orderKeys);
        QFETCH(QStringList, tabled);
        QFETCH(QStringList, plain);
        Entries entries;
        for (const QString& key : orderKeys)
            entries.push_back(entry(key, QStringLiteral("Ann")));
        QCOMPARE(classesOfRows(render(entries, true).lines, true), tabled);
        QCOMPARE(classesOfRows(render(entries, false).lines, false), plain);
    }

    // Expected order: December keys 1229 and 1230 sort below the January key 10102, then birth
    // year 1940 before 1950, then sort name ignoring letter case, with Ärzte placed among the A
    // names after adam.
    void entriesAreSortedForTheSection() {
        // In the query's order: January before December, oldest first within a day.
        const Entries query{
            entry(QStringLiteral("101021940"), QStringLiteral("Zoe")),
            entry(QStringLiteral("101021950"), QStringLiteral("carl")),
            entry(QStringLiteral("101021950"), QStringLiteral("Bea")),
            entry(QStringLiteral("101021950"), QStringLiteral("\u00C4rzte")),
            entry(QStringLiteral("101021950"), QStringLiteral("adam")),
            entry(QStringLiteral("12301980"), QStringLiteral("Dan")),
            entry(QStringLiteral("12291990"), QStringLiteral("Eve")),
        };
        const Rendering r = render(query, true);
        QCOMPARE(names(r.entries),
                 (QStringList{"Eve", "Dan", "Zoe", "adam", "\u00C4rzte", "Bea", "carl"}));
        // The rows follow the sorted entries.
        QVERIFY(r.lines.indexOf(QRegularExpression(QStringLiteral(".*>Eve</a>$"))) <
                r.lines.indexOf(QRegularExpression(QStringLiteral(".*>Zoe</a>$"))));
    }

    // Entries of one day and birth year, in the query's order, and how the section orders them:
    // by sort name (letter case ignored), then by the record number as its text, the name and
    // the type. Each entry is written "sort name/record/name/type".
    void tiesFollowTheRestOfTheLine_data() {
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QStringList>("expected");
        // adam comes before Bea although its record is higher and capital B precedes lowercase a
        // by character code.
        QTest::newRow("sort name first, whatever the record")
            << QStringList{"Bea/1/Bea/Singer", "adam/2/adam/Singer"}
            << QStringList{"adam/2/adam/Singer", "Bea/1/Bea/Singer"};
        // A sort name that is a prefix of another comes first, and Ann Berg before Ann-Kathrin
        // shows a space ordering before a hyphen.
        QTest::newRow("a sort name before its longer forms")
            << QStringList{"Ann Berg/1/Ann/Singer", "Ann/2/Ann/Singer", "Ann-Kathrin/3/A/Singer"}
            << QStringList{"Ann/2/Ann/Singer", "Ann Berg/1/Ann/Singer", "Ann-Kathrin/3/A/Singer"};
        // Records compare as text, so "10" < "100" < "9" regardless of the sort names' letter
        // case.
        QTest::newRow("same sort name: the record number as text")
            << QStringList{"Ann/9/Ann/Singer", "ann/100/Ann/Singer", "ANN/10/Ann/Singer"}
            << QStringList{"ANN/10/Ann/Singer", "ann/100/Ann/Singer", "Ann/9/Ann/Singer"};
        QTest::newRow("same record: the name") << QStringList{"X/5/Zoe/Singer", "X/5/adam/Singer"}
                                               << QStringList{"X/5/adam/Singer", "X/5/Zoe/Singer"};
        QTest::newRow("one person with two types")
            << QStringList{"Ann/5/Ann/singer", "Ann/5/Ann/Composer"}
            << QStringList{"Ann/5/Ann/Composer", "Ann/5/Ann/singer"};
        // Entries equal once letter case is ignored keep their query order.
        QTest::newRow("equal but for letter case: the query's order")
            << QStringList{"ann/5/ann/singer", "ANN/5/ANN/SINGER", "Ann/5/Ann/Singer"}
            << QStringList{"ann/5/ann/singer", "ANN/5/ANN/SINGER", "Ann/5/Ann/Singer"};
    }
    void tiesFollowTheRestOfTheLine() {
        QFETCH(QStringList, query);
        QFETCH(QStringList, expected);
        Entries entries;
        for (const QString& text : query) {
            const QStringList piece = text.split(QLatin1Char('/'));
            // The pieces are sort name, record, name and type in that order; every entry falls on
            // 5 January 1950.
            ForthcomingEntry e = entry(QStringLiteral("01051950"), piece[2], 65, piece[3]);
            e.sortName = piece[0];
            e.id = piece[1].toInt();
            entries.push_back(e);
        }
        // Another day's entry between them changes nothing.
        entries.insert(entries.begin() + 1, entry(QStringLiteral("01041950"), QStringLiteral("Z")));
        SortForthcomingEntries(entries);
        QStringList sorted;
        for (size_t i = 1; i < entries.size(); ++i) {
            const ForthcomingEntry& e = entries[i];
            sorted << *e.sortName + QLatin1Char('/') + QString::number(e.id) + QLatin1Char('/') +
                          *e.name + QLatin1Char('/') + *e.type;
        }
        QCOMPARE(*entries.front().sortName, QStringLiteral("Z"));
        QCOMPARE(sorted, expected);
    }

    // A long list in scrambled order: every entry lands in its place once, none is lost or
    // doubled.
    void longScrambledListComesOutInOrder() {
        Entries entries;
        for (int i = 0; i < 500; ++i) {
            // 37 and 500 share no factor, so k takes each value from 0 to 499 exactly once. The
            // day k % 25 + 1 runs 1 to 25 and the year 1900 + k / 25 runs 1900 to 1919; i = 1
            // gives k = 37 and key 05131901.
            const int k = i * 37 % 500; // each day and year once, scrambled
            ForthcomingEntry e = entry(QStringLiteral("05%1%2")
                                           .arg(k % 25 + 1, 2, 10, QLatin1Char('0'))
                                           .arg(1900 + k / 25),
                                       QStringLiteral("Same"));
            // The record number stores the original position, which identifies each entry after
            // sorting since every name is Same.
            e.id = i;
            entries.push_back(e);
        }
        Entries expected = entries;
        // Every (dateKey, birth year) pair is distinct, so this reference order is unique and the
        // ids must match it position by position.
        std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            return std::pair(a.dateKey, a.birthYear()) < std::pair(b.dateKey, b.birthYear());
        });
        SortForthcomingEntries(entries);
        // A size mismatch would reveal a lost or doubled entry.
        QCOMPARE(entries.size(), expected.size());
        for (size_t i = 0; i < entries.size(); ++i)
            QCOMPARE(entries[i].id, expected[i].id);
    }

    // 29 February has dateKey 229, just above 228, so it sorts after both 28 February entries,
    // which order by birth year, 1940 before 1990.
    void leapDayFollowsTheTwentyEighth() {
        Entries entries{entry(QStringLiteral("02291952"), QStringLiteral("Leap")),
                        entry(QStringLiteral("02281990"), QStringLiteral("Late")),
                        entry(QStringLiteral("02281940"), QStringLiteral("Early"))};
        SortForthcomingEntries(entries);
        QCOMPARE(names(entries), (QStringList{"Early", "Late", "Leap"}));
        QCOMPARE(entries.back().dateKey, 229);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestForthcomingText)
#include "test_forthcomingtext.moc"
