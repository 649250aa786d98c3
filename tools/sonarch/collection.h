#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace sonarch {

// What the start page and the artist page show of a collection, read with mdbtools.
struct ArtistFacts {
    QString name, sortby, type, date1, date2, notes;
};

// The number of artists and persons; nothing when the file cannot be read (`error` says why).
std::optional<int> CountArtists(const QString& database, QString* error);
// The artist or person with that number; nothing when there is none or the file cannot be read.
std::optional<ArtistFacts> FindArtist(const QString& database, qint64 id, QString* error);

} // namespace sonarch
