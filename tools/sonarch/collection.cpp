/*
 * Reads a music collection database through the mdb reader and answers two questions about it: how
 * many artists and persons it holds, and the facts about one of them. Each public call opens the
 * file afresh, reads its table list, fetches a table by name and walks its rows with a callback,
 * so no state is kept between calls. FindArtist reads up to two tables: ArtistPerson for the row
 * with the given ID, then ArtistPersonType to turn that row's TypeID into a type name.
 */
#include "collection.h"

#include "data/mdbreader/mdbfile.h"

#include <QFile>

namespace sonarch {

namespace {

using natalis::mdb::File;
using natalis::mdb::Row;
using natalis::mdb::Table;

// The reason File::open gives is copied into `error` in every case, and is replaced only when the
// table list then fails; the file is returned only if both steps succeed.
std::unique_ptr<File> openCollection(const QString& database, QString* error) {
    std::string why;
    auto file = File::open(QFile::encodeName(database).toStdString(), why);
    *error = QString::fromStdString(why);
    if (file && !file->readTableList()) {
        *error = QStringLiteral("The table list of \"%1\" cannot be read.").arg(database);
        file.reset();
    }
    return file;
}

// A negative column reads as an empty string instead of being passed to the row, so a column the
// table lacks yields empty facts.
QString text(const Row& row, int column) {
    return column < 0 ? QString() : QString::fromStdString(row.text(column));
}

// The table of that name; empty with `error` set when it cannot be read.
std::unique_ptr<Table> tableOf(File& file, const char* name, QString* error) {
    std::string why;
    auto table = file.table(name, why);
    *error = QString::fromStdString(why);
    return table;
}

} // namespace

std::optional<int> CountArtists(const QString& database, QString* error) {
    const auto file = openCollection(database, error);
    if (!file)
        return std::nullopt;
    const auto table = tableOf(*file, "ArtistPerson", error);
    if (!table)
        return std::nullopt;
    int count = 0;
    // Every row of ArtistPerson counts once; the second callback is given nothing to do.
    table->scan([&count](const Row&) { ++count; }, [](std::int64_t) {});
    return count;
}

std::optional<ArtistFacts> FindArtist(const QString& database, qint64 id, QString* error) {
    const auto file = openCollection(database, error);
    if (!file)
        return std::nullopt;
    const auto persons = tableOf(*file, "ArtistPerson", error);
    if (!persons)
        return std::nullopt;
    // The index is looked up by name on each call, which happens only for the one matching row.
    const auto column = [&](const char* name) { return persons->columnIndex(name); };
    const int idColumn = column("ArtistPersonID");
    std::optional<ArtistFacts> found;
    QString typeId;
    persons->scan(
        [&](const Row& row) {
            // The first row with the ID wins and later ones are skipped; toLongLong gives 0 for
            // text that is not a number, so such rows match an id of 0.
            if (found || text(row, idColumn).toLongLong() != id)
                return;
            // The type stays empty here and is filled from the type table below.
            found = ArtistFacts{text(row, column("Name")),
                                text(row, column("Sortby")),
                                QString(),
                                text(row, column("Date1")),
                                text(row, column("Date2")),
                                text(row, column("Notes"))};
            typeId = text(row, column("TypeID"));
        },
        [](std::int64_t) {});
    if (!found || typeId.isEmpty())
        return found;
    // A failure to read the type table goes into its own string, so the caller still gets the
    // artist, with an empty type and no error.
    QString typeError;
    if (const auto types = tableOf(*file, "ArtistPersonType", &typeError)) {
        const int key = types->columnIndex("ArtistPersonTypeID");
        const int name = types->columnIndex("ArtistPersonType");
        types->scan(
            [&](const Row& row) {
                // No row stops the scan, so if several rows share the key the last one's name is
                // kept.
                if (text(row, key) == typeId)
                    found->type = text(row, name);
            },
            [](std::int64_t) {});
    }
    return found;
}

} // namespace sonarch
