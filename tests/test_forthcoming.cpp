#include "report/forthcoming.h"

#include <QLocale>
#include <QtTest>

Q_DECLARE_METATYPE(natalis::ForthcomingRow)

using namespace natalis;

namespace {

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
    return ForthcomingRow{17, name, sortBy, date1, date2, type, artist};
}

} // namespace

class TestForthcoming : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void dateTextsAreCutByPosition_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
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
        QTest::newRow("year end worked example")
            << dec28
            << row("19500105", "19800000", "The Example Group", "Group", true, "Example Group, The")
            << QStringList{
                   "101051950", "Example Group, The", link(17, "The Example Group", "29"), "65",
                   "Group",     "05.01.1950"};
        QTest::newRow("december in a year-end window")
            << dec28 << row("19691231")
            << QStringList{"12311969", "Ann", link(17, "Ann"), "45", "Singer", "31.12.1969"};
        QTest::newRow("seen from 31 December every birthday is next year's")
            << QDate(2014, 12, 31) << row("19500102")
            << QStringList{"01021950", "Ann", link(17, "Ann"), "65", "Singer", "02.01.1950"};
        QTest::newRow("later this year")
            << QDate(2014, 3, 10) << row("19500312")
            << QStringList{"03121950", "Ann", link(17, "Ann"), "64", "Singer", "12.03.1950"};
        QTest::newRow("29 February of a leap year in a common year's window")
            << QDate(2015, 2, 25) << row("19520229")
            << QStringList{"02291952", "Ann", link(17, "Ann"), "63", "Singer", "29.02.1952"};

        for (const char* date1 : {"00000105", "19500229", "19510229", "19500005", "19500100",
                                  "19500431", "19501301", "", "1950", "abcd0105"})
            QTest::addRow("incomplete birthday %s", date1)
                << QDate(2014, 3, 10) << row(QString::fromLatin1(date1)) << QStringList();

        const QDate jun10(2014, 6, 10);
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

        QTest::newRow("no type, an artist")
            << jun10 << row("19310615", "", "Ann", "", true)
            << QStringList{"06151931", "Ann", link(17, "Ann"), "83", "Artist", "15.06.1931"};
        QTest::newRow("no type, a person")
            << jun10 << row("19310615", "", "Ann", "", false)
            << QStringList{"06151931", "Ann", link(17, "Ann"), "83", "Person", "15.06.1931"};
        QTest::newRow("name and type escaped, sort name as stored")
            << jun10 << row("19310615", "", "A & B", "R&B \"<live>\"", false, "A & B")
            << QStringList{"06151931",
                           "A & B",
                           link(17, "A &amp; B"),
                           "83",
                           "R&amp;B &quot;&lt;live&gt;&quot;",
                           "15.06.1931"};
        QTest::newRow("no sort name")
            << jun10 << row("19310615", "", "Ann", "Singer", false, QString())
            << QStringList{"06151931", "", link(17, "Ann"), "83", "Singer", "15.06.1931"};
        QTest::newRow("separator inside texts")
            << jun10 << row("19310615", "", "Ann\u00A4Bea", "Duo\u00A4Trio", false, "Bea\u00A4Ann")
            << QStringList{"06151931", "Bea Ann",  link(17, "Ann Bea"),
                           "83",       "Duo Trio", "15.06.1931"};
    }
    void entriesFromRows() {
        QFETCH(QDate, today);
        QFETCH(ForthcomingRow, input);
        QFETCH(QStringList, fields);
        const std::optional<QString> entry = BuildForthcomingEntry(input, today, today.addDays(1));
        if (fields.isEmpty()) {
            QVERIFY(!entry);
            return;
        }
        QVERIFY(entry);
        QCOMPARE(entry->split(ForthcomingSeparator), fields);
    }

    void shortDateKeepsTheWholeYear() {
        const QDate date(1950, 1, 5);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(ForthcomingDateText(date), QStringLiteral("1/5/1950"));
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        QCOMPARE(ForthcomingDateText(date), QStringLiteral("1950-01-05"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(ForthcomingDateText(date), QStringLiteral("05.01.1950"));
    }
};

QTEST_GUILESS_MAIN(TestForthcoming)
#include "test_forthcoming.moc"
