#include "report/thisday.h"

#include "app/context.h"
#include "data/database.h"
#include "data/datetext.h"
#include "data/queries.h"
#include "report/run.h"
#include "report/runview.h"
#include "report/sections.h"
#include "support/clock.h"
#include "support/error.h"
#include "support/textutils.h"

namespace natalis {

namespace {

const QString proName = QStringLiteral("frmMain.ProcessThisDayArtists");
constexpr qint32 automaticColour = 16777215;

struct DateValues {
    int year, month, day;
};

DateValues birthValues(const QString& date) {
    return {DateTextPiece(date, 0, 4, 0), DateTextPiece(date, 4, 2, 1),
            DateTextPiece(date, 6, 2, 1)};
}

DateValues deathValues(const QString& date) {
    return {DateTextPiece(date, 0, 4, 0), DateTextPiece(date, 4, 2, 0),
            DateTextPiece(date, 6, 2, 0)};
}

QString ageText(int age) {
    return age == 0 ? QStringLiteral("?") : QString::number(age);
}
QString yearText(int year) {
    return year == 0 ? QStringLiteral("year ?") : QString::number(year);
}

QString wrapWord(const QString& word, bool withSpace) {
    return QStringLiteral("<span class=\"ThisDayBornDiedText\">") +
           (withSpace ? QStringLiteral("&#160;") : QString()) + word + QStringLiteral("</span>");
}

} // namespace

QString ThisDayNameLink(qint32 id, const QString& name) {
    return QStringLiteral("<a href=\"ArtistPerson.xsl?id=") + QString::number(id) +
           QStringLiteral("\">") + HandleHTMLescapeChars(name) + QStringLiteral("</a>");
}

QString ThisDayRowText(const ProgramOptions& options, const ThisDayRow& row, const QDate& today) {
    const DateValues first = birthValues(row.Date1);
    const DateValues second = deathValues(row.Date2);
    const bool tabled = options.ShowThisDayTabled;
    const bool group = row.Group;

    // Fresh words for this row: only the word of today's event is wrapped.
    QString bornText = options.BornText;
    QString diedText = options.DiedText;
    QString formedText = options.FormedText;
    QString disbandedText = options.DisbandedText;

    QString year;
    QString dyear; // no death year: nothing
    int age = 0;
    const QString* layout = nullptr;

    // A row whose two dates both fall today is worded as a death.
    const QString key = TodayKey(today);
    const bool secondToday = FallsOnKey(row.Date2, key, today);
    const bool bornToday = FallsOnKey(row.Date1, key, today) && !secondToday;
    if (bornToday && second.year > 0) {
        age = first.year != 0 ? second.year - first.year : 0;
        if (first.year == 0) {
            year = yearText(0);
        } else {
            year = QStringLiteral("<span class=\"ThisDayNoteworthyDate\">&#160;") +
                   QString::number(first.year) + QStringLiteral("</span>");
            QString& word = group ? formedText : bornText;
            word = wrapWord(word, !tabled);
        }
        dyear = QString::number(second.year);
        layout = group ? &options.FormedDisbanded : &options.BornDied;
    } else if (bornToday || !secondToday) {
        age = first.year != 0 ? today.year() - first.year : 0;
        year = yearText(first.year);
        layout = group ? &options.Formed : &options.Born;
    } else {
        // Without both years there is no age to tell.
        if (first.year != 0 && second.year != 0) {
            age = second.year - first.year;
            if (second.month < first.month ||
                (second.month == first.month && second.day < first.day))
                --age;
        }
        year = yearText(first.year);
        dyear = yearText(second.year);
        if (first.year > 0) {
            // A death without a known year stays "year ?" rather than a marked-up 0.
            if (second.year != 0)
                dyear = QStringLiteral("<span class=\"ThisDayNoteworthyDate\">") +
                        QString::number(second.year) + QStringLiteral("</span>");
            QString& word = group ? disbandedText : diedText;
            word = wrapWord(word, false);
            layout = group ? &options.FormedDisbanded : &options.BornDied;
        } else {
            layout = group ? &options.Disbanded : &options.Died;
        }
    }

    // Each value is put in over the result of the one before, in this fixed order.
    QString text = *layout;
    text.replace(QStringLiteral("%name%"),
                 tabled ? QString() : ThisDayNameLink(row.ArtistPersonID, row.Name));
    text.replace(QStringLiteral("%year%"), year);
    text.replace(QStringLiteral("%dyear%"), dyear);
    text.replace(QStringLiteral("%age%"), ageText(age));
    text.replace(QStringLiteral("%borntext%"), bornText);
    text.replace(QStringLiteral("%diedtext%"), diedText);
    text.replace(QStringLiteral("%formedtext%"), formedText);
    text.replace(QStringLiteral("%disbandedtext%"), disbandedText);
    return tabled ? TrimControl(text) : text;
}

bool IsFormedType(const Run& run) {
    const Recordset& rs = *run.state.SectionRecordset;
    const ProgramOptions& options = run.ctx.options();
    if (options.FormedUseColor) {
        // A row without a type, or whose type is missing, is no group.
        if (rs.FieldInt(QStringLiteral("TypeID")) == -1 || rs.FieldIsNull(QStringLiteral("Color")))
            return false;
        return rs.FieldInt(QStringLiteral("Color")) != automaticColour;
    }
    if (options.FormedFilter.isEmpty())
        return false;
    return rs.FieldText(QStringLiteral("Notes_PlainText"))
        .contains(options.FormedFilter, Qt::CaseInsensitive);
}

void ProcessThisDayArtists(Run& run) {
    Context& ctx = run.ctx;
    RunState& state = run.state;
    const ProgramOptions& options = ctx.options();
    ctx.WriteToLog(proName, QStringLiteral("Enter"));

    const QDate today = ctx.clock->today();
    state.SectionRecordset.reset();
    if (!ctx.database ||
        !OpenThisDayRecordset(*ctx.database, state.SectionRecordset, TodayKey(today), today) ||
        !state.SectionRecordset)
        throw DatabaseError(
            QStringLiteral("The artists and persons with a date on this day could not be read "
                           "from the database."));

    const bool tabled = options.ShowThisDayTabled;
    QString heading = options.HeadingThisDay;
    heading.replace(QStringLiteral("%date%"), state.TodayText);
    run.AddSectionLine(ThisDayTarget, 4, QStringLiteral("<table class=\"ThisDayTable\">"));
    if (ctx.ServerMode) {
        run.AddSectionLine(ThisDayTarget, 5, QStringLiteral("<xsl:attribute name=\"style\">"));
        run.AddSectionLine(ThisDayTarget, 6,
                           QStringLiteral("<xsl:if test=\"/data/@dataserver='Yes'\">"
                                          "border-collapse:separate</xsl:if>"));
        run.AddSectionLine(ThisDayTarget, 5, QStringLiteral("</xsl:attribute>"));
    }
    run.AddSectionLine(ThisDayTarget, 5, QStringLiteral("<tr>"));
    run.AddSectionLine(ThisDayTarget, 6,
                       (tabled ? QStringLiteral("<td class=\"ThisDayHeading\" colspan=\"2\">")
                               : QStringLiteral("<td class=\"ThisDayHeading\">")) +
                           heading + QStringLiteral("</td>"));
    run.AddSectionLine(ThisDayTarget, 5, QStringLiteral("</tr>"));

    // A single blank as the formed layout switches the group wording off.
    const bool groupsWorded = options.Formed != QStringLiteral(" ");
    bool aborted = false;
    Recordset& rs = *state.SectionRecordset;
    while (!rs.EndOfRecordset()) {
        if (state.AbortRequested) {
            aborted = true;
            break;
        }
        ++state.ArtistsRead;
        run.view.SetProgressValue(state.ArtistsRead);
        run.view.SetProgressInfo(2, QString::number(state.ArtistsRead));
        run.view.ProcessPendingEvents();

        ThisDayRow row;
        row.ArtistPersonID = rs.FieldInt(QStringLiteral("ArtistPersonID"));
        row.Name = rs.FieldText(QStringLiteral("Name"));
        row.Date1 = rs.FieldText(QStringLiteral("Date1"));
        row.Date2 = rs.FieldText(QStringLiteral("Date2"));
        ++state.BirthdatesFound;
        run.AddGridLine(row.ArtistPersonID, row.Name, row.Date1, row.Date2,
                        rs.FieldText(QStringLiteral("ArtistPersonType")));
        run.view.SetProgressInfo(3, QString::number(state.BirthdatesFound));
        row.Group = groupsWorded && IsFormedType(run);

        const QString cell = state.ExpectedRows == state.ArtistsRead
                                 ? QStringLiteral("<td class=\"ThisDayLastCell\">")
                                 : QStringLiteral("<td class=\"ThisDayCell\">");
        const QString closeCell = QStringLiteral("</td>");
        run.AddSectionLine(ThisDayTarget, 5, QStringLiteral("<tr>"));
        if (tabled)
            run.AddSectionLine(ThisDayTarget, 6,
                               cell + ThisDayNameLink(row.ArtistPersonID, row.Name) + closeCell);
        run.AddSectionLine(ThisDayTarget, 6,
                           cell + ThisDayRowText(options, row, today) + closeCell);
        run.AddSectionLine(ThisDayTarget, 5, QStringLiteral("</tr>"));
        rs.MoveNext();
    }
    state.SectionRecordset.reset();

    if (!aborted && state.BirthdatesFound == 0) {
        run.AddSectionLine(ThisDayTarget, 5, QStringLiteral("<tr>"));
        run.AddSectionLine(ThisDayTarget, 6,
                           QStringLiteral("<td class=\"ThisDayLastCell\">") +
                               options.MsgNoAPthisDay + QStringLiteral("</td>"));
        run.AddSectionLine(ThisDayTarget, 5, QStringLiteral("</tr>"));
    }
    run.AddSectionLine(ThisDayTarget, 4, QStringLiteral("</table>"));
    run.AddSectionLine(ThisDayTarget, 4, QStringLiteral("<p class=\"vertical_space\"></p>"));
}

} // namespace natalis
