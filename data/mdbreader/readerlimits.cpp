#include "data/mdbreader/readerlimits.h"

#include "data/readerprotocol.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace natalis::reader {

namespace {
// Room the reader may take beyond what it has at its start. Reading a collection of 3,000,000
// rows (gencollection, 257 MiB) took it from 5.7 MiB of address space to a peak of 6.2 MiB
// (every row) and 6.0 MiB (one day's rows); the largest memo taken (8 MiB) may need a few copies
// of itself on top. A damaged file that sets libmdb allocating without end ends the reader here
// within a second instead of after gigabytes.
constexpr rlim_t readerMemory = rlim_t(128) * 1024 * 1024;

void capMemory() {
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    rlimit as{};
    if (pages <= 0 || getrlimit(RLIMIT_AS, &as) != 0)
        return;
    const rlim_t wanted = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + readerMemory;
    if (as.rlim_max == RLIM_INFINITY || wanted < as.rlim_max) {
        as.rlim_cur = wanted;
        setrlimit(RLIMIT_AS, &as);
    }
}
} // namespace

bool ApplyReaderLimits() {
    pid_t parent = getppid();
    if (const char* named = std::getenv(ParentVariable)) {
        char* end = nullptr;
        const long pid = std::strtol(named, &end, 10);
        if (end != named && *end == '\0' && pid > 0)
            parent = static_cast<pid_t>(pid);
    }
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    capMemory();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that went before the line above was reached sent no signal: its child has been
    // handed to another process.
    return getppid() == parent;
}

} // namespace natalis::reader
