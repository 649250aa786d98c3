#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace natalis::mdb {

// A small C++ face over mdbtools' libmdb. It reads only and never locks the file. libmdb trusts
// the file it reads, so a damaged file can crash it: only the reader program (natalis-mdbreader)
// and the stand-in host use it, never Natalis itself. Plain C++: the reader links no Qt. Texts
// are UTF-8.

class Table;

class File {
public:
    // Opens `path` for reading only; empty with `error` set when the file is not a regular file
    // (a FIFO would block for ever) or not a Jet database.
    static std::unique_ptr<File> open(const std::string& path, std::string& error);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // The database version: "3.0" for Jet 3, "4.0" for Jet 4, the engine version for newer files.
    std::string versionText() const;
    // Reads the list of user tables; false when it cannot be read. Call it once: reading it again
    // frees entries that an open table still uses.
    bool readTableList();
    // The table of that name (ASCII letter case ignored); empty when there is none. `error` is
    // set when the table exists but its definition cannot be read.
    std::unique_ptr<Table> table(std::string_view name, std::string& error);

    struct Handle;

private:
    explicit File(Handle* handle);
    Handle* m_handle;
};

// One row while a table is walked: valid only inside the visitor.
class Row {
public:
    bool isNull(int column) const;
    // The value as text (UTF-8); NULL and empty both give an empty text. A Boolean gives "1"/"0".
    // Jet 4 texts and memos are decoded from their stored bytes, so that every character arrives
    // whole, those above U+FFFF too. A Jet 4 memo that is damaged (a pointer that leads nowhere,
    // fewer bytes than it says) gives an empty text, and says why in `damage` when that is given
    // and still empty: "the memo in the column "Name" points to page 812, which is not in the
    // file".
    std::string text(int column, std::string* damage = nullptr) const;
    std::optional<std::string> value(int column) const;
    // The value of a Byte, Integer or Long Integer column, straight from the page; nothing for
    // NULL and for a column of another type (convert it with text() instead).
    std::optional<std::int64_t> integer(int column) const;

    // Characters 5 to 8 of a Text column's value, taken straight from the page (Jet 4 UCS-2 or
    // compressed text, Jet 3 single bytes) without converting the text: ASCII as it is, any other
    // character as 0x7f.
    enum class Piece {
        Found,   // `out` holds the four characters
        Absent,  // NULL, or a text of fewer than 8 characters
        NotText, // not a Text column: convert it with text() instead
    };
    Piece monthDayCharacters(int column, char out[4]) const;

    struct Data;
    explicit Row(const Data& data) : m_data(data) {}

private:
    const Data& m_data;
};

class Table {
public:
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // The column's position, ASCII letter case ignored; -1 when the table has no such column.
    int columnIndex(std::string_view name) const;
    // Walks every row in the order of the file: `visit(const Row&)` for each row, and before each
    // data page `onPage(std::int64_t)` with the number of pages seen so far. Returns how many
    // rows libmdb refused as damaged (a row whose place on its page is out of bounds, or that
    // mdb_crack_row cannot take apart); the walk goes on past them.
    template <typename Visit, typename OnPage> std::int64_t scan(Visit&& visit, OnPage&& onPage) {
        std::int64_t pages = 0;
        std::int64_t rejected = 0;
        rewind();
        while (nextDataPage()) {
            onPage(++pages);
            const int rows = rowsOnPage();
            for (int r = 0; r < rows; ++r) {
                switch (crack(r)) {
                case Cracked::Read:
                    visit(currentRow());
                    break;
                case Cracked::Rejected:
                    ++rejected;
                    break;
                case Cracked::Passed:
                    break;
                }
            }
        }
        return rejected;
    }

    struct Def;

private:
    friend class File;
    explicit Table(Def* def);

    // The steps of a walk: back to the start, on to the next data page of the table (false at
    // the end), the rows on that page, one of them taken apart, the row taken apart last.
    enum class Cracked {
        Read,     // taken apart: currentRow() holds it
        Passed,   // empty or deleted: no damage, libmdb passes over it too
        Rejected, // out of bounds, or libmdb cannot take it apart
    };
    void rewind();
    bool nextDataPage();
    int rowsOnPage() const;
    Cracked crack(int row);
    Row currentRow() const;

    Def* m_def;
};

// ASCII letters compared without their case; any other byte as it is.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace natalis::mdb
