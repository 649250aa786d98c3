// The database session: opening read-only through the reader program, the failures and their
// texts, the log lines, the rows libmdb refuses, and a reader started while other threads of the
// program hold locks.
#include "data/database.h"
#include "data/mdbreader/mdbfile.h"
#include "data/readerclient.h"
#include "data/selections.h"
#include "support/clock.h"
#include "support/collectionfixture.h"
#include "support/logfile.h"
#include "support/privatebus.h"
#include "support/testfiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <array>
#include <atomic>
#include <iconv.h>
#include <sys/stat.h>

using namespace natalis;

namespace {

constexpr int pageSize = 4096;
const QDate today(2025, 4, 15);

QString samples() {
    return natalis::test::jetSamplesFolder();
}

std::vector<test::PersonRow> twoPeople() {
    return {{1, "Alice", "alice", true, "19500415", std::nullopt, 1},
            {2, "Bob", "bob", false, "19600416", "20100415", 3}};
}

QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A log switched on, writing into `folder`.
struct Log {
    bool on = true;
    FixedClock clock{today};
    LogFile log{on, clock};
    explicit Log(const QString& folder) {
        log.SetFileName(folder + QStringLiteral("/natalis.log"));
    }
    QString text() const {
        QFile f(log.FileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// The reader processes of this test that are still there (ended ones not yet reaped included).
int readersRunning() {
    int count = 0;
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // "PID (NAME) STATE PPID ..."
        const QByteArray fields = stat.open(QIODevice::ReadOnly) ? stat.readAll() : "";
        if (fields.mid(fields.lastIndexOf(')') + 2).split(' ').value(1) == self &&
            fields.contains("(natalis-mdbrea"))
            ++count;
    }
    return count;
}

QList<int> thisDayIds(CollectionDatabase& db, const QDate& day) {
    const auto rows = db.read(ThisDayMonthDays(day), {});
    if (!rows)
        return {-1};
    const auto selection = SelectThisDay(**rows);
    if (!selection)
        return {-2};
    QList<int> ids;
    for (const SelectedRow& row : selection->rows)
        ids << row.person->ArtistPersonID;
    return ids;
}

// Sets an environment variable for the length of a test and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name), m_was(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedVariable() {
        if (m_wasSet)
            qputenv(m_name, m_was);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_was;
    bool m_wasSet;
};

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void opensReadOnlyAndLogs() {
        QTemporaryDir dir;
        const QString file = test::writeCollection(dir.path(), twoPeople());
        const QByteArray before = digest(file);
        // Read-only on disk too: the reader never needs to write or lock.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        Log log(dir.path());
        CollectionDatabase db(&log.log);
        const auto info = db.open(file);
        QVERIFY2(info, qPrintable(info ? QString() : info.error().detail));
        QVERIFY(db.isOpen());
        QCOMPARE(info->jetVersion, QStringLiteral("4.0"));
        QCOMPARE(info->fileName, file);
        QCOMPARE(db.fileName(), file);
        QCOMPARE(thisDayIds(db, today), QList<int>({1, 2}));
        db.close();
        QVERIFY(!db.isOpen());
        QCOMPARE(db.read(ThisDayMonthDays(today), {}).error().kind, DatabaseFailure::NotOpen);
        QCOMPARE(digest(file), before);
        const QString text = log.text();
        QVERIFY(text.contains(QStringLiteral("TDM.OpenDatabase")));
        QVERIFY(text.contains(file + QStringLiteral(" is now open")));
        QVERIFY(text.contains(QStringLiteral("TDM.CloseDatabase")));
        QVERIFY(text.contains(QStringLiteral("Database is now closed")));
    }

    // Files the database program itself wrote open, and read as mdb-export reads them.
    void realJetFiles() {
        const QString fixtures = samples();
        if (!QFile::exists(fixtures + QStringLiteral("unicode-compressed-v2003.mdb")))
            QSKIP("The database engine's sample files are not on this machine.");
        for (const char* name : {"several-tables-v2000.mdb", "unicode-compressed-v2003.mdb"}) {
            CollectionDatabase db;
            const auto info = db.open(fixtures + QLatin1String(name));
            QVERIFY2(info, qPrintable(info ? QString() : info.error().detail));
            QCOMPARE(info->jetVersion, QStringLiteral("4.0"));
            // Neither holds a collection: the selections stop with the table's name.
            const auto rows = db.read(ThisDayMonthDays(today), ForthcomingMonthDays(today, 7));
            QVERIFY(rows);
            for (const auto& selection : {SelectThisDay(**rows), SelectForthcoming(**rows)}) {
                QVERIFY(!selection);
                QCOMPARE(selection.error().kind, DatabaseFailure::Missing);
                QCOMPARE(selection.error().detail,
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

        std::string error;
        auto file = mdb::File::open(
            (fixtures + QStringLiteral("unicode-compressed-v2003.mdb")).toStdString(), error);
        QVERIFY(file && file->readTableList());
        auto table = file->table("TABLE", error);
        QVERIFY(table);
        const int id = table->columnIndex("id");
        const int column = table->columnIndex("unicode");
        QVERIFY(id >= 0 && column >= 0);
        QString read;
        int pieces = 0;
        const std::int64_t rejected = table->scan(
            [&](const mdb::Row& row) {
                const QString text = QString::fromStdString(row.value(column).value_or(""));
                read += QString::fromStdString(row.value(id).value_or("")) + QLatin1Char('|') +
                        text + QLatin1Char('\n');
                // Characters 5 to 8 taken from the page are those of the converted text.
                char piece[4];
                const auto found = row.monthDayCharacters(column, piece);
                QCOMPARE(found == mdb::Row::Piece::Found, text.size() >= 8);
                if (found == mdb::Row::Piece::Found) {
                    ++pieces;
                    for (int i = 0; i < 4; ++i) {
                        const char16_t c = text[4 + i].unicode();
                        QCOMPARE(piece[i], c < 0x80 ? char(c) : '\x7f');
                    }
                }
                QCOMPARE(row.monthDayCharacters(id, piece), mdb::Row::Piece::NotText);
            },
            [](std::int64_t) {});
        QCOMPARE(read, expected);
        QCOMPARE(rejected, 0);
        QVERIFY(pieces > 0);
    }

    // The month-day test reads the date's characters from the page, whether the text is stored
    // compressed or as UTF-16; only characters 5 to 8 count.
    void monthDayOfStoredText() {
        QTemporaryDir dir;
        const QString file = test::writeCollection(
            dir.path(), {{1, "Compressed", "a", true, "19500415", std::nullopt, 1},
                         {2, "Wide", "b", true, QStringLiteral("19€00415"), std::nullopt, 1},
                         {3, "Wide elsewhere", "c", true, QStringLiteral("1950€415"), "x", 1},
                         {4, "Wide Date2", "d", true, "1900", QStringLiteral("20ŉ00415"), 1},
                         {5, "Seven", "e", true, "1950041", "0415", 1},
                         {6, "Wide digits", "f", true, QStringLiteral("1950０415"), "", 1}});
        CollectionDatabase db;
        QVERIFY(db.open(file));
        QCOMPARE(thisDayIds(db, today), QList<int>({1, 2, 4}));
    }

    // Columns of other types than the host's: Booleans and numbers kept as texts are read as
    // such, dates kept as memos are matched by their characters 5 to 8 (a character above U+FFFF
    // counts twice), and a text whose surrogate pair is broken reads with a '?' in its place.
    void valuesOfOtherColumnTypes() {
        using jet::ColumnType;
        const auto text = [](const char* t) { return jet::Value(std::string(t)); };
        jet::Table persons{"ArtistPerson",
                           {{"ArtistPersonID", ColumnType::Long},
                            {"Name", ColumnType::Text, 255, jet::TextForm::Plain},
                            {"Sortby", ColumnType::Text},
                            {"Artist", ColumnType::Text},
                            {"Date1", ColumnType::Memo},
                            {"Date2", ColumnType::Memo},
                            {"TypeID", ColumnType::Text}},
                           {}};
        // ID, Name, Artist, Date1, Date2, TypeID
        const std::vector<std::array<const char*, 6>> rows = {
            {"1", "Xy\U0001F3A4", "true", "19500415", nullptr, "+2"},
            {"2", "Zw\U0001F3A4", " 1 ", "1950041", "20000415", " 3 "},
            {"3", "Both", "TRUE", "\U0001F3A4\U0001F3A40415", nullptr, "x"},
            {"4", "Euro", "0", "ab\u20ACd0415", nullptr, "99999999999999999999"},
            {"5", "Not today", "-1", "1950\U0001F3A4415", nullptr, "1"},
            {"6", "Negative", "-1", "18000415", nullptr, "-7"},
            {"7", "No", "yes", "18000415", nullptr, "1.0"}};
        for (const auto& r : rows)
            persons.rows.push_back({std::int32_t(std::atoi(r[0])), text(r[1]), text("s"),
                                    text(r[2]), text(r[3]), r[4] ? text(r[4]) : jet::Null,
                                    text(r[5])});
        jet::Table types{"ArtistPersonType",
                         {{"ArtistPersonTypeID", ColumnType::Long},
                          {"ArtistPersonType", ColumnType::Text},
                          {"Notes_PlainText", ColumnType::Memo},
                          {"Color", ColumnType::Long}},
                         {{std::int32_t(2), text("Band"), jet::Null, jet::Null}}};
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("types.mdb"));
        VERIFY_WRITTEN(jet::writeDatabase(file.toStdString(), {persons, types}));
        // Break the pairs of the first two names: a high surrogate alone, a low one alone.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const QByteArray pair("\x3c\xd8\xa4\xdf", 4);
        for (const auto& [name, broken] :
             {std::pair{QByteArray("X\0y\0", 4), QByteArray("\x3c\xd8"
                                                            "A\0",
                                                            4)},
              std::pair{QByteArray("Z\0w\0", 4), QByteArray("A\0\xa4\xdf", 4)}}) {
            const qsizetype at = bytes.indexOf(name + pair);
            QVERIFY(at >= 0);
            bytes.replace(at + 4, 4, broken);
        }
        QVERIFY(f.seek(0) && f.write(bytes) == bytes.size());
        f.close();

        CollectionDatabase db;
        QVERIFY(db.open(file));
        const auto read = db.read(ThisDayMonthDays(today), {});
        QVERIFY(read);
        QStringList got;
        for (const PersonRow& p : (*read)->persons)
            got << QStringLiteral("%1 %2 %3 %4")
                       .arg(p.ArtistPersonID)
                       .arg(p.Name.value_or(QStringLiteral("NULL")))
                       .arg(p.Artist)
                       .arg(p.TypeID ? QString::number(*p.TypeID) : QStringLiteral("NULL"));
        QCOMPARE(got, QStringList({"1 Xy?A 1 2", "2 ZwA? 1 3", "3 Both 1 0", "4 Euro 0 0",
                                   "6 Negative 1 -7", "7 No 0 0"}));
        QCOMPARE((*read)->types.size(), size_t(1));
    }

    // Row texts are kept compactly; each reads back exactly, NULL apart from empty, through
    // copies and assignments too.
    void keptTextsReadAsWritten_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::newRow("NULL") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("date") << std::optional<QString>(QStringLiteral("19700101"));
        QTest::newRow("14 digits") << std::optional<QString>(QStringLiteral("19700101123456"));
        QTest::newRow("15 digits") << std::optional<QString>(QStringLiteral("197001011234567"));
        QTest::newRow("14 characters") << std::optional<QString>(QStringLiteral("1970-01-01 12h"));
        QTest::newRow("15 characters") << std::optional<QString>(QStringLiteral("1970-01-01 12h0"));
        QTest::newRow("Latin-1") << std::optional<QString>(QStringLiteral("19\u00e9\u00ff0101"));
        QTest::newRow("beyond Latin-1") << std::optional<QString>(QStringLiteral("1970\u20ac0101"));
        QTest::newRow("beyond 16 bits")
            << std::optional<QString>(QStringLiteral("\u00c5sa \U0001F3B5 & the Quartet"));
    }
    void keptTextsReadAsWritten() {
        QFETCH(std::optional<QString>, text);
        const auto same = [&](const std::optional<QString>& got) {
            QCOMPARE(got.has_value(), text.has_value());
            if (text) {
                QCOMPARE(*got, *text);
                QVERIFY(!got->isNull());
            }
        };
        DateText date(text);
        NullableText name(text);
        same(date);
        same(name);
        QCOMPARE(date.value_or(QStringLiteral("-")), text.value_or(QStringLiteral("-")));
        QCOMPARE(name.value_or(QStringLiteral("-")), text.value_or(QStringLiteral("-")));
        DateText other(QStringLiteral("20000101"));
        other = date;
        const DateText copied(date);
        date = std::nullopt;
        QVERIFY(!date);
        same(other);
        same(copied);
        QVERIFY(other == copied);

        // Names share their bytes between copies: each copy outlives the others' ends.
        NullableText otherName(QStringLiteral("Ann"));
        otherName = name;
        NullableText copiedName(name);
        NullableText moved(std::move(name));
        name = std::nullopt;
        QVERIFY(!name);
        same(otherName);
        same(copiedName);
        same(moved);
        otherName = NullableText();
        const NullableText& self = copiedName;
        copiedName = self;
        same(copiedName);
        QVERIFY(copiedName == moved);

        // As the reader hands texts over: in UTF-8.
        if (text) {
            const QByteArray bytes = text->toUtf8();
            same(DateText::fromUtf8(bytes));
            same(NullableText::fromUtf8(bytes));
            QVERIFY(NullableText::fromUtf8(bytes) == moved);
        }
    }

    void failures_data() {
        QTest::addColumn<QByteArray>("content"); // "-" no file, "/" a folder, "|" a FIFO
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("detail"); // %1: the path
        QTest::newRow("missing") << QByteArray("-") << int(DatabaseFailure::FileMissing) << "%1";
        QTest::newRow("folder") << QByteArray("/") << int(DatabaseFailure::FileMissing) << "%1";
        QTest::newRow("FIFO") << QByteArray("|") << int(DatabaseFailure::NotADatabase)
                              << "The file is not a database file but a named pipe (FIFO).";
        QTest::newRow("empty") << QByteArray() << int(DatabaseFailure::NotADatabase)
                               << "The file is not a Jet database.";
        QTest::newRow("text") << QByteArray("Name;Date1\nAlice;19500415\n").repeated(400)
                              << int(DatabaseFailure::NotADatabase)
                              << "The file is not a Jet database.";
    }
    void failures() {
        QFETCH(QByteArray, content);
        QFETCH(int, kind);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("collection.mdb"));
        if (content == "/") {
            QVERIFY(QDir().mkdir(path));
        } else if (content == "|") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (content != "-") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // The same whether or not a reading was given to go with the opening.
        for (const bool readingGiven : {false, true}) {
            QFile::remove(dir.filePath(QStringLiteral("natalis.log")));
            Log log(dir.path());
            CollectionDatabase db(&log.log);
            if (readingGiven)
                db.readAhead(ThisDayMonthDays(today), ForthcomingMonthDays(today, 7));
            QElapsedTimer timer;
            timer.start();
            const auto info = db.open(path);
            // At once: nothing waits for a writer of the FIFO or for the watchdog.
            QVERIFY(timer.elapsed() < 5000);
            QVERIFY(!info);
            QVERIFY(!db.isOpen());
            QCOMPARE(int(info.error().kind), kind);
            QCOMPARE(info.error().detail, detail.contains("%1") ? detail.arg(path) : detail);
            QVERIFY(!log.text().contains(QStringLiteral("is now open")));
            // Closing after a failed start-up still says so.
            db.close();
            QVERIFY(log.text().contains(QStringLiteral("Database is now closed")));
            QCOMPARE(readersRunning(), 0);
        }
    }

    void unreadableFile() {
        QTemporaryDir dir;
        const QString file = test::writeCollection(dir.path(), twoPeople());
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
        if (QFile(file).open(QIODevice::ReadOnly))
            QSKIP("Running with rights that read any file.");
        CollectionDatabase db;
        const auto info = db.open(file);
        QVERIFY(!info);
        QCOMPARE(info.error().kind, DatabaseFailure::NotADatabase);
        QVERIFY(info.error().detail.startsWith(QStringLiteral("The file cannot be read: ")));
    }

    // What each selection needs ends it with a clear failure naming it.
    void missingTablesAndColumns_data() {
        QTest::addColumn<bool>("personTable");
        QTest::addColumn<bool>("typeTable");
        QTest::addColumn<QStringList>("omit");
        QTest::addColumn<QString>("thisDayError");
        QTest::addColumn<QString>("forthcomingError"); // empty: the selection works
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
        // Every missing column is named, not only the first.
        QTest::newRow("no dates, no Color")
            << true << true << QStringList{"Date1", "ArtistPerson.Date2", "ArtistPersonType.Color"}
            << "The table \"ArtistPerson\" has no columns \"Date1\" and \"Date2\". The table "
               "\"ArtistPersonType\" has no column \"Color\"."
            << "The table \"ArtistPerson\" has no columns \"Date1\" and \"Date2\".";
        QTest::newRow("none of the host's person columns")
            << true << true
            << QStringList{"ArtistPerson.Name", "ArtistPerson.Sortby", "ArtistPerson.Artist",
                           "ArtistPerson.TypeID"}
            << "The table \"ArtistPerson\" has no columns \"Name\", \"Sortby\", \"Artist\" and "
               "\"TypeID\"."
            << "The table \"ArtistPerson\" has no columns \"Name\", \"Sortby\", \"Artist\" and "
               "\"TypeID\".";
    }
    void missingTablesAndColumns() {
        QFETCH(bool, personTable);
        QFETCH(bool, typeTable);
        QFETCH(QStringList, omit);
        QFETCH(QString, thisDayError);
        QFETCH(QString, forthcomingError);
        QTemporaryDir dir;
        test::CollectionOptions options;
        options.withPersonTable = personTable;
        options.withTypeTable = typeTable;
        options.omitColumns = omit;
        options.extraTablesAndColumns = true;
        const QString file =
            test::writeCollection(dir.path(), twoPeople(), test::defaultTypes(), options);
        CollectionDatabase db;
        QVERIFY(db.open(file));
        const auto rows = db.read(ThisDayMonthDays(today), ForthcomingMonthDays(today, 7));
        QVERIFY(rows);
        const auto thisDay = SelectThisDay(**rows);
        QVERIFY(!thisDay);
        QCOMPARE(thisDay.error().kind, DatabaseFailure::Missing);
        QCOMPARE(thisDay.error().detail, thisDayError);
        const auto forthcoming = SelectForthcoming(**rows);
        if (forthcomingError.isEmpty()) {
            QVERIFY(forthcoming);
            QCOMPARE(forthcoming->count, 1);
            QCOMPARE(forthcoming->rows.size(), size_t(1));
            QVERIFY(forthcoming->rows[0].type);
            QCOMPARE(forthcoming->rows[0].type->ArtistPersonType, QStringLiteral("Band"));
            // The column that is not there reads as NULL.
            QCOMPARE(forthcoming->rows[0].type->Color, std::nullopt);
        } else {
            QVERIFY(!forthcoming);
            QCOMPARE(forthcoming.error().kind, DatabaseFailure::Missing);
            QCOMPARE(forthcoming.error().detail, forthcomingError);
        }
    }

    // The file went away, or became a FIFO, after the start-up: the reading stops with a clear
    // failure at once.
    void fileChangedAfterOpening_data() {
        QTest::addColumn<bool>("fifo");
        QTest::addColumn<QString>("detail");
        QTest::newRow("removed") << false
                                 << "The collection database cannot be read. The file cannot be "
                                    "read: No such file or directory.";
        QTest::newRow("FIFO") << true
                              << "The collection database cannot be read. The file is not a "
                                 "regular file.";
    }
    void fileChangedAfterOpening() {
        QFETCH(bool, fifo);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        const QString file = test::writeCollection(dir.path(), twoPeople());
        const test::CountingReader readers(dir.path());
        CollectionDatabase db;
        QVERIFY(db.open(file));
        QVERIFY(QFile::remove(file));
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        QElapsedTimer timer;
        timer.start();
        const auto rows = db.read(ThisDayMonthDays(today), {});
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(!rows);
        QCOMPARE(rows.error().kind, DatabaseFailure::NotADatabase);
        QCOMPARE(rows.error().detail, detail);
        // The reader that opened the file does not read what is no longer there.
        QCOMPARE(readers.starts(), 2);
    }

    // A reader started ahead on the collection is the one its opening takes over. One started on
    // another file, or on the file before it was replaced, is ended, and a new reader reads what
    // is there now; a path that is no database fails as it does without one.
    void readerStartedAhead_data() {
        QTest::addColumn<QString>("ahead");
        QTest::addColumn<int>("starts");
        QTest::addColumn<QString>("read"); // the this-day ids, or the opening's failure
        QTest::newRow("same file") << "same" << 1 << "1 2";
        QTest::newRow("another file") << "other" << 2 << "1 2";
        QTest::newRow("file replaced") << "replaced" << 2 << "3";
        QTest::newRow("not a database") << "text" << 1 << "The file is not a Jet database.";
        QTest::newRow("FIFO") << "fifo" << 0
                              << "The file is not a database file but a named pipe (FIFO).";
        QTest::newRow("missing") << "missing" << 0 << "%1";
    }
    void readerStartedAhead() {
        QFETCH(QString, ahead);
        QFETCH(int, starts);
        QFETCH(QString, read);
        QTemporaryDir dir;
        const test::CountingReader readers(dir.path());
        QString file = test::writeCollection(dir.path(), twoPeople());
        if (ahead == QLatin1String("text")) {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
            text.write(QByteArray("Name;Date1\nAlice;19500415\n").repeated(400));
        } else if (ahead == QLatin1String("fifo")) {
            QVERIFY(QFile::remove(file));
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (ahead == QLatin1String("missing")) {
            file = dir.filePath(QStringLiteral("missing.mdb"));
        }
        QTemporaryDir elsewhere;
        StartReaderAhead(ahead == QLatin1String("other")
                             ? test::writeCollection(elsewhere.path(), twoPeople())
                             : file);
        // Started at once, not at the opening.
        if (starts > 0)
            QTRY_COMPARE(readers.starts(), 1);
        if (ahead == QLatin1String("replaced")) {
            QTest::qWait(20);
            test::writeCollection(dir.path(), {{3, "Carol", "carol", true, "19700415", {}, 1}});
        }

        {
            CollectionDatabase db;
            const auto info = db.open(file);
            QString got;
            if (!info) {
                got = info.error().detail;
            } else {
                // Only the reader that waits for the reading is left.
                QCOMPARE(readersRunning(), 1);
                for (const int id : thisDayIds(db, today))
                    got += QString::number(id) + QLatin1Char(' ');
            }
            QCOMPARE(got.trimmed(), read.contains(QLatin1String("%1")) ? read.arg(file) : read);
        }
        QCOMPARE(readers.starts(), starts);
        QCOMPARE(readersRunning(), 0);
    }

    // A reading given to the reader ahead is taken by the read of the same month-days; any other
    // read, or a file changed since, reads with a new reader and gets what the file holds now.
    // Given before the opening, the reading goes with it, and the opening says what it says.
    void readingAhead_data() {
        QTest::addColumn<bool>("beforeOpening");
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("starts");
        QTest::addColumn<QString>("read");
        for (const bool before : {false, true}) {
            const char* const when = before ? "given before the opening" : "given after it";
            QTest::addRow("same month-days, %s", when) << before << "same" << 1 << "1 2";
            QTest::addRow("other month-days, %s", when) << before << "other" << 2 << "1 2";
            QTest::addRow("file replaced, %s", when) << before << "replaced" << 2 << "3";
        }
    }
    void readingAhead() {
        QFETCH(bool, beforeOpening);
        QFETCH(QString, then);
        QFETCH(int, starts);
        QFETCH(QString, read);
        QTemporaryDir dir;
        const test::CountingReader readers(dir.path());
        const QString file = test::writeCollection(dir.path(), twoPeople());
        CollectionDatabase db;
        const auto giveReading = [&] {
            db.readAhead(
                ThisDayMonthDays(then == QLatin1String("other") ? today.addDays(1) : today), {});
        };
        if (beforeOpening)
            giveReading();
        const auto opened = db.open(file);
        QVERIFY(opened);
        QVERIFY(!opened->jetVersion.isEmpty());
        if (!beforeOpening)
            giveReading();
        if (then == QLatin1String("replaced")) {
            QTest::qWait(20);
            test::writeCollection(dir.path(), {{3, "Carol", "carol", true, "19700415", {}, 1}});
        }
        QString got;
        for (const int id : thisDayIds(db, today))
            got += QString::number(id) + QLatin1Char(' ');
        QCOMPARE(got.trimmed(), read);
        QCOMPARE(readers.starts(), starts);
        // The reading does not wait for its reader's exit; the reader is reaped afterwards.
        db.reapEndedReader();
        QCOMPARE(readersRunning(), 0);
    }

    // A reading asked for before an opening that did not come is dropped by closing: the next
    // opening's reader is not sent after it.
    void closingDropsAReadingAskedFor() {
        QTemporaryDir dir;
        const test::CountingReader readers(dir.path());
        const QString file = test::writeCollection(dir.path(), twoPeople());
        CollectionDatabase db;
        db.readAhead(ThisDayMonthDays(today.addDays(1)), {});
        db.close();
        QVERIFY(db.open(file));
        QCOMPARE(thisDayIds(db, today), QList<int>({1, 2}));
        QCOMPARE(readers.starts(), 1);
    }

    // An opening begun goes on while the caller does other work; closing first ends its reader,
    // and there is then nothing to finish.
    void anOpeningBegunAndClosed() {
        QTemporaryDir dir;
        const QString file = test::writeCollection(dir.path(), twoPeople());
        CollectionDatabase db;
        db.beginOpening(file);
        QVERIFY(!db.isOpen());
        QTRY_COMPARE(readersRunning(), 1);
        db.close();
        QCOMPARE(readersRunning(), 0);
        const auto finished = db.finishOpening();
        QVERIFY(!finished);
        QCOMPARE(finished.error().kind, DatabaseFailure::NotOpen);
        QVERIFY(!db.isOpen());
        // Begun again, it finishes as an opening does.
        db.beginOpening(file);
        QVERIFY(db.finishOpening());
        QCOMPARE(thisDayIds(db, today), QList<int>({1, 2}));
    }

    // Without its reader the program cannot read any database, and says so.
    void noReader() {
        QTemporaryDir dir;
        const QString file = test::writeCollection(dir.path(), twoPeople());
        const QString gone = dir.filePath(QStringLiteral("no-such-reader"));
        CollectionDatabase db;
        {
            ScopedVariable reader("NATALIS_MDBREADER", QFile::encodeName(gone));
            QCOMPARE(reader::ReaderProgram(), gone);
            const auto info = db.open(file);
            QVERIFY(!info);
            QCOMPARE(info.error().kind, DatabaseFailure::NoReader);
            QCOMPARE(info.error().detail,
                     QStringLiteral("The database reader could not be started: %1: No such file "
                                    "or directory")
                         .arg(gone));
        }
        // The reader that opened the file does the first reading; a later one needs a new reader.
        QVERIFY(db.open(file));
        QVERIFY(db.read(ThisDayMonthDays(today), {}));
        ScopedVariable reader("NATALIS_MDBREADER", QFile::encodeName(gone));
        const auto rows = db.read(ThisDayMonthDays(today), ForthcomingMonthDays(today, 7));
        QVERIFY(!rows);
        QCOMPARE(rows.error().kind, DatabaseFailure::NoReader);
        QVERIFY(rows.error().detail.startsWith(
            QStringLiteral("The database reader could not be started: ")));
    }

    // Without NATALIS_MDBREADER the reader is the one beside the running program.
    void readerBesideTheProgram() {
        ScopedVariable reader("NATALIS_MDBREADER", QByteArray());
        QCOMPARE(reader::ReaderProgram(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/natalis-mdbreader"));
    }

    // A table of many more data pages than the reader reads at once, and than a usage map of its
    // own can list (its bitmap then lies on pages of its own): every row once, in the order of the
    // file.
    void tableOfManyPages() {
        QTemporaryDir dir;
        std::vector<test::PersonRow> persons;
        const QString filler(240, QLatin1Char('x'));
        for (int i = 1; i <= 9000; ++i)
            persons.push_back({i, QStringLiteral("Person %1 ").arg(i) + filler, std::nullopt, false,
                               QStringLiteral("1950041%1").arg(i % 3 ? 5 : 6), std::nullopt, 1});
        const QString path = test::writeCollection(dir.path(), persons);
        const QByteArray bytes = test::ReadBytes(path);
        QVERIFY(test::DataPagesOf(bytes, test::TableHolding(bytes, "Person 1 ")).size() > 512);
        CollectionDatabase db;
        QVERIFY(db.open(path));
        const auto rows = db.read(ThisDayMonthDays(today), {});
        QVERIFY2(rows, qPrintable(rows ? QString() : rows.error().detail));
        QList<int> ids;
        for (const PersonRow& person : (*rows)->persons)
            ids << person.ArtistPersonID;
        QList<int> wanted;
        for (int i = 1; i <= 9000; ++i)
            if (i % 3)
                wanted << i;
        QCOMPARE(ids, wanted);
    }

    // Rows that libmdb refuses are counted per table; the others are read.
    void rejectedRows() {
        QTemporaryDir dir;
        std::vector<test::PersonRow> persons;
        for (int i = 1; i <= 300; ++i)
            persons.push_back({i, QStringLiteral("Person %1").arg(i), QStringLiteral("p%1").arg(i),
                               false, QStringLiteral("1950041%1").arg(i % 2 ? 5 : 6), std::nullopt,
                               1});
        const QString path = test::writeCollection(dir.path(), persons);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        const QList<int> personPages =
            test::DataPagesOf(bytes, test::TableHolding(bytes, "Person 1"));
        const QList<int> typePages =
            test::DataPagesOf(bytes, test::TableHolding(bytes, "Orchestra"));
        QVERIFY(personPages.size() >= 2 && typePages.size() == 1);
        // Persons 1 and 4, the second row of the next page, and the type Orchestra.
        const int rowsOnFirstPage = qFromLittleEndian<quint16>(
            reinterpret_cast<const uchar*>(bytes.constData()) + personPages[0] * pageSize + 12);
        test::BreakRow(bytes, personPages[0], 0);
        test::BreakRow(bytes, personPages[0], 3);
        test::BreakRow(bytes, personPages[1], 1);
        test::BreakRow(bytes, typePages[0], 3);
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(out.write(bytes), bytes.size());
        }
        const int brokenOnThisDay = 1 + (rowsOnFirstPage + 2) % 2;

        CollectionDatabase db;
        QVERIFY(db.open(path));
        const auto rows = db.read(ThisDayMonthDays(today), {});
        QVERIFY2(rows, qPrintable(rows ? QString() : rows.error().detail));
        QCOMPARE((*rows)->rejected.size(), size_t(2));
        QCOMPARE((*rows)->rejected[0].table, QStringLiteral("ArtistPerson"));
        QCOMPARE((*rows)->rejected[0].rows, 3);
        QCOMPARE((*rows)->rejected[1].table, QStringLiteral("ArtistPersonType"));
        QCOMPARE((*rows)->rejected[1].rows, 1);
        // The rows around them are read: the 150 persons born on the 15th but the broken ones.
        const auto selection = SelectThisDay(**rows);
        QVERIFY(selection);
        QCOMPARE(selection->count, 150 - brokenOnThisDay);
        QCOMPARE(selection->rows.size(), size_t(selection->count));
        QVERIFY(selection->rows[0].type);
        QCOMPARE(selection->rows[0].type->ArtistPersonType, QStringLiteral("Composer"));
        QVERIFY(db.readerDiagnostics().contains(QStringLiteral("ArtistPerson")));

        // A reading of every row leaves out the same rows and says so the same way.
        qint64 handed = 0;
        const auto every = db.readEveryRow({}, [&](const PersonRow&, const TypeRow*) {
            ++handed;
            return true;
        });
        QVERIFY(every);
        QCOMPARE(handed, 297);
        QCOMPARE(every->persons, 297);
        QCOMPARE(every->rejected.size(), size_t(2)); // the types are read first
        QCOMPARE(every->rejected[0].table, QStringLiteral("ArtistPersonType"));
        QCOMPARE(every->rejected[0].rows, 1);
        QCOMPARE(every->rejected[1].table, QStringLiteral("ArtistPerson"));
        QCOMPARE(every->rejected[1].rows, 3);
    }

    // Every row, one at a time in the order of the file, joined with the first type of its
    // TypeID; a visitor that says stop ends the reading, and the session reads on afterwards.
    void everyRowStreamed() {
        QTemporaryDir dir;
        auto types = test::defaultTypes();
        types.push_back({2, QStringLiteral("Second singer type"), std::nullopt, std::nullopt});
        const QString file = test::writeCollection(
            dir.path(),
            {{3, "Carl", "carl", true, "19300101", "20000415", 2},
             {1, "Alice", "alice", false, std::nullopt, std::nullopt, std::nullopt},
             {2, "Bob", "bob", false, "19600416", "", 99}},
            types);
        CollectionDatabase db;
        QVERIFY(db.open(file));
        QStringList seen;
        const auto every = db.readEveryRow(
            {QStringLiteral("ArtistPerson.Date1")}, [&](const PersonRow& p, const TypeRow* type) {
                seen << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                            .arg(p.ArtistPersonID)
                            .arg(p.Name.value_or(QStringLiteral("-")),
                                 p.Sortby.value_or(QStringLiteral("-")),
                                 p.Date1.value_or(QStringLiteral("-")),
                                 p.Date2.value_or(QStringLiteral("-")))
                            .arg(int(p.Artist))
                            .arg(type ? *type->ArtistPersonType : QStringLiteral("-"));
                return true;
            });
        QVERIFY(every);
        QVERIFY(!every->stopped);
        QCOMPARE(seen, QStringList({QStringLiteral("3 Carl - 19300101 20000415 1 Singer"),
                                    QStringLiteral("1 Alice - - - 0 -"),
                                    QStringLiteral("2 Bob - 19600416  0 -")}));

        int visits = 0;
        const auto stopped = db.readEveryRow({}, [&](const PersonRow&, const TypeRow*) {
            ++visits;
            return false;
        });
        QVERIFY(stopped);
        QVERIFY(stopped->stopped);
        QCOMPARE(visits, 1);
        QVERIFY(db.read(ThisDayMonthDays(today), {}));

        // What the caller needs must be there before any row is handed over.
        test::CollectionOptions withoutDate2;
        withoutDate2.omitColumns = {QStringLiteral("Date2")};
        QVERIFY(db.open(
            test::writeCollection(dir.path(), twoPeople(), test::defaultTypes(), withoutDate2)));
        visits = 0;
        const auto lacking =
            db.readEveryRow({QStringLiteral("ArtistPerson.Date2")},
                            [&](const PersonRow&, const TypeRow*) { return bool(++visits); });
        QVERIFY(!lacking);
        QCOMPARE(lacking.error().kind, DatabaseFailure::Missing);
        QCOMPARE(visits, 0);
    }

    // The reader is its own program: threads of this process that hold locks (the bus, a mutex,
    // the allocator, iconv) while it starts cannot hang it.
    void readerWhileThreadsHoldLocks() {
        std::unique_ptr<test::PrivateBus> privateBus;
        std::unique_ptr<ScopedVariable> address;
        if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
            privateBus = std::make_unique<test::PrivateBus>();
            QVERIFY2(privateBus->isValid(), qPrintable(privateBus->errorString()));
            address = std::make_unique<ScopedVariable>("DBUS_SESSION_BUS_ADDRESS",
                                                       privateBus->address().toUtf8());
        }
        QVERIFY(QDBusConnection::sessionBus().isConnected());

        std::atomic<bool> stop{false};
        QMutex mutex;
        QThread* busy = QThread::create([&] {
            iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
            while (!stop) {
                QMutexLocker lock(&mutex);
                std::vector<std::unique_ptr<char[]>> blocks;
                for (int i = 0; i < 64; ++i)
                    blocks.emplace_back(new char[size_t(1) << (i % 16)]);
                char in[] = "Ünïcödé 19500415";
                char out[64];
                char* inp = in;
                char* outp = out;
                size_t inLeft = sizeof in - 1, outLeft = sizeof out;
                iconv(cd, &inp, &inLeft, &outp, &outLeft);
                const QString text = QString::fromUtf8(in).toUpper();
                (void)text.toLocal8Bit();
            }
            iconv_close(cd);
        });
        busy->start();

        QTemporaryDir dir;
        const QString file = test::writeCollection(dir.path(), twoPeople());
        for (int i = 0; i < 40; ++i) {
            CollectionDatabase db;
            const auto info = db.open(file);
            QVERIFY2(info, qPrintable(info ? QString() : info.error().detail));
            QCOMPARE(thisDayIds(db, today), QList<int>({1, 2}));
        }
        stop = true;
        busy->wait();
        delete busy;
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
