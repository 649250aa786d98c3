// natalis-mdbreader: reads the collection database for Natalis in a process of its own, so that
// libmdb, which trusts what it reads, never runs inside Natalis.
//
//   natalis-mdbreader FILE
//
// Opens the file and says its Jet version, or why the file cannot be read; then says it is ready
// and takes one job from standard input (data/readerprotocol.h). The reading job walks
// ArtistPerson once and keeps the rows whose Date1 or Date2 falls on a this-day month-day or whose
// Date1 falls on a forthcoming one, then walks ArtistPersonType once and keeps the types those
// rows refer to. The every-row job sends every type, then every person (without its sort name,
// which no export needs). What it finds goes to standard output as frames, diagnostics to
// standard error.
#include "data/mdbreader/mdbfile.h"
#include "data/mdbreader/readerlimits.h"
#include "data/monthdays.h"
#include "data/readerprotocol.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>
#include <unordered_set>
#include <vector>

using namespace natalis;
using namespace natalis::reader;

namespace {

const QString personTable = QStringLiteral("ArtistPerson");
const QString typeTable = QStringLiteral("ArtistPersonType");
// The columns of each table in the order of PersonValue and TypeValue (without the flags).
const char* const personColumns[] = {"ArtistPersonID", "Name",  "Sortby", "Artist",
                                     "Date1",          "Date2", "TypeID"};
const char* const typeColumns[] = {"ArtistPersonTypeID", "ArtistPersonType", "Notes_PlainText",
                                   "Color"};
constexpr qsizetype flushAt = 64 * 1024;
constexpr qint64 pagesPerTick = 256;

// Frames to standard output, buffered; a phase or a tick goes out at once.
class FrameWriter {
public:
    void phase(const QString& what) {
        put(PhaseFrame, what.toUtf8());
        flush();
    }
    void tick() {
        put(TickFrame, {});
        flush();
    }
    void send(Frame kind, QByteArrayView payload) {
        put(kind, payload);
        if (m_buffer.size() >= flushAt)
            flush();
    }
    void flush() {
        const char* data = m_buffer.constData();
        qsizetype left = m_buffer.size();
        while (left > 0) {
            const ssize_t n = ::write(STDOUT_FILENO, data, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            // Nobody listens any more: there is nothing left to do for anyone.
            if (n <= 0)
                _exit(4);
            data += n;
            left -= n;
        }
        m_buffer.clear();
    }

private:
    void put(Frame kind, QByteArrayView payload) {
        m_buffer.append(char(kind));
        AppendU32(m_buffer, std::uint32_t(payload.size()));
        m_buffer.append(payload);
    }
    QByteArray m_buffer;
};

int usage(const char* problem) {
    std::fprintf(stderr,
                 "natalis-mdbreader: %s\n"
                 "usage: natalis-mdbreader FILE (the job follows on standard input)\n",
                 problem);
    return UsageExitCode;
}

// Reads exactly `size` bytes; false at the end of the input or on an error.
bool readFully(char* to, size_t size) {
    while (size > 0) {
        const ssize_t n = ::read(STDIN_FILENO, to, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        to += n;
        size -= size_t(n);
    }
    return true;
}

struct JobRequest {
    Job job = ReadJob;
    MonthDaySet thisDay;
    MonthDaySet forthcoming;
};

// The month-day list at `pos` of the payload; nothing when it is cut short or names no month-day.
std::optional<MonthDaySet> monthDaysAt(const QByteArray& payload, qsizetype& pos) {
    if (payload.size() - pos < 2)
        return std::nullopt;
    const std::uint16_t count = ReadU16(payload.constData() + pos);
    pos += 2;
    if (payload.size() - pos < 2 * qsizetype(count))
        return std::nullopt;
    std::vector<std::uint16_t> numbers(count);
    for (std::uint16_t& number : numbers) {
        number = ReadU16(payload.constData() + pos);
        pos += 2;
    }
    return MonthDaySet::fromNumbers(numbers);
}

// The job on standard input: nothing when the input ends before one (`why` stays empty) or
// when it is not a job (`why` says what is wrong).
std::optional<JobRequest> readJob(const char*& why) {
    char head[FrameHeaderSize];
    if (!readFully(head, sizeof head))
        return std::nullopt;
    const std::uint32_t size = ReadU32(head + 1);
    if (size > MaxJobPayload) {
        why = "the job is too long";
        return std::nullopt;
    }
    QByteArray payload(qsizetype(size), Qt::Uninitialized);
    if (!readFully(payload.data(), size)) {
        why = "the job is cut short";
        return std::nullopt;
    }
    JobRequest request;
    request.job = Job(std::uint8_t(head[0]));
    if (request.job == EveryRowJob && payload.isEmpty())
        return request;
    if (request.job != ReadJob) {
        why = "unknown job";
        return std::nullopt;
    }
    qsizetype pos = 0;
    const auto thisDay = monthDaysAt(payload, pos);
    const auto forthcoming = thisDay ? monthDaysAt(payload, pos) : std::nullopt;
    if (!forthcoming || pos != payload.size()) {
        why = "a month-day list of the job is not numbers MMDD";
        return std::nullopt;
    }
    request.thisDay = *thisDay;
    request.forthcoming = *forthcoming;
    return request;
}

std::unique_ptr<mdb::File> openFile(FrameWriter& out, const QString& path) {
    out.phase(QStringLiteral("opening it"));
    QString error;
    auto file = mdb::File::open(path, error);
    if (!file) {
        out.send(FailureFrame, error.toUtf8());
        return {};
    }
    out.send(VersionFrame, file->versionText().toUtf8());
    out.phase(QStringLiteral("reading its list of tables"));
    if (!file->readTableList()) {
        out.send(FailureFrame, "The file is damaged: its list of tables cannot be read.");
        return {};
    }
    return file;
}

std::int64_t numberOf(const QByteArray& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

bool booleanOf(const QByteArray& text) {
    const QByteArray t = text.trimmed();
    return t.compare("true", Qt::CaseInsensitive) == 0 || numberOf(t) != 0;
}

enum class Kind { Number, Boolean, Text };

// An integer column's value as a number; any other's text read as one (0 when it is none).
std::int64_t numberAt(const mdb::Row& row, int column) {
    if (const auto value = row.integer(column))
        return *value;
    return numberOf(row.text(column));
}

void appendValue(QByteArray& out, const mdb::Row& row, int column, Kind kind) {
    if (column < 0 || row.isNull(column)) {
        AppendNull(out);
        return;
    }
    switch (kind) {
    case Kind::Number:
        AppendNumber(out, numberAt(row, column));
        break;
    case Kind::Boolean:
        AppendNumber(out, booleanOf(row.text(column)) ? 1 : 0);
        break;
    case Kind::Text:
        AppendText(out, row.text(column));
        break;
    }
}

// Characters 5 to 8 of a date, from the page where the column is text, else from its text.
bool monthDayOf(const mdb::Row& row, int column, char digits[4]) {
    if (column < 0)
        return false;
    switch (row.monthDayCharacters(column, digits)) {
    case mdb::Row::Piece::Found:
        return true;
    case mdb::Row::Piece::Absent:
        return false;
    case mdb::Row::Piece::NotText:
        break;
    }
    if (row.isNull(column))
        return false;
    const QString text = QString::fromUtf8(row.text(column));
    if (text.size() < 8)
        return false;
    for (int i = 0; i < 4; ++i) {
        const char16_t c = text[4 + i].unicode();
        digits[i] = c < 0x80 ? static_cast<char>(c) : '\x7f';
    }
    return true;
}

class Reading {
public:
    Reading(FrameWriter& out, mdb::File& file) : m_out(out), m_file(file) {}

    // False when the file broke off the reading; the failure has been sent.
    bool run(const MonthDaySet& thisDay, const MonthDaySet& forthcoming) {
        const auto persons = openTable(personTable);
        if (!persons)
            return !m_failed;
        const std::vector<int> pc = columnsOf(*persons, personTable, personColumns);
        const int date1 = pc[PersonDate1];
        const int date2 = pc[PersonDate2];
        const int typeId = pc[PersonTypeId];
        std::unordered_set<std::int64_t> typeIds;
        QByteArray packed;
        if (date1 >= 0) {
            const qint64 rejected = persons->scan(
                [&](const mdb::Row& row) {
                    // Only the month-day of each date is looked at until a row is kept.
                    char digits[4];
                    bool onThisDay = false;
                    bool onForthcoming = false;
                    if (monthDayOf(row, date1, digits)) {
                        onThisDay = thisDay.containsDigits(digits);
                        onForthcoming = forthcoming.containsDigits(digits);
                    }
                    if (!onThisDay && !thisDay.isEmpty() && monthDayOf(row, date2, digits))
                        onThisDay = thisDay.containsDigits(digits);
                    if (!onThisDay && !onForthcoming)
                        return;
                    sendPerson(packed, row, pc, true,
                               (onThisDay ? OnThisDayFlag : 0) |
                                   (onForthcoming ? OnForthcomingFlag : 0));
                    if (typeId >= 0 && !row.isNull(typeId))
                        typeIds.insert(numberAt(row, typeId));
                },
                [this](qint64 pages) { onPage(pages); });
            reportRejected(personTable, rejected);
        }

        const auto types = openTable(typeTable);
        if (!types)
            return !m_failed;
        const std::vector<int> tc = columnsOf(*types, typeTable, typeColumns);
        const int key = tc[TypeId];
        if (key >= 0 && !typeIds.empty()) {
            const qint64 rejected = types->scan(
                [&](const mdb::Row& row) {
                    if (row.isNull(key) || !typeIds.count(numberAt(row, key)))
                        return;
                    sendType(packed, row, tc);
                },
                [this](qint64 pages) { onPage(pages); });
            reportRejected(typeTable, rejected);
        }
        return true;
    }

    // Every type, then every person. False as run() is.
    bool runEvery() {
        QByteArray packed;
        const auto types = openTable(typeTable);
        if (!types && m_failed)
            return false;
        if (types) {
            const std::vector<int> tc = columnsOf(*types, typeTable, typeColumns);
            if (tc[TypeId] >= 0) {
                const qint64 rejected = types->scan(
                    [&](const mdb::Row& row) {
                        if (!row.isNull(tc[TypeId]))
                            sendType(packed, row, tc);
                    },
                    [this](qint64 pages) { onPage(pages); });
                reportRejected(typeTable, rejected);
            }
        }

        const auto persons = openTable(personTable);
        if (!persons)
            return !m_failed;
        const std::vector<int> pc = columnsOf(*persons, personTable, personColumns);
        const qint64 rejected =
            persons->scan([&](const mdb::Row& row) { sendPerson(packed, row, pc, false, 0); },
                          [this](qint64 pages) { onPage(pages); });
        reportRejected(personTable, rejected);
        return true;
    }

private:
    void sendPerson(QByteArray& packed, const mdb::Row& row, const std::vector<int>& pc,
                    bool withSortby, std::int64_t flags) {
        packed.clear();
        appendValue(packed, row, pc[PersonId], Kind::Number);
        appendValue(packed, row, pc[PersonName], Kind::Text);
        appendValue(packed, row, withSortby ? pc[PersonSortby] : -1, Kind::Text);
        appendValue(packed, row, pc[PersonArtist], Kind::Boolean);
        appendValue(packed, row, pc[PersonDate1], Kind::Text);
        appendValue(packed, row, pc[PersonDate2], Kind::Text);
        appendValue(packed, row, pc[PersonTypeId], Kind::Number);
        AppendNumber(packed, flags);
        m_out.send(PersonFrame, packed);
    }

    void sendType(QByteArray& packed, const mdb::Row& row, const std::vector<int>& tc) {
        packed.clear();
        appendValue(packed, row, tc[TypeId], Kind::Number);
        appendValue(packed, row, tc[TypeName], Kind::Text);
        appendValue(packed, row, tc[TypeNotes], Kind::Text);
        appendValue(packed, row, tc[TypeColor], Kind::Number);
        m_out.send(TypeFrame, packed);
    }

    // The table, or nothing when it is missing (said as missing) or damaged (said as a failure).
    std::unique_ptr<mdb::Table> openTable(const QString& name) {
        m_out.phase(QStringLiteral("reading the table \"%1\"").arg(name));
        QString error;
        auto table = m_file.table(name, error);
        if (!table && error.isEmpty()) {
            m_out.send(MissingFrame, name.toUtf8());
        } else if (!table) {
            m_out.send(FailureFrame, error.toUtf8());
            m_failed = true;
        }
        return table;
    }

    template <size_t N>
    std::vector<int> columnsOf(const mdb::Table& table, const QString& tableName,
                               const char* const (&names)[N]) {
        std::vector<int> columns;
        for (const char* name : names) {
            columns.push_back(table.columnIndex(QLatin1String(name)));
            if (columns.back() < 0)
                m_out.send(MissingFrame,
                           (tableName + QLatin1Char('.') + QLatin1String(name)).toUtf8());
        }
        return columns;
    }

    void onPage(qint64 pages) {
        if (pages % pagesPerTick == 0)
            m_out.tick();
    }

    void reportRejected(const QString& table, qint64 rows) {
        if (rows <= 0)
            return;
        std::fprintf(stderr, "natalis-mdbreader: %lld rows of the table \"%s\" are damaged.\n",
                     static_cast<long long>(rows), qPrintable(table));
        QByteArray payload;
        AppendText(payload, table.toUtf8());
        AppendNumber(payload, rows);
        m_out.send(RejectedFrame, payload);
    }

    FrameWriter& m_out;
    mdb::File& m_file;
    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv) {
    if (!ApplyReaderLimits())
        return 3;
    if (argc != 2)
        return usage("one file, please");
    const QString path = QString::fromLocal8Bit(argv[1]);

    FrameWriter out;
    bool ok = false;
    {
        const auto file = openFile(out, path);
        if (file) {
            out.send(PhaseFrame, "waiting to read the tables");
            out.send(ReadyFrame, {});
            out.flush();
            const char* why = nullptr;
            const auto request = readJob(why);
            if (!request)
                return why ? usage(why) : 0;
            Reading reading(out, *file);
            ok = request->job == EveryRowJob ? reading.runEvery()
                                             : reading.run(request->thisDay, request->forthcoming);
        }
    }
    out.send(EndFrame, {});
    out.flush();
    return ok ? 0 : 1;
}
