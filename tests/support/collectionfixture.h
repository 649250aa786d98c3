// Builds a collection database (.mdb) from rows written inline in a test, with our Jet writer.
#pragma once

#include "jetwriter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Fails the running test with the writer's message when a fixture database cannot be written.
#define VERIFY_WRITTEN(result)                                                                     \
    do {                                                                                           \
        const jet::Result written_ = (result);                                                     \
        QVERIFY2(written_, written_ ? "" : written_.error().c_str());                              \
    } while (false)

namespace natalis::test {

// One row of ArtistPerson. A member left empty (std::nullopt) is written as NULL; a Boolean
// has no NULL in the file and is written as false.
struct PersonRow {
    int id = 0;
    std::optional<QString> name, sortby;
    std::optional<bool> artist;
    std::optional<QString> date1, date2;
    std::optional<int> typeId;
};

// One row of ArtistPersonType.
struct TypeRow {
    int id = 0;
    std::optional<QString> type, notes;
    std::optional<int> color;
};

// `count` persons "Person 1" ... with sort names "p1" ..., all born on `date1`, of type 1.
std::vector<PersonRow> numberedPersons(int count, const QString& date1);

// 1 Composer, 2 Singer (automatic colour), 3 Band (notes "Group of musicians"), 4 Orchestra
// (notes "Group"), 5 Conductor (NULL notes and colour).
std::vector<TypeRow> defaultTypes();

struct CollectionOptions {
    // Unrelated columns between the used ones and unrelated tables before and after them, so
    // that readers are shown to pick tables and columns by name.
    bool extraTablesAndColumns = false;
    bool withPersonTable = true;
    bool withTypeTable = true;
    // Columns left out: "Date2" (in whichever table has it) or "ArtistPersonType.Color".
    QStringList omitColumns;
    QString fileName = QStringLiteral("collection.mdb");
    // The properties (the catalog's LvProp) of the unrelated tables, stored as they are; none
    // when empty.
    QByteArray extraTableProperties;
    // ArtistPerson.Name as a Memo column, as some collections have it, so that long names go to
    // long-value pages.
    bool memoNames = false;
    // How the texts of both tables are stored.
    jet::TextForm textForm = jet::TextForm::Shortest;
};

// Writes folder/collection.mdb and returns its full path. When a value does not fit (a date
// longer than 8 characters, say) the running test fails with the writer's message and the path
// is empty.
QString writeCollection(const QString& folder, const std::vector<PersonRow>& persons,
                        const std::vector<TypeRow>& types = defaultTypes(),
                        bool extraTablesAndColumns = false);
QString writeCollection(const QString& folder, const std::vector<PersonRow>& persons,
                        const std::vector<TypeRow>& types, const CollectionOptions& options);

// Damaging a written collection, for the readers' error paths. The data pages (their numbers)
// of the table whose definition lies on `tablePage`; the table (its definition page) that owns
// the data page holding `text`, stored compressed, or -1; row `row` of a data page broken so
// that libmdb refuses to take it apart.
QList<int> DataPagesOf(const QByteArray& file, int tablePage);
int TableHolding(const QByteArray& file, const QByteArray& text);
void BreakRow(QByteArray& file, int page, int row);
// Breaks `rows` of the first data page of the table holding `textInTable` in the file.
bool BreakRows(const QString& path, const QByteArray& textInTable, const QList<int>& rows);

// Jet files the database engine itself wrote, kept in tests/fixtures; ends with a separator.
QString jetSamplesFolder();

// While it lives, the database reader is started through a script in `folder` that counts the
// reader processes started (NATALIS_MDBREADER names the script, then names what it named before).
class CountingReader {
public:
    explicit CountingReader(const QString& folder);
    ~CountingReader();
    CountingReader(const CountingReader&) = delete;
    CountingReader& operator=(const CountingReader&) = delete;
    int starts() const;

private:
    QString m_count;
    QByteArray m_previous;
    bool m_wasSet = false;
};

} // namespace natalis::test
