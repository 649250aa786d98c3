/*
 * Reads a CSV file whose first record declares typed columns and writes it, row by row, into a
 * table of a jet::Writer. CsvReader pulls characters straight from the stream buffer and keeps a
 * line counter, so every error can name a line. parseColumnHeader turns each header field into a
 * column, and parseValue turns each data field into a value of its column's type. loadCsvTable
 * runs them in a fixed order: one header record, then beginTable, then one addRow per later
 * record. It stops at the first error with a "file:line: reason" message.
 */
#include "csvtable.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace mkmdb {

namespace {

std::string lower(std::string s) {
    // Each byte goes through unsigned char so that bytes above 127 never reach tolower as negative
    // values. The callers compare the result only with ASCII words, so multi-byte UTF-8 text has
    // no bearing on them.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

CsvReader::CsvReader(std::istream& in) : in_(in) {
    // A UTF-8 byte order mark at the start is not part of the first field.
    if (in_.peek() == 0xEF) {
        char bom[3] = {};
        in_.read(bom, 3);
        if (!(in_.gcount() == 3 && static_cast<unsigned char>(bom[1]) == 0xBB &&
              static_cast<unsigned char>(bom[2]) == 0xBF)) {
            in_.clear();
            in_.seekg(0);
        }
    }
}

int CsvReader::get() {
    // Both helpers work on the stream buffer directly and return char_traits eof() as an int at
    // the end of input. No stream state bits are set on the way.
    return in_.rdbuf()->sbumpc();
}
int CsvReader::peek() {
    return in_.rdbuf()->sgetc();
}

natalis::Expected<bool, CsvSyntaxError> CsvReader::next(std::vector<CsvField>& fields) {
    constexpr int Eof = std::char_traits<char>::eof();
    // The caller's vector is emptied first, so after a false or an error it holds no stale fields.
    // Example: the line a,,"" yields three fields: "a", an empty unquoted field and an empty
    // quoted one.
    fields.clear();
    // Skip blank lines.
    for (;;) {
        // A bare LF, a CR LF pair or a lone CR each count as one line. The function returns false
        // only when nothing but blank lines remains before the end of input.
        const int c = peek();
        if (c == '\n') {
            get();
            ++line_;
        } else if (c == '\r') {
            get();
            if (peek() == '\n')
                get();
            ++line_;
        } else if (c == Eof) {
            return false;
        } else {
            break;
        }
    }
    // This is fixed before any field is read, so a quoted field that spans lines still reports the
    // line where its record began.
    recordLine_ = line_;
    for (;;) {
        CsvField field;
        int c = peek();
        if (c == '"') {
            get();
            field.quoted = true;
            // A doubled quote becomes one quote in the text. Line breaks inside the quotes are
            // kept in the text and counted, and a CR LF pair is counted once, at its LF.
            for (;;) {
                c = get();
                if (c == Eof)
                    return natalis::unexpected(CsvSyntaxError{
                        recordLine_, "a quoted field is not closed before the end of the file"});
                if (c == '"') {
                    if (peek() == '"') {
                        get();
                        field.text.push_back('"');
                        continue;
                    }
                    break;
                }
                if (c == '\n')
                    ++line_;
                else if (c == '\r' && peek() != '\n')
                    ++line_;
                field.text.push_back(static_cast<char>(c));
            }
            c = peek();
            // After the closing quote only a comma, a line end or the end of input may follow;
            // "ab"c is rejected here.
            if (c != ',' && c != '\n' && c != '\r' && c != Eof)
                return natalis::unexpected(CsvSyntaxError{
                    line_, "unexpected character after a closing quote (a quote inside a "
                           "quoted field is written twice)"});
        } else {
            // An unquoted field runs up to the next comma, CR, LF or end of input. That separator
            // stays in the stream for the get below.
            while (c != ',' && c != '\n' && c != '\r' && c != Eof) {
                if (c == '"')
                    return natalis::unexpected(CsvSyntaxError{
                        line_, "a quote inside an unquoted field (quote the whole field "
                               "and write the quote twice)"});
                field.text.push_back(static_cast<char>(get()));
                c = peek();
            }
        }
        fields.push_back(std::move(field));
        // This consumes the separator. A comma starts the next field, so a trailing comma yields a
        // final empty unquoted field (NULL). CR LF is taken as one line end. The counter does not
        // advance at the end of input.
        c = get();
        if (c == ',')
            continue;
        if (c == '\r' && peek() == '\n')
            get();
        if (c != Eof)
            ++line_;
        return true;
    }
}

// The split is at the first colon and then at the next one. "Title:Text:40" gives a Text column of
// length 40, "Title:text" a Text column with no length set, and "Title:Long:5" is refused. Type
// names are matched case-insensitively.
natalis::Expected<jet::Column, std::string> parseColumnHeader(const std::string& field) {
    const auto bad = [&](const std::string& why) {
        return natalis::unexpected(
            "column \"" + field + "\": " + why +
            " (write Name:Type or Name:Text:N, Type being Boolean, Long, Text or "
            "Memo)");
    };
    const auto colon = field.find(':');
    if (colon == std::string::npos)
        return bad("no type");
    jet::Column column;
    column.name = field.substr(0, colon);
    if (column.name.empty())
        return bad("no name");
    std::string type = field.substr(colon + 1);
    std::string length;
    if (const auto second = type.find(':'); second != std::string::npos) {
        length = type.substr(second + 1);
        type = type.substr(0, second);
    }
    const std::string t = lower(type);
    if (t == "boolean")
        column.type = jet::ColumnType::Boolean;
    else if (t == "long")
        column.type = jet::ColumnType::Long;
    else if (t == "text")
        column.type = jet::ColumnType::Text;
    else if (t == "memo")
        column.type = jet::ColumnType::Memo;
    else
        return bad("unknown type \"" + type + "\"");
    // field.back() is safe here because a colon was found. The second test catches "Name:Text:",
    // where the length is present but empty.
    if (!length.empty() || field.back() == ':') {
        if (column.type != jet::ColumnType::Text)
            return bad("only Text takes a length");
        int n = 0;
        // The whole length must be digits and fall between 1 and 255. "40x", "0", "256" and the
        // empty string all fail.
        const auto r = std::from_chars(length.data(), length.data() + length.size(), n);
        if (r.ec != std::errc() || r.ptr != length.data() + length.size() || n < 1 || n > 255)
            return bad("the length must be a number from 1 to 255");
        column.maxLength = n;
    }
    return column;
}

natalis::Expected<jet::Value, std::string> parseValue(const CsvField& field,
                                                      const jet::Column& column) {
    // The quoted flag is what tells NULL apart from empty text. A quoted "" reaches the switch
    // and, in a Long column, fails as not a number.
    if (field.text.empty() && !field.quoted)
        return jet::Value(jet::Null);
    switch (column.type) {
    case jet::ColumnType::Boolean: {
        const std::string t = lower(field.text);
        if (t == "1" || t == "true" || t == "yes")
            return jet::Value(true);
        if (t == "0" || t == "false" || t == "no")
            return jet::Value(false);
        return natalis::unexpected("column \"" + column.name + "\": \"" + field.text +
                                   "\" is not a Boolean (1, 0, true, false, yes or no)");
    }
    case jet::ColumnType::Long:
    case jet::ColumnType::Integer: {
        std::int32_t n = 0;
        const char* b = field.text.data();
        const char* e = b + field.text.size();
        // from_chars does not accept a leading plus sign, so one is skipped first. "+42" gives 42.
        // "+" alone and "" fail on b == e. " 7" and "4.5" fail on r.ptr, and "2147483648" fails on
        // ec.
        if (b != e && *b == '+')
            ++b;
        const auto r = std::from_chars(b, e, n);
        if (r.ec != std::errc() || r.ptr != e || b == e)
            return natalis::unexpected("column \"" + column.name + "\": \"" + field.text +
                                       "\" is not a whole number from -2147483648 to 2147483647");
        return jet::Value(n);
    }
    default:
        // Text, Memo and any other column type keep the field's text exactly as written.
        return jet::Value(field.text);
    }
}

jet::Result loadCsvTable(jet::Writer& writer, const std::string& table,
                         const std::filesystem::path& csvFile) {
    // Binary mode hands CR bytes to the reader unchanged, so the reader alone decides how CR, LF
    // and CR LF end lines.
    std::ifstream in(csvFile, std::ios::binary);
    if (!in)
        return natalis::unexpected(csvFile.string() + ": cannot open the file");
    CsvReader reader(in);
    std::vector<CsvField> fields;
    const auto at = [&](long line, const std::string& why) {
        return natalis::unexpected(csvFile.string() + ":" + std::to_string(line) + ": " + why);
    };
    const auto header = reader.next(fields);
    if (!header)
        return at(header.error().line, header.error().what);
    if (!*header)
        return at(1, "the file is empty; its first line must name the columns");
    std::vector<jet::Column> columns;
    for (const auto& f : fields) {
        auto column = parseColumnHeader(f.text);
        if (!column)
            return at(reader.recordLine(), column.error());
        columns.push_back(std::move(*column));
    }
    // The table is begun only after every header field has parsed. Errors from it are placed on
    // the header's line.
    if (auto begun = writer.beginTable(table, columns); !begun)
        return at(reader.recordLine(), begun.error());
    std::vector<jet::Value> values;
    for (;;) {
        const auto record = reader.next(fields);
        if (!record)
            return at(record.error().line, record.error().what);
        if (!*record)
            break;
        // Every row must have exactly as many fields as the header. "a,b" under three columns
        // fails with "the row has 2 fields; the header has 3".
        if (fields.size() != columns.size())
            return at(reader.recordLine(), "the row has " + std::to_string(fields.size()) +
                                               " fields; the header has " +
                                               std::to_string(columns.size()));
        // One values vector is reused for all rows and cleared before each one is filled.
        values.clear();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            auto value = parseValue(fields[i], columns[i]);
            if (!value)
                return at(reader.recordLine(), value.error());
            values.push_back(std::move(*value));
        }
        if (auto added = writer.addRow(values); !added)
            return at(reader.recordLine(), added.error());
    }
    // After the last record, the stream's bad bit is checked to report a read failure apart from a
    // normal end.
    if (in.bad())
        return natalis::unexpected(csvFile.string() + ": the file cannot be read");
    return {};
}

} // namespace mkmdb
