// Damaged, truncated and foreign files: every one ends in a clear failure of the opening or of
// the reading, never in a crash or a hang of the program. And the reader's own limits: the
// watchdog, the memory cap, no core files, death with its parent.
#include "data/database.h"
#include "data/readerclient.h"
#include "data/selections.h"
#include "support/collectionfixture.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <unistd.h>

using namespace natalis;

namespace {

constexpr int pageSize = 4096;

// Enough rows for several data pages, with long texts and memos in the types.
std::vector<test::PersonRow> manyPeople() {
    std::vector<test::PersonRow> rows;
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

// Opens the file and reads both selections as a run does.
Result runOn(const QString& path) {
    // A hung reader is ended after this long; the files here are small.
    CollectionDatabase db(nullptr, 5000);
    const auto info = db.OpenDatabase(path);
    if (!info) {
        const DatabaseFailure& f = info.error();
        if (f.kind != DatabaseFailure::NotADatabase && f.kind != DatabaseFailure::ReaderStopped)
            return {Result::StartupFailed,
                    QStringLiteral("unexpected failure %1: ").arg(int(f.kind)) + f.detail};
        return {Result::StartupFailed, f.detail};
    }
    const QDate today(2025, 4, 15);
    const auto rows = db.read(ThisDayMonthDays(today), ForthcomingMonthDays(today, 30));
    if (!rows) {
        const DatabaseFailure& f = rows.error();
        if ((f.kind != DatabaseFailure::NotADatabase && f.kind != DatabaseFailure::ReaderStopped) ||
            !f.detail.startsWith(QStringLiteral("The collection database cannot be read. ")))
            return {Result::RunStopped,
                    QStringLiteral("unexpected failure %1: ").arg(int(f.kind)) + f.detail};
        return {Result::RunStopped, f.detail};
    }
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

const QString standIn = QStringLiteral(NATALIS_STANDIN_READER);

reader::Outcome runStandIn(const QString& job, int idleTimeoutMs, QStringList* failures = nullptr) {
    return reader::RunReader(
        standIn, {job},
        [failures](reader::Frame kind, QByteArrayView payload) {
            if (failures && kind == reader::FailureFrame)
                *failures << QString::fromUtf8(payload);
            return true;
        },
        idleTimeoutMs);
}

// True once the process has ended (gone, or a zombie nobody has reaped yet).
bool hasEnded(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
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
        const reader::Outcome hung = runStandIn(QStringLiteral("hang"), 300);
        QCOMPARE(hung.status, reader::Outcome::TimedOut);
        QCOMPARE(hung.phase, QStringLiteral("waiting"));
        QCOMPARE(reader::DamagedText(hung),
                 QStringLiteral("The file is damaged: waiting failed (the reader made no progress "
                                "and was stopped)."));

        const reader::Outcome greedy = runStandIn(QStringLiteral("allocate"), 20000);
        QCOMPARE(greedy.status, reader::Outcome::Stopped);
        QCOMPARE(greedy.phase, QStringLiteral("allocating"));
        QVERIFY2(greedy.detail.startsWith(QStringLiteral("the reader stopped with signal")),
                 qPrintable(greedy.detail));
    }

    void readerLimits() {
        QStringList failures;
        const reader::Outcome outcome = runStandIn(QStringLiteral("limits"), 5000, &failures);
        QCOMPARE(outcome.status, reader::Outcome::Finished);
        QCOMPARE(failures.size(), 1);
        const QStringList words = failures[0].split(QLatin1Char(' '));
        QCOMPARE(words.size(), 4);
        QCOMPARE(words[1], QStringLiteral("0")); // no core files
        bool finite = false;
        const qulonglong addressSpace = words[3].toULongLong(&finite);
        QVERIFY2(finite, qPrintable(failures[0]));
        QVERIFY(addressSpace > 2ull << 30 && addressSpace < 3ull << 30);
    }

    // The reader dies with the process that started it, and does not start when that process
    // has already gone.
    void readerDiesWithItsParent() {
        QProcess parent;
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
        const qint64 pid = err.trimmed().toLongLong(&ok);
        QVERIFY(ok && pid > 0);
        QVERIFY(!hasEnded(pid));
        parent.kill();
        QVERIFY(parent.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(pid), 5000);

        QProcess orphan;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(reader::ParentVariable), QStringLiteral("1"));
        orphan.setProcessEnvironment(env);
        orphan.start(standIn, {QStringLiteral("hang")});
        QVERIFY(orphan.waitForFinished(5000));
        QCOMPARE(orphan.exitCode(), 3);
        QVERIFY(orphan.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDamagedFiles)
#include "test_damagedfiles.moc"
