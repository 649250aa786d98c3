/*
 * Writes test collection databases in the Jet format, then reads and damages their bytes for the
 * readers' error paths. writeCollection describes ArtistPerson and ArtistPersonType as
 * TableBuilders, each column paired with a function giving its value from a row. It then writes
 * the wanted tables in order through one jet::Writer, with optional unrelated tables before and
 * after. DataPagesOf, TableHolding and BreakRow treat the bytes as fixed-size pages to find a
 * table's data pages and corrupt one row's offsets; BreakRows applies them to a file on disk.
 * CountingReader points NATALIS_MDBREADER at a shell script that logs each reader start, and
 * restores the variable when destroyed.
 */
#include "collectionfixture.h"

#include "data/readerclient.h"
#include "jetwriter.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <functional>

namespace natalis::test {

namespace {
// Every page scan below steps through the file in pages of this size and ignores a trailing
// partial page.
constexpr int jetPageSize = 4096;
}

namespace {

// An empty optional becomes NULL; otherwise the text is passed on as std::string.
jet::Value text(const std::optional<QString>& s) {
    return s ? jet::Value(s->toStdString()) : jet::Value(jet::Null);
}

jet::Value number(const std::optional<int>& n) {
    return n ? jet::Value(static_cast<std::int32_t>(*n)) : jet::Value(jet::Null);
}

// A table being assembled: its columns with one value function each, so that omitting a
// column drops its values too.
template <typename Row> struct TableBuilder {
    struct Field {
        jet::Column column;
        std::function<jet::Value(const Row&)> value;
    };
    QString name;
    std::vector<Field> fields;
    // Applied to every kept column at write time, replacing whatever form the column was added
    // with.
    jet::TextForm form = jet::TextForm::Shortest;

    void add(jet::Column column, std::function<jet::Value(const Row&)> value) {
        fields.push_back({std::move(column), std::move(value)});
    }
    // A column is dropped when `omit` names it bare ("Date2") or qualified by this table
    // ("ArtistPersonType.Color"), compared without case. So a bare name drops it from every table
    // that has it. Each row gets values only for the kept columns, in header order, so rows always
    // match the header.
    void write(jet::Writer& w, const std::vector<Row>& rows, const QStringList& omit) const {
        std::vector<const Field*> kept;
        for (const Field& f : fields) {
            const QString col = QString::fromStdString(f.column.name);
            if (!omit.contains(col, Qt::CaseInsensitive) &&
                !omit.contains(name + QLatin1Char('.') + col, Qt::CaseInsensitive))
                kept.push_back(&f);
        }
        std::vector<jet::Column> columns;
        for (const Field* f : kept) {
            columns.push_back(f->column);
            columns.back().form = form;
        }
        w.beginTable(name.toStdString(), columns);
        std::vector<jet::Value> values;
        for (const Row& r : rows) {
            values.clear();
            for (const Field* f : kept)
                values.push_back(f->value(r));
            w.addRow(values);
        }
    }
};

// An unrelated table with `rows` rows whose IDs run from 1. Its properties are stored only when
// not empty.
void writeExtraTable(jet::Writer& w, const std::string& name, int rows,
                     const QByteArray& properties) {
    w.beginTable(name, {{"ID", jet::ColumnType::Long},
                        {"ArtistPersonID", jet::ColumnType::Long},
                        {"Title", jet::ColumnType::Text, 100},
                        {"Date1", jet::ColumnType::Text, 8},
                        {"Notes", jet::ColumnType::Memo}});
    if (!properties.isEmpty())
        w.setTableProperties(properties.toStdString());
    for (int i = 1; i <= rows; ++i)
        w.addRow({i, i, "Title " + std::to_string(i), std::string("19990101"),
                  std::string("Not a collection row")});
}

} // namespace

std::vector<TypeRow> defaultTypes() {
    return {
        {1, QStringLiteral("Composer"), QStringLiteral("Writes music"), 0x0000C0},
        {2, QStringLiteral("Singer"), QStringLiteral("Solo vocalist"), 16777215},
        {3, QStringLiteral("Band"), QStringLiteral("Group of musicians"), 0x008000},
        {4, QStringLiteral("Orchestra"), QStringLiteral("Group"), 0xC00000},
        {5, QStringLiteral("Conductor"), std::nullopt, std::nullopt},
    };
}

// Shorthand that leaves every other CollectionOptions member at its default.
QString writeCollection(const QString& folder, const std::vector<PersonRow>& persons,
                        const std::vector<TypeRow>& types, bool extraTablesAndColumns) {
    CollectionOptions options;
    options.extraTablesAndColumns = extraTablesAndColumns;
    return writeCollection(folder, persons, types, options);
}

QString writeCollection(const QString& folder, const std::vector<PersonRow>& persons,
                        const std::vector<TypeRow>& types, const CollectionOptions& options) {
    using jet::ColumnType;
    const bool extra = options.extraTablesAndColumns;

    // Columns are written in the order they are added here, so the optional ones sit between the
    // used columns.
    TableBuilder<PersonRow> person{QStringLiteral("ArtistPerson"), {}, options.textForm};
    if (extra)
        person.add({"Notes", ColumnType::Memo}, [](const PersonRow& r) {
            return jet::Value("Notes of " + std::to_string(r.id));
        });
    person.add({"ArtistPersonID", ColumnType::Long},
               [](const PersonRow& r) { return jet::Value(static_cast<std::int32_t>(r.id)); });
    person.add({"Name", options.memoNames ? ColumnType::Memo : ColumnType::Text, 255},
               [](const PersonRow& r) { return text(r.name); });
    person.add({"Sortby", ColumnType::Text, 255},
               [](const PersonRow& r) { return text(r.sortby); });
    if (extra)
        person.add({"Country", ColumnType::Text, 50},
                   [](const PersonRow&) { return jet::Value(std::string("Norge")); });
    person.add({"Artist", ColumnType::Boolean},
               [](const PersonRow& r) { return jet::Value(r.artist.value_or(false)); });
    if (extra)
        person.add({"Rating", ColumnType::Long}, [](const PersonRow& r) {
            // Rating cycles through 0..4 by id: id 7 gives 2.
            return jet::Value(static_cast<std::int32_t>(r.id % 5));
        });
    person.add({"Date1", ColumnType::Text, 8}, [](const PersonRow& r) { return text(r.date1); });
    person.add({"Date2", ColumnType::Text, 8}, [](const PersonRow& r) { return text(r.date2); });
    person.add({"TypeID", ColumnType::Long}, [](const PersonRow& r) { return number(r.typeId); });
    if (extra)
        person.add({"Deceased", ColumnType::Boolean},
                   [](const PersonRow& r) { return jet::Value(r.date2.has_value()); });

    TableBuilder<TypeRow> type{QStringLiteral("ArtistPersonType"), {}, options.textForm};
    if (extra)
        type.add({"SortOrder", ColumnType::Long}, [](const TypeRow& r) {
            // SortOrder falls as ids rise: id 1 gives 99 and id 5 gives 95.
            return jet::Value(static_cast<std::int32_t>(100 - r.id));
        });
    type.add({"ArtistPersonTypeID", ColumnType::Long},
             [](const TypeRow& r) { return jet::Value(static_cast<std::int32_t>(r.id)); });
    type.add({"ArtistPersonType", ColumnType::Text, 255},
             [](const TypeRow& r) { return text(r.type); });
    type.add({"Notes_PlainText", ColumnType::Memo}, [](const TypeRow& r) { return text(r.notes); });
    type.add({"Color", ColumnType::Long}, [](const TypeRow& r) { return number(r.color); });

    // Creates the folder and any missing parents. The file name comes from options, so it can
    // differ from collection.mdb.
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(options.fileName);
    jet::Writer w(path.toStdString());
    // Unrelated tables around the used ones, one with a name that begins like theirs.
    if (extra)
        writeExtraTable(w, "ArtistPersonLink", 3, options.extraTableProperties);
    if (options.withTypeTable)
        type.write(w, types, options.omitColumns);
    if (options.withPersonTable)
        person.write(w, persons, options.omitColumns);
    if (extra)
        writeExtraTable(w, "Album", 5, options.extraTableProperties);
    // QTest::qFail records the failure but does not leave the calling test function, so the empty
    // path is what the caller must check.
    if (const jet::Result written = w.finish(); !written) {
        QTest::qFail(written.error().c_str(), __FILE__, __LINE__);
        return {};
    }
    return path;
}

// The pages of a file that hold rows of the table whose definition lies on `tablePage`.
QList<int> DataPagesOf(const QByteArray& file, int tablePage) {
    QList<int> pages;
    // Page 0 is skipped. A data page has type byte 1 at offset 0, and its owning table's
    // definition page as a little-endian 32-bit number at offset 4.
    for (int p = 1; p < file.size() / jetPageSize; ++p) {
        const auto* page = reinterpret_cast<const uchar*>(file.constData()) + p * jetPageSize;
        if (page[0] == 1 && qFromLittleEndian<quint32>(page + 4) == quint32(tablePage))
            pages << p;
    }
    return pages;
}

// The table (its definition page) that owns the data page holding `text`, stored compressed.
int TableHolding(const QByteArray& file, const QByteArray& text) {
    // Finds the first data page whose raw bytes contain `text`, so the text must match the stored
    // bytes. Returns that page's owner, or -1 when no page has it.
    for (int p = 1; p < file.size() / jetPageSize; ++p) {
        const QByteArray page = file.mid(p * jetPageSize, jetPageSize);
        if (page[0] == 1 && page.contains(text))
            return int(qFromLittleEndian<quint32>(page.constData() + 4));
    }
    return -1;
}

// Damages row `row` of a data page so that libmdb refuses to take it apart: the offset of its
// variable columns' end points far past the row.
void BreakRow(QByteArray& file, int page, int row) {
    auto* p = reinterpret_cast<uchar*>(file.data()) + page * jetPageSize;
    // Row offsets are 16-bit entries from byte 14, one per row; the low 13 bits give the offset.
    // Rows run backwards, so a row ends just before the previous row starts and row 0 runs to the
    // page end. With row 0 at 4000 and row 1 at 3900, row 1 spans 3900..3999.
    const int start = qFromLittleEndian<quint16>(p + 14 + 2 * row) & 0x1fff;
    const int end =
        (row == 0 ? jetPageSize : qFromLittleEndian<quint16>(p + 14 + 2 * (row - 1)) & 0x1fff) - 1;
    // A row begins with its column count. The null mask at its end has one bit per column, so 10
    // columns need 2 bytes.
    const int columns = qFromLittleEndian<quint16>(p + start);
    const int nullMask = (columns + 7) / 8;
    // The 16-bit count of variable-length columns lies just before the null mask.
    const int varColumns = qFromLittleEndian<quint16>(p + end - nullMask - 1);
    // The offsets run backwards from before the count; the last one is the end of the data.
    const int endOffset = end - nullMask - 3 - 2 * varColumns;
    // Only that one offset is overwritten; the rest of the row is unchanged.
    qToLittleEndian<quint16>(0x0f00, p + endOffset);
}

// Ids run from 1 to count; for every person, artist is false and date2 is NULL.
std::vector<PersonRow> numberedPersons(int count, const QString& date1) {
    std::vector<PersonRow> persons;
    for (int i = 1; i <= count; ++i)
        persons.push_back({i, QStringLiteral("Person %1").arg(i), QStringLiteral("p%1").arg(i),
                           false, date1, std::nullopt, 1});
    return persons;
}

QString jetSamplesFolder() {
    // NATALIS_TESTS_DIR must be a string literal, since it is joined to the suffix by literal
    // concatenation.
    return QStringLiteral(NATALIS_TESTS_DIR "/fixtures/");
}

} // namespace natalis::test

namespace natalis::test {

// Reads the whole file, breaks the listed rows on the first data page of the table holding the
// text, and writes the bytes back over the file. Returns false when the file cannot be read, no
// data page is found, or the write falls short.
bool BreakRows(const QString& path, const QByteArray& textInTable, const QList<int>& rows) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    const QList<int> pages = DataPagesOf(bytes, TableHolding(bytes, textInTable));
    if (pages.isEmpty())
        return false;
    for (int row : rows)
        BreakRow(bytes, pages.first(), row);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Keeps both whether NATALIS_MDBREADER was set and its value, so the destructor can restore either
// state.
CountingReader::CountingReader(const QString& folder)
    : m_count(folder + QStringLiteral("/reader-starts")), m_previous(qgetenv("NATALIS_MDBREADER")),
      m_wasSet(qEnvironmentVariableIsSet("NATALIS_MDBREADER")) {
    const QString script = folder + QStringLiteral("/counting-reader");
    QFile file(script);
    // Quotes a path for sh in single quotes, turning each ' into '\'' so spaces and quotes
    // survive.
    const auto quoted = [](const QString& path) {
        return "'" + QFile::encodeName(path).replace("'", "'\\''") + "'";
    };
    // The script appends one newline to the count file per start, then execs the reader with the
    // same arguments. ReaderProgram is called before NATALIS_MDBREADER is pointed at the script.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("#!/bin/sh\necho >> " + quoted(m_count) + "\nexec " +
                   quoted(reader::ReaderProgram()) + " \"$@\"\n") < 0 ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ExeOwner))
        qFatal("cannot write the counting reader");
    file.close();
    qputenv("NATALIS_MDBREADER", QFile::encodeName(script));
}

// A variable that was set, even to empty, is restored as set; one that was absent is removed.
CountingReader::~CountingReader() {
    if (m_wasSet)
        qputenv("NATALIS_MDBREADER", m_previous);
    else
        qunsetenv("NATALIS_MDBREADER");
}

int CountingReader::starts() const {
    QFile file(m_count);
    // One line per start; a missing count file means no starts.
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

} // namespace natalis::test
