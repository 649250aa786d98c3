// Writes Jet 4 (.mdb) database files: tables of Boolean, Integer, Long Integer, Text and Memo
// columns, streamed row by row into pages so that a file of millions of rows needs little memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "support/expected.h"

namespace jet {

// Success, or the writer's failure: bad definitions, bad values, file errors. The text is meant
// for the user and names the table, column or file concerned.
using Result = natalis::Expected<void, std::string>;

enum class ColumnType {
    Boolean, // Yes/No; has no NULL (a NULL is stored as false)
    Integer, // 16-bit
    Long,    // 32-bit
    Text,    // Unicode, up to maxLength UTF-16 code units (1..255)
    Memo,    // Unicode, any length
    Ole,     // binary, any length
};

// How the texts of a Text or Memo column are stored.
enum class TextForm {
    Shortest,   // compressed when every character fits in one byte and that is shorter, else
                // UTF-16LE
    Plain,      // UTF-16LE always
    Compressed, // the compressed form always (but for the empty text): one byte a character,
                // runs of other characters switched to two bytes a character; a text holding a
                // character of such a run whose low byte is zero cannot be stored so
};

struct Column {
    std::string name; // UTF-8
    ColumnType type = ColumnType::Text;
    int maxLength = 255;                // Text only
    TextForm form = TextForm::Shortest; // Text and Memo only
};

// A cell: NULL, a Boolean, an integer (Integer, Long), a UTF-8 text (Text, Memo) or bytes (Ole).
using Value = std::variant<std::monostate, bool, std::int32_t, std::string>;
inline constexpr std::monostate Null{};

// Streams tables into a new file. Tables are written one after the other: beginTable, then
// addRow for each row, then the next beginTable or finish. The file appears at its path only
// when finish succeeds (it is written to a temporary file beside it and renamed); a writer
// destroyed before that removes its temporary file and leaves any existing file untouched.
// The first failure (of the constructor too) stops the writer: each call answers it, later calls
// do nothing, and finish answers it again and leaves no file.
class Writer {
public:
    explicit Writer(std::filesystem::path path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Result beginTable(const std::string& name, std::vector<Column> columns);
    Result addRow(std::span<const Value> values);
    Result addRow(std::initializer_list<Value> values) {
        return addRow(std::span<const Value>(values.begin(), values.size()));
    }
    // The current table's properties as the catalog keeps them (its LvProp), stored as they are.
    Result setTableProperties(std::string bytes);
    // Rows added to the current table so far.
    std::uint64_t rowCount() const;
    Result finish();

private:
    Result outcome(bool succeeded) const;

    struct Impl;
    std::unique_ptr<Impl> d;
};

// A whole table held in memory, for small files.
struct Table {
    std::string name;
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
};

Result writeDatabase(const std::filesystem::path& path, const std::vector<Table>& tables);

} // namespace jet
