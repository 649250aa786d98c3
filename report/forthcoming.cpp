#include "report/forthcoming.h"

#include "app/context.h"
#include "data/datetext.h"
#include "data/queries.h"
#include "data/recordset.h"
#include "report/run.h"
#include "report/runview.h"
#include "report/sections.h"
#include "report/thisday.h"
#include "support/clock.h"
#include "support/error.h"
#include "support/textutils.h"

#include <QLocale>
#include <QRegularExpression>

namespace natalis {

namespace {

// A separator inside a text would shift the fields of its entry.
QString withoutSeparator(QString text) {
    return text.replace(ForthcomingSeparator, QStringLiteral(" "));
}

// Releases the section's rows on every way out of the pass.
class RowsScope {
public:
    explicit RowsScope(RunState& state) : m_state(state) {}
    ~RowsScope() { m_state.SectionRecordset.reset(); }
    RowsScope(const RowsScope&) = delete;
    RowsScope& operator=(const RowsScope&) = delete;

private:
    RunState& m_state;
};

} // namespace

DateParts CutDateText(const QString& text) {
    return {DateTextPiece(text, 0, 4), DateTextPiece(text, 4, 2), DateTextPiece(text, 6, 2)};
}

DateParts CompletePartialDate(DateParts parts) {
    if (parts.month == 0 && parts.year > 0)
        parts.month = 1;
    if (parts.day == 0 && parts.month > 0)
        parts.day = 1;
    return parts;
}

QDate CalendarDate(const DateParts& parts) {
    if (parts.year < 1 || parts.year > 9999)
        return QDate();
    return QDate(parts.year, parts.month, parts.day); // invalid for a day beyond the month
}

ForthcomingRow ReadForthcomingRow(const Recordset& rows) {
    ForthcomingRow row;
    row.Artist = rows.FieldBool(QStringLiteral("Artist"));
    row.ArtistPersonID = rows.FieldInt(QStringLiteral("ArtistPersonID"));
    row.Name = rows.FieldText(QStringLiteral("Name"));
    row.SortBy = rows.FieldText(QStringLiteral("Sortby"));
    row.Date1 = rows.FieldText(QStringLiteral("Date1"));
    row.Date2 = rows.FieldText(QStringLiteral("Date2"));
    row.ArtistPersonType = rows.FieldText(QStringLiteral("ArtistPersonType"));
    return row;
}

QString ForthcomingTypeText(const ForthcomingRow& row) {
    if (!row.ArtistPersonType.isEmpty())
        return row.ArtistPersonType;
    return row.Artist ? QStringLiteral("Artist") : QStringLiteral("Person");
}

QString ForthcomingDateText(const QDate& date) {
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Many short formats give the year in two digits, which loses the century of a birth year.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return locale.toString(date, format);
}

std::optional<QString> BuildForthcomingEntry(const ForthcomingRow& row, const QDate& today,
                                             const QDate& tomorrow) {
    const QDate born = CalendarDate(CutDateText(row.Date1));
    if (!born.isValid())
        return std::nullopt;
    const QDate died = CalendarDate(CompletePartialDate(CutDateText(row.Date2)));

    const int yearEnd = tomorrow.month() == 12 && born.month() != 12 ? 1 : 0;
    const int dateKey = yearEnd * 10000 + born.month() * 100 + born.day();
    const QString orderKey = QString::asprintf("%.4d%.4d", dateKey, born.year());

    const bool laterThisYear =
        born.month() > today.month() || (born.month() == today.month() && born.day() > today.day());
    const int age = (laterThisYear ? today.year() : today.year() + 1) - born.year();

    QString nameLink = ThisDayNameLink(row.ArtistPersonID, withoutSeparator(row.Name));
    if (died.isValid())
        nameLink += QStringLiteral("&#160;&#160;<b>&#8224;</b> ") +
                    QString::number(CompletedYears(born, died));

    const QStringList fields{orderKey,
                             withoutSeparator(row.SortBy),
                             nameLink,
                             QString::number(age),
                             HandleHTMLescapeChars(withoutSeparator(ForthcomingTypeText(row))),
                             ForthcomingDateText(born)};
    return fields.join(ForthcomingSeparator);
}

void ProcessForthArtist(Run& run) {
    RunState& state = run.state;
    RunView& view = run.view;
    run.ctx.WriteToLog(QStringLiteral("frmMain.ProcessForthArtist"), QStringLiteral("Enter"));
    const QDate today = run.ctx.clock->today();
    const QDate tomorrow = today.addDays(1);

    RowsScope scope(state);
    if (!run.ctx.database ||
        !OpenForthcomingRecordset(*run.ctx.database, state.SectionRecordset,
                                  state.ForthcomingKeyList, today) ||
        !state.SectionRecordset)
        throw DatabaseError(
            QStringLiteral("The forthcoming birthdays could not be read from the collection."));
    Recordset& rows = *state.SectionRecordset;

    view.SetProgressInfo(2, QString::number(state.ArtistsRead));
    view.SetProgressInfo(3, QString::number(state.BirthdatesFound));
    view.SetProgressInfo(4, QString::number(state.ForthcomingFound));

    int rowsRead = 0;
    for (; !rows.EndOfRecordset(); rows.MoveNext()) {
        if (state.AbortRequested)
            return;
        ++state.ArtistsRead;
        view.SetProgressValue(++rowsRead);
        view.SetProgressInfo(2, QString::number(state.ArtistsRead));
        view.ProcessPendingEvents();

        const ForthcomingRow row = ReadForthcomingRow(rows);
        const std::optional<QString> entry = BuildForthcomingEntry(row, today, tomorrow);
        // The grid is not HTML: it shows the type as stored.
        const QString type = ForthcomingTypeText(row);
        if (!entry) {
            run.AddGridLine(row.ArtistPersonID, row.Name, row.Date1, row.Date2, type,
                            QStringLiteral("Incomplete birthday"));
            continue;
        }
        state.ForthcomingEntries << *entry;
        run.AddGridLine(row.ArtistPersonID, row.Name, row.Date1, row.Date2, type);
        ++state.ForthcomingFound;
        view.SetProgressInfo(4, QString::number(state.ForthcomingFound));
    }
    state.SectionRecordset.reset();
    view.ProcessPendingEvents();
}

} // namespace natalis
