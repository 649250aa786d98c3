#include "data/database.h"

#include "data/readerclient.h"
#include "support/files.h"
#include "support/logfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <sys/stat.h>
#include <type_traits>
#include <unordered_set>

namespace natalis {

namespace {
const QString openProName = QStringLiteral("TDM.OpenDatabase");
const QString cannotRead = QStringLiteral("The collection database cannot be read. ");
const QString noReader = QStringLiteral("The database reader could not be started: ");

DatabaseFailure failure(DatabaseFailure::Kind kind, QString detail) {
    return {kind, std::move(detail)};
}

// Why the file that stat(2) told of is no file the reader may open, or an empty text. Anything
// but a regular file is turned away before the reader sees it: opening a FIFO would wait for a
// writer.
QString notARegularFile(const struct stat& info) {
    if (S_ISREG(info.st_mode))
        return {};
    const char* what = S_ISFIFO(info.st_mode)                           ? "a named pipe (FIFO)"
                       : S_ISSOCK(info.st_mode)                         ? "a socket"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                                                                        : "no regular file";
    return QStringLiteral("The file is not a database file but %1.").arg(QLatin1String(what));
}

// The month-days of a reading as its job carries them.
QByteArray readPayload(const MonthDaySet& thisDay, const MonthDaySet& forthcoming) {
    QByteArray payload;
    for (const MonthDaySet* set : {&thisDay, &forthcoming}) {
        const std::vector<std::uint16_t> numbers = set->numbers();
        reader::AppendU16(payload, std::uint16_t(numbers.size()));
        for (const std::uint16_t number : numbers)
            reader::AppendU16(payload, number);
    }
    return payload;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::optional<QString> textOf(const reader::ValueReader::Value& v) {
    if (v.tag == reader::NullTag)
        return std::nullopt;
    return fromUtf8(v.text);
}

// Reads the values of one frame in order; false when there are more or fewer than `count` or
// a value is not of its kind.
class Values {
public:
    Values(QByteArrayView payload, int count) {
        Q_ASSERT(count <= int(m_values.size()));
        reader::ValueReader r(payload.data(), size_t(payload.size()));
        for (int i = 0; i < count; ++i) {
            const auto v = r.next();
            if (!v) {
                m_ok = false;
                return;
            }
            m_values[i] = *v;
        }
        m_ok = r.atEnd();
    }
    bool ok() const { return m_ok; }
    // A text or NULL.
    template <typename Text> bool text(int i, Text& out) {
        if (m_values[i].tag == reader::NumberTag)
            return m_ok = false;
        if constexpr (std::is_same_v<Text, NullableText> || std::is_same_v<Text, DateText>)
            out = m_values[i].tag == reader::NullTag ? Text() : Text::fromUtf8(m_values[i].text);
        else
            out = textOf(m_values[i]);
        return true;
    }
    // A number or NULL.
    bool number(int i, std::optional<qint64>& out) {
        if (m_values[i].tag == reader::TextTag)
            return m_ok = false;
        out = m_values[i].tag == reader::NumberTag ? std::optional<qint64>(m_values[i].number)
                                                   : std::nullopt;
        return true;
    }

private:
    // As many as the longest row has: no allocation for every row.
    std::array<reader::ValueReader::Value, std::max<int>(reader::PersonValues, reader::TypeValues)>
        m_values;
    bool m_ok = true;
};

bool unpackPerson(QByteArrayView payload, PersonRow& row) {
    Values v(payload, reader::PersonValues);
    if (!v.ok())
        return false;
    std::optional<qint64> id, artist, typeId, flags;
    if (!v.number(reader::PersonId, id) || !v.text(reader::PersonName, row.Name) ||
        !v.text(reader::PersonSortby, row.Sortby) || !v.number(reader::PersonArtist, artist) ||
        !v.text(reader::PersonDate1, row.Date1) || !v.text(reader::PersonDate2, row.Date2) ||
        !v.number(reader::PersonTypeId, typeId) || !v.number(reader::PersonFlags, flags) || !flags)
        return false;
    // A sort name that is the name itself shares its characters.
    if (row.Sortby && row.Name && row.Sortby.utf8() == row.Name.utf8())
        row.Sortby = row.Name;
    row.ArtistPersonID = static_cast<qint32>(id.value_or(0));
    row.Artist = artist.value_or(0) != 0;
    if (typeId)
        row.TypeID = static_cast<qint32>(*typeId);
    row.onThisDay = (*flags & reader::OnThisDayFlag) != 0;
    row.onForthcoming = (*flags & reader::OnForthcomingFlag) != 0;
    return true;
}

bool unpackType(QByteArrayView payload, TypeRow& row) {
    Values v(payload, reader::TypeValues);
    if (!v.ok())
        return false;
    std::optional<qint64> id;
    if (!v.number(reader::TypeId, id) || !v.text(reader::TypeName, row.ArtistPersonType) ||
        !v.text(reader::TypeNotes, row.Notes_PlainText) || !v.number(reader::TypeColor, row.Color))
        return false;
    row.ArtistPersonTypeID = static_cast<qint32>(id.value_or(0));
    return true;
}

bool unpackRejected(QByteArrayView payload, CollectionRows::Rejected& rejected) {
    reader::ValueReader r(payload.data(), size_t(payload.size()));
    const auto table = r.next();
    const auto rows = r.next();
    if (!table || !rows || table->tag != reader::TextTag || rows->tag != reader::NumberTag ||
        !r.atEnd())
        return false;
    rejected = {fromUtf8(table->text), rows->number, {}};
    return true;
}

// The entry of the table, added last when it has none yet.
CollectionRows::Rejected& rejectedOf(std::vector<CollectionRows::Rejected>& rejected,
                                     const QString& table) {
    for (CollectionRows::Rejected& entry : rejected)
        if (entry.table == table)
            return entry;
    rejected.push_back({table, 0, {}});
    return rejected.back();
}

bool unpackDamagedRow(QByteArrayView payload, std::vector<CollectionRows::Rejected>& rejected) {
    reader::ValueReader r(payload.data(), size_t(payload.size()));
    const auto table = r.next();
    const auto id = r.next();
    const auto reason = r.next();
    if (!table || !id || !reason || table->tag != reader::TextTag || id->tag == reader::TextTag ||
        reason->tag != reader::TextTag || !r.atEnd())
        return false;
    rejectedOf(rejected, fromUtf8(table->text))
        .known.push_back(
            {id->tag == reader::NumberTag ? std::optional<qint64>(id->number) : std::nullopt,
             fromUtf8(reason->text)});
    return true;
}

// The frames a reading of rows sends besides the rows: the missing columns, the rejected and
// damaged rows, a failure and the reader's version. False for a frame that does not belong to
// such a reading.
bool receiveReport(reader::Frame kind, QByteArrayView payload, QStringList& missing,
                   std::vector<CollectionRows::Rejected>& rejected, QString& failed) {
    switch (kind) {
    case reader::MissingFrame:
        missing << QString::fromUtf8(payload);
        return true;
    case reader::DamagedRowFrame:
        return unpackDamagedRow(payload, rejected);
    case reader::RejectedFrame: {
        CollectionRows::Rejected count;
        if (!unpackRejected(payload, count))
            return false;
        rejectedOf(rejected, count.table).rows = count.rows;
        return true;
    }
    case reader::FailureFrame:
        failed = QString::fromUtf8(payload);
        return true;
    case reader::VersionFrame:
        return true;
    default:
        return false;
    }
}

// Why the reader did not get the file open, or did not finish; nullopt when it did.
std::optional<DatabaseFailure> openingFailureOf(const reader::Outcome& outcome,
                                                const QString& failed) {
    switch (outcome.status) {
    case reader::Outcome::NotStarted:
        return failure(DatabaseFailure::NoReader, noReader + outcome.detail);
    case reader::Outcome::Stopped:
    case reader::Outcome::TimedOut:
        if (outcome.signal != 0)
            return failure(DatabaseFailure::ReaderStopped, reader::StoppedBySignalText(outcome));
        return failure(DatabaseFailure::NotADatabase, reader::DamagedText(outcome));
    case reader::Outcome::Ready:
    case reader::Outcome::Finished:
        break;
    }
    if (!failed.isEmpty())
        return failure(DatabaseFailure::NotADatabase, failed);
    return std::nullopt;
}

// Why a reading failed: the reader did not finish, or it sent a failure; nullopt when neither.
std::optional<DatabaseFailure> failureOf(const reader::Outcome& outcome, const QString& failed) {
    auto why = openingFailureOf(outcome, failed);
    if (why && why->kind != DatabaseFailure::NoReader)
        why->detail.prepend(cannotRead);
    return why;
}

// The reader StartReaderAhead started, waiting to be taken over by an opening of its file.
struct ReaderAhead {
    std::mutex mutex;
    QString path; // absolute
    FileStamp stamp;
    std::unique_ptr<reader::ReaderProcess> process;
};

ReaderAhead& readerAhead() {
    static ReaderAhead ahead;
    return ahead;
}

// The reader started ahead on the file at `path` as it is now, or null. Any other reader started
// ahead is ended: one reader process a run.
std::unique_ptr<reader::ReaderProcess> takeReaderAhead(const QString& path,
                                                       const FileStamp& stamp) {
    ReaderAhead& ahead = readerAhead();
    std::lock_guard lock(ahead.mutex);
    auto process = std::move(ahead.process);
    if (process && (ahead.path != path || !(ahead.stamp == stamp)))
        process.reset();
    return process;
}

// The rows of a reading narrowed to month-days that it covers: each row's membership is
// decided again from its dates, by the same test the reader makes.
std::unique_ptr<CollectionRows> narrow(const CollectionRows& wide, const MonthDaySet& thisDay,
                                       const MonthDaySet& forthcoming) {
    auto result = std::make_unique<CollectionRows>();
    result->thisDayDays = thisDay;
    result->forthcomingDays = forthcoming;
    result->missing = wide.missing;
    result->rejected = wide.rejected;
    std::unordered_set<qint32> typeIds;
    const auto on = [](const MonthDaySet& set, const DateText& date) {
        return date && set.containsDateText(*date);
    };
    for (const PersonRow& person : wide.persons) {
        PersonRow row = person;
        row.onThisDay = on(thisDay, row.Date1) || on(thisDay, row.Date2);
        row.onForthcoming = on(forthcoming, row.Date1);
        if (!row.onThisDay && !row.onForthcoming)
            continue;
        if (row.TypeID)
            typeIds.insert(*row.TypeID);
        result->persons.push_back(std::move(row));
    }
    for (const TypeRow& type : wide.types)
        if (typeIds.count(type.ArtistPersonTypeID))
            result->types.push_back(type);
    return result;
}
} // namespace

class CollectionDatabase::Impl {
public:
    LogFile* log = nullptr;
    int readerTimeoutMs = 20000;
    QString fileName;
    bool open = false;
    // The reader that opened the file, waiting for its first job, and the file as it was then.
    std::unique_ptr<reader::ReaderProcess> waiting;
    FileStamp waitingStamp;
    QByteArray jobAhead;     // the reading that reader was given by readAhead(); null when none
    QByteArray jobAtOpening; // a reading asked for before the opening, given with it
    // The reader of the last job: it ends by itself once done, and is reaped later
    // (reapEndedReader, the next job, the file's closing), so that nothing waits for its exit.
    std::unique_ptr<reader::ReaderProcess> lastReader;
    std::unique_ptr<CollectionRows> rows;     // the last reading
    FileStamp rowsStamp;                      // the file as it was when that reading began
    std::unique_ptr<CollectionRows> narrowed; // the last reading narrowed to what was asked
    QString diagnostics;
    // An opening begun and not yet finished: the file and its reader at work, or why no reader
    // was asked.
    struct Opening {
        QString path; // as given
        QString absolute;
        FileStamp stamp;
        std::unique_ptr<reader::ReaderProcess> process;
        std::optional<DatabaseFailure> refused;
    };
    std::optional<Opening> opening;

    void writeLog(const QString& proName, const QString& text) {
        if (log)
            log->WriteToLog(proName, text);
    }
    std::unique_ptr<reader::ReaderProcess> newReader(const QString& path) const {
        return std::make_unique<reader::ReaderProcess>(reader::ReaderProgram(), QStringList{path},
                                                       readerTimeoutMs);
    }
    // Runs the job in the reader that opened the file, or in a new one when the file has changed
    // since or that reader has done its job. `receive` takes what the opening says too. A reader
    // that was ended while it waited says so as any reader ended by a signal does.
    reader::Outcome runJob(reader::Job job, QByteArrayView payload,
                           const reader::Receiver& receive) {
        std::unique_ptr<reader::ReaderProcess> process = std::move(waiting);
        const QByteArray ahead = std::exchange(jobAhead, QByteArray());
        if (!ahead.isNull() && (job != reader::ReadJob || payload != ahead))
            process.reset(); // it is reading something else
        reader::Outcome outcome;
        if (process && waitingStamp == StampOfFile(fileName)) {
            outcome =
                ahead.isNull() ? process->run(job, payload, receive) : process->finish(receive);
        } else {
            process = newReader(fileName);
            outcome = process->start(receive);
            if (outcome.status == reader::Outcome::Ready)
                outcome = process->run(job, payload, receive);
        }
        diagnostics = QString::fromLocal8Bit(outcome.diagnostics);
        lastReader = std::move(process);
        return outcome;
    }
    void forget() {
        open = false;
        waiting.reset();
        jobAhead = QByteArray();
        jobAtOpening = QByteArray(); // open() takes its own before it forgets
        lastReader.reset();
        rows.reset();
        narrowed.reset();
        opening.reset();
    }
    Expected<const CollectionRows*, DatabaseFailure> read(const MonthDaySet& thisDay,
                                                          const MonthDaySet& forthcoming);
};

CollectionDatabase::CollectionDatabase(LogFile* log, int readerTimeoutMs)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->log = log;
    m_impl->readerTimeoutMs = readerTimeoutMs;
}
CollectionDatabase::~CollectionDatabase() = default;

Expected<DatabaseInfo, DatabaseFailure> CollectionDatabase::open(const QString& path) {
    beginOpening(path);
    return finishOpening();
}

void CollectionDatabase::beginOpening(const QString& path) {
    Impl& d = *m_impl;
    const QByteArray job = std::exchange(d.jobAtOpening, QByteArray());
    d.forget();
    Impl::Opening& opening = d.opening.emplace();
    opening.path = path;
    opening.absolute = QFileInfo(path).absoluteFilePath();
    // A folder of that name is no database file either.
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(opening.absolute).constData(), &status) != 0 ||
        S_ISDIR(status.st_mode)) {
        opening.refused = failure(DatabaseFailure::FileMissing, path);
        return;
    }
    if (const QString why = notARegularFile(status); !why.isEmpty()) {
        opening.refused = failure(DatabaseFailure::NotADatabase, why);
        return;
    }

    opening.stamp = StampOf(status);
    auto process = takeReaderAhead(opening.absolute, opening.stamp);
    if (process)
        process->setIdleTimeout(d.readerTimeoutMs);
    else
        process = d.newReader(opening.absolute);
    // A reading asked for already goes with the opening: the reader begins it as soon as the
    // file is open, without waiting for this process to hear that it is.
    if (!job.isNull()) {
        process->send(reader::ReadJob, job);
        d.jobAhead = job;
    } else if (!process->launched()) {
        process->launch(); // a reader that cannot start is told by finishOpening
    }
    opening.process = std::move(process);
}

Expected<DatabaseInfo, DatabaseFailure> CollectionDatabase::finishOpening() {
    Impl& d = *m_impl;
    if (!d.opening)
        return unexpected(
            failure(DatabaseFailure::NotOpen, QStringLiteral("No database is open.")));
    Impl::Opening opening = std::move(*d.opening);
    d.opening.reset();
    if (opening.refused)
        return unexpected(*opening.refused);
    QString version;
    QString failed;
    const reader::Outcome outcome =
        opening.process->start([&](reader::Frame kind, QByteArrayView payload) {
            if (kind == reader::VersionFrame)
                version = QString::fromUtf8(payload);
            else if (kind == reader::FailureFrame)
                failed = QString::fromUtf8(payload);
            else
                return false;
            return true;
        });
    d.diagnostics = QString::fromLocal8Bit(outcome.diagnostics);
    if (auto why = openingFailureOf(outcome, failed))
        return unexpected(*why);
    if (outcome.status != reader::Outcome::Ready)
        return unexpected(failure(DatabaseFailure::NotADatabase,
                                  QStringLiteral("The database reader ended without opening "
                                                 "the file.")));

    d.fileName = opening.absolute;
    d.open = true;
    d.waiting = std::move(opening.process);
    d.waitingStamp = opening.stamp;
    d.writeLog(openProName, opening.path + QStringLiteral(" is now open"));
    return DatabaseInfo{opening.absolute, version};
}

void CollectionDatabase::close() {
    m_impl->forget();
    m_impl->writeLog(QStringLiteral("TDM.CloseDatabase"), QStringLiteral("Database is now closed"));
}

bool CollectionDatabase::isOpen() const {
    return m_impl->open;
}
QString CollectionDatabase::fileName() const {
    return m_impl->fileName;
}
QString CollectionDatabase::readerDiagnostics() const {
    return m_impl->diagnostics;
}

Expected<const CollectionRows*, DatabaseFailure>
CollectionDatabase::read(const MonthDaySet& thisDay, const MonthDaySet& forthcoming) {
    Impl& d = *m_impl;
    if (!d.open)
        return unexpected(
            failure(DatabaseFailure::NotOpen, QStringLiteral("No database is open.")));
    d.narrowed.reset();
    if (d.rows && d.rowsStamp == StampOfFile(d.fileName) && d.rows->thisDayDays.covers(thisDay) &&
        d.rows->forthcomingDays.covers(forthcoming)) {
        if (d.rows->thisDayDays == thisDay && d.rows->forthcomingDays == forthcoming)
            return d.rows.get();
        d.narrowed = narrow(*d.rows, thisDay, forthcoming);
        return d.narrowed.get();
    }
    return d.read(thisDay, forthcoming);
}

void CollectionDatabase::reapEndedReader() {
    m_impl->lastReader.reset();
}

void CollectionDatabase::readAhead(const MonthDaySet& thisDay, const MonthDaySet& forthcoming) {
    Impl& d = *m_impl;
    if (!d.open) {
        d.jobAtOpening = readPayload(thisDay, forthcoming);
        return;
    }
    // A changed file is read by a new reader anyway.
    if (!d.waiting || !d.jobAhead.isNull() || !(d.waitingStamp == StampOfFile(d.fileName)))
        return;
    d.jobAhead = readPayload(thisDay, forthcoming);
    d.waiting->send(reader::ReadJob, d.jobAhead);
}

Expected<const CollectionRows*, DatabaseFailure>
CollectionDatabase::Impl::read(const MonthDaySet& thisDay, const MonthDaySet& forthcoming) {
    rows.reset();
    auto result = std::make_unique<CollectionRows>();
    result->thisDayDays = thisDay;
    result->forthcomingDays = forthcoming;
    // Taken before the reading: a change while it runs makes the next read() read again.
    const FileStamp stamp = StampOfFile(fileName);
    QString failed;
    const auto receive = [&](reader::Frame kind, QByteArrayView payload) {
        switch (kind) {
        case reader::PersonFrame:
            result->persons.emplace_back();
            return unpackPerson(payload, result->persons.back());
        case reader::TypeFrame:
            result->types.emplace_back();
            return unpackType(payload, result->types.back());
        default:
            return receiveReport(kind, payload, result->missing, result->rejected, failed);
        }
    };
    const reader::Outcome outcome =
        runJob(reader::ReadJob, readPayload(thisDay, forthcoming), receive);
    if (const auto why = failureOf(outcome, failed))
        return unexpected(*why);
    rows = std::move(result);
    rowsStamp = stamp;
    return rows.get();
}

void StartReaderAhead(const QString& path) {
    // What the opening turns away is left to it, to say why.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    struct stat status {};
    if (::stat(QFile::encodeName(absolute).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    const FileStamp stamp = StampOf(status);
    auto process =
        std::make_unique<reader::ReaderProcess>(reader::ReaderProgram(), QStringList{absolute}, 0);
    if (!process->launch())
        return;
    ReaderAhead& ahead = readerAhead();
    std::lock_guard lock(ahead.mutex);
    ahead.path = absolute;
    ahead.stamp = stamp;
    ahead.process = std::move(process);
}

QString DamagedRowText(const QString& table, const CollectionRows::DamagedRow& row, SayText say) {
    // The reason comes from the reader, in English.
    if (row.id)
        return say("Database",
                   QT_TRANSLATE_NOOP("Database", "The row with ID %1 of the table "
                                                 "\"%2\" was left out: %3."),
                   nullptr, -1)
            .arg(QString::number(*row.id), table, row.reason);
    return say("Database",
               QT_TRANSLATE_NOOP("Database", "A row of the table \"%1\" was left out: %2."),
               nullptr, -1)
        .arg(table, row.reason);
}

namespace {
// "\"A\"", "\"A\" and \"B\"", "\"A\", \"B\" and \"C\"".
QString quotedList(const QStringList& names) {
    QString text;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        text += QLatin1Char('"') + names[i] + QLatin1Char('"');
    }
    return text;
}
} // namespace

std::optional<DatabaseFailure> MissingFailure(const QStringList& missing,
                                              const QStringList& needs) {
    QStringList tables;
    // The tables with missing columns, in the order the reader named them, and their columns.
    QStringList columnTables;
    QList<QStringList> columns;
    for (const QString& what : missing) {
        const qsizetype dot = what.indexOf(QLatin1Char('.'));
        if (dot < 0) {
            tables << what;
            continue;
        }
        if (!needs.contains(what, Qt::CaseInsensitive))
            continue;
        const QString table = what.left(dot);
        qsizetype at = columnTables.indexOf(table);
        if (at < 0) {
            at = columnTables.size();
            columnTables << table;
            columns.append(QStringList());
        }
        columns[at] << what.mid(dot + 1);
    }
    if (tables.isEmpty() && columnTables.isEmpty())
        return std::nullopt;
    QStringList sentences;
    if (!tables.isEmpty())
        sentences << QStringLiteral("The collection database has no %1 %2.")
                         .arg(QLatin1String(tables.size() == 1 ? "table" : "tables"),
                              quotedList(tables));
    for (qsizetype i = 0; i < columnTables.size(); ++i)
        sentences << QStringLiteral("The table \"%1\" has no %2 %3.")
                         .arg(columnTables[i],
                              QLatin1String(columns[i].size() == 1 ? "column" : "columns"),
                              quotedList(columns[i]));
    return failure(DatabaseFailure::Missing, sentences.join(QLatin1Char(' ')));
}

Expected<EveryRowSummary, DatabaseFailure>
CollectionDatabase::readEveryRow(const QStringList& needs, const PersonVisitor& visit) {
    Impl& d = *m_impl;
    if (!d.open)
        return unexpected(
            failure(DatabaseFailure::NotOpen, QStringLiteral("No database is open.")));
    EveryRowSummary summary;
    std::vector<TypeRow> types;
    QHash<qint32, qsizetype> firstType;
    QStringList missing;
    std::optional<DatabaseFailure> lacking;
    QString failed;
    PersonRow person;
    // Ending the reading from here looks to the reader client like a reader that sent garbage:
    // these say it was us.
    bool stopped = false;
    const auto receive = [&](reader::Frame kind, QByteArrayView payload) {
        switch (kind) {
        case reader::PersonFrame: {
            // Every table and column the reader lacks has been said before the first row.
            if (summary.persons == 0 && (lacking = MissingFailure(missing, needs)))
                return false;
            person = PersonRow();
            if (!unpackPerson(payload, person))
                return false;
            ++summary.persons;
            const TypeRow* type = nullptr;
            if (person.TypeID)
                if (const auto found = firstType.constFind(*person.TypeID);
                    found != firstType.cend())
                    type = &types[*found];
            if (!visit(person, type))
                stopped = true;
            return !stopped;
        }
        case reader::TypeFrame: {
            // The persons point into the types: every type comes before the first person.
            TypeRow type;
            if (summary.persons > 0 || !unpackType(payload, type))
                return false;
            if (!firstType.contains(type.ArtistPersonTypeID))
                firstType.insert(type.ArtistPersonTypeID, qsizetype(types.size()));
            types.push_back(std::move(type));
            return true;
        }
        default:
            return receiveReport(kind, payload, missing, summary.rejected, failed);
        }
    };
    const reader::Outcome outcome = d.runJob(reader::EveryRowJob, {}, receive);
    if (lacking)
        return unexpected(*lacking);
    if (stopped) {
        summary.stopped = true;
        return summary;
    }
    if (const auto why = failureOf(outcome, failed))
        return unexpected(*why);
    // A collection without a single row says what it lacks only here.
    if (const auto why = MissingFailure(missing, needs))
        return unexpected(*why);
    return summary;
}

} // namespace natalis
