#include "collection.h"

#include "data/mdbreader/mdbfile.h"

namespace sonarch {

namespace {

using natalis::mdb::File;
using natalis::mdb::Row;
using natalis::mdb::Table;

std::unique_ptr<File> openCollection(const QString& database, QString* error) {
    auto file = File::open(database, *error);
    if (file && !file->readTableList()) {
        *error = QStringLiteral("The table list of \"%1\" cannot be read.").arg(database);
        file.reset();
    }
    return file;
}

QString text(const Row& row, int column) {
    return column < 0 ? QString() : QString::fromUtf8(row.text(column));
}

} // namespace

std::optional<int> CountArtists(const QString& database, QString* error) {
    const auto file = openCollection(database, error);
    if (!file)
        return std::nullopt;
    const auto table = file->table(QStringLiteral("ArtistPerson"), *error);
    if (!table)
        return std::nullopt;
    int count = 0;
    table->scan([&count](const Row&) { ++count; }, [](qint64) {});
    return count;
}

std::optional<ArtistFacts> FindArtist(const QString& database, qint64 id, QString* error) {
    const auto file = openCollection(database, error);
    if (!file)
        return std::nullopt;
    const auto persons = file->table(QStringLiteral("ArtistPerson"), *error);
    if (!persons)
        return std::nullopt;
    const auto column = [&](const char* name) { return persons->columnIndex(QLatin1String(name)); };
    const int idColumn = column("ArtistPersonID");
    std::optional<ArtistFacts> found;
    QString typeId;
    persons->scan(
        [&](const Row& row) {
            if (found || text(row, idColumn).toLongLong() != id)
                return;
            found = ArtistFacts{text(row, column("Name")),
                                text(row, column("Sortby")),
                                QString(),
                                text(row, column("Date1")),
                                text(row, column("Date2")),
                                text(row, column("Notes"))};
            typeId = text(row, column("TypeID"));
        },
        [](qint64) {});
    if (!found || typeId.isEmpty())
        return found;
    QString typeError;
    if (const auto types = file->table(QStringLiteral("ArtistPersonType"), typeError)) {
        const int key = types->columnIndex(QStringLiteral("ArtistPersonTypeID"));
        const int name = types->columnIndex(QStringLiteral("ArtistPersonType"));
        types->scan(
            [&](const Row& row) {
                if (text(row, key) == typeId)
                    found->type = text(row, name);
            },
            [](qint64) {});
    }
    return found;
}

} // namespace sonarch
