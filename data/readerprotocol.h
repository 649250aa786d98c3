// What the database reader (natalis-mdbreader) and the program say to each other. The reader
// writes frames on its standard output: a kind byte, the payload's length (4 bytes, least
// significant first) and the payload. Once it has opened the file it says so (ReadyFrame) and
// waits for one job, which the program writes as a frame of the same form on the reader's
// standard input. Plain C++ only: the reader links no Qt. The writing functions take any buffer of
// bytes with append(const char*, size) (std::string, QByteArray).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace natalis::reader {

enum Frame : std::uint8_t {
    PhaseFrame = 0,    // what the reader does now (UTF-8); the last names where it broke off
    TickFrame = 1,     // still moving on: keeps the watchdog quiet
    VersionFrame = 2,  // the database's version text ("4.0")
    FailureFrame = 3,  // the file cannot be read; the text says why
    MissingFrame = 4,  // a table ("ArtistPerson") or column ("ArtistPerson.Date2") is not there
    PersonFrame = 5,   // a kept ArtistPerson row: PersonValue values
    TypeFrame = 6,     // a kept ArtistPersonType row: TypeValue values
    RejectedFrame = 7, // a table name and how many of its rows libmdb refused as damaged
    ReadyFrame = 8,    // the file is open; the reader waits for its job on standard input
    // A row left out because a value of it cannot be read: its table (text), its key (number, or
    // NULL when that cannot be read) and why (text). The table's RejectedFrame counts it.
    DamagedRowFrame = 9,
    EndFrame = 255, // the job ran to its end; nothing follows
};

constexpr int FrameHeaderSize = 5;
// A frame longer than this is taken for garbage (the largest real one is a row with a memo).
constexpr std::uint32_t MaxFramePayload = 64u * 1024 * 1024;

// The values of a kept row, in this order.
enum PersonValue {
    PersonId,
    PersonName,
    PersonSortby,
    PersonArtist,
    PersonDate1,
    PersonDate2,
    PersonTypeId,
    PersonFlags,
    PersonValues
};
enum TypeValue { TypeId, TypeName, TypeNotes, TypeColor, TypeValues };
// PersonFlags: which selections the row belongs to.
constexpr std::int64_t OnThisDayFlag = 1;
constexpr std::int64_t OnForthcomingFlag = 2;

// The jobs the program sends once the reader is ready. The reader ends after one job; a
// standard input that ends before a job ends it quietly.
enum Job : std::uint8_t {
    // The rows on the month-days of the payload: the this-day month-days, then the forthcoming
    // ones, each as a count (2 bytes) and that many numbers MMDD (2 bytes each), least
    // significant byte first.
    ReadJob = 1,
    // Every row: all types first, then all persons (their Sortby sent as NULL, their flags 0), so
    // that the program can join each person as it comes and keep none of them. No payload.
    EveryRowJob = 2,
};
// A job's payload is never longer than this: two lists of at most 1231 month-days.
constexpr std::uint32_t MaxJobPayload = 2 * (2 + 2 * 1231);
// The reader's parent process id, so that it can tell whether the parent has already gone.
inline constexpr char ParentVariable[] = "NATALIS_READER_PARENT";
// The exit code for bad arguments; 0 and 1 follow a job that ran (1 when it sent a failure).
constexpr int UsageExitCode = 2;

// A value: a tag byte, then for a text its length (4 bytes) and UTF-8 bytes, for a number
// 8 bytes, least significant first. Numbers carry integers and Booleans (0 or 1).
enum ValueTag : std::uint8_t { NullTag = 0, TextTag = 1, NumberTag = 2 };

template <typename Bytes> void AppendU32(Bytes& out, std::uint32_t v) {
    const char bytes[4] = {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff),
                           char(v >> 24 & 0xff)};
    out.append(bytes, 4);
}

inline std::uint32_t ReadU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

template <typename Bytes> void AppendU16(Bytes& out, std::uint16_t v) {
    const char bytes[2] = {char(v & 0xff), char(v >> 8)};
    out.append(bytes, 2);
}

inline std::uint16_t ReadU16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint16_t(b[0] | b[1] << 8);
}

template <typename Bytes> void AppendNull(Bytes& out) {
    const char tag = char(NullTag);
    out.append(&tag, 1);
}

// `utf8`: anything with data() and size() (std::string_view, QByteArrayView, ...).
template <typename Bytes, typename Text> void AppendText(Bytes& out, const Text& utf8) {
    const char tag = char(TextTag);
    out.append(&tag, 1);
    AppendU32(out, std::uint32_t(utf8.size()));
    out.append(utf8.data(), utf8.size());
}

template <typename Bytes> void AppendNumber(Bytes& out, std::int64_t value) {
    char bytes[9];
    bytes[0] = char(NumberTag);
    const auto u = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        bytes[1 + i] = char(u >> (8 * i) & 0xff);
    out.append(bytes, 9);
}

// Walks the values of a payload. Every read checks the bounds: a broken payload reads as
// invalid, never past its end.
class ValueReader {
public:
    explicit ValueReader(std::string_view payload) : m_data(payload) {}
    ValueReader(const char* data, std::size_t size) : m_data(data, size) {}

    struct Value {
        ValueTag tag = NullTag;
        std::string_view text;
        std::int64_t number = 0;
    };
    // The next value; nullopt at the end or when the payload is broken.
    std::optional<Value> next() {
        if (m_pos >= m_data.size())
            return std::nullopt;
        Value v;
        v.tag = ValueTag(std::uint8_t(m_data[m_pos++]));
        switch (v.tag) {
        case NullTag:
            return v;
        case TextTag: {
            if (m_data.size() - m_pos < 4)
                return broken();
            const std::uint32_t n = ReadU32(m_data.data() + m_pos);
            m_pos += 4;
            if (n > m_data.size() - m_pos)
                return broken();
            v.text = m_data.substr(m_pos, n);
            m_pos += n;
            return v;
        }
        case NumberTag: {
            if (m_data.size() - m_pos < 8)
                return broken();
            std::uint64_t u = 0;
            for (int i = 0; i < 8; ++i)
                u |= std::uint64_t(std::uint8_t(m_data[m_pos + i])) << (8 * i);
            m_pos += 8;
            v.number = static_cast<std::int64_t>(u);
            return v;
        }
        }
        return broken();
    }
    bool atEnd() const { return m_pos >= m_data.size(); }

private:
    std::optional<Value> broken() {
        m_pos = m_data.size();
        return std::nullopt;
    }
    std::string_view m_data;
    std::size_t m_pos = 0;
};

} // namespace natalis::reader
