// The generated collections the benchmarks read, kept in a folder for the next time.
#pragma once

#include "syntheticcollection.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <cstdio>

namespace natalis::bench {

// FOLDER/collection-ROWS.mdb, written (seed 1) when it is not there yet; empty when it cannot be
// written, which is said on standard error.
inline QString Collection(const QString& folder, std::uint64_t rows) {
    const QString file = folder + QStringLiteral("/collection-%1.mdb").arg(rows);
    if (QFileInfo::exists(file))
        return file;
    const auto written =
        jet::writeSyntheticCollection(QFile::encodeName(file).toStdString(), rows, 1);
    if (!written) {
        std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(file), written.error().c_str());
        return {};
    }
    return file;
}

} // namespace natalis::bench
