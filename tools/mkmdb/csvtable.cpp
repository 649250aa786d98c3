#include "csvtable.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace mkmdb {

namespace {

std::string lower(std::string s) {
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
    return in_.rdbuf()->sbumpc();
}
int CsvReader::peek() {
    return in_.rdbuf()->sgetc();
}

bool CsvReader::next(std::vector<CsvField>& fields) {
    constexpr int Eof = std::char_traits<char>::eof();
    fields.clear();
    // Skip blank lines.
    for (;;) {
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
    recordLine_ = line_;
    for (;;) {
        CsvField field;
        int c = peek();
        if (c == '"') {
            get();
            field.quoted = true;
            for (;;) {
                c = get();
                if (c == Eof)
                    throw CsvSyntaxError(recordLine_,
                                         "a quoted field is not closed before the end of the file");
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
            if (c != ',' && c != '\n' && c != '\r' && c != Eof)
                throw CsvSyntaxError(line_,
                                     "unexpected character after a closing quote (a quote inside a "
                                     "quoted field is written twice)");
        } else {
            while (c != ',' && c != '\n' && c != '\r' && c != Eof) {
                if (c == '"')
                    throw CsvSyntaxError(line_,
                                         "a quote inside an unquoted field (quote the whole field "
                                         "and write the quote twice)");
                field.text.push_back(static_cast<char>(get()));
                c = peek();
            }
        }
        fields.push_back(std::move(field));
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

jet::Column parseColumnHeader(const std::string& field) {
    const auto bad = [&](const std::string& why) {
        throw jet::Error("column \"" + field + "\": " + why +
                         " (write Name:Type or Name:Text:N, Type being Boolean, Long, Text or "
                         "Memo)");
    };
    const auto colon = field.find(':');
    if (colon == std::string::npos)
        bad("no type");
    jet::Column column;
    column.name = field.substr(0, colon);
    if (column.name.empty())
        bad("no name");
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
        bad("unknown type \"" + type + "\"");
    if (!length.empty() || field.back() == ':') {
        if (column.type != jet::ColumnType::Text)
            bad("only Text takes a length");
        int n = 0;
        const auto r = std::from_chars(length.data(), length.data() + length.size(), n);
        if (r.ec != std::errc() || r.ptr != length.data() + length.size() || n < 1 || n > 255)
            bad("the length must be a number from 1 to 255");
        column.maxLength = n;
    }
    return column;
}

jet::Value parseValue(const CsvField& field, const jet::Column& column) {
    if (field.text.empty() && !field.quoted)
        return jet::Null;
    switch (column.type) {
    case jet::ColumnType::Boolean: {
        const std::string t = lower(field.text);
        if (t == "1" || t == "true" || t == "yes")
            return true;
        if (t == "0" || t == "false" || t == "no")
            return false;
        throw jet::Error("column \"" + column.name + "\": \"" + field.text +
                         "\" is not a Boolean (1, 0, true, false, yes or no)");
    }
    case jet::ColumnType::Long:
    case jet::ColumnType::Integer: {
        std::int32_t n = 0;
        const char* b = field.text.data();
        const char* e = b + field.text.size();
        if (b != e && *b == '+')
            ++b;
        const auto r = std::from_chars(b, e, n);
        if (r.ec != std::errc() || r.ptr != e || b == e)
            throw jet::Error("column \"" + column.name + "\": \"" + field.text +
                             "\" is not a whole number from -2147483648 to 2147483647");
        return n;
    }
    default:
        return field.text;
    }
}

void loadCsvTable(jet::Writer& writer, const std::string& table,
                  const std::filesystem::path& csvFile) {
    std::ifstream in(csvFile, std::ios::binary);
    if (!in)
        throw jet::Error(csvFile.string() + ": cannot open the file");
    CsvReader reader(in);
    std::vector<CsvField> fields;
    const auto at = [&](long line) { return csvFile.string() + ":" + std::to_string(line) + ": "; };
    try {
        if (!reader.next(fields))
            throw jet::Error("the file is empty; its first line must name the columns");
    } catch (const CsvSyntaxError& e) {
        throw jet::Error(at(e.line) + e.what());
    } catch (const jet::Error& e) {
        throw jet::Error(at(std::max(1L, reader.recordLine())) + e.what());
    }
    std::vector<jet::Column> columns;
    try {
        for (const auto& f : fields)
            columns.push_back(parseColumnHeader(f.text));
        writer.beginTable(table, columns);
    } catch (const jet::Error& e) {
        throw jet::Error(at(reader.recordLine()) + e.what());
    }
    std::vector<jet::Value> values;
    for (;;) {
        try {
            if (!reader.next(fields))
                break;
            if (fields.size() != columns.size())
                throw jet::Error("the row has " + std::to_string(fields.size()) +
                                 " fields; the header has " + std::to_string(columns.size()));
            values.clear();
            for (std::size_t i = 0; i < fields.size(); ++i)
                values.push_back(parseValue(fields[i], columns[i]));
            writer.addRow(values);
        } catch (const CsvSyntaxError& e) {
            throw jet::Error(at(e.line) + e.what());
        } catch (const jet::Error& e) {
            throw jet::Error(at(reader.recordLine()) + e.what());
        }
    }
    if (in.bad())
        throw jet::Error(csvFile.string() + ": the file cannot be read");
}

} // namespace mkmdb
