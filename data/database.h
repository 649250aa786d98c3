#pragma once

#include "data/monthdays.h"
#include "data/rowtext.h"
#include "support/expected.h"
#include "support/translations.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace natalis {

class LogFile;

// Why the collection database could not be opened or read.
struct DatabaseFailure {
    enum Kind {
        FileMissing,   // no such file (or a folder of that name)
        NotADatabase,  // the file cannot be read, or is not a Jet database, or is damaged
        NoReader,      // the database reader program could not be started
        ReaderStopped, // the reader was ended by a signal: the file may be fine
        NotOpen,       // asked to read with no database open
        Missing,       // a table or column the selection needs is not in the database
    };
    Kind kind = NotADatabase;
    QString detail; // in plain words; the path for FileMissing, the reason for the others
};

// What the database says of itself once opened.
struct DatabaseInfo {
    QString fileName;   // full path
    QString jetVersion; // "3.0" or "4.0"
};

// One kept row of ArtistPerson, typed. A NULL text has no value; a NULL or non-numeric number
// reads as 0, a NULL Boolean as false. Many rows are kept at once, so the texts take little room.
struct PersonRow {
    qint32 ArtistPersonID = 0;
    std::optional<qint32> TypeID; // nullopt for NULL
    bool Artist = false;
    // Which selections the row belongs to, as the reader found it.
    bool onThisDay = false;     // Date1 or Date2 falls on a this-day month-day
    bool onForthcoming = false; // Date1 falls on a forthcoming month-day
    NullableText Name;
    NullableText Sortby;
    DateText Date1;
    DateText Date2;
};

// One row of ArtistPersonType, typed as PersonRow is.
struct TypeRow {
    qint32 ArtistPersonTypeID = 0;
    NullableText ArtistPersonType;
    std::optional<QString> Notes_PlainText;
    std::optional<qint64> Color;
};

// What one reading of the collection kept.
struct CollectionRows {
    MonthDaySet thisDayDays;
    MonthDaySet forthcomingDays;
    // The rows on a wanted month-day, in the order of the file. A deque grows without copying
    // and without doubling its room.
    std::deque<PersonRow> persons;
    std::vector<TypeRow> types; // the types those rows refer to, in the order of the file
    // What the database lacks: a table ("ArtistPerson") or a column ("ArtistPerson.Date2").
    QStringList missing;
    // Rows left out as damaged, per table, in the order the tables were read: those the database
    // library refused, and those with a value that cannot be read (a memo that points nowhere);
    // a table without such rows has no entry. The other rows of the table are read.
    struct DamagedRow {
        std::optional<qint64> id; // its key (ArtistPersonID, ArtistPersonTypeID), when readable
        QString reason;           // "the memo in the column "Name" points to page 812, ..."
    };
    struct Rejected {
        QString table;
        qint64 rows = 0;
        std::vector<DamagedRow> known; // those of the rows whose damage the reader could name
    };
    std::vector<Rejected> rejected;
};

// One damaged row in plain words: "The row with ID 17 of the table "ArtistPerson" was left out:
// the memo in the column "Name" points to page 812, which is not in the file." In the program's
// language, or in English with EnglishText.
QString DamagedRowText(const QString& table, const CollectionRows::DamagedRow& row,
                       SayText say = QCoreApplication::translate);

// What a reading of every row found besides the rows it handed over.
struct EveryRowSummary {
    qint64 persons = 0; // the ArtistPerson rows handed over
    std::vector<CollectionRows::Rejected> rejected;
    bool stopped = false; // the visitor asked to stop before the last row
};

// Takes one ArtistPerson row with the type its TypeID names (null when none does; the first in
// the order of the file when several do). Both live only for the call. False stops the reading.
using PersonVisitor = std::function<bool(const PersonRow& person, const TypeRow* type)>;

// The failure for what a reading found missing: every missing table and every missing column of
// `needs` ("ArtistPerson.Date1"), named together; nullopt when nothing needed is.
std::optional<DatabaseFailure> MissingFailure(const QStringList& missing, const QStringList& needs);

// Starts the database reader on the file at `path` at once, so that it opens the file while the
// program starts up; the first CollectionDatabase that opens the same file, unchanged, takes it
// over, as the reader of its own opening. Any other open ends it; so does the program's end when
// nothing took it. Nothing is started for a path that is no regular file: the opening says what
// is wrong with it. The reader dies with the thread that calls this: call it from the main thread.
void StartReaderAhead(const QString& path);

// The collection database (a Jet .mdb file), opened for reading only: the host may have it open.
// libmdb runs in a reader program of our own (natalis-mdbreader), never in this process, so
// that a damaged file cannot bring the program down. The reader that opens the file stays and
// waits for the first reading, so that opening and reading once take one reader process.
class CollectionDatabase {
public:
    // Log lines ("TDM.OpenDatabase", "TDM.CloseDatabase") go to `log` when given. The reader is
    // taken for hung when it goes `readerTimeoutMs` without progress.
    explicit CollectionDatabase(LogFile* log = nullptr, int readerTimeoutMs = 20000);
    ~CollectionDatabase();
    CollectionDatabase(const CollectionDatabase&) = delete;
    CollectionDatabase& operator=(const CollectionDatabase&) = delete;

    Expected<DatabaseInfo, DatabaseFailure> open(const QString& path);
    // The opening in two steps: the reader opens the file (and begins the reading readAhead
    // gave) while the caller goes on; finishOpening waits for it and answers as open() does.
    // open() is the two at once; close() drops an opening not finished.
    void beginOpening(const QString& path);
    Expected<DatabaseInfo, DatabaseFailure> finishOpening();
    void close();
    bool isOpen() const;
    QString fileName() const;

    // The rows on the given month-days: of Date1 or Date2 for `thisDay`, of Date1 for
    // `forthcoming`. Reads the tables once, unless an earlier reading covers the month-days and
    // the file (its modification time and size) has not changed since; rows of a wider reading
    // are then narrowed to the month-days asked for. The reference stays valid until the next
    // read or close. Fails with NotOpen, NoReader, or NotADatabase ("The collection database
    // cannot be read. " and the reason); a missing table or column is no failure here but is
    // listed in `missing` for the selections.
    Expected<const CollectionRows*, DatabaseFailure> read(const MonthDaySet& thisDay,
                                                          const MonthDaySet& forthcoming);
    // Gives the reader that opened the file the reading of these month-days now, for the next
    // read() of the same month-days to take: the reader reads while the program goes on. A
    // read() of other month-days ends that reader and reads with a new one. Asked before the
    // opening, the reading goes with the next open(): the reader begins it as soon as the file
    // is open.
    void readAhead(const MonthDaySet& thisDay, const MonthDaySet& forthcoming);
    // Reaps the reader of the last reading, whose exit the reading did not wait for; a run calls
    // this once it is done, so that no ended reader is left over while the program goes on.
    void reapEndedReader();
    // Every row of ArtistPerson in the order of the file, handed to `visit` one at a time as it
    // comes from the reader: none is kept, so memory does not grow with the rows (the types are
    // kept; they are few). Sortby is not read and stays nullopt. Fails as read does, and with
    // Missing (see MissingFailure) before any row is handed over when a table or a column of
    // `needs` is missing. Leaves the rows of the last read as they were.
    Expected<EveryRowSummary, DatabaseFailure> readEveryRow(const QStringList& needs,
                                                            const PersonVisitor& visit);
    // What the reader printed on its standard error at its last run (for the log).
    QString readerDiagnostics() const;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace natalis
