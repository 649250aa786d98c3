// The month-day keys and the four selections, on collections written by our Jet writer and read
// back through mdbtools.
#include "app/context.h"
#include "data/database.h"
#include "data/queries.h"
#include "support/collectionfixture.h"
#include "support/error.h"

#include <QTemporaryDir>
#include <QTest>

using namespace natalis;
using natalis::test::PersonRow;

namespace {

// Born and died on various days; the comments say what each row shows.
std::vector<PersonRow> people() {
    const auto p = [](int id, std::optional<QString> name, std::optional<QString> sortby,
                      std::optional<QString> date1, std::optional<QString> date2,
                      std::optional<int> type, bool artist = false) {
        return PersonRow{id, name, sortby, artist, date1, date2, type};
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
    };
}

QList<int> ids(Recordset& rs) {
    QList<int> result;
    for (; !rs.EndOfRecordset(); rs.MoveNext())
        result << rs.FieldInt(QStringLiteral("ArtistPersonID"));
    return result;
}

} // namespace

class TestQueries : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Context m_ctx;
    CollectionDatabase m_db;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const QString file = natalis::test::writeCollection(m_dir.path(), people());
        QVERIFY2(m_db.OpenDatabase(m_ctx, file), qPrintable(m_ctx.StartupErrorText1));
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
        QTest::newRow("days ahead 0 counts as 1") << QDate(2025, 4, 15) << 0 << "0415"
                                                  << "('0416')";
        QTest::newRow("negative days ahead") << QDate(2025, 4, 15) << -5 << "0415"
                                             << "('0416')";
    }
    void keys() {
        QFETCH(QDate, today);
        QFETCH(int, daysAhead);
        QFETCH(QString, key);
        QFETCH(QString, list);
        QCOMPARE(TodayKey(today), key);
        QCOMPARE(BuildForthcomingKeyList(today, daysAhead), list);
    }

    // Rows in Sortby order as Jet orders text: NULL first, letter case ignored, É beside E.
    void thisDayRowsAndOrder() {
        const QDate today(2025, 4, 15);
        QCOMPARE(CountThisDay(m_db, QStringLiteral("0415"), today), 5);
        std::unique_ptr<Recordset> rs;
        QVERIFY(OpenThisDayRecordset(m_db, rs, QStringLiteral("0415"), today));
        QCOMPARE(rs->Columns(),
                 QStringList({"ArtistPersonID", "Name", "Sortby", "Artist", "Date1", "Date2",
                              "TypeID", "ArtistPersonType", "Notes_PlainText", "Color"}));
        QCOMPARE(ids(*rs), QList<int>({3, 1, 2, 4, 13}));
    }

    void thisDayValues() {
        std::unique_ptr<Recordset> rs;
        QVERIFY(OpenThisDayRecordset(m_db, rs, QStringLiteral("0415"), QDate(2025, 4, 15)));
        QMap<int, QStringList> rows;
        for (; !rs->EndOfRecordset(); rs->MoveNext()) {
            QStringList v;
            for (const char* c : {"name", "SORTBY", "Date1", "Date2", "TypeID", "ArtistPersonType",
                                  "Notes_PlainText", "Color"})
                v << rs->FieldText(QString::fromLatin1(c));
            v << (rs->FieldBool(QStringLiteral("Artist")) ? "artist" : "person");
            v << (rs->FieldIsNull(QStringLiteral("ArtistPersonType")) ? "no type" : "typed");
            v << (rs->FieldIsNull(QStringLiteral("Date2")) ? "Date2 NULL" : "Date2 set");
            rows[rs->FieldInt(QStringLiteral("ArtistPersonID"))] = v;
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
    }
    void forthcomingRowsAndOrder() {
        QFETCH(QDate, today);
        QFETCH(int, daysAhead);
        QFETCH(QList<int>, expected);
        const QString list = BuildForthcomingKeyList(today, daysAhead);
        QCOMPARE(CountForthcoming(m_db, list, today), expected.size());
        std::unique_ptr<Recordset> rs;
        QVERIFY(OpenForthcomingRecordset(m_db, rs, list, today));
        QCOMPARE(rs->Columns(), QStringList({"Artist", "ArtistPersonID", "Name", "Sortby", "Date1",
                                             "Date2", "ArtistPersonType"}));
        QCOMPARE(ids(*rs), expected);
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
        const QString key = TodayKey(today);
        QCOMPARE(CountThisDay(m_db, key, today), expected.size());
        std::unique_ptr<Recordset> rs;
        QVERIFY(OpenThisDayRecordset(m_db, rs, key, today));
        QList<int> got = ids(*rs);
        std::sort(got.begin(), got.end(), std::greater<int>());
        QCOMPARE(got, expected);
        QCOMPARE(FallsOnKey(QStringLiteral("19800229"), key, today), expected.contains(8));
    }

    void badKeyList() {
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 CountForthcoming(m_db, QStringLiteral("()"), QDate(2025, 1, 1)));
        std::unique_ptr<Recordset> rs;
        QVERIFY(!OpenForthcomingRecordset(m_db, rs, QStringLiteral("0101"), QDate(2025, 1, 1)));
        QVERIFY(!rs);
    }

    // A planned run reads the tables once for both counts and both row sets; a changed file is
    // read again.
    void oneReadingPerRun() {
        QTemporaryDir dir;
        const QString file = natalis::test::writeCollection(dir.path(), people());
        Context ctx;
        CollectionDatabase db;
        QVERIFY(db.OpenDatabase(ctx, file));
        const QDate today(2025, 4, 15);
        PlanRun(db, today, true, true, 7);
        std::unique_ptr<Recordset> rs;
        QCOMPARE(CountThisDay(db, TodayKey(today), today), 5);
        QVERIFY(OpenThisDayRecordset(db, rs, TodayKey(today), today));
        const QString list = BuildForthcomingKeyList(today, 7);
        QCOMPARE(CountForthcoming(db, list, today), 1);
        QVERIFY(OpenForthcomingRecordset(db, rs, list, today));
        QCOMPARE(db.Readings(), 1);

        std::vector<PersonRow> more = people();
        more.push_back({20, "New", "new", true, "20010417", std::nullopt, 1});
        QTest::qWait(20); // a later modification time
        natalis::test::writeCollection(dir.path(), more);
        QCOMPARE(CountForthcoming(db, list, today), 2);
        QCOMPARE(db.Readings(), 2);
        QCOMPARE(CountThisDay(db, TodayKey(today), today), 5);
        QCOMPARE(db.Readings(), 2);
    }
};

QTEST_GUILESS_MAIN(TestQueries)
#include "test_queries.moc"
