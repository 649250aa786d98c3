#pragma once

#include "data/recordset.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace natalis {

struct Context;

// What one reading of the collection kept: the ArtistPerson rows whose dates fall on the
// month-days asked for, and the ArtistPersonType rows they refer to. Nothing else is held, and
// the rows are held packed, so that even a large selection costs little more than its text.
struct CollectionRows {
    enum PersonColumn {
        PersonId,
        PersonName,
        PersonSortby,
        PersonArtist,
        PersonDate1,
        PersonDate2,
        PersonTypeId,
        PersonColumns
    };
    enum TypeColumn { TypeKey, TypeName, TypeNotes, TypeColor, TypeColumns };

    // Up to four characters of a date text (its month-day or its year) without a heap block.
    struct DatePart {
        char16_t text[4] = {};
        quint8 size = 0;
        bool isNull = true;
        static DatePart of(const Recordset::Value& date, qsizetype from);
        QString view() const; // shares the characters: valid while the part lives
    };
    struct Person {
        QByteArray packed;  // the PersonColumns values, packed as Recordset packs them
        DatePart monthDay1; // Mid(Date1, 5, 4)
        DatePart monthDay2; // Mid(Date2, 5, 4)
    };

    // The month-days this reading covers: of Date1 or Date2, and of Date1 alone.
    QSet<QString> thisDayKeys;
    QSet<QString> forthcomingKeys;
    std::vector<Person> persons; // in the order of the file
    QMultiHash<QString, Recordset::Row>
        types; // by ArtistPersonTypeID as text; a missing column is NULL
    // What the database lacks: a table ("ArtistPerson") or a column ("ArtistPerson.Date2").
    QStringList missing;
};

// The collection database (a Jet .mdb file), opened for reading only: the host may have it open.
// It is read through mdbtools in a reader process of its own, so that a damaged file cannot
// bring the program down.
class CollectionDatabase {
public:
    CollectionDatabase();
    ~CollectionDatabase();
    CollectionDatabase(const CollectionDatabase&) = delete;
    CollectionDatabase& operator=(const CollectionDatabase&) = delete;

    // On false, ctx.StartupErrorText1/2 hold the reason. Sets ctx.APPinformation.JetVersion.
    bool OpenDatabase(Context& ctx, const QString& DBname);
    bool CloseDatabase(Context& ctx);
    bool IsOpen() const;
    QString FileName() const;

    // A run about to start names the month-days it will ask for, so that one reading of the
    // tables answers all its counts and openings. Forgets the rows of an earlier run.
    void PlanReading(const QSet<QString>& thisDayKeys, const QSet<QString>& forthcomingKeys);
    // The kept rows, covering at least the month-days given. Reads the tables only when no
    // earlier reading covers them or the file has changed since. Throws DatabaseError when the
    // database cannot be read.
    const CollectionRows& Rows(const QSet<QString>& thisDayKeys,
                               const QSet<QString>& forthcomingKeys);
    // How often the tables have been read since the database was opened.
    int Readings() const;

    // How long the reader may go without progress before it is taken for hung.
    static void SetReaderTimeout(int milliseconds);

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace natalis
