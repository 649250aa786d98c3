#include "data/database.h"

#include "app/context.h"
#include "data/mdbreader/mdbfile.h"
#include "data/mdbprocess.h"
#include "support/error.h"
#include "support/fileoperations.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace natalis {

namespace {
const QString openProName = QStringLiteral("TDM.OpenDatabase");
const QString personTable = QStringLiteral("ArtistPerson");
const QString typeTable = QStringLiteral("ArtistPersonType");
const QStringList personColumnNames = {QStringLiteral("ArtistPersonID"), QStringLiteral("Name"),
                                       QStringLiteral("Sortby"),         QStringLiteral("Artist"),
                                       QStringLiteral("Date1"),          QStringLiteral("Date2"),
                                       QStringLiteral("TypeID")};
const QStringList typeColumnNames = {QStringLiteral("ArtistPersonTypeID"),
                                     QStringLiteral("ArtistPersonType"),
                                     QStringLiteral("Notes_PlainText"), QStringLiteral("Color")};

// What the reader sends besides its phases.
enum Message : quint8 {
    VersionMessage = 2, // the database version text
    FailureMessage,     // the file cannot be read; the text says why
    MissingMessage,     // a table or column the database lacks
    PersonMessage,      // a kept ArtistPerson row: its values
    TypeMessage,        // a kept ArtistPersonType row: its values
};

std::atomic<int> readerTimeoutMs{20000};

// Why a reader that broke off did: in plain words, with where it was.
QString damagedText(const mdb::Outcome& outcome) {
    QString text = QStringLiteral("The file is damaged: ");
    text += outcome.phase.isEmpty() ? QStringLiteral("reading it failed")
                                    : outcome.phase + QStringLiteral(" failed");
    return text + QStringLiteral(" (") + outcome.detail + QStringLiteral(").");
}

QString monthDay(const QString& date) {
    return date.mid(4, 4);
}

struct FileStamp {
    QDateTime modified;
    qint64 size = -1;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path) {
    const QFileInfo info(path);
    return {info.lastModified(), info.exists() ? info.size() : -1};
}
} // namespace

CollectionRows::DatePart CollectionRows::DatePart::of(const Recordset::Value& date,
                                                      qsizetype from) {
    DatePart part;
    if (!date)
        return part;
    const QString text = date->mid(from, 4);
    part.isNull = false;
    part.size = static_cast<quint8>(text.size());
    std::copy_n(text.utf16(), text.size(), part.text);
    return part;
}

QString CollectionRows::DatePart::view() const {
    return isNull ? QString() : QString::fromRawData(reinterpret_cast<const QChar*>(text), size);
}

class CollectionDatabase::Impl {
public:
    QString fileName;
    bool open = false;
    int readings = 0;
    QSet<QString> plannedThisDay;
    QSet<QString> plannedForthcoming;
    std::unique_ptr<CollectionRows> rows;
    FileStamp rowsStamp;

    void read(const QSet<QString>& thisDayKeys, const QSet<QString>& forthcomingKeys);
};

CollectionDatabase::CollectionDatabase() : m_impl(std::make_unique<Impl>()) {}
CollectionDatabase::~CollectionDatabase() = default;

void CollectionDatabase::SetReaderTimeout(int milliseconds) {
    readerTimeoutMs = milliseconds;
}

bool CollectionDatabase::OpenDatabase(Context& ctx, const QString& DBname) {
    // A folder of that name is no database file either.
    if (!DoesFileExist(DBname)) {
        ctx.FailStartup(openProName,
                        QStringLiteral("Database: \"") + DBname +
                            QStringLiteral("\" does not exist!"),
                        QStringLiteral("Please select a correct database."));
        return false;
    }
    const QString path = QFileInfo(DBname).absoluteFilePath();
    const auto fail = [&](const QString& reason) {
        ctx.FailStartup(openProName, QStringLiteral("Error: ") + reason,
                        QStringLiteral("Unrecognized database format."));
        return false;
    };
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The file cannot be read: %1.").arg(probe.errorString()));
    probe.close();

    QString version;
    QString failure;
    const mdb::Outcome outcome = mdb::runReader(
        [&path](mdb::Channel& channel) {
            channel.phase(QStringLiteral("opening it"));
            QString error;
            const auto file = mdb::File::open(path, error);
            if (!file) {
                channel.send(FailureMessage, error.toUtf8());
                return;
            }
            channel.send(VersionMessage, file->versionText().toUtf8());
            channel.phase(QStringLiteral("reading its list of tables"));
            if (!file->readTableList())
                channel.send(
                    FailureMessage,
                    QByteArrayLiteral("The file is damaged: its list of tables cannot be read."));
        },
        [&](quint8 kind, const QByteArray& payload) {
            if (kind == VersionMessage)
                version = QString::fromUtf8(payload);
            else if (kind == FailureMessage)
                failure = QString::fromUtf8(payload);
        },
        readerTimeoutMs);

    switch (outcome.status) {
    case mdb::Outcome::NotStarted:
        // Stands where the database engine would be missing: nothing can read the file.
        ctx.WriteToLog(openProName, QStringLiteral("The database reader could not be started: ") +
                                        outcome.detail);
        ctx.FailStartup(openProName, QStringLiteral("No database engine is installed!"),
                        ctx.APPinformation.Name + QStringLiteral(" cannot continue."));
        return false;
    case mdb::Outcome::Stopped:
    case mdb::Outcome::TimedOut:
        return fail(damagedText(outcome));
    case mdb::Outcome::Finished:
        break;
    }
    if (!failure.isEmpty())
        return fail(failure);

    m_impl->fileName = path;
    m_impl->open = true;
    m_impl->readings = 0;
    m_impl->rows.reset();
    ctx.APPinformation.JetVersion = version;
    ctx.WriteToLog(openProName, DBname + QStringLiteral(" is now open"));
    return true;
}

bool CollectionDatabase::CloseDatabase(Context& ctx) {
    m_impl->open = false;
    m_impl->rows.reset();
    ctx.WriteToLog(QStringLiteral("TDM.CloseDatabase"), QStringLiteral("Database is now closed"));
    return true;
}

bool CollectionDatabase::IsOpen() const {
    return m_impl->open;
}
QString CollectionDatabase::FileName() const {
    return m_impl->fileName;
}
int CollectionDatabase::Readings() const {
    return m_impl->readings;
}

void CollectionDatabase::PlanReading(const QSet<QString>& thisDayKeys,
                                     const QSet<QString>& forthcomingKeys) {
    m_impl->plannedThisDay = thisDayKeys;
    m_impl->plannedForthcoming = forthcomingKeys;
    m_impl->rows.reset();
}

const CollectionRows& CollectionDatabase::Rows(const QSet<QString>& thisDayKeys,
                                               const QSet<QString>& forthcomingKeys) {
    Impl& d = *m_impl;
    if (!d.open)
        throw DatabaseError(QStringLiteral("No database is open."));
    const bool covered = d.rows && d.rows->thisDayKeys.contains(thisDayKeys) &&
                         d.rows->forthcomingKeys.contains(forthcomingKeys) &&
                         d.rowsStamp == stampOf(d.fileName);
    if (!covered)
        d.read(d.plannedThisDay + thisDayKeys, d.plannedForthcoming + forthcomingKeys);
    return *d.rows;
}

void CollectionDatabase::Impl::read(const QSet<QString>& thisDayKeys,
                                    const QSet<QString>& forthcomingKeys) {
    rows.reset();
    auto result = std::make_unique<CollectionRows>();
    result->thisDayKeys = thisDayKeys;
    result->forthcomingKeys = forthcomingKeys;
    const FileStamp stamp = stampOf(fileName);
    QString failure;
    std::vector<Recordset::Value> values;

    // In the reader: one walk over ArtistPerson keeps the rows whose Date1 or Date2 falls on one
    // of the month-days; one walk over ArtistPersonType keeps the types those rows refer to.
    const auto job = [&](mdb::Channel& channel) {
        const QString path = fileName;
        channel.phase(QStringLiteral("opening it"));
        QString error;
        const auto file = mdb::File::open(path, error);
        if (!file) {
            channel.send(FailureMessage, error.toUtf8());
            return;
        }
        channel.phase(QStringLiteral("reading its list of tables"));
        if (!file->readTableList()) {
            channel.send(FailureMessage, "The file is damaged: its list of tables cannot be read.");
            return;
        }
        const auto columnsOf = [&](mdb::Table& table, const QString& tableName,
                                   const QStringList& names) {
            std::vector<int> columns;
            for (const QString& name : names) {
                columns.push_back(table.columnIndex(name));
                if (columns.back() < 0)
                    channel.send(MissingMessage, (tableName + QLatin1Char('.') + name).toUtf8());
            }
            return columns;
        };
        const auto packRow = [](const mdb::Row& row, const std::vector<int>& columns) {
            QByteArray out;
            for (int column : columns) {
                if (column < 0 || row.isNull(column)) {
                    Recordset::PackUtf8(out, nullptr);
                } else {
                    const QByteArray text = row.text(column);
                    Recordset::PackUtf8(out, &text);
                }
            }
            return out;
        };
        const auto onPage = [&channel](qint64 pages) {
            if (pages % 256 == 0)
                channel.tick();
        };

        QSet<QString> typeIds;
        // Opens one table, or says why not and gives nothing.
        const auto openTable = [&](const QString& name) {
            channel.phase(QStringLiteral("reading the table \"%1\"").arg(name));
            auto table = file->table(name, error);
            if (!table)
                channel.send(error.isEmpty() ? MissingMessage : FailureMessage,
                             (error.isEmpty() ? name : error).toUtf8());
            return table;
        };
        const auto persons = openTable(personTable);
        if (!persons)
            return;
        const std::vector<int> personColumns = columnsOf(*persons, personTable, personColumnNames);
        const int date1 = personColumns[CollectionRows::PersonDate1];
        const int date2 = personColumns[CollectionRows::PersonDate2];
        const int typeId = personColumns[CollectionRows::PersonTypeId];
        if (date1 >= 0) {
            persons->scan(
                [&](const mdb::Row& row) {
                    // A NULL date matches nothing.
                    bool keep = false;
                    if (!row.isNull(date1)) {
                        const QString md1 = monthDay(QString::fromUtf8(row.text(date1)));
                        keep = thisDayKeys.contains(md1) || forthcomingKeys.contains(md1);
                    }
                    if (!keep && date2 >= 0 && !row.isNull(date2))
                        keep = thisDayKeys.contains(monthDay(QString::fromUtf8(row.text(date2))));
                    if (!keep)
                        return;
                    if (typeId >= 0 && !row.isNull(typeId))
                        typeIds.insert(QString::fromUtf8(row.text(typeId)));
                    channel.send(PersonMessage, packRow(row, personColumns));
                },
                onPage);
        }

        const auto types = openTable(typeTable);
        if (!types)
            return;
        const std::vector<int> typeColumns = columnsOf(*types, typeTable, typeColumnNames);
        const int key = typeColumns[CollectionRows::TypeKey];
        if (key >= 0 && !typeIds.isEmpty()) {
            types->scan(
                [&](const mdb::Row& row) {
                    if (!row.isNull(key) && typeIds.contains(QString::fromUtf8(row.text(key))))
                        channel.send(TypeMessage, packRow(row, typeColumns));
                },
                onPage);
        }
    };

    const auto receive = [&](quint8 kind, const QByteArray& payload) {
        switch (kind) {
        case FailureMessage:
            failure = QString::fromUtf8(payload);
            break;
        case MissingMessage:
            result->missing << QString::fromUtf8(payload);
            break;
        case PersonMessage:
            if (Recordset::UnpackRow(payload, values) &&
                values.size() == CollectionRows::PersonColumns)
                result->persons.push_back(
                    {payload, CollectionRows::DatePart::of(values[CollectionRows::PersonDate1], 4),
                     CollectionRows::DatePart::of(values[CollectionRows::PersonDate2], 4)});
            break;
        case TypeMessage:
            if (Recordset::UnpackRow(payload, values) &&
                values.size() == CollectionRows::TypeColumns) {
                const QString id = values[CollectionRows::TypeKey].value_or(QString());
                result->types.insert(id, values);
            }
            break;
        default:
            break;
        }
    };

    const mdb::Outcome outcome = mdb::runReader(job, receive, readerTimeoutMs);
    ++readings;
    switch (outcome.status) {
    case mdb::Outcome::NotStarted:
        throw DatabaseError(QStringLiteral("The database reader could not be started: ") +
                            outcome.detail);
    case mdb::Outcome::Stopped:
    case mdb::Outcome::TimedOut:
        throw DatabaseError(QStringLiteral("The collection database cannot be read. ") +
                            damagedText(outcome));
    case mdb::Outcome::Finished:
        break;
    }
    if (!failure.isEmpty())
        throw DatabaseError(QStringLiteral("The collection database cannot be read. ") + failure);
    rows = std::move(result);
    rowsStamp = stamp;
}

} // namespace natalis
