// gencollection OUTPUT.mdb ROWS [SEED]: writes a synthetic collection for load tests.
#include "jetwriter.h"
#include "syntheticcollection.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// Accepts only a whole unsigned decimal number. from_chars must succeed and consume every
// character, so "", "12x", "-1" and values beyond 64 bits all fail.
bool parseNumber(const char* text, std::uint64_t& value) {
    const char* end = text + std::strlen(text);
    const auto r = std::from_chars(text, end, value);
    return r.ec == std::errc() && r.ptr == end && text != end;
}

} // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: gencollection OUTPUT.mdb ROWS [SEED]\n"
                        "Writes a synthetic collection with ROWS artists and persons (1 to "
                        "10000000; 10000 to 1000000 are typical). The same SEED (default 1) "
                        "gives the same file.\n";
    std::uint64_t rows = 0, seed = 1;
    // Every malformed argument prints the usage and exits with 2, which keeps it apart from a
    // failed write (1). SEED stays 1 when omitted, and ROWS must lie in 1..10000000.
    if (argc < 3 || argc > 4 || !parseNumber(argv[2], rows) || rows < 1 || rows > 10000000 ||
        (argc == 4 && !parseNumber(argv[3], seed))) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (const auto written = jet::writeSyntheticCollection(argv[1], rows, seed); !written) {
        std::fprintf(stderr, "gencollection: %s\n", written.error().c_str());
        return 1;
    }
    return 0;
}
