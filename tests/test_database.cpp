// The database session: opening read-only through mdbtools, the start-up failure texts, the log
// lines, and the run errors of a database that lacks a table or column.
#include "app/context.h"
#include "data/database.h"
#include "data/mdbreader/mdbfile.h"
#include "data/queries.h"
#include "support/clock.h"
#include "support/collectionfixture.h"
#include "support/error.h"
#include "support/logfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace natalis;
using natalis::test::PersonRow;

namespace {

QString samples() { return natalis::test::jetSamplesFolder(); }

std::vector<PersonRow> twoPeople() {
    return {{1, "Alice", "alice", true, "19500415", std::nullopt, 1},
            {2, "Bob", "bob", false, "19600416", "20100415", 3}};
}

QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A context with its log switched on, writing into `folder`.
struct LoggedContext {
    FixedClock clock{QDate(2025, 4, 15)};
    Context ctx;
    LogFile log{ctx.settings.LogMode, clock};
    explicit LoggedContext(const QString& folder) {
        ctx.settings.LogMode = true;
        ctx.clock = &clock;
        ctx.log = &log;
        log.SetFileName(folder + QStringLiteral("/natalis.log"));
    }
    QString logText() const {
        QFile f(log.FileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void opensReadOnlyAndLogs() {
        QTemporaryDir dir;
        const QString file = natalis::test::writeCollection(dir.path(), twoPeople());
        const QByteArray before = digest(file);
        // Read-only on disk too: the reader never needs to write or lock.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        LoggedContext lc(dir.path());
        CollectionDatabase db;
        QVERIFY2(db.OpenDatabase(lc.ctx, file), qPrintable(lc.ctx.StartupErrorText1));
        QVERIFY(db.IsOpen());
        QCOMPARE(lc.ctx.APPinformation.JetVersion, QStringLiteral("4.0"));
        const QDate today(2025, 4, 15);
        QCOMPARE(CountThisDay(db, TodayKey(today), today), 2);
        QVERIFY(db.CloseDatabase(lc.ctx));
        QVERIFY(!db.IsOpen());
        QCOMPARE(digest(file), before);
        const QString log = lc.logText();
        QVERIFY(log.contains(QStringLiteral("TDM.OpenDatabase")));
        QVERIFY(log.contains(file + QStringLiteral(" is now open")));
        QVERIFY(log.contains(QStringLiteral("TDM.CloseDatabase")));
        QVERIFY(log.contains(QStringLiteral("Database is now closed")));
    }

    // Files the database program itself wrote open, and read as mdb-export reads them.
    void realJetFiles() {
        const QString fixtures = samples();
        if (!QFile::exists(fixtures + QStringLiteral("unicode-compressed-v2003.mdb")))
            QSKIP("The database engine's sample files are not on this machine.");
        Context ctx;
        for (const char* name : {"several-tables-v2000.mdb", "unicode-compressed-v2003.mdb"}) {
            CollectionDatabase db;
            QVERIFY2(db.OpenDatabase(ctx, fixtures + QLatin1String(name)),
                     qPrintable(ctx.StartupErrorText1));
            QCOMPARE(ctx.APPinformation.JetVersion, QStringLiteral("4.0"));
            // Neither holds a collection: the run stops with the table's name.
            try {
                CountThisDay(db, QStringLiteral("0415"), QDate(2025, 4, 15));
                QFAIL("no error");
            } catch (const DatabaseError& e) {
                QCOMPARE(e.message(),
                         QStringLiteral("The collection database has no table \"ArtistPerson\"."));
            }
        }

        QProcess exporter;
        exporter.start(
            QStringLiteral("mdb-export"),
            {QStringLiteral("-Q"), QStringLiteral("-H"), QStringLiteral("-d"), QStringLiteral("|"),
             fixtures + QStringLiteral("unicode-compressed-v2003.mdb"), QStringLiteral("Table")});
        QVERIFY(exporter.waitForFinished());
        const QString expected = QString::fromUtf8(exporter.readAllStandardOutput());
        QVERIFY(expected.count(QLatin1Char('\n')) > 3);

        QString error;
        auto file =
            mdb::File::open(fixtures + QStringLiteral("unicode-compressed-v2003.mdb"), error);
        QVERIFY(file && file->readTableList());
        auto table = file->table(QStringLiteral("TABLE"), error);
        QVERIFY(table);
        const int id = table->columnIndex(QStringLiteral("id"));
        const int column = table->columnIndex(QStringLiteral("unicode"));
        QVERIFY(id >= 0 && column >= 0);
        QString read;
        table->scan(
            [&](const mdb::Row& row) {
                read += row.value(id).value_or(QString()) + QLatin1Char('|') +
                        row.value(column).value_or(QString()) + QLatin1Char('\n');
            },
            [](qint64) {});
        QCOMPARE(read, expected);
    }

    void failureTexts_data() {
        QTest::addColumn<QByteArray>("content"); // "-" for no file at all, "/" for a folder
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        const QString unrecognized = QStringLiteral("Unrecognized database format.");
        QTest::newRow("missing") << QByteArray("-") << "Database: \"%1\" does not exist!"
                                 << "Please select a correct database.";
        QTest::newRow("folder") << QByteArray("/") << "Database: \"%1\" does not exist!"
                                << "Please select a correct database.";
        QTest::newRow("empty") << QByteArray() << "Error: The file is not a Jet database."
                               << unrecognized;
        QTest::newRow("text") << QByteArray("Name;Date1\nAlice;19500415\n").repeated(400)
                              << "Error: The file is not a Jet database." << unrecognized;
    }
    void failureTexts() {
        QFETCH(QByteArray, content);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("collection.mdb"));
        if (content == "/") {
            QVERIFY(QDir().mkdir(path));
        } else if (content != "-") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        LoggedContext lc(dir.path());
        CollectionDatabase db;
        QVERIFY(!db.OpenDatabase(lc.ctx, path));
        QVERIFY(!db.IsOpen());
        QCOMPARE(lc.ctx.StartupErrorText1, text1.contains("%1") ? text1.arg(path) : text1);
        QCOMPARE(lc.ctx.StartupErrorText2, text2);
        QVERIFY(lc.logText().contains(lc.ctx.StartupErrorText1 + '/' + text2));
        QCOMPARE(lc.ctx.APPinformation.JetVersion, QStringLiteral("Unknown"));
        // Closing after a failed start-up still says so.
        QVERIFY(db.CloseDatabase(lc.ctx));
        QVERIFY(lc.logText().contains(QStringLiteral("Database is now closed")));
    }

    void unreadableFile() {
        QTemporaryDir dir;
        const QString file = natalis::test::writeCollection(dir.path(), twoPeople());
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
        if (QFile(file).open(QIODevice::ReadOnly))
            QSKIP("Running with rights that read any file.");
        Context ctx;
        CollectionDatabase db;
        QVERIFY(!db.OpenDatabase(ctx, file));
        QVERIFY(
            ctx.StartupErrorText1.startsWith(QStringLiteral("Error: The file cannot be read: ")));
        QCOMPARE(ctx.StartupErrorText2, QStringLiteral("Unrecognized database format."));
    }

    // What each section's statement needs ends the run with a clear error naming it; the
    // openings give false.
    void missingTablesAndColumns_data() {
        QTest::addColumn<bool>("personTable");
        QTest::addColumn<bool>("typeTable");
        QTest::addColumn<QStringList>("omit");
        QTest::addColumn<QString>("thisDayError");
        QTest::addColumn<QString>("forthcomingError"); // empty: the section works
        QTest::newRow("no ArtistPerson")
            << false << true << QStringList()
            << "The collection database has no table \"ArtistPerson\"."
            << "The collection database has no table \"ArtistPerson\".";
        QTest::newRow("no ArtistPersonType")
            << true << false << QStringList()
            << "The collection database has no table \"ArtistPersonType\"."
            << "The collection database has no table \"ArtistPersonType\".";
        QTest::newRow("no Date2") << true << true << QStringList{"Date2"}
                                  << "The table \"ArtistPerson\" has no column \"Date2\"."
                                  << "The table \"ArtistPerson\" has no column \"Date2\".";
        QTest::newRow("no Color") << true << true << QStringList{"ArtistPersonType.Color"}
                                  << "The table \"ArtistPersonType\" has no column \"Color\"."
                                  << QString();
    }
    void missingTablesAndColumns() {
        QFETCH(bool, personTable);
        QFETCH(bool, typeTable);
        QFETCH(QStringList, omit);
        QFETCH(QString, thisDayError);
        QFETCH(QString, forthcomingError);
        QTemporaryDir dir;
        natalis::test::CollectionOptions options;
        options.withPersonTable = personTable;
        options.withTypeTable = typeTable;
        options.omitColumns = omit;
        options.extraTablesAndColumns = true;
        const QString file = natalis::test::writeCollection(dir.path(), twoPeople(),
                                                            natalis::test::defaultTypes(), options);
        Context ctx;
        CollectionDatabase db;
        QVERIFY(db.OpenDatabase(ctx, file));
        const QDate today(2025, 4, 15);
        const QString list = BuildForthcomingKeyList(today, 7);
        std::unique_ptr<Recordset> rs;
        try {
            CountThisDay(db, TodayKey(today), today);
            QFAIL("no error");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), thisDayError);
        }
        QVERIFY(!OpenThisDayRecordset(db, rs, TodayKey(today), today));
        QVERIFY(!rs);
        if (forthcomingError.isEmpty()) {
            QCOMPARE(CountForthcoming(db, list, today), 1);
            QVERIFY(OpenForthcomingRecordset(db, rs, list, today));
            QCOMPARE(rs->FieldText(QStringLiteral("ArtistPersonType")), QStringLiteral("Band"));
        } else {
            try {
                CountForthcoming(db, list, today);
                QFAIL("no error");
            } catch (const DatabaseError& e) {
                QCOMPARE(e.message(), forthcomingError);
            }
            QVERIFY(!OpenForthcomingRecordset(db, rs, list, today));
        }
    }

    // The file went away after start-up: the run stops with a clear error.
    void fileGoneDuringRun() {
        QTemporaryDir dir;
        const QString file = natalis::test::writeCollection(dir.path(), twoPeople());
        Context ctx;
        CollectionDatabase db;
        QVERIFY(db.OpenDatabase(ctx, file));
        QVERIFY(QFile::remove(file));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 CountThisDay(db, QStringLiteral("0415"), QDate(2025, 4, 15)));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
