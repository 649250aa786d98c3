// The Jet writer, mkmdb and the synthetic collection, proven by reading their files back with
// mdbtools (libmdb and its commands) and with mdb-reader, an independent reader on Node.js.
#include "data/mdbreader/mdbfile.h"
#include "jetwriter.h"
#include "support/collectionfixture.h"
#include "syntheticcollection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

#include <algorithm>
#include <map>
#include <optional>

using jet::Column;
using jet::ColumnType;
using jet::Value;

namespace {

using Cell = std::optional<QString>; // nullopt: NULL

// What a reader returned for one table: column names in table order and rows of cells, a cell
// holding the text the reader shows or nullopt for NULL.
struct ReadTable {
    QStringList columns;
    QStringList types; // mdb-reader's type names; empty from libmdb
    QList<QList<Cell>> rows;
};
using ReadDatabase = std::map<QString, ReadTable>;

// How every reader shows a value: numbers in decimal, Booleans as 1 or 0 (never NULL).
Cell expectedCell(const Value& v, ColumnType type) {
    // A Boolean reads as "1" only when it holds true; false and Null alike give "0", since readers
    // show no NULL for Booleans. Other values: a 32-bit number in decimal, a text as itself,
    // anything else NULL.
    if (type == ColumnType::Boolean)
        return QString(std::holds_alternative<bool>(v) && std::get<bool>(v) ? "1" : "0");
    if (std::holds_alternative<std::int32_t>(v))
        return QString::number(std::get<std::int32_t>(v));
    if (std::holds_alternative<std::string>(v))
        return QString::fromStdString(std::get<std::string>(v));
    return std::nullopt;
}

// Long texts are cut to their first 60 characters with the full length added, so a failure message
// stays readable.
QString describe(const Cell& c) {
    if (!c)
        return QStringLiteral("NULL");
    return c->size() > 60
               ? QStringLiteral("\"%1...\" (%2 characters)").arg(c->left(60)).arg(c->size())
               : QLatin1Char('"') + *c + QLatin1Char('"');
}

// Every user table through libmdb, telling NULL from the empty text by the row's null mask.
ReadDatabase readWithLibmdb(const QString& path) {
    ReadDatabase db;
    // An empty map on failure, which sameAsWritten then reports as a wrong table count.
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        return db;
    // Bound buffers of 1 MiB, each with one more byte, so the longest memos written here come back
    // whole.
    mdb_set_bind_size(mdb, 1 << 20);
    mdb_read_catalog(mdb, MDB_TABLE);
    // Only user tables are read, so system tables never enter the comparison.
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (!mdb_is_user_table(entry))
            continue;
        MdbTableDef* t = mdb_read_table(entry);
        if (!t)
            continue;
        mdb_read_columns(t);
        ReadTable& out = db[QString::fromUtf8(entry->object_name)];
        const unsigned n = t->num_cols;
        std::vector<std::vector<char>> buffers(n, std::vector<char>(mdb->bind_size + 1));
        std::vector<int> lengths(n);
        for (unsigned c = 0; c < n; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c));
            out.columns << QString::fromUtf8(col->name);
            // libmdb numbers columns from 1, hence c + 1 when binding.
            mdb_bind_column(t, static_cast<int>(c + 1), buffers[c].data(), &lengths[c]);
        }
        mdb_rewind_table(t);
        std::vector<MdbField> fields(n);
        while (mdb_fetch_row(t)) {
            int start = 0;
            size_t size = 0;
            // mdb_fetch_row has already moved past the row, so cur_row - 1 finds the row just
            // fetched; cracking it again gives each field's null flag, which the bound buffers do
            // not carry.
            mdb_find_row(mdb, static_cast<int>(t->cur_row) - 1, &start, &size);
            mdb_crack_row(t, start & 0x1fff, size, fields.data());
            QList<Cell> row;
            for (unsigned c = 0; c < n; ++c) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c));
                // Booleans are never taken as NULL, so a false Boolean reads as the text the
                // binding gave, matching expectedCell.
                if (fields[c].is_null && col->col_type != MDB_BOOL)
                    row << Cell();
                else
                    row << QString::fromUtf8(buffers[c].data(), lengths[c]);
            }
            out.rows << row;
        }
        // Each table definition is freed before the next one is read, and the handle closed at the
        // end.
        mdb_free_tabledef(t);
    }
    mdb_close(mdb);
    return db;
}

// The written tables through our own reader (natalis-mdbreader's), which decodes texts from
// their stored bytes.
ReadDatabase readWithOurReader(const QString& path, const std::vector<jet::Table>& written) {
    // An empty map when the file or its table list cannot be read; a written table the reader
    // cannot find is skipped, so the table count then differs.
    ReadDatabase db;
    std::string error;
    const auto file = natalis::mdb::File::open(QFile::encodeName(path).toStdString(), error);
    if (!file || !file->readTableList())
        return db;
    for (const jet::Table& t : written) {
        const auto table = file->table(t.name, error);
        if (!table)
            continue;
        ReadTable& out = db[QString::fromStdString(t.name)];
        // Each written column, found by its name: a missing one reads as a column of its own.
        QList<int> indexes;
        for (const jet::Column& column : t.columns) {
            const int index = table->columnIndex(column.name);
            // A written column the file lacks gets the name "missing ..." and NULL cells, so the
            // column comparison fails and names it.
            out.columns << QString::fromStdString(index < 0 ? "missing " + column.name
                                                            : column.name);
            indexes << index;
        }
        table->scan(
            [&](const natalis::mdb::Row& row) {
                QList<Cell> cells;
                for (const int c : indexes) {
                    // A cell without a value, or in a missing column, reads as NULL.
                    const auto value = c < 0 ? std::nullopt : row.value(c);
                    cells << (value ? Cell(QString::fromStdString(*value)) : Cell());
                }
                out.rows << cells;
            },
            [](std::int64_t) {});
    }
    return db;
}

// Every user table through mdb-reader (tests/js/dump.mjs, beside its modules in the build).
ReadDatabase readWithMdbReader(const QString& path, QString* error) {
    QProcess node;
    // The script is run from the build folder with the database path as its only argument; the
    // wait is up to two minutes.
    node.start(QStringLiteral("node"), {QStringLiteral(NATALIS_BINARY_DIR "/js/dump.mjs"), path});
    node.waitForFinished(120000);
    ReadDatabase db;
    // A crash or a nonzero exit leaves the map empty and fills the error with the script's error
    // output and a hint on installing mdb-reader.
    if (node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
        *error =
            QString::fromUtf8(node.readAllStandardError()) +
            QStringLiteral(" (is mdb-reader installed? run scripts/install-deps.sh --tests BUILD)");
        return db;
    }
    // The script's output is JSON: a "tables" array whose items hold a name, columns with name and
    // type, and rows as arrays of values.
    const QJsonArray tables =
        QJsonDocument::fromJson(node.readAllStandardOutput()).object().value("tables").toArray();
    for (const auto& tv : tables) {
        const QJsonObject t = tv.toObject();
        ReadTable& out = db[t.value("name").toString()];
        for (const auto& c : t.value("columns").toArray()) {
            out.columns << c.toObject().value("name").toString();
            out.types << c.toObject().value("type").toString();
        }
        for (const auto& rv : t.value("rows").toArray()) {
            QList<Cell> row;
            for (const auto& v : rv.toArray()) {
                // JSON null is NULL, a Boolean is "1" or "0", and a number equal to its whole part
                // prints as a whole number (7.0 as "7"), others as QString::number gives them.
                if (v.isNull())
                    row << Cell();
                else if (v.isBool())
                    row << QString(v.toBool() ? "1" : "0");
                else if (v.isDouble())
                    row << (v.toDouble() == double(v.toInteger()) ? QString::number(v.toInteger())
                                                                  : QString::number(v.toDouble()));
                else
                    row << v.toString();
            }
            out.rows << row;
        }
    }
    return db;
}

// Runs a program and returns its standard output; the exit code is -1 when the program did not end
// normally, and the error output is kept when asked for.
QString runTool(const QString& program, const QStringList& args, int* exitCode = nullptr,
                QString* errors = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One table through mdb-export, one line a row; NULL and the empty text both come out empty.
QList<QStringList> readWithMdbExport(const QString& path, const QString& table) {
    // No header line, no quotes, escaped control characters and a tab between fields; the loop
    // below undoes the escapes.
    const QString out =
        runTool(QStringLiteral("mdb-export"), {"-H", "-Q", "-e", "-d", "\t", path, table});
    QList<QStringList> rows;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList fields;
        for (const QString& raw : line.split(QLatin1Char('\t'))) {
            QString f;
            for (qsizetype i = 0; i < raw.size(); ++i) {
                // A backslash escape becomes tab, carriage return or line feed; any other escaped
                // character stands for itself ("\\" gives "\"), and a backslash at the end of a
                // field is kept.
                if (raw[i] == QLatin1Char('\\') && i + 1 < raw.size()) {
                    const QChar e = raw[++i];
                    f += e == QLatin1Char('t')   ? QChar('\t')
                         : e == QLatin1Char('r') ? QChar('\r')
                         : e == QLatin1Char('n') ? QChar('\n')
                                                 : e;
                } else {
                    f += raw[i];
                }
            }
            fields << f;
        }
        rows << fields;
    }
    return rows;
}

// Compares what a reader returned with what was written, every value exactly.
bool sameAsWritten(const ReadDatabase& db, const std::vector<jet::Table>& written,
                   const QString& reader, QString* why) {
    // Checks in order the number of tables, each name, the column names in their order and the row
    // counts, then every cell against expectedCell; the first difference is written to why, with
    // rows counted from 1.
    if (db.size() != written.size()) {
        *why = QStringLiteral("%1 sees %2 tables, %3 were written")
                   .arg(reader)
                   .arg(db.size())
                   .arg(written.size());
        return false;
    }
    for (const jet::Table& t : written) {
        const QString name = QString::fromStdString(t.name);
        const auto it = db.find(name);
        if (it == db.end()) {
            *why = QStringLiteral("%1 does not see table %2").arg(reader, name);
            return false;
        }
        const ReadTable& r = it->second;
        QStringList columns;
        for (const Column& c : t.columns)
            columns << QString::fromStdString(c.name);
        if (r.columns != columns) {
            *why =
                QStringLiteral("%1: columns of %2 are %3").arg(reader, name, r.columns.join(','));
            return false;
        }
        if (r.rows.size() != static_cast<qsizetype>(t.rows.size())) {
            *why = QStringLiteral("%1: table %2 has %3 rows, %4 were written")
                       .arg(reader, name)
                       .arg(r.rows.size())
                       .arg(t.rows.size());
            return false;
        }
        for (size_t i = 0; i < t.rows.size(); ++i)
            for (size_t c = 0; c < t.columns.size(); ++c) {
                const Cell want = expectedCell(t.rows[i][c], t.columns[c].type);
                const Cell got = r.rows[static_cast<qsizetype>(i)][static_cast<qsizetype>(c)];
                if (want != got) {
                    *why =
                        QStringLiteral("%1: %2 row %3 column %4: got %5, wrote %6")
                            .arg(reader, name)
                            .arg(i + 1)
                            .arg(columns[static_cast<qsizetype>(c)], describe(got), describe(want));
                    return false;
                }
            }
    }
    return true;
}

bool mdbExportSameAsWritten(const QString& path, const std::vector<jet::Table>& written,
                            QString* why) {
    // mdb-tables with -1 lists one table a line, and the list must equal the written names in the
    // order they were written.
    const QStringList tables =
        runTool(QStringLiteral("mdb-tables"), {"-1", path}).split('\n', Qt::SkipEmptyParts);
    QStringList names;
    for (const auto& t : written)
        names << QString::fromStdString(t.name);
    if (tables != names) {
        *why = QStringLiteral("mdb-tables lists %1").arg(tables.join(','));
        return false;
    }
    for (const jet::Table& t : written) {
        const QString name = QString::fromStdString(t.name);
        const QList<QStringList> rows = readWithMdbExport(path, name);
        if (rows.size() != static_cast<qsizetype>(t.rows.size())) {
            *why = QStringLiteral("mdb-export: %1 has %2 rows").arg(name).arg(rows.size());
            return false;
        }
        for (size_t i = 0; i < t.rows.size(); ++i)
            for (size_t c = 0; c < t.columns.size(); ++c) {
                // NULL becomes the empty text on the written side, because mdb-export prints both
                // alike; a field missing from a short line also reads as empty.
                const QString want =
                    expectedCell(t.rows[i][c], t.columns[c].type).value_or(QString());
                const QString got =
                    rows[static_cast<qsizetype>(i)].value(static_cast<qsizetype>(c));
                if (want != got) {
                    *why =
                        QStringLiteral("mdb-export: %1 row %2 column %3: got \"%4\", wrote \"%5\"")
                            .arg(name)
                            .arg(i + 1)
                            .arg(c + 1)
                            .arg(got.left(60), want.left(60));
                    return false;
                }
            }
    }
    return true;
}

// The do/while makes the macro one statement. Each QVERIFY2 returns from the calling test on
// failure, so it reads the file through libmdb, mdb-export and mdb-reader in turn and stops at the
// first reader that disagrees.
#define VERIFY_READS_BACK(path, tables)                                                            \
    do {                                                                                           \
        QString why;                                                                               \
        QVERIFY2(sameAsWritten(readWithLibmdb(path), tables, "libmdb", &why), qPrintable(why));    \
        QVERIFY2(mdbExportSameAsWritten(path, tables, &why), qPrintable(why));                     \
        QString nodeError;                                                                         \
        const ReadDatabase viaNode = readWithMdbReader(path, &nodeError);                          \
        QVERIFY2(nodeError.isEmpty(), qPrintable(nodeError));                                      \
        QVERIFY2(sameAsWritten(viaNode, tables, "mdb-reader", &why), qPrintable(why));             \
    } while (0)

// The piece joined to itself times times; zero gives the empty string.
std::string repeat(const std::string& piece, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i)
        s += piece;
    return s;
}

QString mkmdbPath() {
    return QStringLiteral(NATALIS_BINARY_DIR "/tools/mkmdb/mkmdb");
}

// Creates or truncates the file and writes the bytes as given, with no conversion of line ends.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestJetWriter : public QObject {
    Q_OBJECT

private slots:
    void everyTypeReadsBackExactly();
    void manyRowsAcrossManyPages();
    void textsReadBackWholeInEveryForm();
    void rejectsBadDefinitionsAndValues_data();
    void rejectsBadDefinitionsAndValues();
    void abandonedWriterLeavesNoFile();
    void mkmdbBuildsTablesFromCsv();
    void mkmdbReportsBadInput_data();
    void mkmdbReportsBadInput();
    void syntheticCollectionIsDeterministicAndVaried();
    void collectionFixtureWritesTheHostTables();
    void readersAgreeOnDatabaseEngineFiles();

private:
    // One temporary folder for the whole test object; each test uses its own file names in it, and
    // the folder is removed with the object.
    QTemporaryDir dir_;
};

void TestJetWriter::everyTypeReadsBackExactly() {
    // "Åbc" is three characters, so 85 copies make 255; "αβγδε" is five, so 51 copies make 255.
    // The long memo is 21 characters times 500, 10500 in all.
    const std::string latin255 = repeat("Åbc", 85);                    // compressed, 255 characters
    const std::string greek255 = repeat("αβγδε", 51);                  // Unicode, 255 characters
    const std::string cjk = "中文の名前 & <音楽>";                     // never compressed
    const std::string longMemo = repeat("Memo text über 4 KB; ", 500); // chained LVAL rows
    const std::string longGreek = repeat("Μουσική ", 1500);            // chained, uncompressed
    const std::string midMemo = repeat("x", 3000);                     // one LVAL row

    std::vector<jet::Table> tables;
    // The rows set empty texts beside NULLs, both ends of Integer (-32768, 32767) and of Long,
    // quotes, tabs and line breaks, and one-character texts such as "中" in Text(2), which is three
    // bytes in UTF-8, so the limit there is not counted in bytes.
    tables.push_back(
        {"People",
         {{"ID", ColumnType::Long},
          {"Name", ColumnType::Text, 255},
          {"Artist", ColumnType::Boolean},
          {"Date1", ColumnType::Text, 8},
          {"Notes", ColumnType::Memo},
          {"Small", ColumnType::Integer},
          {"Code", ColumnType::Text, 2}},
         {
             {1, std::string("Antonín Dvořák"), true, std::string("18410908"),
              std::string("Czech composer"), 7, std::string("CZ")},
             {2, std::string(""), false, jet::Null, std::string(""), jet::Null, std::string("")},
             {3, jet::Null, jet::Null, std::string(""), jet::Null, -32768, jet::Null},
             {4, latin255, true, std::string("00000415"), longMemo, 32767, std::string("ab")},
             {5, greek255, false, std::string("19991300"), longGreek, 0, std::string("é")},
             {6, cjk, true, std::string("2000"), midMemo, 1, std::string("中")},
             {INT32_MIN, std::string("Quote \" comma , tab \t new\r\nline"), true,
              std::string("abcdefgh"), std::string("Line 1\nLine 2"), -1, std::string("\\")},
             {INT32_MAX, std::string("ÿ ab"), false, jet::Null, std::string("Ça & ça <b>"),
              jet::Null, std::string("ÿ")},
         }});
    // No variable columns at all.
    tables.push_back(
        {"Numbers",
         {{"A", ColumnType::Long}, {"B", ColumnType::Boolean}, {"C", ColumnType::Long}},
         {{1, true, jet::Null}, {jet::Null, false, -5}, {0, true, 2147483647}}});
    // A table with no rows still reads back with its column; Memos puts two long memos in one row
    // and a NULL beside a chained memo.
    tables.push_back({"Empty", {{"Only", ColumnType::Text, 10}}, {}});
    tables.push_back({"Memos",
                      {{"M1", ColumnType::Memo}, {"M2", ColumnType::Memo}},
                      {{midMemo, midMemo}, {longMemo, jet::Null}, {std::string("a"), longGreek}}});

    const QString path = dir_.filePath("types.mdb");
    VERIFY_WRITTEN(jet::writeDatabase(path.toStdString(), tables));
    VERIFY_READS_BACK(path, tables);

    // The schema must show each declared type, and each Text column with its declared length.
    const QString schema = runTool(QStringLiteral("mdb-schema"), {path});
    QVERIFY2(schema.contains(QRegularExpression("\\[Name\\]\\s+Text \\(255\\)")),
             qPrintable(schema));
    QVERIFY(schema.contains(QRegularExpression("\\[ID\\]\\s+Long Integer")));
    QVERIFY(schema.contains(QRegularExpression("\\[Artist\\]\\s+Boolean")));
    QVERIFY(schema.contains(QRegularExpression("\\[Notes\\]\\s+Memo")));
    QVERIFY(schema.contains(QRegularExpression("\\[Small\\]\\s+Integer")));
    QVERIFY(schema.contains(QRegularExpression("\\[Date1\\]\\s+Text \\(8\\)")));
}

void TestJetWriter::manyRowsAcrossManyPages() {
    // Enough rows for more than 512 data pages, so the page-list form of the usage map is used.
    jet::Table t{"Many",
                 {{"ID", ColumnType::Long},
                  {"Name", ColumnType::Text, 100},
                  {"Flag", ColumnType::Boolean},
                  {"Note", ColumnType::Memo}},
                 {}};
    // 40000 rows, every 1000th with a memo of "long " times 1200, 6000 characters; names end in "
    // 名" when i is a multiple of 3 and in " Ørn" otherwise.
    for (int i = 0; i < 40000; ++i)
        t.rows.push_back(
            {i, "Person " + std::to_string(i) + (i % 3 ? " Ørn" : " 名") + " of a long list",
             i % 2 == 0, i % 1000 == 0 ? Value(repeat("long ", 1200)) : Value(jet::Null)});
    // A second, small table written after the large one must still read back whole.
    const std::vector<jet::Table> tables = {t, {"After", {{"X", ColumnType::Long}}, {{1}, {2}}}};
    const QString path = dir_.filePath("many.mdb");
    VERIFY_WRITTEN(jet::writeDatabase(path.toStdString(), tables));
    // More than 513 pages of 4096 bytes confirms the data really spans more than 512 pages.
    QVERIFY(QFileInfo(path).size() > 513 * 4096);
    VERIFY_READS_BACK(path, tables);
}

// Characters above U+FFFF (surrogate pairs), combining marks and CJK, in every form a text can
// be stored in (compressed with runs of two-byte characters, plain UTF-16LE), in Text columns and
// in memos kept in the row, in one long-value row and in a chain of them: our reader and
// mdb-reader read every one back whole; libmdb agrees wherever its conversion can carry them.
void TestJetWriter::textsReadBackWholeInEveryForm() {
    // The empty text is in the list too, so every form must also keep "" apart from NULL.
    const std::vector<std::string> texts = {"Björk 🎤",
                                            "Zoe\u0308 Ame\u0301lie",
                                            "久石譲",
                                            "𠮷田 Ｔａｒｏ",
                                            "Sigur Rós 🎻🎹 live",
                                            "plain ascii",
                                            "é",
                                            "",
                                            "🎤",
                                            "a🎤b🎻c",
                                            "Мир 🌍 мир"};
    const std::string oneRow = repeat("🎤 Lied ", 200);       // one long-value row
    const std::string chained = repeat("🎻 Sigur Rós ", 600); // a chain of long-value rows
    // One ID column and then a Text and a Memo column for each of the three forms, seven in all;
    // each text row puts the same text in all six.
    std::vector<Column> columns = {{"ID", ColumnType::Long}};
    for (const auto& [suffix, form] :
         {std::pair{"Shortest", jet::TextForm::Shortest}, std::pair{"Plain", jet::TextForm::Plain},
          std::pair{"Compressed", jet::TextForm::Compressed}}) {
        columns.push_back({std::string("Text") + suffix, ColumnType::Text, 255, form});
        columns.push_back({std::string("Memo") + suffix, ColumnType::Memo, 255, form});
    }
    jet::Table table{"Names", columns, {}};
    int id = 0;
    for (const std::string& text : texts) {
        std::vector<Value> row{++id};
        for (int i = 0; i < 6; ++i)
            row.push_back(text);
        table.rows.push_back(row);
    }
    // The two long memos go into the three Memo columns, with "x" in the Text columns; a last row
    // of NULLs follows, ids running on from the text rows.
    for (const std::string& memo : {oneRow, chained})
        table.rows.push_back(
            {++id, std::string("x"), memo, std::string("x"), memo, std::string("x"), memo});
    table.rows.push_back({++id, jet::Null, jet::Null, jet::Null, jet::Null, jet::Null, jet::Null});
    const std::vector<jet::Table> tables = {table};
    const QString path = dir_.filePath("texts.mdb");
    VERIFY_WRITTEN(jet::writeDatabase(path.toStdString(), tables));

    QString why;
    QVERIFY2(sameAsWritten(readWithOurReader(path, tables), tables, "our reader", &why),
             qPrintable(why));
    QString nodeError;
    const ReadDatabase viaNode = readWithMdbReader(path, &nodeError);
    QVERIFY2(nodeError.isEmpty(), qPrintable(nodeError));
    QVERIFY2(sameAsWritten(viaNode, tables, "mdb-reader", &why), qPrintable(why));
    // libmdb is held to the same values only for cells that are not NULL and hold no surrogate
    // pair, i.e. no character above U+FFFF; at throws if it lacks the table.
    const ReadTable viaLibmdb = readWithLibmdb(path).at("Names");
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (size_t c = 1; c < columns.size(); ++c) {
            const Cell want = expectedCell(table.rows[r][c], columns[c].type);
            if (want &&
                std::none_of(want->begin(), want->end(), [](QChar ch) { return ch.isSurrogate(); }))
                QCOMPARE(viaLibmdb.rows[qsizetype(r)][qsizetype(c)], want);
        }

    // The forms as they lie in the file: compressed with a switched run, and plain.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The search covers the whole file; the first pattern is the compressed form of the first
    // text, the second its plain UTF-16LE form, as the comment above says.
    QVERIFY(bytes.contains(QByteArray("\xff\xfe"
                                      "Bj\xf6rk \x00\x3c\xd8\xa4\xdf",
                                      13)));
    QVERIFY(bytes.contains(QByteArray("B\0j\0\xf6\0r\0k\0 \0\x3c\xd8\xa4\xdf", 16)));
}

// Each row picks a case of the switch below by number and gives a piece of the error text it must
// produce.
void TestJetWriter::rejectsBadDefinitionsAndValues_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("text too long") << 0 << "the column holds at most 4";
    QTest::newRow("text in a Long column") << 1 << "a Long column takes a whole number";
    QTest::newRow("invalid UTF-8") << 2 << "not valid UTF-8";
    QTest::newRow("table twice") << 3 << "defined twice";
    QTest::newRow("column twice") << 4 << "has the column \"a\" twice";
    QTest::newRow("Integer out of range") << 5 << "outside -32768..32767";
    QTest::newRow("too few values") << 6 << "has 1 values; the table has 2 columns";
    QTest::newRow("row too long") << 7 << "too long for a Jet row";
    QTest::newRow("text length 0") << 8 << "between 1 and 255";
    QTest::newRow("reserved name") << 9 << "reserved";
    QTest::newRow("NUL in a text") << 10 << "contains a NUL character";
    QTest::newRow("leading byte order mark") << 11 << "begins with a byte order mark";
    QTest::newRow("not storable compressed") << 12 << "cannot be stored compressed";
}

void TestJetWriter::rejectsBadDefinitionsAndValues() {
    QFETCH(int, which);
    QFETCH(QString, message);
    const QString path = dir_.filePath("bad.mdb");
    QString caught;
    {
        jet::Writer w(path.toStdString());
        // Every case starts from table T with a Text(4) and a Long column; some add a second
        // table, so errors are also checked after the first definition.
        w.beginTable("T", {{"A", ColumnType::Text, 4}, {"B", ColumnType::Long}});
        switch (which) {
        case 0:
            w.addRow({std::string("abcde"), 1});
            break;
        case 1:
            w.addRow({std::string("a"), std::string("1")});
            break;
        case 2:
            w.addRow({std::string("\xC3\x28"), 1});
            break;
        case 3:
            // "t" is taken as the same name as "T", so table names are compared without case, and
            // in case 4 column names likewise.
            w.beginTable("t", {{"x", ColumnType::Long}});
            break;
        case 4:
            w.beginTable("U", {{"A", ColumnType::Long}, {"a", ColumnType::Long}});
            break;
        case 5:
            w.beginTable("U", {{"I", ColumnType::Integer}});
            w.addRow({40000});
            break;
        case 6:
            w.addRow({std::string("a")});
            break;
        case 7: {
            std::vector<Column> cols;
            std::vector<Value> row;
            // Nine Text(255) columns each full of 255 "ω" make a row too long for a Jet row,
            // though each value fits its column.
            for (int i = 0; i < 9; ++i) {
                cols.push_back({"T" + std::to_string(i), ColumnType::Text, 255});
                row.emplace_back(std::in_place_type<std::string>, repeat("ω", 255));
            }
            w.beginTable("Wide", cols);
            w.addRow(row);
            break;
        }
        case 8:
            w.beginTable("U", {{"A", ColumnType::Text, 0}});
            break;
        case 9:
            // A system table name is refused as reserved.
            w.beginTable("msysobjects", {{"A", ColumnType::Long}});
            break;
        case 10:
            w.addRow({std::string("a\0b", 3), 1});
            break;
        case 11:
            w.addRow({std::string("\xEF\xBB\xBF"
                                  "ab"),
                      1});
            break;
        case 12: // U+4E00: its low byte would read as a switch of the compressed form
            w.beginTable("U", {{"A", ColumnType::Text, 10, jet::TextForm::Compressed}});
            w.addRow({std::string("\xE4\xB8\x80")});
            break;
        }
        // The first failure stops the writer, and finish answers it.
        const jet::Result finished = w.finish();
        QVERIFY(!finished);
        caught = QString::fromStdString(finished.error());
    }
    QVERIFY2(caught.contains(message), qPrintable(caught));
    // A failed writer leaves neither the target file nor any hidden file starting with ".bad.mdb"
    // in the folder.
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QDir(dir_.path()).entryList({".bad.mdb*"}, QDir::Hidden | QDir::Files).size(), 0);
}

void TestJetWriter::abandonedWriterLeavesNoFile() {
    // An existing file stays as it was when the new one is never finished.
    const QString path = dir_.filePath("keep.mdb");
    const std::vector<jet::Table> old = {{"Old", {{"A", ColumnType::Long}}, {{1}}}};
    VERIFY_WRITTEN(jet::writeDatabase(path.toStdString(), old));
    {
        // The writer is destroyed without finish, which must leave the file already at the path as
        // it was.
        jet::Writer w(path.toStdString());
        w.beginTable("New", {{"B", ColumnType::Long}});
        w.addRow({2});
    }
    VERIFY_READS_BACK(path, old);
    QCOMPARE(QDir(dir_.path()).entryList({".keep.mdb*"}, QDir::Hidden | QDir::Files).size(), 0);

    jet::Writer w(dir_.filePath("no/such/folder/x.mdb").toStdString());
    // In a folder that does not exist the first beginTable already fails, and finish returns the
    // same error text, which names the file.
    const jet::Result begun = w.beginTable("T", {{"A", ColumnType::Long}});
    QVERIFY(!begun);
    const jet::Result finished = w.finish();
    QVERIFY(!finished);
    const QString caught = QString::fromStdString(finished.error());
    QVERIFY2(caught == QString::fromStdString(begun.error()), qPrintable(caught));
    QVERIFY2(caught.contains("Cannot create") && caught.contains("x.mdb"), qPrintable(caught));
}

void TestJetWriter::mkmdbBuildsTablesFromCsv() {
    // A byte order mark, CR LF line ends, quoted and unquoted empty fields, line breaks inside
    // quotes, every spelling of a Boolean and a blank line that is skipped.
    writeFile(dir_.filePath("people.csv"),
              "\xEF\xBB\xBFID:Long,Name:Text:30,Artist:Boolean,Notes:Memo,Date1:Text:8\r\n"
              "1,Edvard Grieg,1,\"Composer,\r\npianist\",18430615\r\n"
              "2,,0,\"\",\r\n"
              "3,\"\",yes,,\"\"\r\n"
              "\r\n"
              "-4,\"Björk \"\"Guðmundsdóttir\"\"\",TRUE,Ελληνικά,00001121\r\n"
              "5,Zoë,No,,\r\n"
              "6,\"6\",false,x,\r\n");
    // A Text column without a length is written as Text(255), and LF line ends are read like CR
    // LF; a file with a header alone gives a table with no rows.
    writeFile(dir_.filePath("types.csv"), "TypeID:Long,Type:Text\n1,Composer\n2,Band & <Group>\n");
    writeFile(dir_.filePath("empty.csv"), "Only:Memo\n");
    const QString out = dir_.filePath("csv.mdb");
    int code = -1;
    QString errors;
    // Each argument after the output file has the form TABLE=FILE.csv; the table takes the name
    // before the equals sign.
    runTool(mkmdbPath(),
            {out, "ArtistPerson=" + dir_.filePath("people.csv"),
             "ArtistPersonType=" + dir_.filePath("types.csv"),
             "Nothing=" + dir_.filePath("empty.csv")},
            &code, &errors);
    QVERIFY2(code == 0, qPrintable(errors));

    const std::vector<jet::Table> expected = {
        {"ArtistPerson",
         {{"ID", ColumnType::Long},
          {"Name", ColumnType::Text, 30},
          {"Artist", ColumnType::Boolean},
          {"Notes", ColumnType::Memo},
          {"Date1", ColumnType::Text, 8}},
         {{1, std::string("Edvard Grieg"), true, std::string("Composer,\r\npianist"),
           std::string("18430615")},
          {2, jet::Null, false, std::string(""), jet::Null},
          {3, std::string(""), true, jet::Null, std::string("")},
          {-4, std::string("Björk \"Guðmundsdóttir\""), true, std::string("Ελληνικά"),
           std::string("00001121")},
          {5, std::string("Zoë"), false, jet::Null, jet::Null},
          {6, std::string("6"), false, std::string("x"), jet::Null}}},
        {"ArtistPersonType",
         {{"TypeID", ColumnType::Long}, {"Type", ColumnType::Text, 255}},
         {{1, std::string("Composer")}, {2, std::string("Band & <Group>")}}},
        {"Nothing", {{"Only", ColumnType::Memo}}, {}}};
    VERIFY_READS_BACK(out, expected);
    const QString schema = runTool(QStringLiteral("mdb-schema"), {out});
    QVERIFY(schema.contains(QRegularExpression("\\[Name\\]\\s+Text \\(30\\)")));
    QVERIFY(schema.contains(QRegularExpression("\\[Type\\]\\s+Text \\(255\\)")));
}

void TestJetWriter::mkmdbReportsBadInput_data() {
    // Each row gives the CSV bytes, the expected exit code and a piece of the error text; a
    // message starting with ':' is the line part that must follow the file's path.
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown type") << QByteArray("A:Long,B:Date\n1,2\n") << 1
                                  << ":1: column \"B:Date\": unknown type \"Date\"";
    QTest::newRow("length on a Long")
        << QByteArray("A:Long:4\n") << 1 << "only Text takes a length";
    QTest::newRow("bad length") << QByteArray("A:Text:300\n") << 1 << "from 1 to 255";
    QTest::newRow("no type") << QByteArray("A\n1\n") << 1 << ":1: column \"A\": no type";
    QTest::newRow("field count") << QByteArray("A:Long,B:Text\n1,x\n\"multi\nline\",y,z\n") << 1
                                 << ":3: the row has 3 fields; the header has 2";
    QTest::newRow("bad Boolean") << QByteArray("A:Boolean\r\n1\r\nmaybe\r\n") << 1
                                 << ":3: column \"A\": \"maybe\" is not a Boolean";
    QTest::newRow("bad number") << QByteArray("A:Long\n1\n2x\n") << 1
                                << ":3: column \"A\": \"2x\" is not a whole number";
    // 2147483648 is one more than the largest Long, so it is refused like any other text that is
    // no whole number.
    QTest::newRow("number too big") << QByteArray("A:Long\n2147483648\n") << 1
                                    << ":2: column \"A\": \"2147483648\" is not a whole number";
    QTest::newRow("unclosed quote")
        << QByteArray("A:Text\n\"open\n\nstill open\n") << 1 << ":2: a quoted field is not closed";
    QTest::newRow("text too long") << QByteArray("A:Text:3\nabcd\n") << 1
                                   << ":2: Row 1 of table \"T\", column \"A\": the text has 4";
    QTest::newRow("quote in field") << QByteArray("A:Text\nab\"c\n") << 1 << ":2: a quote inside";
    QTest::newRow("empty file") << QByteArray("") << 1 << "the file is empty";
    // A null array means no file at all, while the empty array of "empty file" writes a file of
    // zero bytes.
    QTest::newRow("no such file") << QByteArray() << 1 << "cannot open the file";
}

void TestJetWriter::mkmdbReportsBadInput() {
    QFETCH(QByteArray, csv);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString csvPath = dir_.filePath("bad.csv");
    // Removed first so "no such file" really finds none left by an earlier row.
    QFile::remove(csvPath);
    if (!csv.isNull())
        writeFile(csvPath, csv);
    const QString out = dir_.filePath("bad-csv.mdb");
    int code = -1;
    QString errors;
    runTool(mkmdbPath(), {out, "T=" + csvPath}, &code, &errors);
    QCOMPARE(code, exitCode);
    QVERIFY2(errors.contains(message), qPrintable(errors));
    if (message.startsWith(':'))
        QVERIFY2(errors.contains(csvPath + message), qPrintable(errors));
    // Bad input gives exit code 1 and no output file.
    QVERIFY(!QFileInfo::exists(out));

    // Usage errors are told apart from bad input.
    runTool(mkmdbPath(), {out}, &code, &errors);
    QCOMPARE(code, 2);
    runTool(mkmdbPath(), {out, csvPath}, &code, &errors);
    QCOMPARE(code, 2);
    QVERIFY(errors.contains("TABLE=FILE.csv"));
}

void TestJetWriter::syntheticCollectionIsDeterministicAndVaried() {
    const QString a = dir_.filePath("synthetic-a.mdb");
    const QString b = dir_.filePath("synthetic-b.mdb");
    const QString c = dir_.filePath("synthetic-c.mdb");
    // The same row count and seed 42 twice must give the same bytes, and seed 43 different ones.
    VERIFY_WRITTEN(jet::writeSyntheticCollection(a.toStdString(), 10000, 42));
    VERIFY_WRITTEN(jet::writeSyntheticCollection(b.toStdString(), 10000, 42));
    VERIFY_WRITTEN(jet::writeSyntheticCollection(c.toStdString(), 10000, 43));
    QFile fa(a), fb(b), fc(c);
    QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) &&
            fc.open(QIODevice::ReadOnly));
    const QByteArray bytesA = fa.readAll();
    QCOMPARE(bytesA, fb.readAll());
    QVERIFY(bytesA != fc.readAll());

    const ReadDatabase db = readWithLibmdb(a);
    QCOMPARE(db.size(), size_t(3));
    const ReadTable& person = db.at("ArtistPerson");
    QCOMPARE(person.columns, QStringList({"ArtistPersonID", "Name", "Sortby", "Artist", "Date1",
                                          "Date2", "TypeID"}));
    QCOMPARE(person.rows.size(), 10000);
    QCOMPARE(db.at("ArtistPersonType").columns,
             QStringList({"ArtistPersonTypeID", "ArtistPersonType", "Notes_PlainText", "Color"}));

    QSet<QString> typeIds;
    for (const auto& r : db.at("ArtistPersonType").rows)
        typeIds << *r[0];
    int fullDates = 0, noYear = 0, noDay = 0, empty = 0, null = 0, invalid = 0, noType = 0,
        unknownType = 0, ampersand = 0, lessThan = 0, nonAscii = 0;
    QSet<QString> monthDays;
    const QRegularExpression digits8("^\\d{8}$");
    // Date1 is sorted by kind in this order: NULL, empty, not eight digits, year 0000, day 00,
    // else a full date whose month and day are kept; "00000415" thus counts as having no year.
    for (const auto& r : person.rows) {
        const Cell& d1 = r[4];
        if (!d1)
            ++null;
        else if (d1->isEmpty())
            ++empty;
        else if (!digits8.match(*d1).hasMatch())
            ++invalid;
        else if (d1->startsWith("0000"))
            ++noYear;
        else if (d1->endsWith("00"))
            ++noDay;
        else {
            ++fullDates;
            monthDays << d1->mid(4, 4);
        }
        // TypeID -1 counts as no type; any other value absent from the type table counts as an
        // unknown type.
        if (r[6] == QString("-1"))
            ++noType;
        else if (r[6] && !typeIds.contains(*r[6]))
            ++unknownType;
        ampersand += r[1]->contains('&');
        lessThan += r[1]->contains('<');
        nonAscii +=
            std::any_of(r[1]->begin(), r[1]->end(), [](QChar ch) { return ch.unicode() > 127; });
    }
    // Dates over the whole year, a few percent odd ones of every kind.
    QVERIFY2(monthDays.size() >= 360, qPrintable(QString::number(monthDays.size())));
    QVERIFY(fullDates > 9000);
    for (int n : {noYear, noDay, empty, null, invalid, noType, unknownType})
        QVERIFY2(n > 10 && n < 500, qPrintable(QString::number(n)));
    QVERIFY(ampersand > 100 && lessThan > 100 && nonAscii > 1000);

    // The command: a usage error for a bad row count.
    int code = -1;
    // "many" is not a row count, so gencollection must end with the usage exit code 2.
    runTool(QStringLiteral(NATALIS_BINARY_DIR "/tools/gencollection/gencollection"),
            {dir_.filePath("g.mdb"), "many"}, &code);
    QCOMPARE(code, 2);
}

void TestJetWriter::collectionFixtureWritesTheHostTables() {
    using natalis::test::PersonRow;
    // The second person has a NULL Name, an empty Sortby, an Artist of true, a date without year
    // and a NULL Date2, and must read back that way.
    const std::vector<PersonRow> persons = {
        {1, QStringLiteral("Edvard Grieg"), QStringLiteral("Grieg, Edvard"), false,
         QStringLiteral("18430615"), QStringLiteral("19070904"), 1},
        {2, std::nullopt, QStringLiteral(""), true, QStringLiteral("0000"), std::nullopt, -1},
    };
    const QString plain = natalis::test::writeCollection(dir_.filePath("fixture1"), persons);
    const ReadDatabase db = readWithLibmdb(plain);
    QCOMPARE(db.size(), size_t(2));
    const ReadTable& p = db.at("ArtistPerson");
    QCOMPARE(p.columns, QStringList({"ArtistPersonID", "Name", "Sortby", "Artist", "Date1", "Date2",
                                     "TypeID"}));
    QCOMPARE(p.rows.size(), 2);
    QCOMPARE(p.rows[1], (QList<Cell>{"2", Cell(), "", "1", "0000", Cell(), "-1"}));
    // The default type table has five rows; the fifth is Conductor with NULL Notes and Color.
    QCOMPARE(db.at("ArtistPersonType").rows.size(), 5);
    QCOMPARE(db.at("ArtistPersonType").rows[4], (QList<Cell>{"5", "Conductor", Cell(), Cell()}));

    // With the last argument true the fixture writes four tables and more person columns, and
    // Date1 moves to index 7.
    const QString extra = natalis::test::writeCollection(dir_.filePath("fixture2"), persons,
                                                         natalis::test::defaultTypes(), true);
    const ReadDatabase dbx = readWithLibmdb(extra);
    QCOMPARE(dbx.size(), size_t(4));
    QVERIFY(dbx.at("ArtistPerson").columns.size() > 7);
    QCOMPARE(dbx.at("ArtistPerson").columns.indexOf("Date1"), 7);

    natalis::test::CollectionOptions options;
    options.withTypeTable = false;
    options.omitColumns = {"Date2"};
    // No type table and no Date2 column leave a single table without that column.
    const QString missing =
        natalis::test::writeCollection(dir_.filePath("fixture3"), persons, {}, options);
    const ReadDatabase dbm = readWithLibmdb(missing);
    QCOMPARE(dbm.size(), size_t(1));
    QVERIFY(!dbm.at("ArtistPerson").columns.contains("Date2"));
}

void TestJetWriter::readersAgreeOnDatabaseEngineFiles() {
    // Files the database engine itself wrote: both readers must see the same tables and the same
    // texts and numbers, which checks the reading side of the comparisons above.
    // They are kept in tests/fixtures with their licence notes.
    const QString folder = natalis::test::jetSamplesFolder();
    QStringList files;
    for (const QString& f : QDir(folder).entryList({"*.mdb"}))
        files << QDir(folder).filePath(f);
    if (files.isEmpty())
        QSKIP("The database engine's sample files are not on this machine.");
    // For each sample file both readers must see at least one table, the same table names and
    // column lists, and the same row counts.
    for (const QString& file : files) {
        const ReadDatabase viaMdb = readWithLibmdb(file);
        QString error;
        const ReadDatabase viaNode = readWithMdbReader(file, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(!viaMdb.empty(), qPrintable(file));
        QCOMPARE(viaMdb.size(), viaNode.size());
        for (const auto& [name, t] : viaMdb) {
            QVERIFY2(viaNode.count(name), qPrintable(name));
            const ReadTable& n = viaNode.at(name);
            QCOMPARE(t.columns, n.columns);
            QCOMPARE(t.rows.size(), n.rows.size());
            for (qsizetype i = 0; i < t.rows.size(); ++i)
                for (qsizetype c = 0; c < t.columns.size(); ++c) {
                    // Only the types both readers print alike.
                    static const QStringList comparable = {"text",    "memo", "long",
                                                           "integer", "byte", "boolean"};
                    if (comparable.contains(n.types[c]))
                        QCOMPARE(t.rows[i][c], n.rows[i][c]);
                }
        }
    }
}

// GUI-less main, since these tests run only command-line tools and file readers.
QTEST_GUILESS_MAIN(TestJetWriter)
#include "test_jetwriter.moc"
