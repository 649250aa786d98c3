// The month-day keys and the two selections, on collections written by our Jet writer and read
// back through the reader program.
#include "data/database.h"
#include "data/readerprotocol.h"
#include "data/selections.h"
#include "support/collectionfixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace natalis;

namespace {

// Born and died on various days; the comments say what each row shows.
std::vector<test::PersonRow> people() {
    const auto p = [](int id, std::optional<QString> name, std::optional<QString> sortby,
                      std::optional<QString> date1, std::optional<QString> date2,
                      std::optional<int> type, bool artist = false) {
        return test::PersonRow{id, name, sortby, artist, date1, date2, type};
    };
    return {
        p(1, "Alice", "alice", "19500415", std::nullopt, 1, true), // born on 15 April
        p(2, "Bob", "Bob", "00000415", "", 2),                     // year not given
        p(3, "Carl", std::nullopt, "19300101", "20000415", 3), // died on 15 April; NULL sort name
        p(4, "Dora", QStringLiteral("Émile"), "19600415", "20200415",
          99),                                                   // both dates; no such type
        p(5, "Nobody", "nobody", std::nullopt, std::nullopt, 1), // NULL dates
        p(6, "Short", "short", "1999", "0415", 1),               // too short to have a month-day
        p(7, "Eve", "eve", "19700416", std::nullopt, -1),        // tomorrow; type none
        p(8, "Leap", "leap", "19800229", std::nullopt, 2),       // 29 February
        p(9, "Jan", "jan", "19900101", std::nullopt, 1),
        p(10, "Dec31", "dec31", "19851231", std::nullopt, 1),
        p(11, "Dec30b", "dec30b", "20001230", std::nullopt, 1),
        p(12, "Dec30a", "dec30a", "19201230", std::nullopt, std::nullopt),
        p(13, "Zed", "Zed", "19000415", std::nullopt, 5),
        p(14, "Feb28", "feb28", "19990228", std::nullopt, 1),
        // 20 May: years that are not four digits order as the host orders text
        p(15, "OddLower", "odd", "19ab0520", std::nullopt, 1),
        p(16, "OddUpper", "odd", "19AC0520", std::nullopt, 1),
        p(17, "Digits", "digits", "19990520", std::nullopt, 1),
        p(18, "Early", "early", "09500520", std::nullopt, 1),
    };
}

QList<int> ids(const Selection& selection) {
    QList<int> result;
    for (const SelectedRow& row : selection.rows)
        result << row.person->ArtistPersonID;
    return result;
}

QString orEmpty(const std::optional<QString>& text) {
    return text.value_or(QString());
}

template <typename Number> QString orEmpty(const std::optional<Number>& number) {
    return number ? QString::number(*number) : QString();
}

} // namespace

class TestQueries : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    CollectionDatabase m_db;

    // One reading of the month-days and the selection over it; a failure ends the test program.
    Selection select(const MonthDaySet& thisDay, const MonthDaySet& forthcoming,
                     Expected<Selection, DatabaseFailure> (*selection)(const CollectionRows&)) {
        const auto rows = m_db.read(thisDay, forthcoming);
        if (!rows)
            qFatal("%s", qPrintable(rows.error().detail));
        const auto selected = selection(**rows);
        if (!selected)
            qFatal("%s", qPrintable(selected.error().detail));
        return *selected;
    }
    Selection thisDay(const QDate& today) {
        return select(ThisDayMonthDays(today), {}, &SelectThisDay);
    }
    Selection forthcoming(const QDate& today, int daysAhead) {
        return select({}, ForthcomingMonthDays(today, daysAhead), &SelectForthcoming);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const QString file = test::writeCollection(m_dir.path(), people());
        const auto info = m_db.open(file);
        QVERIFY2(info, qPrintable(info ? QString() : info.error().detail));
    }

    void keys_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("list");
        QTest::newRow("15 April, one day") << QDate(2025, 4, 15) << 1 << "0415"
                                           << "('0416')";
        QTest::newRow("3 January") << QDate(2025, 1, 3) << 2 << "0103"
                                   << "('0104', '0105')";
        QTest::newRow("across the year end")
            << QDate(2025, 12, 28) << 7 << "1228"
            << "('1229', '1230', '1231', '0101', '0102', '0103', '0104')";
        QTest::newRow("29 December") << QDate(2025, 12, 29) << 3 << "1229"
                                     << "('1230', '1231', '0101')";
        QTest::newRow("leap year keeps 0229")
            << QDate(2024, 2, 25) << 7 << "0225"
            << "('0226', '0227', '0228', '0229', '0301', '0302', '0303')";
        QTest::newRow("common year has no 0229")
            << QDate(2025, 2, 25) << 7 << "0225"
            << "('0226', '0227', '0228', '0301', '0302', '0303', '0304')";
        QTest::newRow("more than a year counts as a year")
            << QDate(2025, 4, 15) << 1000 << "0415"
            << BuildForthcomingKeyList(QDate(2025, 4, 15), 366);
    }
    void keys() {
        QFETCH(QDate, today);
        QFETCH(int, daysAhead);
        QFETCH(QString, key);
        QFETCH(QString, list);
        QCOMPARE(TodayKey(today), key);
        QCOMPARE(BuildForthcomingKeyList(today, daysAhead), list);
        // The month-day set holds the same days, in calendar order; 29 February may join a
        // 28 February of a common year (the selections show when).
        QStringList listed = QString(list)
                                 .remove(QLatin1Char('('))
                                 .remove(QLatin1Char(')'))
                                 .remove(QLatin1Char('\''))
                                 .remove(QLatin1Char(' '))
                                 .split(QLatin1Char(','));
        std::sort(listed.begin(), listed.end());
        listed.removeDuplicates(); // a year and a day holds one month-day twice
        const auto keysOf = [](const MonthDaySet& set) {
            QStringList keys;
            for (const std::uint16_t number : set.numbers())
                keys << QString::asprintf("%04d", int(number));
            return keys;
        };
        QStringList keys = keysOf(ForthcomingMonthDays(today, daysAhead));
        if (!listed.contains(QStringLiteral("0229")))
            keys.removeOne(QStringLiteral("0229"));
        QCOMPARE(keys, listed);
        QCOMPARE(keysOf(ThisDayMonthDays(today)), QStringList{key});
        // The set crosses to the reader as numbers and back unchanged; other numbers are refused.
        const MonthDaySet set = ForthcomingMonthDays(today, daysAhead);
        QVERIFY(MonthDaySet::fromNumbers(set.numbers()) == set);
        for (const std::uint16_t refused : {0, 15, 1301, 400, 432, 9999})
            QVERIFY2(!MonthDaySet::fromNumbers({101, refused}),
                     qPrintable(QString::number(refused)));
        QVERIFY(MonthDaySet::fromNumbers({}) == MonthDaySet());
    }

    // Rows in Sortby order as Jet orders text: NULL first, letter case ignored, É beside E.
    void thisDayRowsAndOrder() {
        const Selection selection = thisDay(QDate(2025, 4, 15));
        QCOMPARE(selection.count, 5);
        QCOMPARE(ids(selection), QList<int>({3, 1, 2, 4, 13}));
    }

    // As the host's database engine orders words: hyphens and apostrophes count only to break a
    // tie, so "co-op" sorts with "coop" and "O'Brien" with "OBrien". NULL comes first, then an
    // empty text, then one that is only a hyphen; digits order character by character.
    void hyphensAndApostrophesAreIgnoredFirst() {
        QTemporaryDir dir;
        const auto p = [](int id, const char* sortby) {
            const std::optional<QString> text =
                sortby ? std::optional(QString::fromUtf8(sortby)) : std::nullopt;
            return test::PersonRow{id,    QStringLiteral("Name"),     text,
                                   false, QStringLiteral("19500415"), std::nullopt,
                                   1};
        };
        const QString file = test::writeCollection(
            dir.path(), {p(1, "co-op"), p(2, "coom"), p(3, "coop"), p(4, "O'Brien, Pat"),
                         p(5, "Oasis"), p(6, "Obelix"), p(7, "coo"), p(8, "200"), p(9, "-"),
                         p(10, "1999"), p(11, ""), p(12, nullptr)});
        CollectionDatabase db;
        QVERIFY(db.open(file));
        const auto rows = db.read(ThisDayMonthDays(QDate(2025, 4, 15)), {});
        QVERIFY(rows);
        const auto selection = SelectThisDay(**rows);
        QVERIFY(selection);
        QCOMPARE(ids(*selection), QList<int>({12, 11, 9, 10, 8, 7, 2, 1, 3, 5, 6, 4}));
    }

    void thisDayValues() {
        QMap<int, QStringList> rows;
        for (const SelectedRow& row : thisDay(QDate(2025, 4, 15)).rows) {
            const PersonRow& p = *row.person;
            const TypeRow* t = row.type;
            QStringList v{orEmpty(p.Name),
                          orEmpty(p.Sortby),
                          orEmpty(p.Date1),
                          orEmpty(p.Date2),
                          orEmpty(p.TypeID),
                          t ? orEmpty(t->ArtistPersonType) : QString(),
                          t ? orEmpty(t->Notes_PlainText) : QString(),
                          t ? orEmpty(t->Color) : QString()};
            v << (p.Artist ? "artist" : "person");
            v << (!t || !t->ArtistPersonType ? "no type" : "typed");
            v << (!p.Date2 ? "Date2 NULL" : "Date2 set");
            QVERIFY(p.onThisDay);
            rows[p.ArtistPersonID] = v;
        }
        QCOMPARE(rows[1], QStringList({"Alice", "alice", "19500415", "", "1", "Composer",
                                       "Writes music", "192", "artist", "typed", "Date2 NULL"}));
        QCOMPARE(rows[2][3], QString()); // an empty text is not NULL
        QCOMPARE(rows[2][10], QStringLiteral("Date2 set"));
        QCOMPARE(rows[3][3], QStringLiteral("20000415"));
        QCOMPARE(rows[3][5], QStringLiteral("Band"));
        QCOMPARE(rows[3][6], QStringLiteral("Group of musicians"));
        // A type that does not exist keeps the type columns NULL.
        QCOMPARE(rows[4], QStringList({"Dora", "Émile", "19600415", "20200415", "99", "", "", "",
                                       "person", "no type", "Date2 set"}));
    }

    void forthcomingRowsAndOrder_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QList<int>>("expected");
        // Death days never count; within one day the oldest comes first; January before December.
        QTest::newRow("tomorrow") << QDate(2025, 4, 15) << 1 << QList<int>{7};
        QTest::newRow("the day of a death") << QDate(2025, 4, 14) << 1 << QList<int>{2, 13, 1, 4};
        QTest::newRow("year end") << QDate(2025, 12, 28) << 7 << QList<int>{3, 9, 12, 11, 10};
        QTest::newRow("leap year window") << QDate(2024, 2, 25) << 7 << QList<int>{14, 8};
        QTest::newRow("common year window holds 29 February")
            << QDate(2027, 2, 25) << 7 << QList<int>{14, 8};
        QTest::newRow("common year window ending on 28 February")
            << QDate(2027, 2, 27) << 1 << QList<int>{14, 8};
        QTest::newRow("common year window after 28 February")
            << QDate(2027, 2, 28) << 3 << QList<int>{};
        QTest::newRow("leap year: 28 February alone") << QDate(2028, 2, 27) << 1 << QList<int>{14};
        QTest::newRow("years that are not numbers")
            << QDate(2025, 5, 19) << 1 << QList<int>{18, 17, 15, 16};
    }
    void forthcomingRowsAndOrder() {
        QFETCH(QDate, today);
        QFETCH(int, daysAhead);
        QFETCH(QList<int>, expected);
        const Selection selection = forthcoming(today, daysAhead);
        QCOMPARE(selection.count, expected.size());
        QCOMPARE(ids(selection), expected);
    }

    // 29 February falls on 28 February in a common year; leap years are left alone.
    void leapDayThisDay_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("common year, 28 February") << QDate(2027, 2, 28) << QList<int>{14, 8};
        QTest::newRow("common year, 1 March") << QDate(2027, 3, 1) << QList<int>{};
        QTest::newRow("leap year, 28 February") << QDate(2028, 2, 28) << QList<int>{14};
        QTest::newRow("leap year, 29 February") << QDate(2028, 2, 29) << QList<int>{8};
    }
    void leapDayThisDay() {
        QFETCH(QDate, today);
        QFETCH(QList<int>, expected);
        const Selection selection = thisDay(today);
        QCOMPARE(selection.count, expected.size());
        QList<int> got = ids(selection);
        std::sort(got.begin(), got.end(), std::greater<int>());
        QCOMPARE(got, expected);
        QCOMPARE(ThisDayMonthDays(today).containsDateText(QStringLiteral("19800229")),
                 expected.contains(8));
    }

    // The reader takes a job of its own kinds and month-days MMDD only; anything else is refused
    // before the table is read.
    void badJob_data() {
        QTest::addColumn<QByteArray>("job");
        QTest::addColumn<QByteArray>("why");
        const auto job = [](std::uint8_t kind, const std::vector<std::uint16_t>& words) {
            QByteArray payload;
            for (const std::uint16_t word : words)
                reader::AppendU16(payload, word);
            QByteArray frame(1, char(kind));
            reader::AppendU32(frame, std::uint32_t(payload.size()));
            return frame + payload;
        };
        const QByteArray notMonthDays("not numbers MMDD");
        QTest::newRow("no such month") << job(reader::ReadJob, {1, 1315, 0}) << notMonthDays;
        QTest::newRow("day 0") << job(reader::ReadJob, {0, 1, 400}) << notMonthDays;
        QTest::newRow("day 32") << job(reader::ReadJob, {1, 132, 0}) << notMonthDays;
        QTest::newRow("count beyond the numbers")
            << job(reader::ReadJob, {3, 415, 416, 0}) << notMonthDays;
        QTest::newRow("numbers beyond the counts")
            << job(reader::ReadJob, {1, 415, 0, 416}) << notMonthDays;
        QTest::newRow("one list only") << job(reader::ReadJob, {1, 415}) << notMonthDays;
        QTest::newRow("unknown job") << job(9, {}) << QByteArray("unknown job");
        QTest::newRow("every row with month-days")
            << job(reader::EveryRowJob, {1, 415}) << QByteArray("unknown job");
        QTest::newRow("cut short")
            << job(reader::ReadJob, {1, 415, 0}).chopped(1) << QByteArray("cut short");
        QTest::newRow("too long") << QByteArray("\x01\xff\xff\xff\x00", 5)
                                  << QByteArray("too long");
    }
    void badJob() {
        QFETCH(QByteArray, job);
        QFETCH(QByteArray, why);
        QProcess reader;
        reader.start(qEnvironmentVariable("NATALIS_MDBREADER"), {m_db.fileName()});
        QVERIFY(reader.waitForStarted());
        reader.write(job);
        reader.closeWriteChannel();
        QVERIFY(reader.waitForFinished());
        QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
        QCOMPARE(reader.exitCode(), 2);
        // Nothing follows the reader's readiness.
        QVERIFY(reader.readAllStandardOutput().endsWith(QByteArray("\x08\0\0\0\0", 5)));
        QVERIFY(reader.readAllStandardError().contains(why));
    }

    // No month-days at all: nothing is selected.
    void noMonthDays() {
        const auto rows = m_db.read({}, {});
        QVERIFY(rows);
        QVERIFY((*rows)->persons.empty());
        QCOMPARE(SelectThisDay(**rows)->count, 0);
        QCOMPARE(SelectForthcoming(**rows)->count, 0);
    }

    // A type id that two type rows carry gives the person twice, in the order of the types.
    void personWithTwoTypes() {
        QTemporaryDir dir;
        auto types = test::defaultTypes();
        types.push_back({3, QStringLiteral("Trio"), QStringLiteral("Three"), 7});
        const QString file = test::writeCollection(
            dir.path(), {{1, "Alice", "alice", true, "19500415", std::nullopt, 3}}, types);
        CollectionDatabase db;
        QVERIFY(db.open(file));
        const auto rows = db.read(ThisDayMonthDays(QDate(2025, 4, 15)), {});
        QVERIFY(rows);
        const auto selection = SelectThisDay(**rows);
        QVERIFY(selection);
        QCOMPARE(selection->count, 1);
        QCOMPARE(selection->rows.size(), size_t(2));
        QCOMPARE(selection->rows[0].type->ArtistPersonType, QStringLiteral("Band"));
        QCOMPARE(selection->rows[1].type->ArtistPersonType, QStringLiteral("Trio"));
        QCOMPARE(selection->rows[0].person, selection->rows[1].person);
    }

    // One reader process opens the file and answers both selections; a later read of month-days
    // that reading covers needs no reader; a changed file is read again by a new reader.
    void oneReadingPerRun() {
        QTemporaryDir dir;
        const QString file = test::writeCollection(dir.path(), people());
        const test::CountingReader readers(dir.path());
        CollectionDatabase db;
        QVERIFY(db.open(file));
        const QDate today(2025, 4, 15);
        const MonthDaySet thisDays = ThisDayMonthDays(today);
        const MonthDaySet forthcomingDays = ForthcomingMonthDays(today, 7);
        const auto both = db.read(thisDays, forthcomingDays);
        QVERIFY(both);
        QCOMPARE(SelectThisDay(**both)->count, 5);
        QCOMPARE(SelectForthcoming(**both)->count, 1);
        QCOMPARE(db.read(thisDays, forthcomingDays).value(), *both);
        QCOMPARE(readers.starts(), 1);
        // Narrowed to this day: the forthcoming rows are not in it any more.
        const auto narrowed = db.read(thisDays, {});
        QVERIFY(narrowed);
        QCOMPARE(SelectThisDay(**narrowed)->count, 5);
        QCOMPARE(SelectForthcoming(**narrowed)->count, 0);
        QCOMPARE(ids(*SelectThisDay(**narrowed)), QList<int>({3, 1, 2, 4, 13}));
        QCOMPARE(readers.starts(), 1);

        std::vector<test::PersonRow> more = people();
        more.push_back({20, "New", "new", true, "20010417", std::nullopt, 1});
        QTest::qWait(20); // a later modification time
        test::writeCollection(dir.path(), more);
        const auto changed = db.read(thisDays, forthcomingDays);
        QVERIFY(changed);
        QCOMPARE(SelectForthcoming(**changed)->count, 2);
        QCOMPARE(readers.starts(), 2);
        QCOMPARE(SelectThisDay(**db.read(thisDays, forthcomingDays))->count, 5);
        QCOMPARE(readers.starts(), 2);
        // Month-days beyond the reading need a new one.
        QVERIFY(db.read(thisDays, ForthcomingMonthDays(today, 8)));
        QCOMPARE(readers.starts(), 3);
    }
};

QTEST_GUILESS_MAIN(TestQueries)
#include "test_queries.moc"
