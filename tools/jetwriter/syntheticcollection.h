// Synthetic collections of any size for load tests and benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>

#include "jetwriter.h"

namespace jet {

// Writes a collection database: the ArtistPerson table with `rows` rows, the ArtistPersonType
// table and an unrelated Album table. Dates of birth spread over the whole year; a few percent
// of the dates are partial (year 0000, month or day 00, empty, NULL) or invalid; a few rows have
// no type (TypeID -1, NULL or an id that no type has); names carry non-ASCII letters, "&" and
// "<". The same seed always gives the same file.
Result writeSyntheticCollection(const std::filesystem::path& path, std::uint64_t rows,
                                std::uint64_t seed);

} // namespace jet
