// Damaged, truncated and foreign files: every one ends in a clear failure of the opening or of
// the reading, never in a crash or a hang of the program. And the reader's own limits: the
// watchdog, the memory cap, no core files, death with its parent.
#include "data/database.h"
#include "data/readerclient.h"
#include "data/selections.h"
#include "support/collectionfixture.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <csignal>
#include <functional>
#include <unistd.h>

using namespace natalis;

namespace {

// Cuts and damage go in steps of this many bytes; page n starts at byte n * pageSize.
constexpr int pageSize = 4096;

// Enough rows for several data pages, with long texts and memos in the types.
std::vector<test::PersonRow> manyPeople() {
    std::vector<test::PersonRow> rows;
    // 900 rows with birth dates 37 days apart. Every third row sets the flag, every fifth has a
    // second date seventy years after the first, and the last field runs through 0 to 5. The names
    // carry non-ASCII letters.
    for (int i = 1; i <= 900; ++i) {
        const QDate born = QDate(1900, 1, 1).addDays(i * 37);
        rows.push_back(
            {i, QStringLiteral("Person %1 Ünïcödé").arg(i), QStringLiteral("person %1").arg(i),
             i % 3 == 0, born.toString(QStringLiteral("yyyyMMdd")),
             i % 5 == 0
                 ? std::optional<QString>(born.addYears(70).toString(QStringLiteral("yyyyMMdd")))
                 : std::nullopt,
             i % 6});
    }
    return rows;
}

std::vector<natalis::test::TypeRow> typesWithMemos() {
    auto types = natalis::test::defaultTypes();
    // Type 6 carries a 5000-character note, longer than one 4096-byte page.
    types.push_back({6, QStringLiteral("Long notes"), QString(5000, QLatin1Char('n')), 1});
    return types;
}

// StartupFailed means open() failed; RunStopped means reading or selecting failed. `text` holds
// the failure's detail, prefixed "unexpected" when the failure is of a kind the tests do not
// accept.
struct Result {
    enum Kind { Worked, StartupFailed, RunStopped } kind;
    QString text;
};

// Opens the file and reads both selections as a run does.
Result runOn(const QString& path) {
    // A hung reader is ended after this long; the files here are small.
    CollectionDatabase db(nullptr, 5000);
    const auto info = db.open(path);
    // NotADatabase and ReaderStopped are the only accepted ways to fail; any other kind is marked
    // unexpected so that damagedCopies fails on it.
    if (!info) {
        const DatabaseFailure& f = info.error();
        if (f.kind != DatabaseFailure::NotADatabase && f.kind != DatabaseFailure::ReaderStopped)
            return {Result::StartupFailed,
                    QStringLiteral("unexpected failure %1: ").arg(int(f.kind)) + f.detail};
        return {Result::StartupFailed, f.detail};
    }
    // A fixed day, so the same selections are made on every run.
    const QDate today(2025, 4, 15);
    const auto rows = db.read(ThisDayMonthDays(today), ForthcomingMonthDays(today, 30));
    if (!rows) {
        const DatabaseFailure& f = rows.error();
        // Failures while reading must also begin with the standard sentence for an unreadable
        // database.
        if ((f.kind != DatabaseFailure::NotADatabase && f.kind != DatabaseFailure::ReaderStopped) ||
            !f.detail.startsWith(QStringLiteral("The collection database cannot be read. ")))
            return {Result::RunStopped,
                    QStringLiteral("unexpected failure %1: ").arg(int(f.kind)) + f.detail};
        return {Result::RunStopped, f.detail};
    }
    // Both selections walk every row and touch each name and each type's notes, so the text the
    // reader passed on is actually used. A count above the number of rows, or a negative total
    // length, is unexpected.
    for (const auto& selection : {SelectThisDay(**rows), SelectForthcoming(**rows)}) {
        if (!selection)
            return {Result::RunStopped, selection.error().detail};
        qsizetype text = 0;
        for (const SelectedRow& row : selection->rows) {
            text += row.person->Name.value_or(QString()).size();
            if (row.type)
                text += row.type->Notes_PlainText.value_or(QString()).size();
        }
        if (selection->count > qsizetype(selection->rows.size()) || text < 0)
            return {Result::RunStopped, QStringLiteral("unexpected selection")};
    }
    return {Result::Worked, {}};
}

// Path of the reader program that runs the jobs used below: hang, allocate, warn and limits.
const QString standIn = QStringLiteral(NATALIS_STANDIN_READER);

reader::Outcome runStandIn(const QString& job, int idleTimeoutMs, QStringList* failures = nullptr) {
    // `standIn` gets the job as its one argument. When `failures` is given, the callback stores
    // each FailureFrame payload as UTF-8 text; it returns true for every frame.
    reader::ReaderProcess process(standIn, {job}, idleTimeoutMs);
    return process.start([failures](reader::Frame kind, QByteArrayView payload) {
        if (failures && kind == reader::FailureFrame)
            *failures << QString::fromUtf8(payload);
        return true;
    });
}

// True once the process has ended (gone, or a zombie nobody has reaped yet).
quint32 get32(const QByteArray& bytes, qsizetype at) {
    // Little-endian reads and writes at a byte offset; the damage cases use them to patch headers,
    // pointers and page entries.
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
void put32(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian<quint32>(value, bytes.data() + at);
}
quint16 get16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The one place of the 12 bytes `head` (the first four given) in the file.
qsizetype memoHeader(const QByteArray& bytes, quint32 head) {
    // The four head bytes in little-endian order. qFatal stops the run when they occur nowhere or
    // more than once, so each damage case below lands on the memo it means.
    QByteArray pattern(4, '\0');
    put32(pattern, 0, head);
    const qsizetype at = bytes.indexOf(pattern);
    if (at < 0 || bytes.indexOf(pattern, at + 1) >= 0)
        qFatal("no single memo header %08x", head);
    return at;
}

bool hasEnded(qint64 pid) {
    // A missing /proc entry counts as ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The state letter follows ") " after the command name. The last ')' is used because the name
    // itself may contain one. Z marks a zombie.
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

} // namespace

class TestDamagedFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The intact collection's bytes; every damaged case is a changed copy of them.
    QByteArray m_original;

    // Every case writes the same path, truncating the previous case's file.
    QString writeCopy(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("damaged.mdb"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write the damaged copy");
        return path;
    }

private slots:
    // The intact file must span at least 8 pages and read cleanly, so any later failure comes from
    // the damage alone.
    void initTestCase() {
        const QString file =
            natalis::test::writeCollection(m_dir.path(), manyPeople(), typesWithMemos());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        m_original = f.readAll();
        QVERIFY(m_original.size() >= 8 * pageSize);
        QCOMPARE(runOn(file).kind, Result::Worked);
    }

    void damagedCopies_data() {
        QTest::addColumn<QByteArray>("bytes");
        const int pages = static_cast<int>(m_original.size() / pageSize);
        // Cuts at the start of each page and 1, 100 and 2048 bytes into it, as long as the cut is
        // shorter than the file. For page 0 that gives 0, 1, 100 and 2048 bytes.
        for (int p = 0; p <= pages; ++p)
            for (int inside : {0, 1, 100, pageSize / 2}) {
                const qsizetype size = qsizetype(p) * pageSize + inside;
                if (size < m_original.size())
                    QTest::addRow("truncated to %lld", static_cast<long long>(size))
                        << m_original.left(size);
            }

        // Fixed seed: each run damages the same bytes, so a failing case can be run again.
        QRandomGenerator random(20250415);
        // Overwrites `count` random offsets in [from, to) of one page with random bytes; an offset
        // may be hit twice.
        const auto scribble = [&](int page, int from, int to, int count) {
            QByteArray copy = m_original;
            for (int i = 0; i < count; ++i)
                copy[page * pageSize + from + int(random.bounded(to - from))] =
                    char(random.bounded(256));
            return copy;
        };
        // Six variants for the first 256 bytes of page 0, and six for all of page 2.
        for (int n = 0; n < 6; ++n) {
            QTest::addRow("header bytes %d", n) << scribble(0, 0, 0x100, 4);
            QTest::addRow("catalog bytes %d", n) << scribble(2, 0, pageSize, 24);
        }
        for (int p = 1; p < pages; ++p) {
            // The page's first byte names its kind in the row tags: 1 is data, 2 is definition.
            const char kind = m_original[p * pageSize];
            const char* name = kind == 1 ? "data" : kind == 2 ? "definition" : "other";
            for (int n = 0; n < 4; ++n)
                QTest::addRow("%s page %d, random bytes %d", name, p, n)
                    << scribble(p, 0, pageSize, 32);
            QTest::addRow("%s page %d, page header", name, p) << scribble(p, 0, 64, 16);
            QByteArray zeroed = m_original;
            zeroed.replace(p * pageSize, pageSize, QByteArray(pageSize, '\0'));
            QTest::addRow("%s page %d, zeroed", name, p) << zeroed;
            QByteArray noise = m_original;
            for (int i = 0; i < pageSize; ++i)
                noise[p * pageSize + i] = char(random.bounded(256));
            QTest::addRow("%s page %d, noise", name, p) << noise;
            // Row counts and row offsets that point anywhere.
            QByteArray offsets = m_original;
            // Bytes 12 and 13 form the little-endian value 0x7fff, which is 32767.
            offsets[p * pageSize + 12] = char(0xff);
            offsets[p * pageSize + 13] = char(0x7f);
            QTest::addRow("%s page %d, huge row count", name, p) << offsets;
        }
        // A usage map row of length 0 makes libmdb read past it and crash (mdb-export does).
        for (int p = 1; p < pages; ++p) {
            const auto u16 = [&](int at) {
                return quint8(m_original[p * pageSize + at]) |
                       quint8(m_original[p * pageSize + at + 1]) << 8;
            };
            // Only pages of kind 2 whose 16-bit value at byte 45 is 7 are used. Bytes 56 to 58,
            // read as a 24-bit little-endian number, give the page that is changed.
            if (m_original[p * pageSize] != 2 || u16(45) != 7)
                continue;
            const int mapPage = u16(56) | quint8(m_original[p * pageSize + 58]) << 16;
            QByteArray zeroMap = m_original;
            // Bytes 14 and 15 of that page are copied over bytes 16 and 17, and byte 55 of the
            // definition page is set to 1; each such page adds one case.
            zeroMap[mapPage * pageSize + 16] = zeroMap[mapPage * pageSize + 14];
            zeroMap[mapPage * pageSize + 17] = zeroMap[mapPage * pageSize + 15];
            zeroMap[p * pageSize + 55] = 1;
            QTest::addRow("usage map of length 0") << zeroMap;
        }
        // About 14 KB of semicolon-separated text, not a database at all.
        QTest::addRow("foreign: text")
            << QByteArray("Name;Date1\r\nAlice;19500415\r\n").repeated(500);
        QTest::addRow("foreign: zero-length") << QByteArray();
        QTest::addRow("foreign: zeros") << QByteArray(16 * pageSize, '\0');
        // A real first page, followed by four pages of 0xff bytes in place of the rest.
        QByteArray fakeHead = m_original.left(pageSize);
        fakeHead += QByteArray(4 * pageSize, char(0xff));
        QTest::addRow("foreign: header and nothing else") << fakeHead;
    }

    // Either outcome is allowed, but never an unexpected kind and never a watchdog stop (the "no
    // progress" text). A failure must explain itself in more than 20 characters. The usage-map
    // cases must report the signal the reader died of. With NATALIS_SHOW_DAMAGE set, each outcome
    // is printed.
    void damagedCopies() {
        QFETCH(QByteArray, bytes);
        const Result result = runOn(writeCopy(bytes));
        QVERIFY2(!result.text.startsWith(QStringLiteral("unexpected")), qPrintable(result.text));
        QVERIFY2(!result.text.contains(QStringLiteral("no progress")), qPrintable(result.text));
        if (result.kind != Result::Worked)
            QVERIFY2(result.text.size() > 20, qPrintable(result.text));
        if (QByteArray(QTest::currentDataTag()).startsWith("usage map"))
            QVERIFY2(result.text.contains(QStringLiteral("signal")), qPrintable(result.text));
        if (qEnvironmentVariableIsSet("NATALIS_SHOW_DAMAGE"))
            qInfo("%d %s", int(result.kind), qPrintable(result.text));
    }

    // No file is known to make libmdb loop or allocate without end, so the watchdog and the
    // memory cap are shown with a stand-in reader that does, under the reader's own limits.
    void readerThatHangsOrRunsAway() {
        // The hang job is ended by the watchdog after 300 ms without progress, while in its
        // "waiting" phase.
        const reader::Outcome hung = runStandIn(QStringLiteral("hang"), 300);
        QCOMPARE(hung.status, reader::Outcome::TimedOut);
        QCOMPARE(hung.phase, QStringLiteral("waiting"));
        QCOMPARE(reader::DamagedText(hung),
                 QStringLiteral("The file is damaged: waiting failed (the reader made no progress "
                                "and was stopped)."));

        // A 20 s idle limit leaves it to the memory cap to stop the allocate job, which ends by a
        // signal.
        const reader::Outcome greedy = runStandIn(QStringLiteral("allocate"), 20000);
        QCOMPARE(greedy.status, reader::Outcome::Stopped);
        QCOMPARE(greedy.phase, QStringLiteral("allocating"));
        QVERIFY2(greedy.detail.startsWith(QStringLiteral("the reader stopped with signal")),
                 qPrintable(greedy.detail));
    }

    // A name in a damaged memo leaves its row out as damaged, with its ID and why, and the other
    // rows are read: never an empty or cut name.
    void damagedMemos_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("reason");

        QTemporaryDir dir;
        test::CollectionOptions options;
        // Names are stored as memos, so the damage below reaches the Name column.
        options.memoNames = true;
        // 1 inline in its row, 2 in one long-value row, 3 in a chain of two.
        const std::vector<test::PersonRow> persons = {
            {1, QStringLiteral("Person 1"), QStringLiteral("a"), false, QStringLiteral("19500415"),
             std::nullopt, 1},
            {2, QString(1500, QLatin1Char('L')), QStringLiteral("b"), false,
             QStringLiteral("19510415"), std::nullopt, 1},
            {3, QString(3006, QChar(0x416)), QStringLiteral("c"), false, QStringLiteral("19520415"),
             std::nullopt, 1},
            {4, QStringLiteral("Person four"), QStringLiteral("d"), false,
             QStringLiteral("19530415"), std::nullopt, 1},
        };
        QFile file(test::writeCollection(dir.path(), persons, test::defaultTypes(), options));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        // Each memo header is found by its first four bytes: the byte count in the low bits, as
        // the reasons below show (200 against 10), plus the given high bits. 6012 is two bytes for
        // each of the 3006 characters.
        const qsizetype inlineHead = memoHeader(original, 10 | 0x80000000u);
        const qsizetype singleHead = memoHeader(original, 1502 | 0x40000000u);
        const qsizetype chainHead = memoHeader(original, 6012);
        // Bytes 4 to 7 of a header point onward: the page number sits above the low byte, and the
        // low byte is the row number.
        const quint32 single = get32(original, singleHead + 4);
        const quint32 chain = get32(original, chainHead + 4);
        const qsizetype chainPage = qsizetype(chain >> 8) * pageSize;
        const int chainRow = int(chain & 0xff);
        // A page lists its rows' offsets as 16-bit values from byte 14, two bytes per row; the low
        // 13 bits give the place on the page.
        const qsizetype chainRowStart =
            chainPage + (get16(original, chainPage + 14 + 2 * chainRow) & 0x1fff);
        // The chain's second row follows another row on its page.
        const quint32 second = get32(original, chainRowStart);
        // The second row's number must be above 0 so that an entry exists before it, which the
        // negative-length case reads at `at - 2`.
        QVERIFY((second & 0xff) > 0);
        // Pages of the table holding the 19500415 date, used to point a chain at a page without
        // memos.
        const QList<int> dataPages =
            test::DataPagesOf(original, test::TableHolding(original, "19500415"));
        QVERIFY(!dataPages.isEmpty());

        // Each case patches one copy. `id` is the row that must be left out (0 for none), and
        // `reason` is part of the text that must explain why.
        const auto add = [&](const char* name, int id, const QString& reason,
                             const std::function<void(QByteArray&)>& damage) {
            QByteArray bytes = original;
            damage(bytes);
            QTest::newRow(name) << bytes << id << reason;
        };
        add("undamaged", 0, {}, [](QByteArray&) {});
        add("inline memo longer than its row", 1,
            "says it is 200 bytes long, but 10 bytes are there",
            [&](QByteArray& b) { put32(b, inlineHead, 200 | 0x80000000u); });
        // 0x7fff00 is page 32767, row 0.
        add("pointer past the end of the file", 2, "points to page 32767, which is not in the file",
            [&](QByteArray& b) { put32(b, singleHead + 4, 0x7fff00); });
        // Same page, row 0x80, which is 128.
        add("row number out of range", 2, "which has",
            [&](QByteArray& b) { put32(b, singleHead + 4, (single & ~0xffu) | 0x80); });
        add("row offset past the page", 3, "whose place on the page is broken", [&](QByteArray& b) {
            // 0x1ff0 is 8176, beyond the 4096-byte page.
            qToLittleEndian<quint16>(0x1ff0, b.data() + chainPage + 14 + 2 * chainRow);
        });
        add("one row shorter than the memo", 2,
            "says it is 1602 bytes long, but 1502 bytes are there",
            [&](QByteArray& b) { put32(b, singleHead, 1602 | 0x40000000u); });
        add("negative row length", 3, "whose place on the page is broken", [&](QByteArray& b) {
            // The second row's entry is set 8 above the offset in the entry before it.
            const qsizetype at = qsizetype(second >> 8) * pageSize + 14 + 2 * (second & 0xff);
            const quint16 previous = get16(b, at - 2) & 0x1fff;
            qToLittleEndian<quint16>(quint16(previous + 8), b.data() + at);
        });
        // Row 0 of a data page.
        add("chain into a data page", 3, "which holds no memos",
            [&](QByteArray& b) { put32(b, chainHead + 4, quint32(dataPages.first()) << 8); });
        add("chain link out of range", 3, "points to page 32767, which is not in the file",
            [&](QByteArray& b) { put32(b, chainRowStart, 0x7fff00); });
        // A next link of 0 ends the chain after its first row, short of the 6012 bytes.
        add("chain cut short", 3, "says it is 6012 bytes long, but",
            [&](QByteArray& b) { put32(b, chainRowStart, 0); });
        // The first row's link points back to that same row.
        add("chain that loops", 3, "leads round in a circle",
            [&](QByteArray& b) { put32(b, chainRowStart, chain); });
        // The header says 8000 while the chain holds 6012.
        add("chain shorter than the memo", 3,
            "says it is 8000 bytes long, but 6012 bytes are there",
            [&](QByteArray& b) { put32(b, chainHead, 8000); });
    }

    // The selective read and readEveryRow both run on each case and must agree. The damaged row
    // alone is missing and every other name has its full length. Exactly one rejection names
    // ArtistPerson, one row and the ID, with the expected reason.
    void damagedMemos() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, id);
        QFETCH(QString, reason);
        CollectionDatabase db(nullptr, 5000);
        QVERIFY(db.open(writeCopy(bytes)));
        const QDate today(2025, 4, 15);
        for (const bool everyRow : {false, true}) {
            std::vector<CollectionRows::Rejected> rejected;
            QMap<int, qsizetype> nameLengths;
            if (everyRow) {
                const auto summary = db.readEveryRow({}, [&](const PersonRow& p, const TypeRow*) {
                    nameLengths[p.ArtistPersonID] = p.Name.value_or(QString()).size();
                    return true;
                });
                QVERIFY2(summary, qPrintable(summary ? QString() : summary.error().detail));
                rejected = summary->rejected;
            } else {
                const auto rows = db.read(ThisDayMonthDays(today), {});
                QVERIFY2(rows, qPrintable(rows ? QString() : rows.error().detail));
                for (const PersonRow& p : (*rows)->persons)
                    nameLengths[p.ArtistPersonID] = p.Name.value_or(QString()).size();
                rejected = (*rows)->rejected;
            }
            // Full name lengths: "Person 1" is 8 characters and "Person four" is 11.
            QMap<int, qsizetype> expected{{1, 8}, {2, 1500}, {3, 3006}, {4, 11}};
            expected.remove(id);
            QCOMPARE(nameLengths, expected);
            if (id == 0) {
                QVERIFY(rejected.empty());
                continue;
            }
            QCOMPARE(rejected.size(), size_t(1));
            QCOMPARE(rejected[0].table, QStringLiteral("ArtistPerson"));
            QCOMPARE(rejected[0].rows, 1);
            QCOMPARE(rejected[0].known.size(), size_t(1));
            QCOMPARE(rejected[0].known[0].id, std::optional<qint64>(id));
            const QString text = DamagedRowText(rejected[0].table, rejected[0].known[0]);
            QVERIFY2(text.startsWith(QStringLiteral("The row with ID %1 of the table "
                                                    "\"ArtistPerson\" was left out: the memo in "
                                                    "the column \"Name\" ")
                                         .arg(id)) &&
                         text.contains(reason),
                     qPrintable(text));
        }
    }

    // libmdb prints what it cannot parse (here the properties of an unrelated table) on standard
    // output, with a hex dump: that never reaches the frames, and the collection is read.
    void unrelatedTableWithDamagedProperties() {
        QTemporaryDir dir;
        test::CollectionOptions options;
        options.extraTablesAndColumns = true;
        // The unrelated table's properties start with these bytes; the intact file must read
        // before they are spoiled.
        options.extraTableProperties = QByteArray("MR2\0", 4);
        QFile file(test::writeCollection(dir.path(),
                                         test::numberedPersons(3, QStringLiteral("19500415")),
                                         test::defaultTypes(), options));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        QCOMPARE(runOn(file.fileName()).kind, Result::Worked);
        // The last occurrence is taken as the properties written above. Turning MR2 into XY2
        // leaves them in a format the reader does not recognise.
        const qsizetype at = bytes.lastIndexOf(QByteArray("MR2\0", 4));
        QVERIFY(at > 0);
        bytes.replace(at, 3, "XY2");

        CollectionDatabase db(nullptr, 5000);
        const auto info = db.open(writeCopy(bytes));
        QVERIFY2(info, qPrintable(info ? QString() : info.error().detail));
        const auto rows = db.read(ThisDayMonthDays(QDate(2025, 4, 15)), {});
        QVERIFY2(rows, qPrintable(rows ? QString() : rows.error().detail));
        // All three persons are read with none rejected; the complaint shows up only in the
        // reader's diagnostics.
        QCOMPARE((*rows)->persons.size(), size_t(3));
        QVERIFY((*rows)->rejected.empty());
        QVERIFY2(db.readerDiagnostics().contains(QStringLiteral("Unrecognized format.")),
                 qPrintable(db.readerDiagnostics()));
    }

    // A reader that floods its standard error, as libmdb does on a damaged catalogue, is stopped
    // once it has written a megabyte there, and the file is said to be damaged; what is passed
    // on of its warnings stays small. Its watchdog would wait far longer.
    void readerThatWarnsWithoutEnd() {
        // A 120 s idle limit leaves it to the 1 MiB cap on standard error to stop the job.
        // `signal` is 0 because no signal ended it. The kept diagnostics begin with the first
        // warning line and hold at most 64 KiB.
        const reader::Outcome outcome = runStandIn(QStringLiteral("warn"), 120000);
        QCOMPARE(outcome.status, reader::Outcome::Stopped);
        QCOMPARE(outcome.signal, 0);
        QCOMPARE(reader::DamagedText(outcome),
                 QStringLiteral("The file is damaged: reading its list of tables failed (the "
                                "reader wrote more than 1 MiB of warnings and was stopped)."));
        QVERIFY(outcome.diagnostics.startsWith("offset 8962048 is beyond EOF\n"));
        QVERIFY(outcome.diagnostics.size() <= 64 * 1024);
    }

    void readerLimits() {
        QStringList failures;
        // The limits job reports its limits as one failure frame of four space-separated words.
        // The fourth must be a number between 128 MiB (134217728) and 256 MiB.
        const reader::Outcome outcome = runStandIn(QStringLiteral("limits"), 5000, &failures);
        QCOMPARE(outcome.status, reader::Outcome::Finished);
        QCOMPARE(failures.size(), 1);
        const QStringList words = failures[0].split(QLatin1Char(' '));
        QCOMPARE(words.size(), 4);
        QCOMPARE(words[1], QStringLiteral("0")); // no core files
        bool finite = false;
        const qulonglong addressSpace = words[3].toULongLong(&finite);
        QVERIFY2(finite, qPrintable(failures[0]));
        QVERIFY2(addressSpace > 128ull << 20 && addressSpace < 256ull << 20,
                 qPrintable(failures[0]));
    }

    // The reader dies with the process that started it, and does not start when that process
    // has already gone.
    void readerDiesWithItsParent() {
        QProcess parent;
        // The shell starts the reader in the background, writes its PID to standard error and then
        // execs sleep. The sleeping process is therefore the reader's parent, and killing `parent`
        // kills that parent. The reader's path comes in as $0.
        parent.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("\"$0\" hang & echo $! >&2; exec sleep 60"), standIn});
        QVERIFY(parent.waitForStarted());
        QByteArray out;
        while (!out.contains("waiting") && parent.waitForReadyRead(5000))
            out += parent.readAllStandardOutput();
        QVERIFY(out.contains("waiting")); // the limits are in force
        // The shell's line on standard error may come in after the reader's on standard output.
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += parent.readAllStandardError()).contains('\n'), 5000);
        bool ok = false;
        // The PID is the only thing the shell writes to standard error.
        const qint64 pid = err.trimmed().toLongLong(&ok);
        QVERIFY(ok && pid > 0);
        QVERIFY(!hasEnded(pid));
        // Killing the parent must end the reader within five seconds.
        parent.kill();
        QVERIFY(parent.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(pid), 5000);

        QProcess orphan;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variable names a process that is not the one starting the reader, so the reader
        // takes its parent for gone. It ends at once with code 3 and writes nothing.
        env.insert(QLatin1String(reader::ParentVariable), QStringLiteral("1"));
        orphan.setProcessEnvironment(env);
        orphan.start(standIn, {QStringLiteral("hang")});
        QVERIFY(orphan.waitForFinished(5000));
        QCOMPARE(orphan.exitCode(), 3);
        QVERIFY(orphan.readAllStandardOutput().isEmpty());
    }
};

// Runs the tests with a core application only; no window system is needed.
QTEST_GUILESS_MAIN(TestDamagedFiles)
#include "test_damagedfiles.moc"
