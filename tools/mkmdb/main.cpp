// mkmdb OUTPUT.mdb TABLE=FILE.csv [TABLE=FILE.csv ...]
// Builds a Jet database with one table per CSV file; see csvtable.h for the CSV form.
#include "csvtable.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const char* usage =
        "usage: mkmdb OUTPUT.mdb TABLE=FILE.csv [TABLE=FILE.csv ...]\n"
        "Each CSV file is UTF-8; its first line names the columns as Name:Type or Name:Text:N\n"
        "(Type: Boolean, Long, Text, Memo). An unquoted empty field is NULL, \"\" the empty "
        "text.\n";
    // The output path and at least one TABLE=FILE pair are required. Usage errors exit with 2, and
    // a failed load or write exits with 1.
    if (argc < 3) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> tables;
    // Every pair is checked before the writer is constructed. The split is at the first '=', so
    // "a=b=c" names table a and file "b=c", while "=x" and "t=" are refused.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
            std::fprintf(stderr, "mkmdb: \"%s\" is not TABLE=FILE.csv\n", arg.c_str());
            std::fputs(usage, stderr);
            return 2;
        }
        tables.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
    }
    jet::Writer writer(argv[1]);
    jet::Result written;
    // Tables are loaded in argument order. The first failure ends the loop, skips finish, and its
    // message is printed.
    for (const auto& [table, file] : tables)
        if (written = mkmdb::loadCsvTable(writer, table, file); !written)
            break;
    if (written)
        written = writer.finish();
    if (!written) {
        std::fprintf(stderr, "mkmdb: %s\n", written.error().c_str());
        return 1;
    }
    return 0;
}
