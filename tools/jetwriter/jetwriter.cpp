/*
 * Writes a Jet database file page by page into a uniquely named temporary file beside the target,
 * then renames it into place. Writer forwards each call to Impl. beginTable checks the column
 * definitions and claims a definition page. addRow encodes the values, keeps memo data in the row
 * or moves it to LVAL pages, and packs rows into PageBuffer data pages. endTable writes the last
 * pages, the usage map and the table definition. finish ends the open table, writes the
 * MSysObjects catalog on page 2 listing every table, then pages 0 and 1, syncs and renames. The
 * first error is kept, and every later step does nothing.
 */
#include "jetwriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>

#include <unistd.h>

namespace jet {
namespace {

constexpr std::size_t PageSize = 4096;
// Data and map pages begin with a 14-byte header before their row-offset table; seal writes the
// free space at byte 2 and the row count at byte 12.
constexpr std::size_t DataHeaderSize = 14;
// Row pointers keep the row number in one byte.
constexpr unsigned MaxRowsPerPage = 255;
// The largest row an empty page holds: the page less its header and one row offset.
constexpr std::size_t MaxRowSize = PageSize - DataHeaderSize - 2;
// Memo data up to this size stays inside the row when the row has room for it.
constexpr std::size_t InlineMemoLimit = 1024;
// Bits of one usage-map page (type 1 maps): the page less its 4-byte header.
constexpr std::uint32_t BitsPerMapPage = (PageSize - 4) * 8;
// A type 0 map covers up to 512 pages, as the database engine writes it; larger tables get
// a type 1 map.
constexpr std::uint32_t MaxInlineMapBytes = 64;
// Page numbers share 32 bits with an 8-bit row number.
constexpr std::uint32_t MaxPages = 1u << 24;

// The catalog's definition page is fixed, so writeCatalog passes it to beginTable instead of
// allocating one.
constexpr std::uint32_t CatalogPage = 2;
// open holds back pages 0 to 2 and finish fills them; allocatePage hands out numbers from here
// upwards.
constexpr std::uint32_t FirstFreePage = 3;
constexpr const char* CatalogName = "MSysObjects";
// Each catalog row gets this ParentId; only the catalog's own row gets SystemTableFlags.
constexpr std::int32_t TablesContainerId = 0x0F000001;
constexpr std::int32_t SystemTableFlags = static_cast<std::int32_t>(0x80000002u);

// Little-endian; only the low 16 bits of v are stored.
void put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

void append16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    append16(out, v & 0xFFFF);
    append16(out, v >> 16);
}

// Decodes UTF-8 into UTF-16; false on a malformed sequence.
bool utf8ToUtf16(const std::string& in, std::u16string& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        std::uint32_t cp;
        std::size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Rejects overlong encodings, indexed by sequence length: for example C0 80 decodes to 0,
        // below the two-byte minimum 0x80, and fails.
        static constexpr std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        // A code point above U+FFFF becomes a surrogate pair. For U+1F600: 0x1F600 - 0x10000 =
        // 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return true;
}

// Text in the compressed form: FF FE, then one byte a character; a zero byte switches to two
// bytes a character and back. False when a character of a two-byte run has a zero low byte
// (a reader takes that byte for a switch).
bool encodeCompressed(const std::u16string& text, std::vector<std::uint8_t>& out) {
    out.reserve(text.size() + 2);
    out.push_back(0xFF);
    out.push_back(0xFE);
    // A switch byte is written only when a character's width differs from the current mode. For
    // example "aé€" (€ is U+20AC) becomes FF FE 61 E9 00 AC 20.
    bool oneByte = true;
    for (char16_t c : text) {
        // A zero character counts as wide and then fails the low-byte check below.
        const bool fits = c >= 0x01 && c <= 0xFF;
        if (fits != oneByte) {
            out.push_back(0x00);
            oneByte = fits;
        }
        if (fits) {
            out.push_back(static_cast<std::uint8_t>(c));
        } else {
            // For example U+0100 has a zero low byte and is rejected.
            if ((c & 0xFF) == 0)
                return false;
            append16(out, c);
        }
    }
    return true;
}

// Text is stored as its column's form asks; the shortest form is the compressed one when every
// character fits in one byte and that makes it shorter, otherwise UTF-16LE.
bool encodeText(const std::u16string& text, TextForm form, std::vector<std::uint8_t>& out) {
    out.clear();
    // An empty text in a Compressed column falls through to UTF-16 and yields no bytes.
    if (form == TextForm::Compressed && !text.empty())
        return encodeCompressed(text, out);
    // Compressed costs n + 2 bytes against 2n for UTF-16, so it only wins from three characters
    // up: 3 characters take 5 bytes instead of 6.
    const bool compressible =
        form == TextForm::Shortest && text.size() > 2 &&
        std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x01 && c <= 0xFF; });
    if (compressible)
        return encodeCompressed(text, out);
    out.reserve(text.size() * 2);
    for (char16_t c : text)
        append16(out, c);
    return true;
}

// Only A to Z are folded, so the name comparisons ignore case for ASCII letters only; "É" and "é"
// stay different.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

const char* typeName(ColumnType t) {
    switch (t) {
    case ColumnType::Boolean:
        return "Boolean";
    case ColumnType::Integer:
        return "Integer";
    case ColumnType::Long:
        return "Long";
    case ColumnType::Text:
        return "Text";
    case ColumnType::Memo:
        return "Memo";
    case ColumnType::Ole:
        return "OLE";
    }
    return "?";
}

// This code is written as the first byte of each column record in endTable.
std::uint8_t typeCode(ColumnType t) {
    switch (t) {
    case ColumnType::Boolean:
        return 1;
    case ColumnType::Integer:
        return 3;
    case ColumnType::Long:
        return 4;
    case ColumnType::Text:
        return 10;
    case ColumnType::Ole:
        return 11;
    case ColumnType::Memo:
        return 12;
    }
    return 0;
}

bool isVariable(ColumnType t) {
    return t == ColumnType::Text || t == ColumnType::Memo || t == ColumnType::Ole;
}

// Booleans take no room in the fixed area, because layOutRow stores their value in the null-mask
// bit. Variable types also give 0.
std::uint16_t fixedSize(ColumnType t) {
    return t == ColumnType::Integer ? 2 : t == ColumnType::Long ? 4 : 0;
}

// One data page being filled: rows are packed from the end of the page downwards.
struct PageBuffer {
    std::array<std::uint8_t, PageSize> bytes{};
    unsigned rows = 0;
    std::size_t top = PageSize;

    // Resets to an empty page owned by `owner`: a table definition page for data pages, or 0 for
    // memo and map pages.
    void start(std::uint32_t owner) {
        bytes.fill(0);
        bytes[0] = 0x01;
        bytes[1] = 0x01;
        put32(&bytes[4], owner);
        rows = 0;
        top = PageSize;
    }
    bool fits(std::size_t len) const {
        // Leaves room for the row and for one more 2-byte offset between the offset table and
        // `top`. An empty page takes a 4080-byte row: 14 + 2 + 4080 = 4096.
        return rows < MaxRowsPerPage && DataHeaderSize + 2 * (rows + 1) + len <= top;
    }
    // The caller must check fits first. The returned index on this page becomes the low byte of a
    // row pointer.
    unsigned add(const std::uint8_t* data, std::size_t len) {
        top -= len;
        if (len)
            std::memcpy(&bytes[top], data, len);
        put16(&bytes[DataHeaderSize + 2 * rows], static_cast<std::uint32_t>(top));
        return rows++;
    }
    void seal() {
        // Free space is the gap between the end of the offset table and the lowest row.
        put16(&bytes[2], static_cast<std::uint32_t>(top - DataHeaderSize - 2 * rows));
        put16(&bytes[12], rows);
    }
};

struct ColumnInfo {
    Column def;
    // The column's position in the table; it is also used as the column id.
    std::uint16_t number = 0;
    // The position among the variable columns only; it indexes varBytes and memoInline and stays 0
    // for fixed columns.
    std::uint16_t varIndex = 0;
    // The offset inside the fixed area, which starts after the row's 2-byte column count.
    std::uint16_t fixedOffset = 0;
};

struct TableEntry {
    std::string name;
    std::uint32_t definitionPage;
    std::string properties; // the catalog's LvProp; empty: NULL
};

// RC4, which scrambles the database definition header.
void rc4(const std::uint8_t* key, std::size_t keyLen, std::uint8_t* data, std::size_t len) {
    std::array<std::uint8_t, 256> s;
    for (unsigned i = 0; i < 256; ++i)
        s[i] = static_cast<std::uint8_t>(i);
    unsigned j = 0;
    for (unsigned i = 0; i < 256; ++i) {
        // Key schedule; the keystream is then XORed over data, so a second call with the same key
        // restores the input.
        j = (j + s[i] + key[i % keyLen]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    unsigned a = 0, b = 0;
    for (std::size_t k = 0; k < len; ++k) {
        a = (a + 1) & 0xFF;
        b = (b + s[a]) & 0xFF;
        std::swap(s[a], s[b]);
        data[k] ^= s[(s[a] + s[b]) & 0xFF];
    }
}

} // namespace

struct Writer::Impl {
    std::filesystem::path path;
    std::filesystem::path tempPath;
    std::FILE* file = nullptr;
    bool finished = false;
    std::uint32_t nextPage = FirstFreePage;
    // Every table begun, in order, with its definition page. writeCatalog turns each entry into a
    // catalog row.
    std::vector<TableEntry> tables;

    // The table being written.
    bool inTable = false;
    bool systemTable = false;
    std::string tableName;
    std::vector<ColumnInfo> columns;
    std::uint32_t definitionPage = 0;
    std::uint16_t fixedAreaSize = 0;
    std::uint16_t varCount = 0;
    std::uint64_t rows = 0;
    // Numbers of the flushed data pages in allocation order, so they ascend; usageMap relies on
    // front and back being the lowest and highest.
    std::vector<std::uint32_t> dataPages;
    PageBuffer dataPage;
    PageBuffer lvalPage;
    std::uint32_t lvalPageNumber = 0; // 0: no memo page open

    // Reused per row.
    std::u16string utf16;
    // Encoded bytes of each variable column for the current row, by varIndex. layOutRow empties
    // them after copying.
    std::vector<std::vector<std::uint8_t>> varBytes;
    // Per varIndex, whether placeMemos kept that memo or OLE value inside the row.
    std::vector<char> memoInline;
    std::vector<std::uint8_t> row;

    std::vector<std::uint16_t> varOffsets;

    std::string where() const { return "table \"" + tableName + "\""; }

    // The first failure: every later call does nothing, and finish reports it.
    std::string failure;
    bool failed() const { return !failure.empty(); }
    // Keeps only the first message. It always returns false so that callers can write `return
    // recordFailure(...)`.
    bool recordFailure(std::string why) {
        if (!failed())
            failure = std::move(why);
        return false;
    }

    // At the limit it records a failure and returns an unadvanced number. Any writePage that
    // follows does nothing, because failed() is then set.
    std::uint32_t allocatePage() {
        if (nextPage >= MaxPages) {
            recordFailure("The database would exceed the largest size a Jet file can have.");
            return nextPage;
        }
        return nextPage++;
    }

    void writePage(std::uint32_t number, const std::uint8_t* data) {
        if (failed())
            return;
        // Pages can be written in any order at number × 4096; for example page 3 starts at byte
        // 12288.
        const auto offset = static_cast<long long>(number) * static_cast<long long>(PageSize);
        if (fseeko(file, offset, SEEK_SET) != 0 || std::fwrite(data, 1, PageSize, file) != PageSize)
            recordFailure("Cannot write \"" + tempPath.string() +
                          "\": " + std::generic_category().message(errno));
    }

    // Creates a hidden file named ".NAME.tmpNNNNNN" beside the target. "x" mode fails when the
    // file exists, so a name clash retries with another random number up to 100 times, and any
    // other error stops at once.
    void open() {
        const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
        std::random_device rd;
        for (int attempt = 0; attempt < 100 && !file; ++attempt) {
            std::string name = ".";
            name += path.filename().string();
            name += ".tmp";
            name += std::to_string(rd() % 1000000);
            tempPath = dir / name;
            file = std::fopen(tempPath.c_str(), "wbx");
            if (!file && errno != EEXIST)
                break;
        }
        if (!file) {
            recordFailure("Cannot create \"" + path.string() +
                          "\": " + std::generic_category().message(errno));
            return;
        }
        // Pages 0 to 2 (header, global map, catalog) are written last.
        std::array<std::uint8_t, PageSize> zero{};
        for (std::uint32_t p = 0; p < FirstFreePage; ++p)
            writePage(p, zero.data());
    }

    // Closes and removes the temporary file; removal errors are ignored.
    void discard() {
        if (file) {
            std::fclose(file);
            file = nullptr;
        }
        if (!tempPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(tempPath, ec);
        }
    }

    // Leaves the UTF-16 form in utf16, where beginTable reads it to size the definition. The 64
    // limit counts UTF-16 units, so a character above U+FFFF counts twice.
    bool checkName(const std::string& name, const std::string& what) {
        if (name.empty())
            return recordFailure(what + " has no name.");
        if (!utf8ToUtf16(name, utf16))
            return recordFailure(what + " \"" + name + "\" is not valid UTF-8.");
        if (utf16.size() > 64)
            return recordFailure(what + " \"" + name + "\" is longer than 64 characters.");
        return true;
    }

    bool beginTable(const std::string& name, std::vector<Column> defs, std::uint32_t page,
                    bool system) {
        // Ends the previous table first, so that its pages are complete before this table
        // allocates any.
        endTable();
        if (failed() || !checkName(name, "A table"))
            return false;
        for (const auto& t : tables)
            if (lowerAscii(t.name) == lowerAscii(name))
                return recordFailure("The table \"" + name + "\" is defined twice.");
        if (!system && lowerAscii(name) == lowerAscii(CatalogName))
            return recordFailure("The table name \"" + name + "\" is reserved.");
        tableName = name;
        if (defs.empty() || defs.size() > 255)
            return recordFailure(where() + " must have between 1 and 255 columns.");

        columns.clear();
        fixedAreaSize = 0;
        varCount = 0;
        // Size of the definition page: a 63-byte header, 25 bytes per column record and the
        // closing FF FF, plus 2 + 2 × length for each name. Six 4-character names need 63 + 150 +
        // 2 + 60 = 275 bytes.
        std::size_t definitionSize = 63 + 25 * defs.size() + 2;
        for (std::size_t i = 0; i < defs.size(); ++i) {
            const Column& c = defs[i];
            if (!checkName(c.name, "A column of " + where()))
                return false;
            definitionSize += 2 + 2 * utf16.size();
            for (std::size_t k = 0; k < i; ++k)
                if (lowerAscii(defs[k].name) == lowerAscii(c.name))
                    return recordFailure(where() + " has the column \"" + c.name + "\" twice.");
            if (c.type == ColumnType::Text && (c.maxLength < 1 || c.maxLength > 255))
                return recordFailure("The text column \"" + c.name + "\" of " + where() +
                                     " must have a maximum length between 1 and 255.");
            // fixedOffset is the total fixed size of the columns before this one.
            ColumnInfo info{c, static_cast<std::uint16_t>(i), 0, fixedAreaSize};
            if (isVariable(c.type))
                info.varIndex = varCount++;
            fixedAreaSize = static_cast<std::uint16_t>(fixedAreaSize + fixedSize(c.type));
            columns.push_back(std::move(info));
        }
        if (definitionSize > PageSize)
            return recordFailure("The column definitions of " + where() +
                                 " do not fit in one page.");

        inTable = true;
        systemTable = system;
        // A page of 0 means allocate one; only writeCatalog passes a page.
        definitionPage = page ? page : allocatePage();
        rows = 0;
        dataPages.clear();
        dataPage.start(definitionPage);
        lvalPageNumber = 0;
        varBytes.resize(varCount);
        memoInline.resize(varCount);
        // The entry is pushed only after every check has passed.
        tables.push_back({name, definitionPage, {}});
        return !failed();
    }

    // Adds one row to the memo pages and returns its page/row pointer.
    std::uint32_t addLongValueRow(const std::uint8_t* data, std::size_t len) {
        // Once a row no longer fits, the current memo page is sealed and written and a fresh one
        // is opened. Memo pages have owner 0 and carry LVAL in bytes 4 to 7.
        if (lvalPageNumber && !lvalPage.fits(len)) {
            lvalPage.seal();
            writePage(lvalPageNumber, lvalPage.bytes.data());
            lvalPageNumber = 0;
        }
        if (!lvalPageNumber) {
            lvalPageNumber = allocatePage();
            lvalPage.start(0);
            std::memcpy(&lvalPage.bytes[4], "LVAL", 4);
        }
        const unsigned r = lvalPage.add(data, len);
        // Row 3 on page 20 gives 0x1403.
        return (lvalPageNumber << 8) | r;
    }

    // Writes memo data outside the row and returns the 12-byte memo header that points at it.
    void storeLongValue(std::vector<std::uint8_t>& bytes) {
        const auto len = static_cast<std::uint32_t>(bytes.size());
        std::uint32_t flags, pointer;
        // The top bits of the length word tell the forms apart: 0x80000000 for data kept in the
        // row (placeMemos), 0x40000000 for one long-value row, and 0 for a chain.
        if (len <= MaxRowSize) {
            flags = 0x40000000;
            pointer = addLongValueRow(bytes.data(), len);
        } else {
            // A chain of rows, each led by the pointer to the next; written last piece first
            // so that every piece knows where its successor went.
            constexpr std::size_t chunk = MaxRowSize - 4;
            // 10000 bytes with chunks of 4076 make 3 pieces of 4076, 4076 and 1848. The last piece
            // is written first and points to 0.
            const std::size_t pieces = (len + chunk - 1) / chunk;
            std::vector<std::uint8_t> piece;
            std::uint32_t next = 0;
            for (std::size_t k = pieces; k-- > 0;) {
                const std::size_t from = k * chunk;
                const std::size_t n = std::min<std::size_t>(chunk, len - from);
                piece.clear();
                append32(piece, next);
                piece.insert(piece.end(), bytes.begin() + from, bytes.begin() + from + n);
                next = addLongValueRow(piece.data(), piece.size());
            }
            flags = 0;
            pointer = next;
        }
        // bytes is replaced by the 12-byte header: the length with its flags, the pointer, and
        // four zero bytes.
        bytes.clear();
        append32(bytes, len | flags);
        append32(bytes, pointer);
        append32(bytes, 0);
    }

    bool addRow(std::span<const Value> values) {
        if (failed())
            return false;
        if (!inTable)
            return recordFailure("A row was added before any table was begun.");
        if (values.size() != columns.size())
            return recordFailure("Row " + std::to_string(rows + 1) + " of " + where() + " has " +
                                 std::to_string(values.size()) + " values; the table has " +
                                 std::to_string(columns.size()) + " columns.");

        // Check and encode every value before anything is written.
        std::optional<std::size_t> length = encodeValues(values);
        // encodeValues and placeMemos reject bad rows before any memo page or data page is
        // touched.
        if (!length || !placeMemos(values, *length))
            return false;
        layOutRow(values, *length);
        // placeMemos limits a row to MaxRowSize, so after a flush the row always fits on the empty
        // page.
        if (!dataPage.fits(*length))
            flushDataPage();
        dataPage.add(row.data(), *length);
        ++rows;
        return !failed();
    }

    // Checks every value against its column and encodes the texts into varBytes; the row's
    // length without the memos' data.
    std::optional<std::size_t> encodeValues(std::span<const Value> values) {
        // The fixed part of a row: a 2-byte column count, the fixed area, one null-mask bit per
        // column rounded up to whole bytes and, when variable columns exist, the end offset, the
        // count and 2 bytes per offset. The catalog layout gives 2 + 14 + 1 + 4 + 4 = 25.
        std::size_t length =
            2 + fixedAreaSize + (columns.size() + 7) / 8 + (varCount ? 4 + 2 * varCount : 0);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const ColumnInfo& c = columns[i];
            const Value& v = values[i];
            auto fail = [&](const std::string& why) -> std::optional<std::size_t> {
                recordFailure("Row " + std::to_string(rows + 1) + " of " + where() + ", column \"" +
                              c.def.name + "\": " + why);
                return std::nullopt;
            };
            // A null of any type leaves a zero-length slot for a variable column.
            if (std::holds_alternative<std::monostate>(v)) {
                if (isVariable(c.def.type))
                    varBytes[c.varIndex].clear();
                continue;
            }
            switch (c.def.type) {
            case ColumnType::Boolean:
                if (!std::holds_alternative<bool>(v))
                    return fail("a Boolean column takes true or false.");
                break;
            case ColumnType::Integer:
                if (!std::holds_alternative<std::int32_t>(v))
                    return fail("an Integer column takes a whole number.");
                // Integer is 16 bits; Long accepts any int32.
                if (std::get<std::int32_t>(v) < -32768 || std::get<std::int32_t>(v) > 32767)
                    return fail("the number is outside -32768..32767.");
                break;
            case ColumnType::Long:
                if (!std::holds_alternative<std::int32_t>(v))
                    return fail("a Long column takes a whole number.");
                break;
            case ColumnType::Ole: {
                if (!std::holds_alternative<std::string>(v))
                    return fail("an OLE column takes bytes (a string).");
                const std::string& data = std::get<std::string>(v);
                varBytes[c.varIndex].assign(data.begin(), data.end());
                // Memo and OLE values count only their 12-byte header here; placeMemos adds any
                // data kept in the row.
                length += 12;
                break;
            }
            case ColumnType::Text:
            case ColumnType::Memo: {
                if (!std::holds_alternative<std::string>(v))
                    return fail(std::string("a ") + typeName(c.def.type) + " column takes a text.");
                if (!utf8ToUtf16(std::get<std::string>(v), utf16))
                    return fail("the text is not valid UTF-8.");
                if (c.def.type == ColumnType::Text &&
                    utf16.size() > static_cast<std::size_t>(c.def.maxLength))
                    return fail("the text has " + std::to_string(utf16.size()) +
                                " characters; the column holds at most " +
                                std::to_string(c.def.maxLength) + ".");
                if (std::find(utf16.begin(), utf16.end(), u'\0') != utf16.end())
                    return fail("the text contains a NUL character.");
                if (!utf16.empty() && utf16.front() == 0xFEFF)
                    return fail("the text begins with a byte order mark (U+FEFF).");
                if (!encodeText(utf16, c.def.form, varBytes[c.varIndex]))
                    return fail("the text holds a character that cannot be stored compressed.");
                if (c.def.type == ColumnType::Text)
                    length += varBytes[c.varIndex].size();
                else
                    length += 12;
                break;
            }
            }
        }
        return length;
    }

    // Memo data stays in the row while the row has room for it; the rest goes to long-value
    // pages. Adds the data kept in the row to `length`.
    bool placeMemos(std::span<const Value> values, std::size_t& length) {
        for (const ColumnInfo& c : columns) {
            if ((c.def.type != ColumnType::Memo && c.def.type != ColumnType::Ole) ||
                std::holds_alternative<std::monostate>(values[c.number]))
                continue;
            const std::size_t n = varBytes[c.varIndex].size();
            // Decided in column order, so an earlier memo can take the room a later one needed. In
            // a 3000-byte row a 1000-byte memo stays inline (4000 ≤ 4080), and a following
            // 500-byte one goes out.
            memoInline[c.varIndex] = n <= InlineMemoLimit && length + n <= MaxRowSize;
            if (memoInline[c.varIndex])
                length += n;
        }
        // Only the fixed part and Text data can push the length past the limit here, since memo
        // data was added only while it fit.
        if (length > MaxRowSize)
            return recordFailure("Row " + std::to_string(rows + 1) + " of " + where() +
                                 " is too long for a Jet row (" + std::to_string(length) +
                                 " bytes; at most " + std::to_string(MaxRowSize) + ").");
        // Runs after the size check, so a rejected row writes nothing to memo pages.
        for (const ColumnInfo& c : columns) {
            if ((c.def.type != ColumnType::Memo && c.def.type != ColumnType::Ole) ||
                std::holds_alternative<std::monostate>(values[c.number]))
                continue;
            auto& bytes = varBytes[c.varIndex];
            if (memoInline[c.varIndex]) {
                const auto len = static_cast<std::uint32_t>(bytes.size());
                std::uint8_t head[12] = {};
                put32(head, len | 0x80000000u);
                bytes.insert(bytes.begin(), head, head + 12);
            } else {
                storeLongValue(bytes);
            }
        }
        return true;
    }

    // The row's bytes in `row`.
    void layOutRow(std::span<const Value> values, std::size_t length) {
        const std::size_t maskSize = (columns.size() + 7) / 8;
        // [column count][fixed area][variable data][end][offsets, last first][count][null mask]
        row.assign(length, 0);
        put16(row.data(), static_cast<std::uint32_t>(columns.size()));
        std::uint8_t* mask = row.data() + length - maskSize;
        std::size_t pos = 2 + fixedAreaSize;
        std::vector<std::uint16_t>& offsets = varOffsets;
        offsets.assign(varCount, 0);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const ColumnInfo& c = columns[i];
            const Value& v = values[i];
            const bool isNull = std::holds_alternative<std::monostate>(v);
            // A set bit means the value is present. For Boolean columns the bit is the value
            // itself, so false and null both leave it clear.
            bool bit = !isNull;
            switch (c.def.type) {
            case ColumnType::Boolean:
                bit = !isNull && std::get<bool>(v);
                break;
            case ColumnType::Integer:
                if (!isNull)
                    put16(row.data() + 2 + c.fixedOffset,
                          static_cast<std::uint32_t>(std::get<std::int32_t>(v)) & 0xFFFF);
                break;
            case ColumnType::Long:
                if (!isNull)
                    put32(row.data() + 2 + c.fixedOffset,
                          static_cast<std::uint32_t>(std::get<std::int32_t>(v)));
                break;
            default:
                break;
            }
            if (bit)
                mask[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
        }
        // Variable data is placed in varIndex order. A null or empty value gets a zero-length slot
        // whose offset equals the next one's.
        for (std::uint16_t k = 0; k < varCount; ++k) {
            offsets[k] = static_cast<std::uint16_t>(pos);
            const auto& bytes = varBytes[k];
            if (!bytes.empty())
                std::memcpy(row.data() + pos, bytes.data(), bytes.size());
            pos += bytes.size();
        }
        // With two variable columns the trailer reads: end offset, offset of column 1, offset of
        // column 0, count 2.
        if (varCount) {
            std::uint8_t* p = row.data() + pos;
            put16(p, static_cast<std::uint32_t>(pos));
            p += 2;
            for (std::uint16_t k = varCount; k-- > 0; p += 2)
                put16(p, offsets[k]);
            put16(p, varCount);
        }
        for (auto& bytes : varBytes)
            bytes.clear();
    }

    // A number is allocated only at flush, so memo pages opened while this page filled get lower
    // numbers than it. An empty page is not written.
    void flushDataPage() {
        if (!dataPage.rows)
            return;
        const std::uint32_t number = allocatePage();
        dataPage.seal();
        writePage(number, dataPage.bytes.data());
        dataPages.push_back(number);
        dataPage.start(definitionPage);
    }

    std::vector<std::uint8_t> usageMap() {
        std::vector<std::uint8_t> map;
        // An empty table gets a type 0 map that starts at its definition page and has one zero
        // bitmap byte.
        if (dataPages.empty()) {
            map = {0x00};
            append32(map, definitionPage);
            map.push_back(0);
            return map;
        }
        const std::uint32_t first = dataPages.front();
        const std::uint32_t span = dataPages.back() - first + 1;
        // Type 0 is a start page plus a bitmap of at most 64 bytes. Data pages 10, 11 and 14 give
        // start 10 and the single byte 0x13.
        if ((span + 7) / 8 <= MaxInlineMapBytes) {
            map = {0x00};
            append32(map, first);
            map.resize(5 + (span + 7) / 8, 0);
            for (std::uint32_t p : dataPages)
                map[5 + (p - first) / 8] |= static_cast<std::uint8_t>(1u << ((p - first) % 8));
            return map;
        }
        // Type 1: a list of bitmap pages, the k-th covering pages from k * BitsPerMapPage.
        const std::uint32_t count = dataPages.back() / BitsPerMapPage + 1;
        map.assign(1 + 4 * count, 0);
        map[0] = 0x01;
        std::array<std::uint8_t, PageSize> bitmap{};
        std::size_t i = 0;
        for (std::uint32_t k = 0; k < count; ++k) {
            bitmap.fill(0);
            bitmap[0] = 0x05;
            bitmap[1] = 0x01;
            bool any = false;
            for (; i < dataPages.size() && dataPages[i] / BitsPerMapPage == k; ++i) {
                const std::uint32_t bit = dataPages[i] % BitsPerMapPage;
                bitmap[4 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
                any = true;
            }
            // A slice without data pages keeps a zero entry and uses no page.
            if (!any)
                continue;
            const std::uint32_t page = allocatePage();
            writePage(page, bitmap.data());
            put32(&map[1 + 4 * k], page);
        }
        return map;
    }

    void endTable() {
        if (!inTable)
            return;
        inTable = false;
        flushDataPage();
        if (lvalPageNumber) {
            lvalPage.seal();
            writePage(lvalPageNumber, lvalPage.bytes.data());
            lvalPageNumber = 0;
        }

        // The usage map and an empty free-space map share a page of their own.
        const std::vector<std::uint8_t> map = usageMap();
        std::vector<std::uint8_t> freeMap = {0x00};
        append32(freeMap, definitionPage);
        const std::uint32_t mapPageNumber = allocatePage();
        PageBuffer mapPage;
        mapPage.start(0);
        // These become rows 0 and 1 of the map page; the definition points at them as (page << 8)
        // | 0 and (page << 8) | 1.
        mapPage.add(map.data(), map.size());
        mapPage.add(freeMap.data(), freeMap.size());
        mapPage.seal();
        writePage(mapPageNumber, mapPage.bytes.data());

        if (rows > 0xFFFFFFFFull) {
            recordFailure(where() + " has too many rows.");
            return;
        }
        // Column records follow the 63-byte header at 25 bytes each, then the names, then FF FF.
        // Byte 8 holds the length counted from byte 8.
        std::array<std::uint8_t, PageSize> def{};
        def[0] = 0x02;
        def[1] = 0x01;
        put32(&def[16], static_cast<std::uint32_t>(rows));
        def[24] = 1;
        def[40] = systemTable ? 0x53 : 0x4E;
        put16(&def[41], static_cast<std::uint32_t>(columns.size()));
        put16(&def[43], varCount);
        put16(&def[45], static_cast<std::uint32_t>(columns.size()));
        put32(&def[55], (mapPageNumber << 8) | 0);
        put32(&def[59], (mapPageNumber << 8) | 1);
        std::size_t pos = 63;
        for (const ColumnInfo& c : columns) {
            std::uint8_t* rec = &def[pos];
            rec[0] = typeCode(c.def.type);
            put16(rec + 5, c.number);
            put16(rec + 7, c.varIndex);
            put16(rec + 9, c.number);
            const bool isText = c.def.type == ColumnType::Text || c.def.type == ColumnType::Memo;
            if (isText) {
                put16(rec + 11, 0x0409);
                rec[16] = 0x01; // compressed Unicode allowed
            }
            rec[15] = isVariable(c.def.type) ? 0x02 : 0x03;
            put16(rec + 21, c.fixedOffset);
            // Text sizes are in bytes, two per character, so a 255-character column records 510.
            const std::uint32_t size = c.def.type == ColumnType::Boolean ? 1
                                       : c.def.type == ColumnType::Text  ? 2 * c.def.maxLength
                                                                         : fixedSize(c.def.type);
            put16(rec + 23, size);
            pos += 25;
        }
        for (const ColumnInfo& c : columns) {
            // The names were already checked in beginTable, so this conversion succeeds.
            utf8ToUtf16(c.def.name, utf16);
            put16(&def[pos], static_cast<std::uint32_t>(2 * utf16.size()));
            pos += 2;
            for (char16_t ch : utf16) {
                put16(&def[pos], ch);
                pos += 2;
            }
        }
        def[pos++] = 0xFF;
        def[pos++] = 0xFF;
        put32(&def[8], static_cast<std::uint32_t>(pos - 8));
        writePage(definitionPage, def.data());
    }

    void writeCatalog() {
        // A copy, because beginTable appends the catalog itself to tables. The catalog's own row
        // comes first, then one row per table in the order they were begun.
        const std::vector<TableEntry> user = tables;
        beginTable(CatalogName,
                   {{"Id", ColumnType::Long},
                    {"ParentId", ColumnType::Long},
                    {"Name", ColumnType::Text, 255},
                    {"Type", ColumnType::Integer},
                    {"Flags", ColumnType::Long},
                    {"LvProp", ColumnType::Ole}},
                   CatalogPage, true);
        addRow(std::vector<Value>{static_cast<std::int32_t>(CatalogPage), TablesContainerId,
                                  std::string(CatalogName), 1, SystemTableFlags, Null});
        // Properties from setTableProperties go into LvProp as OLE data, so long ones move to memo
        // pages; an empty string is stored as null.
        for (const TableEntry& t : user)
            addRow(std::vector<Value>{static_cast<std::int32_t>(t.definitionPage),
                                      TablesContainerId, t.name, 1, 0,
                                      t.properties.empty() ? Value(Null) : Value(t.properties)});
        endTable();
    }

    void writeHeaderPages() {
        // Page 1: an empty data page that belongs to no table.
        PageBuffer empty;
        empty.start(0);
        empty.seal();
        writePage(1, empty.bytes.data());

        std::array<std::uint8_t, PageSize> head{};
        head[1] = 0x01;
        // The 16 bytes copy the text and its terminating zero.
        std::memcpy(&head[4], "Standard Jet DB", 16);
        put32(&head[0x14], 1); // Jet 4
        put16(&head[0x3C], 1252);
        put16(&head[0x6E], 0x0409);
        static constexpr std::uint8_t key[4] = {0xC7, 0xDA, 0x39, 0x6B};
        // Runs after the plain fields are set, so the values at 0x3C and 0x6E are stored scrambled
        // within the 128 bytes from 0x18.
        rc4(key, 4, &head[0x18], 128);
        writePage(0, head.data());
    }

    bool finish() {
        // The order is fixed: every table must be ended and listed before the catalog is written,
        // and page 0 comes last.
        endTable();
        writeCatalog();
        writeHeaderPages();
        if (failed())
            return false;
        const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
        // errno is saved right after the flush because fclose may change it. The message uses the
        // flush error when the flush was what failed.
        const int flushError = errno;
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        if (!flushed || !closed)
            return recordFailure("Cannot write \"" + tempPath.string() + "\": " +
                                 std::generic_category().message(flushed ? errno : flushError));
        std::error_code ec;
        // The target is replaced only after the data is synced and the file is closed.
        std::filesystem::rename(tempPath, path, ec);
        if (ec)
            return recordFailure("Cannot save \"" + path.string() + "\": " + ec.message());
        finished = true;
        return true;
    }
};

// A failure to open is recorded and reported by the first call that checks it.
Writer::Writer(std::filesystem::path path) : d(std::make_unique<Impl>()) {
    d->path = std::move(path);
    d->open();
}

Writer::~Writer() {
    // An unfinished writer removes its temporary file.
    if (!d->finished)
        d->discard();
}

Result Writer::outcome(bool succeeded) const {
    if (succeeded)
        return {};
    return natalis::unexpected(d->failure);
}

Result Writer::beginTable(const std::string& name, std::vector<Column> columns) {
    if (d->finished)
        d->recordFailure("The database has already been finished.");
    return outcome(!d->failed() && d->beginTable(name, std::move(columns), 0, false));
}

Result Writer::addRow(std::span<const Value> values) {
    if (d->finished)
        d->recordFailure("The database has already been finished.");
    return outcome(!d->failed() && d->addRow(values));
}

// The properties apply to the most recently begun table, whether given before or after its rows.
Result Writer::setTableProperties(std::string bytes) {
    if (d->finished || d->tables.empty())
        d->recordFailure("Properties were given before any table was begun.");
    if (d->failed())
        return outcome(false);
    d->tables.back().properties = std::move(bytes);
    return {};
}

std::uint64_t Writer::rowCount() const {
    return d->rows;
}

Result Writer::finish() {
    // A second finish repeats the first outcome.
    if (d->finished)
        return outcome(!d->failed());
    if (d->failed() || !d->finish()) {
        d->discard();
        // Marks the writer finished so the destructor does not discard again.
        d->finished = true; // nothing left to discard
        return outcome(false);
    }
    return {};
}

Result writeDatabase(const std::filesystem::path& path, const std::vector<Table>& tables) {
    Writer w(path);
    for (const Table& t : tables) {
        // Results are ignored here because a failure sticks and finish reports the first one.
        w.beginTable(t.name, t.columns);
        for (const auto& r : t.rows)
            w.addRow(r);
    }
    return w.finish();
}

} // namespace jet
