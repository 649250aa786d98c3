// standin-reader JOB: a reader that misbehaves on purpose, so that the tests can show the
// watchdog, the memory cap and the other limits of the database reader at work. It applies the
// reader's own limits first, then speaks the reader's frames on standard output:
//   hang      says the phase "waiting", then waits for ever
//   allocate  says the phase "allocating", then takes address space without end
//   limits    sends its core-file and address-space limits as a failure text, then ends
//   warn      says the phase "reading its list of tables", then writes warnings to standard
//             error without end, as libmdb does on some damaged catalogues
#include "data/mdbreader/readerlimits.h"
#include "data/readerprotocol.h"

#include <QByteArray>

#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace natalis::reader;

namespace {

void send(Frame kind, const QByteArray& payload) {
    QByteArray frame(1, char(kind));
    AppendU32(frame, std::uint32_t(payload.size()));
    frame += payload;
    if (::write(STDOUT_FILENO, frame.constData(), size_t(frame.size())) != frame.size())
        _exit(4);
}

QByteArray limit(int resource) {
    rlimit value{};
    getrlimit(resource, &value);
    return value.rlim_cur == RLIM_INFINITY ? QByteArray("unlimited")
                                           : QByteArray::number(qulonglong(value.rlim_cur));
}

} // namespace

int main(int argc, char** argv) {
    if (!ApplyReaderLimits())
        return 3;
    const char* job = argc > 1 ? argv[1] : "";
    if (std::strcmp(job, "hang") == 0) {
        send(PhaseFrame, "waiting");
        for (;;)
            pause();
    }
    if (std::strcmp(job, "allocate") == 0) {
        send(PhaseFrame, "allocating");
        std::vector<std::unique_ptr<char[]>> blocks;
        for (;;) {
            blocks.emplace_back(new char[64 << 20]);
            blocks.back()[0] = 1; // address space, hardly any memory
            send(TickFrame, {});
        }
    }
    if (std::strcmp(job, "warn") == 0) {
        send(PhaseFrame, "reading its list of tables");
        const QByteArray warning = QByteArray("offset 8962048 is beyond EOF\n").repeated(64);
        for (;;)
            if (::write(STDERR_FILENO, warning.constData(), size_t(warning.size())) < 0)
                _exit(4);
    }
    if (std::strcmp(job, "limits") == 0) {
        send(FailureFrame, "core " + limit(RLIMIT_CORE) + " address-space " + limit(RLIMIT_AS));
        send(EndFrame, {});
        return 1;
    }
    return UsageExitCode;
}
