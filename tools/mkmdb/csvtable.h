// Turns a CSV file with a typed header into a table of a Jet database being written.
#pragma once

#include "jetwriter.h"

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace mkmdb {

// Malformed quoting, with the line where it was found.
struct CsvSyntaxError {
    long line;
    std::string what;
};

struct CsvField {
    std::string text;
    bool quoted = false;
};

// RFC 4180 records: comma-separated, fields optionally in double quotes ("" for a quote inside),
// CR LF or LF line ends, line breaks allowed inside quotes. Blank lines are skipped.
class CsvReader {
public:
    explicit CsvReader(std::istream& in);
    // Reads the next record into fields; false at the end of the input, CsvSyntaxError on
    // malformed quoting.
    natalis::Expected<bool, CsvSyntaxError> next(std::vector<CsvField>& fields);
    // The line on which the record last read begins (1-based).
    long recordLine() const { return recordLine_; }

private:
    int get();
    int peek();
    std::istream& in_;
    long line_ = 1;
    long recordLine_ = 0;
};

// "Name:Type" or "Name:Text:N"; Type is Boolean, Long, Text (255 characters) or Memo.
natalis::Expected<jet::Column, std::string> parseColumnHeader(const std::string& field);

// The value of one data field for a column: an unquoted empty field is NULL, a quoted empty
// field the empty text; Booleans are 1/0/true/false/yes/no.
natalis::Expected<jet::Value, std::string> parseValue(const CsvField& field,
                                                      const jet::Column& column);

// Reads a whole CSV file into the writer as table `table`. Errors name the file and line.
jet::Result loadCsvTable(jet::Writer& writer, const std::string& table,
                         const std::filesystem::path& csvFile);

} // namespace mkmdb
