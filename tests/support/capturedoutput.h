#pragma once

#include <QByteArray>

#include <cstdio>
#include <functional>

namespace natalis {

// What `write` prints into a temporary stream, e.g. a console face's standard error.
inline QByteArray CapturedOutput(const std::function<void(std::FILE*)>& write) {
    std::FILE* out = std::tmpfile();
    if (!out)
        return QByteArray();
    write(out);
    std::fflush(out);
    std::rewind(out);
    QByteArray printed;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        printed.append(buffer, qsizetype(n));
    std::fclose(out);
    return printed;
}

} // namespace natalis
