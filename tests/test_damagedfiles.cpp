// Damaged, truncated and foreign files: every one ends in the start-up failure texts or in a clear
// run error, never in a crash or a hang of the program.
#include "app/context.h"
#include "data/database.h"
#include "data/mdbprocess.h"
#include "data/queries.h"
#include "support/collectionfixture.h"
#include "support/error.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace natalis;
using natalis::test::PersonRow;

namespace {

constexpr int pageSize = 4096;

// Enough rows for several data pages, with long texts and memos in the types.
std::vector<PersonRow> manyPeople() {
    std::vector<PersonRow> rows;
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
    types.push_back({6, QStringLiteral("Long notes"), QString(5000, QLatin1Char('n')), 1});
    return types;
}

struct Result {
    enum Kind { Worked, StartupFailed, RunStopped } kind;
    QString text;
};

// Opens the file and asks for both sections as a run does.
Result runOn(const QString& path) {
    Context ctx;
    CollectionDatabase db;
    if (!db.OpenDatabase(ctx, path)) {
        if (!ctx.StartupErrorText1.startsWith(QStringLiteral("Error: ")) ||
            ctx.StartupErrorText2 != QStringLiteral("Unrecognized database format."))
            return {Result::StartupFailed, QStringLiteral("unexpected texts: ") +
                                               ctx.StartupErrorText1 + " / " +
                                               ctx.StartupErrorText2};
        return {Result::StartupFailed, ctx.StartupErrorText1};
    }
    const QDate today(2025, 4, 15);
    try {
        PlanRun(db, today, true, true, 30);
        std::unique_ptr<Recordset> rs;
        CountThisDay(db, TodayKey(today), today);
        if (OpenThisDayRecordset(db, rs, TodayKey(today), today))
            for (; !rs->EndOfRecordset(); rs->MoveNext())
                rs->FieldText(QStringLiteral("Notes_PlainText"));
        const QString list = BuildForthcomingKeyList(today, 30);
        CountForthcoming(db, list, today);
        if (OpenForthcomingRecordset(db, rs, list, today))
            for (; !rs->EndOfRecordset(); rs->MoveNext())
                rs->FieldText(QStringLiteral("Name"));
    } catch (const DatabaseError& e) {
        return {Result::RunStopped, e.message()};
    }
    return {Result::Worked, {}};
}

} // namespace

class TestDamagedFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QByteArray m_original;

    QString writeCopy(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("damaged.mdb"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write the damaged copy");
        return path;
    }

private slots:
    void initTestCase() {
        // A hung reader is ended after this long; the files here are small.
        CollectionDatabase::SetReaderTimeout(5000);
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
        for (int p = 0; p <= pages; ++p)
            for (int inside : {0, 1, 100, pageSize / 2}) {
                const qsizetype size = qsizetype(p) * pageSize + inside;
                if (size < m_original.size())
                    QTest::addRow("truncated to %lld", static_cast<long long>(size))
                        << m_original.left(size);
            }

        QRandomGenerator random(20250415);
        const auto scribble = [&](int page, int from, int to, int count) {
            QByteArray copy = m_original;
            for (int i = 0; i < count; ++i)
                copy[page * pageSize + from + int(random.bounded(to - from))] =
                    char(random.bounded(256));
            return copy;
        };
        for (int n = 0; n < 6; ++n) {
            QTest::addRow("header bytes %d", n) << scribble(0, 0, 0x100, 4);
            QTest::addRow("catalog bytes %d", n) << scribble(2, 0, pageSize, 24);
        }
        for (int p = 1; p < pages; ++p) {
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
            if (m_original[p * pageSize] != 2 || u16(45) != 7)
                continue;
            const int mapPage = u16(56) | quint8(m_original[p * pageSize + 58]) << 16;
            QByteArray zeroMap = m_original;
            zeroMap[mapPage * pageSize + 16] = zeroMap[mapPage * pageSize + 14];
            zeroMap[mapPage * pageSize + 17] = zeroMap[mapPage * pageSize + 15];
            zeroMap[p * pageSize + 55] = 1;
            QTest::addRow("usage map of length 0") << zeroMap;
        }
        QTest::addRow("foreign: text")
            << QByteArray("Name;Date1\r\nAlice;19500415\r\n").repeated(500);
        QTest::addRow("foreign: zero-length") << QByteArray();
        QTest::addRow("foreign: zeros") << QByteArray(16 * pageSize, '\0');
        QByteArray fakeHead = m_original.left(pageSize);
        fakeHead += QByteArray(4 * pageSize, char(0xff));
        QTest::addRow("foreign: header and nothing else") << fakeHead;
    }

    void damagedCopies() {
        QFETCH(QByteArray, bytes);
        const Result result = runOn(writeCopy(bytes));
        QVERIFY2(!result.text.startsWith(QStringLiteral("unexpected")), qPrintable(result.text));
        if (result.kind != Result::Worked)
            QVERIFY2(result.text.size() > 20, qPrintable(result.text));
        if (QByteArray(QTest::currentDataTag()).startsWith("usage map"))
            QVERIFY2(result.text.contains(QStringLiteral("signal")), qPrintable(result.text));
        if (qEnvironmentVariableIsSet("NATALIS_SHOW_DAMAGE"))
            qInfo("%d %s", int(result.kind), qPrintable(result.text));
    }

    // No file is known to make libmdb loop or allocate without end, so the watchdog and the
    // memory cap of the reader process are shown with jobs that do.
    void readerThatHangsOrRunsAway() {
        const mdb::Outcome hung = mdb::runReader(
            [](mdb::Channel& channel) {
                channel.phase(QStringLiteral("waiting"));
                for (;;)
                    pause();
            },
            [](quint8, const QByteArray&) {}, 300);
        QCOMPARE(hung.status, mdb::Outcome::TimedOut);
        QCOMPARE(hung.phase, QStringLiteral("waiting"));

        const mdb::Outcome greedy = mdb::runReader(
            [](mdb::Channel&) {
                std::vector<std::unique_ptr<char[]>> blocks;
                for (;;) {
                    blocks.emplace_back(new char[64 << 20]);
                    blocks.back()[0] = 1; // address space, hardly any memory
                }
            },
            [](quint8, const QByteArray&) {}, 20000);
        QCOMPARE(greedy.status, mdb::Outcome::Stopped);
    }
};

QTEST_GUILESS_MAIN(TestDamagedFiles)
#include "test_damagedfiles.moc"
