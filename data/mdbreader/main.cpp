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
#include "data/monthdayset.h"
#include "data/readerprotocol.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace natalis;
using namespace natalis::reader;

namespace {

constexpr std::string_view personTable = "ArtistPerson";
constexpr std::string_view typeTable = "ArtistPersonType";
// The columns of each table in the order of PersonValue and TypeValue (without the flags).
const char* const personColumns[] = {"ArtistPersonID", "Name",  "Sortby", "Artist",
                                     "Date1",          "Date2", "TypeID"};
const char* const typeColumns[] = {"ArtistPersonTypeID", "ArtistPersonType", "Notes_PlainText",
                                   "Color"};
constexpr size_t flushAt = 64 * 1024;
constexpr std::int64_t pagesPerTick = 256;

// Frames to their descriptor, buffered; a phase or a tick goes out at once.
class FrameWriter {
public:
    explicit FrameWriter(int fd) : m_fd(fd) {}
    void phase(std::string_view what) {
        put(PhaseFrame, what);
        flush();
    }
    void tick() {
        put(TickFrame, {});
        flush();
    }
    void send(Frame kind, std::string_view payload) {
        put(kind, payload);
        if (m_buffer.size() >= flushAt)
            flush();
    }
    void flush() {
        const char* data = m_buffer.data();
        size_t left = m_buffer.size();
        while (left > 0) {
            const ssize_t n = ::write(m_fd, data, left);
            if (n < 0 && errno == EINTR)
                continue;
            // Nobody listens any more: there is nothing left to do for anyone.
            if (n <= 0)
                _exit(4);
            data += n;
            left -= size_t(n);
        }
        m_buffer.clear();
    }

private:
    void put(Frame kind, std::string_view payload) {
        m_buffer += char(kind);
        AppendU32(m_buffer, std::uint32_t(payload.size()));
        m_buffer.append(payload);
    }
    int m_fd;
    std::string m_buffer;
};

// The descriptor the frames go to: a copy of standard output, which then goes to standard error,
// since libmdb prints to standard output (a hex dump of what it cannot parse, say), where it
// would break the frames. -1 when the descriptors cannot be set so.
int takeFrameChannel() {
    const int frames = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (frames < 0)
        return -1;
    if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        ::close(frames);
        return -1;
    }
    return frames;
}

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
std::optional<MonthDaySet> monthDaysAt(const std::string& payload, size_t& pos) {
    if (payload.size() - pos < 2)
        return std::nullopt;
    const std::uint16_t count = ReadU16(payload.data() + pos);
    pos += 2;
    if (payload.size() - pos < 2 * size_t(count))
        return std::nullopt;
    std::vector<std::uint16_t> numbers(count);
    for (std::uint16_t& number : numbers) {
        number = ReadU16(payload.data() + pos);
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
    std::string payload(size, '\0');
    if (!readFully(payload.data(), size)) {
        why = "the job is cut short";
        return std::nullopt;
    }
    JobRequest request;
    request.job = Job(std::uint8_t(head[0]));
    if (request.job == EveryRowJob && payload.empty())
        return request;
    if (request.job != ReadJob) {
        why = "unknown job";
        return std::nullopt;
    }
    size_t pos = 0;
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

std::unique_ptr<mdb::File> openFile(FrameWriter& out, const std::string& path) {
    out.phase("opening it");
    std::string error;
    auto file = mdb::File::open(path, error);
    if (!file) {
        out.send(FailureFrame, error);
        return {};
    }
    out.send(VersionFrame, file->versionText());
    out.phase("reading its list of tables");
    if (!file->readTableList()) {
        out.send(FailureFrame, "The file is damaged: its list of tables cannot be read.");
        return {};
    }
    return file;
}

// The text without white space at either end.
std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole decimal integer with an optional sign; 0 for anything else and for one out of range.
std::int64_t numberOf(std::string_view text) {
    text = trimmed(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool booleanOf(std::string_view text) {
    text = trimmed(text);
    return mdb::EqualIgnoringAsciiCase(text, "true") || numberOf(text) != 0;
}

enum class Kind { Number, Boolean, Text };

// An integer column's value as a number; any other's text read as one (0 when it is none).
std::int64_t numberAt(const mdb::Row& row, int column) {
    if (const auto value = row.integer(column))
        return *value;
    return numberOf(row.text(column));
}

// `damage` says why the value could not be read (a damaged memo), when it could not.
void appendValue(std::string& out, const mdb::Row& row, int column, Kind kind,
                 std::string& damage) {
    if (column < 0 || row.isNull(column)) {
        AppendNull(out);
        return;
    }
    switch (kind) {
    case Kind::Number:
        AppendNumber(out, numberAt(row, column));
        break;
    case Kind::Boolean:
        AppendNumber(out, booleanOf(row.text(column, &damage)) ? 1 : 0);
        break;
    case Kind::Text:
        AppendText(out, row.text(column, &damage));
        break;
    }
}

// Characters 5 to 8 of a date, from the page where the column is text, else from its text
// (`damage` says why that could not be read, when it could not).
bool monthDayOf(const mdb::Row& row, int column, char digits[4], std::string& damage) {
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
    // Counted in UTF-16 code units, as the program counts the characters of a date text.
    const std::string text = row.text(column, &damage);
    int unit = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xc0)
            continue; // the rest of a character
        for (int units = byte >= 0xf0 ? 2 : 1; units > 0; --units, ++unit)
            if (unit >= 4 && unit < 8)
                digits[unit - 4] = byte < 0x80 ? char(byte) : '\x7f';
        if (unit >= 8)
            return true;
    }
    return false;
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
        std::string packed;
        if (date1 >= 0) {
            const std::int64_t rejected = persons->scan(
                [&](const mdb::Row& row) {
                    // Only the month-day of each date is looked at until a row is kept.
                    char digits[4];
                    bool onThisDay = false;
                    bool onForthcoming = false;
                    std::string damage;
                    if (monthDayOf(row, date1, digits, damage)) {
                        onThisDay = thisDay.containsDigits(digits);
                        onForthcoming = forthcoming.containsDigits(digits);
                    }
                    if (!onThisDay && !thisDay.isEmpty() && monthDayOf(row, date2, digits, damage))
                        onThisDay = thisDay.containsDigits(digits);
                    if (!damage.empty()) {
                        sendDamaged(personTable, row, pc[PersonId], damage);
                        return;
                    }
                    if (!onThisDay && !onForthcoming)
                        return;
                    if (!sendPerson(packed, row, pc, true,
                                    (onThisDay ? OnThisDayFlag : 0) |
                                        (onForthcoming ? OnForthcomingFlag : 0)))
                        return;
                    if (typeId >= 0 && !row.isNull(typeId))
                        typeIds.insert(numberAt(row, typeId));
                },
                [this](std::int64_t pages) { onPage(pages); });
            reportRejected(personTable, rejected);
        }

        const auto types = openTable(typeTable);
        if (!types)
            return !m_failed;
        const std::vector<int> tc = columnsOf(*types, typeTable, typeColumns);
        const int key = tc[TypeId];
        if (key >= 0 && !typeIds.empty()) {
            const std::int64_t rejected = types->scan(
                [&](const mdb::Row& row) {
                    if (row.isNull(key) || !typeIds.count(numberAt(row, key)))
                        return;
                    sendType(packed, row, tc);
                },
                [this](std::int64_t pages) { onPage(pages); });
            reportRejected(typeTable, rejected);
        }
        return true;
    }

    // Every type, then every person. False as run() is.
    bool runEvery() {
        std::string packed;
        const auto types = openTable(typeTable);
        if (!types && m_failed)
            return false;
        if (types) {
            const std::vector<int> tc = columnsOf(*types, typeTable, typeColumns);
            if (tc[TypeId] >= 0) {
                const std::int64_t rejected = types->scan(
                    [&](const mdb::Row& row) {
                        if (!row.isNull(tc[TypeId]))
                            sendType(packed, row, tc);
                    },
                    [this](std::int64_t pages) { onPage(pages); });
                reportRejected(typeTable, rejected);
            }
        }

        const auto persons = openTable(personTable);
        if (!persons)
            return !m_failed;
        const std::vector<int> pc = columnsOf(*persons, personTable, personColumns);
        const std::int64_t rejected =
            persons->scan([&](const mdb::Row& row) { sendPerson(packed, row, pc, false, 0); },
                          [this](std::int64_t pages) { onPage(pages); });
        reportRejected(personTable, rejected);
        return true;
    }

private:
    // Sends the row, or says it is damaged when a value of it cannot be read: false then.
    bool sendPerson(std::string& packed, const mdb::Row& row, const std::vector<int>& pc,
                    bool withSortby, std::int64_t flags) {
        packed.clear();
        std::string damage;
        appendValue(packed, row, pc[PersonId], Kind::Number, damage);
        appendValue(packed, row, pc[PersonName], Kind::Text, damage);
        appendValue(packed, row, withSortby ? pc[PersonSortby] : -1, Kind::Text, damage);
        appendValue(packed, row, pc[PersonArtist], Kind::Boolean, damage);
        appendValue(packed, row, pc[PersonDate1], Kind::Text, damage);
        appendValue(packed, row, pc[PersonDate2], Kind::Text, damage);
        appendValue(packed, row, pc[PersonTypeId], Kind::Number, damage);
        AppendNumber(packed, flags);
        if (!damage.empty()) {
            sendDamaged(personTable, row, pc[PersonId], damage);
            return false;
        }
        m_out.send(PersonFrame, packed);
        return true;
    }

    void sendType(std::string& packed, const mdb::Row& row, const std::vector<int>& tc) {
        packed.clear();
        std::string damage;
        appendValue(packed, row, tc[TypeId], Kind::Number, damage);
        appendValue(packed, row, tc[TypeName], Kind::Text, damage);
        appendValue(packed, row, tc[TypeNotes], Kind::Text, damage);
        appendValue(packed, row, tc[TypeColor], Kind::Number, damage);
        if (!damage.empty())
            sendDamaged(typeTable, row, tc[TypeId], damage);
        else
            m_out.send(TypeFrame, packed);
    }

    // A row left out for its damage, with its key (when that can be read) and why; counted with
    // the rows libmdb refused.
    void sendDamaged(std::string_view table, const mdb::Row& row, int key, const std::string& why) {
        std::string payload;
        AppendText(payload, table);
        if (key >= 0 && !row.isNull(key))
            AppendNumber(payload, numberAt(row, key));
        else
            AppendNull(payload);
        AppendText(payload, why);
        m_out.send(DamagedRowFrame, payload);
        ++m_damaged;
    }

    // The table, or nothing when it is missing (said as missing) or damaged (said as a failure).
    std::unique_ptr<mdb::Table> openTable(std::string_view name) {
        m_out.phase("reading the table \"" + std::string(name) + '"');
        std::string error;
        auto table = m_file.table(name, error);
        if (!table && error.empty()) {
            m_out.send(MissingFrame, name);
        } else if (!table) {
            m_out.send(FailureFrame, error);
            m_failed = true;
        }
        return table;
    }

    template <size_t N>
    std::vector<int> columnsOf(const mdb::Table& table, std::string_view tableName,
                               const char* const (&names)[N]) {
        std::vector<int> columns;
        for (const char* name : names) {
            columns.push_back(table.columnIndex(name));
            if (columns.back() < 0)
                m_out.send(MissingFrame, std::string(tableName) + '.' + name);
        }
        return columns;
    }

    void onPage(std::int64_t pages) {
        if (pages % pagesPerTick == 0)
            m_out.tick();
    }

    // The rows of the table that libmdb refused, and those sent as damaged since the last report.
    void reportRejected(std::string_view table, std::int64_t rows) {
        rows += std::exchange(m_damaged, 0);
        if (rows <= 0)
            return;
        std::fprintf(stderr, "natalis-mdbreader: %lld rows of the table \"%.*s\" are damaged.\n",
                     static_cast<long long>(rows), int(table.size()), table.data());
        std::string payload;
        AppendText(payload, table);
        AppendNumber(payload, rows);
        m_out.send(RejectedFrame, payload);
    }

    FrameWriter& m_out;
    mdb::File& m_file;
    bool m_failed = false;
    std::int64_t m_damaged = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (!ApplyReaderLimits())
        return 3;
    if (argc != 2)
        return usage("one file, please");
    const std::string path = argv[1];

    const int frames = takeFrameChannel();
    if (frames < 0) {
        std::perror("natalis-mdbreader: standard output");
        return 1;
    }
    FrameWriter out(frames);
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
