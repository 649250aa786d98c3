#include "data/mdbreader/mdbfile.h"

// mdbtools.h includes these inside extern "C"; they must come first.
#include <glib.h>
#include <iconv.h>

#include <mdbtools.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unordered_set>
#include <vector>

namespace natalis::mdb {

namespace {
constexpr int offsetMask = 0x1fff;
constexpr int deletedRow = 0x4000;
// The longest memo taken. libmdb sizes its text buffers by the bind size, but reads the
// catalog's property blobs into such a buffer up to a fixed length of its own: a bind size below
// its default overruns that buffer. Keep the default, and raise it only while a Jet 3 memo is
// converted.
constexpr size_t memoLimit = 8 * 1024 * 1024;
constexpr off_t pageSize = 4096;
// How many pages a walk reads at once.
constexpr size_t pagesAhead = 64;
} // namespace

struct File::Handle {
    MdbHandle* mdb = nullptr;
};

struct Row::Data {
    MdbHandle* mdb;
    MdbTableDef* table;
    const MdbField* fields;
};

struct Table::Def {
    Def(MdbHandle* handle, MdbTableDef* definition)
        : mdb(handle), table(definition),
          fields(definition->num_cols), data{handle, definition, fields.data()} {}
    bool readPage(guint32 page);
    gint32 nextMapped(guint32 after);
    bool readBitmapPage(guint32 page);

    MdbHandle* mdb;
    MdbTableDef* table;
    std::vector<MdbField> fields;
    Row::Data data;
    // The pages read ahead in one piece: the data pages of a table mostly follow each other.
    std::vector<unsigned char> ahead;
    guint32 aheadFirst = 0;
    guint32 aheadPages = 0;
    // The usage map is of a kind this walk leaves to libmdb.
    bool everyPage = false;
    // The page of a long usage map's bitmap read last, and its number (0: none yet).
    std::vector<unsigned char> bitmap;
    guint32 bitmapPage = 0;
};

namespace {
// Up to `bytes` bytes of the file from the start of the page on; how many were read, or -1.
ssize_t readPages(MdbHandle* mdb, guint32 page, unsigned char* to, size_t bytes) {
    const off_t at = off_t(page) * off_t(mdb->fmt->pg_size);
    ssize_t got = -1;
    do
        got = ::pread(fileno(mdb->f->stream), to, bytes, at);
    while (got < 0 && errno == EINTR);
    return got;
}

// The first bit set in `bits` from bit `from` on, below `count`; -1 when none is.
gint64 firstSetBit(const unsigned char* bits, guint64 from, guint64 count) {
    for (guint64 i = from; i < count; ++i) {
        if (i % 8 == 0 && bits[i / 8] == 0) {
            i += 7;
            continue;
        }
        if (bits[i / 8] & (1u << (i % 8)))
            return gint64(i);
    }
    return -1;
}
} // namespace

// The first page after `after` that the table's usage map marks, as mdb_map_find_next finds it:
// 0 when none is left, -1 for a map this walk does not read (libmdb reads it then). The bitmap
// pages of a long map are read once each, where libmdb reads one for every page it finds.
gint32 Table::Def::nextMapped(guint32 after) {
    const unsigned char* map = table->usage_map;
    const size_t size = table->map_sz;
    if (!map || size < 5)
        return -1;
    if (map[0] == 0) {
        const auto first = guint32(mdb_get_int32(const_cast<unsigned char*>(map), 1));
        const guint64 from = after >= first ? guint64(after - first) + 1 : 0;
        const gint64 bit = firstSetBit(map + 5, from, guint64(size - 5) * 8);
        return bit < 0 ? 0 : gint32(first + guint64(bit));
    }
    if (map[0] != 1)
        return -1;
    const guint64 perBitmap = guint64(mdb->fmt->pg_size - 4) * 8;
    const size_t bitmaps = (size - 1) / 4;
    guint64 offset = (guint64(after) + 1) % perBitmap;
    for (size_t index = size_t((guint64(after) + 1) / perBitmap); index < bitmaps; ++index) {
        const auto page =
            guint32(mdb_get_int32(const_cast<unsigned char*>(map), int(index * 4 + 1)));
        if (page == 0) {
            offset = 0;
            continue;
        }
        if (!readBitmapPage(page))
            return -1;
        const gint64 bit = firstSetBit(bitmap.data() + 4, offset, perBitmap);
        if (bit >= 0)
            return gint32(index * perBitmap + guint64(bit));
        offset = 0;
    }
    return 0;
}

bool Table::Def::readBitmapPage(guint32 page) {
    const size_t size = size_t(mdb->fmt->pg_size);
    if (page == bitmapPage)
        return true;
    // Scrambled pages are left to libmdb.
    if (mdb->f->db_key != 0)
        return false;
    bitmap.resize(size);
    if (readPages(mdb, page, bitmap.data(), size) != ssize_t(size))
        return false;
    bitmapPage = page;
    return true;
}

// Puts the page into libmdb's page buffer as mdb_read_pg does, taking it from the pages read
// ahead (read anew when it is not among them). False when the file ends before the page does.
bool Table::Def::readPage(guint32 page) {
    const size_t size = size_t(mdb->fmt->pg_size);
    // Scrambled pages are unscrambled by libmdb.
    if (mdb->f->db_key != 0)
        return mdb_read_pg(mdb, page) == ssize_t(size);
    if (ahead.empty())
        ahead.resize(size * pagesAhead);
    if (aheadPages == 0 || page < aheadFirst || page - aheadFirst >= aheadPages) {
        const ssize_t got = readPages(mdb, page, ahead.data(), ahead.size());
        aheadFirst = page;
        aheadPages = got > 0 ? guint32(size_t(got) / size) : 0;
        if (aheadPages == 0)
            return false;
    }
    std::memcpy(mdb->pg_buf, ahead.data() + size_t(page - aheadFirst) * size, size);
    mdb->cur_pg = page;
    mdb->cur_pos = 0;
    return true;
}

std::unique_ptr<File> File::open(const std::string& path, std::string& error) {
    // Opened without blocking and looked at before anything is read: opening a FIFO for reading
    // waits for a writer, reading a device may never end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("The file cannot be read: ") + std::strerror(errno) + '.';
        return {};
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "The file is not a regular file.";
        return {};
    }
    // The first page says what the file is; libmdb looks at less and takes an empty file.
    char head[20];
    ssize_t got = -1;
    do
        got = ::pread(fd, head, sizeof head, 0);
    while (got < 0 && errno == EINTR);
    const int readError = errno;
    ::close(fd);
    if (got < 0) {
        error = std::string("The file cannot be read: ") + std::strerror(readError) + '.';
        return {};
    }
    constexpr char jet[] = "Standard Jet DB";
    constexpr char ace[] = "Standard ACE DB";
    if (got < ssize_t(sizeof head) || std::memcmp(head, "\x00\x01\x00\x00", 4) != 0 ||
        (std::memcmp(head + 4, jet, sizeof jet) != 0 &&
         std::memcmp(head + 4, ace, sizeof ace) != 0)) {
        error = "The file is not a Jet database.";
        return {};
    }
    // The table list starts on page 2: a file without it has lost its end.
    if (info.st_size < 3 * pageSize) {
        error = "The file is damaged: it ends after " + std::to_string(info.st_size) + " bytes.";
        return {};
    }
    MdbHandle* mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (!mdb) {
        error = "The file is not a Jet database.";
        return {};
    }
    auto* handle = new Handle{mdb};
    return std::unique_ptr<File>(new File(handle));
}

File::File(Handle* handle) : m_handle(handle) {}

File::~File() {
    mdb_close(m_handle->mdb);
    delete m_handle;
}

std::string File::versionText() const {
    switch (m_handle->mdb->f->jet_version) {
    case MDB_VER_JET3:
        return "3.0";
    case MDB_VER_JET4:
        return "4.0";
    case MDB_VER_ACCDB_2007:
        return "12.0";
    case MDB_VER_ACCDB_2010:
        return "14.0";
    case MDB_VER_ACCDB_2013:
        return "15.0";
    case MDB_VER_ACCDB_2016:
        return "16.0";
    default:
        return "17.0";
    }
}

bool File::readTableList() {
    return mdb_read_catalog(m_handle->mdb, MDB_TABLE) != nullptr;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::unique_ptr<Table> File::table(std::string_view name, std::string& error) {
    MdbHandle* mdb = m_handle->mdb;
    MdbCatalogEntry* entry = nullptr;
    for (unsigned int i = 0; mdb->catalog && i < mdb->catalog->len && !entry; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && EqualIgnoringAsciiCase(e->object_name, name))
            entry = e;
    }
    if (!entry)
        return {};
    MdbTableDef* table = mdb_read_table(entry);
    if (!table || !mdb_read_columns(table) || table->num_cols == 0 ||
        table->num_cols > MDB_MAX_COLS) {
        if (table)
            mdb_free_tabledef(table);
        error = "The file is damaged: the definition of the table \"" + std::string(name) +
                "\" cannot be read.";
        return {};
    }
    auto* def = new Table::Def(mdb, table);
    return std::unique_ptr<Table>(new Table(def));
}

Table::Table(Def* def) : m_def(def) {}

Table::~Table() {
    mdb_free_tabledef(m_def->table);
    delete m_def;
}

int Table::columnIndex(std::string_view name) const {
    for (unsigned int i = 0; i < m_def->table->num_cols; ++i)
        if (EqualIgnoringAsciiCase(
                static_cast<MdbColumn*>(g_ptr_array_index(m_def->table->columns, i))->name, name))
            return static_cast<int>(i);
    return -1;
}

void Table::rewind() {
    mdb_rewind_table(m_def->table);
}

// The next page of the usage map that is a data page of this table, as mdb_read_next_dpg finds
// it, with the page read from the pages read ahead.
bool Table::nextDataPage() {
    MdbHandle* mdb = m_def->mdb;
    MdbTableDef* table = m_def->table;
    const auto tablePage = long(table->entry->table_pg);
    while (!m_def->everyPage) {
        const gint32 next = m_def->nextMapped(table->cur_phys_pg);
        if (next < 0) {
            m_def->everyPage = true;
            break;
        }
        if (next == 0 || !m_def->readPage(guint32(next)))
            return false;
        table->cur_phys_pg = guint32(next);
        if (mdb->pg_buf[0] == MDB_PAGE_DATA && mdb_get_int32(mdb->pg_buf, 4) == tablePage)
            return true;
    }
    return mdb_read_next_dpg(table) != 0;
}

int Table::rowsOnPage() const {
    return mdb_get_int16(m_def->mdb->pg_buf, m_def->mdb->fmt->row_count_offset);
}

Table::Cracked Table::crack(int row) {
    int start = 0;
    size_t size = 0;
    if (mdb_find_row(m_def->mdb, row, &start, &size) != 0)
        return Cracked::Rejected;
    if (size == 0 || (start & deletedRow))
        return Cracked::Passed;
    if (mdb_crack_row(m_def->table, start & offsetMask, size, m_def->fields.data()) < 0)
        return Cracked::Rejected;
    return Cracked::Read;
}

Row Table::currentRow() const {
    return Row(m_def->data);
}

bool Row::isNull(int column) const {
    const MdbColumn* col =
        static_cast<MdbColumn*>(g_ptr_array_index(m_data.table->columns, column));
    return col->col_type != MDB_BOOL && m_data.fields[column].is_null;
}

namespace {

// Walks the UTF-16 code units of a Jet 4 text as it is stored: plain UTF-16LE, or the
// compressed form (FF FE, then one byte a character; a zero byte switches to two bytes a
// character and back). `unit` returns false to stop the walk early.
template <typename Visit>
void forEachStoredUnit(const unsigned char* bytes, size_t size, Visit unit) {
    if (size >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe) {
        bool compressed = true;
        for (size_t i = 2; i < size;) {
            if (bytes[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                if (!unit(char16_t(bytes[i])))
                    return;
                ++i;
            } else if (i + 1 < size) {
                if (!unit(char16_t(bytes[i] | bytes[i + 1] << 8)))
                    return;
                i += 2;
            } else {
                return;
            }
        }
        return;
    }
    for (size_t i = 0; i + 1 < size; i += 2)
        if (!unit(char16_t(bytes[i] | bytes[i + 1] << 8)))
            return;
}

// Appends one UTF-16 code unit sequence's character as UTF-8; a surrogate without its other
// half becomes '?'.
class Utf8Writer {
public:
    explicit Utf8Writer(std::string& out) : m_out(out) {}
    ~Utf8Writer() { finish(); }
    void unit(char16_t c) {
        if (m_high != 0) {
            const char16_t high = m_high;
            m_high = 0;
            if (c >= 0xdc00 && c <= 0xdfff) {
                put(0x10000 + ((char32_t(high) - 0xd800) << 10) + (char32_t(c) - 0xdc00));
                return;
            }
            m_out += '?';
        }
        if (c >= 0xd800 && c <= 0xdbff)
            m_high = c;
        else if (c >= 0xdc00 && c <= 0xdfff)
            m_out += '?';
        else
            put(c);
    }
    void finish() {
        if (m_high != 0)
            m_out += '?';
        m_high = 0;
    }

private:
    void put(char32_t c) {
        if (c < 0x80) {
            m_out += char(c);
        } else if (c < 0x800) {
            const char bytes[] = {char(0xc0 | c >> 6), char(0x80 | (c & 0x3f))};
            m_out.append(bytes, 2);
        } else if (c < 0x10000) {
            const char bytes[] = {char(0xe0 | c >> 12), char(0x80 | (c >> 6 & 0x3f)),
                                  char(0x80 | (c & 0x3f))};
            m_out.append(bytes, 3);
        } else {
            const char bytes[] = {char(0xf0 | c >> 18), char(0x80 | (c >> 12 & 0x3f)),
                                  char(0x80 | (c >> 6 & 0x3f)), char(0x80 | (c & 0x3f))};
            m_out.append(bytes, 4);
        }
    }
    std::string& m_out;
    char16_t m_high = 0;
};

// A Jet 4 text from its stored bytes, as UTF-8. Every character arrives whole, those above
// U+FFFF (stored as a surrogate pair) too; a U+0000 is left out.
std::string decodeStoredText(const unsigned char* bytes, size_t size) {
    // Most texts (and every date text) are plain ASCII in the compressed form: taken as they are.
    if (size >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe) {
        bool ascii = true;
        for (size_t i = 2; i < size && ascii; ++i)
            ascii = bytes[i] != 0 && bytes[i] < 0x80;
        if (ascii)
            return std::string(reinterpret_cast<const char*>(bytes) + 2, size - 2);
    }
    std::string text;
    text.reserve(size);
    {
        Utf8Writer writer(text);
        forEachStoredUnit(bytes, size, [&](char16_t c) {
            if (c != 0)
                writer.unit(c);
            return true;
        });
    }
    return text;
}

std::uint32_t littleEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Row `row` of the long-value page `page` (`pointer`'s page and row): false with `why` set when
// the pointer leads nowhere, to a page that holds no long values, or to a row that does not lie
// whole on its page.
bool longValueRow(MdbHandle* mdb, std::uint32_t pointer, const unsigned char*& bytes, size_t& size,
                  std::string& why) {
    const std::uint32_t page = pointer >> 8;
    const int row = int(pointer & 0xff);
    const auto pageSize = size_t(mdb->fmt->pg_size);
    if (page == 0 || mdb_read_alt_pg(mdb, page) != ssize_t(pageSize)) {
        why = "points to page " + std::to_string(page) + ", which is not in the file";
        return false;
    }
    const auto* p = static_cast<const unsigned char*>(mdb->alt_pg_buf);
    if (p[0] != MDB_PAGE_DATA || std::memcmp(p + 4, "LVAL", 4) != 0) {
        why = "points to page " + std::to_string(page) + ", which holds no memos";
        return false;
    }
    const int counted = mdb->fmt->row_count_offset;
    const auto u16 = [p](int at) { return p[at] | p[at + 1] << 8; };
    const int rows = u16(counted);
    if (row >= rows) {
        why = "points to row " + std::to_string(row) + " of page " + std::to_string(page) +
              ", which has " + std::to_string(rows) + " rows";
        return false;
    }
    const int start = u16(counted + 2 + 2 * row);
    const size_t at = size_t(start & offsetMask);
    const size_t end = row == 0 ? pageSize : size_t(u16(counted + 2 * row) & offsetMask);
    if ((start & deletedRow) || at < size_t(counted + 2 + 2 * rows) || at > end || end > pageSize) {
        why = "points to row " + std::to_string(row) + " of page " + std::to_string(page) +
              ", whose place on the page is broken";
        return false;
    }
    bytes = p + at;
    size = end - at;
    return true;
}

// The stored bytes of a Jet 4 memo whose 12-byte header is at `field`: kept in the row, in one
// row of a long-value page, or in a chain of such rows each led by the pointer to the next.
// Nothing, with `why` set, when the memo is damaged: its header is cut, a pointer leads nowhere,
// the chain loops, or fewer bytes are there than the header says. A memo longer than
// `memoLimit` is not taken either.
std::optional<std::string> storedMemoBytes(MdbHandle* mdb, const unsigned char* field, size_t size,
                                           std::string& why) {
    if (size < 12) {
        why = "is cut short";
        return std::nullopt;
    }
    const std::uint32_t head = littleEndian32(field);
    const size_t length = head & 0x3fffffff;
    const std::uint32_t pointer = littleEndian32(field + 4);
    const std::uint32_t kind = head & 0xc0000000;
    if (length > memoLimit) {
        why = "says it is " + std::to_string(length) + " bytes long, more than is taken";
        return std::nullopt;
    }
    const auto shortBy = [&](size_t found) {
        why = "says it is " + std::to_string(length) + " bytes long, but " + std::to_string(found) +
              " bytes are there";
        return std::nullopt;
    };
    if (kind == 0x80000000) {
        if (length > size - 12)
            return shortBy(size - 12);
        return std::string(reinterpret_cast<const char*>(field) + 12, length);
    }
    const unsigned char* bytes = nullptr;
    size_t rowSize = 0;
    if (kind == 0x40000000) {
        if (!longValueRow(mdb, pointer, bytes, rowSize, why))
            return std::nullopt;
        if (rowSize < length)
            return shortBy(rowSize);
        return std::string(reinterpret_cast<const char*>(bytes), length);
    }
    if (kind != 0) {
        why = "is of no known kind";
        return std::nullopt;
    }
    std::string out;
    std::unordered_set<std::uint32_t> seen;
    for (std::uint32_t next = pointer; out.size() < length;) {
        if (next == 0)
            return shortBy(out.size());
        if (!seen.insert(next).second) {
            why = "leads round in a circle";
            return std::nullopt;
        }
        if (!longValueRow(mdb, next, bytes, rowSize, why))
            return std::nullopt;
        if (rowSize < 4) {
            why = "has a piece too short to lead on";
            return std::nullopt;
        }
        next = littleEndian32(bytes);
        out.append(reinterpret_cast<const char*>(bytes) + 4,
                   std::min(rowSize - 4, length - out.size()));
    }
    return out;
}

} // namespace

std::string Row::text(int column, std::string* damage) const {
    MdbHandle* mdb = m_data.mdb;
    const MdbField& field = m_data.fields[column];
    const MdbColumn* col =
        static_cast<MdbColumn*>(g_ptr_array_index(m_data.table->columns, column));
    // A Boolean keeps its value in the null mask: a set bit is true.
    if (col->col_type == MDB_BOOL)
        return field.is_null ? "0" : "1";
    if (field.is_null || field.siz <= 0 || col->col_type == MDB_OLE)
        return {};
    const auto* bytes = mdb->pg_buf + field.start;
    // Jet 4 texts are decoded from their stored bytes: libmdb's conversion turns every character
    // above U+FFFF into question marks.
    if (mdb->f->jet_version != MDB_VER_JET3) {
        if (col->col_type == MDB_TEXT)
            return decodeStoredText(bytes, size_t(field.siz));
        if (col->col_type == MDB_MEMO) {
            std::string why;
            const auto memo = storedMemoBytes(mdb, bytes, size_t(field.siz), why);
            if (!memo) {
                if (damage && damage->empty())
                    *damage = "the memo in the column \"" + std::string(col->name) + "\" " + why;
                return {};
            }
            return decodeStoredText(reinterpret_cast<const unsigned char*>(memo->data()),
                                    memo->size());
        }
    }
    gchar* str = nullptr;
    if (col->col_type == MDB_NUMERIC) {
        str = mdb_numeric_to_string(mdb, field.start, col->col_scale, col->col_prec);
    } else if (col->col_type == MDB_MEMO) {
        const size_t bindSize = mdb->bind_size;
        mdb_set_bind_size(mdb, memoLimit);
        str = mdb_col_to_string(mdb, mdb->pg_buf, field.start, col->col_type, field.siz);
        mdb_set_bind_size(mdb, bindSize);
    } else {
        str = mdb_col_to_string(mdb, mdb->pg_buf, field.start, col->col_type, field.siz);
    }
    std::string result(str ? str : "");
    g_free(str);
    return result;
}

Row::Piece Row::monthDayCharacters(int column, char out[4]) const {
    const MdbField& field = m_data.fields[column];
    const MdbColumn* col =
        static_cast<MdbColumn*>(g_ptr_array_index(m_data.table->columns, column));
    if (col->col_type != MDB_TEXT)
        return Piece::NotText;
    if (field.is_null || field.siz <= 0)
        return Piece::Absent;
    const unsigned char* bytes = m_data.mdb->pg_buf + field.start;
    const int size = field.siz;
    // Most dates are stored compressed, one byte a character: taken as they are.
    if (size >= 10 && bytes[0] == 0xff && bytes[1] == 0xfe && !std::memchr(bytes + 2, 0, 8) &&
        m_data.mdb->f->jet_version != MDB_VER_JET3) {
        for (int i = 0; i < 4; ++i)
            out[i] = bytes[6 + i] < 0x80 ? static_cast<char>(bytes[6 + i]) : '\x7f';
        return Piece::Found;
    }
    constexpr int wanted = 8;
    int index = 0;
    const auto put = [&](unsigned code) {
        if (index >= 4)
            out[index - 4] = code < 0x80 ? static_cast<char>(code) : '\x7f';
        return ++index < wanted;
    };
    if (m_data.mdb->f->jet_version == MDB_VER_JET3) {
        if (size < wanted)
            return Piece::Absent;
        for (int i = 0; i < wanted; ++i)
            put(bytes[i]);
        return Piece::Found;
    }
    forEachStoredUnit(bytes, size_t(size), put);
    return index == wanted ? Piece::Found : Piece::Absent;
}

std::optional<std::int64_t> Row::integer(int column) const {
    const MdbField& field = m_data.fields[column];
    const MdbColumn* col =
        static_cast<MdbColumn*>(g_ptr_array_index(m_data.table->columns, column));
    const unsigned char* b = m_data.mdb->pg_buf + field.start;
    if (field.is_null)
        return std::nullopt;
    switch (col->col_type) {
    case MDB_BYTE:
        if (field.siz >= 1)
            return b[0];
        break;
    case MDB_INT:
        if (field.siz >= 2)
            return std::int16_t(b[0] | b[1] << 8);
        break;
    case MDB_LONGINT:
        if (field.siz >= 4)
            return std::int32_t(littleEndian32(b));
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> Row::value(int column) const {
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

} // namespace natalis::mdb
