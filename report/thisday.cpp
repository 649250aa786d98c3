/*
 * Builds the HTML of the "This day in history" section: a table opening with its heading, one row
 * per artist or person whose birth or death (formed or disbanded for groups) falls today, and a
 * closing. ThisDayRowOf turns a selected database row into a ThisDayRow, choosing group wording
 * from the type's colour or notes. ThisDayRowText picks a layout from which date falls today and
 * fills its placeholders with the name link, years, age and event words. The three Render
 * functions append to one SectionLines and must run as opening, rows, closing so the table's tags
 * nest.
 */
#include "report/thisday.h"

#include "data/monthdays.h"
#include "data/selections.h"
#include "settings/options.h"
#include "support/dates.h"
#include "support/text.h"

#include <charconv>

namespace natalis {

namespace {

// In colour mode, a type whose colour equals this value is no group.
constexpr qint32 automaticColour = 16777215;

// The code below treats a year of 0 as unknown: it prints "year ?" and gives no age.
struct DateValues {
    int year, month, day;
};

DateValues birthValues(const QString& date) {
    return {DateTextPiece(date, 0, 4, 0), DateTextPiece(date, 4, 2, 1),
            DateTextPiece(date, 6, 2, 1)};
}

// Unlike birthValues, the month and day pieces pass 0 as DateTextPiece's last argument.
DateValues deathValues(const QString& date) {
    return {DateTextPiece(date, 0, 4, 0), DateTextPiece(date, 4, 2, 0),
            DateTextPiece(date, 6, 2, 0)};
}

// Zero stands for an unknown age and prints as "?"; a difference of years that comes out as 0 also
// shows "?".
QString ageText(int age) {
    return age == 0 ? QStringLiteral("?") : QString::number(age);
}
QString yearText(int year) {
    return year == 0 ? QStringLiteral("year ?") : QString::number(year);
}

// Gives today's event word its own class; withSpace puts a non-breaking space inside the span,
// before the word.
QString wrapWord(const QString& word, bool withSpace) {
    return QStringLiteral("<span class=\"ThisDayBornDiedText\">") +
           (withSpace ? QStringLiteral("&#160;") : QString()) + word + QStringLiteral("</span>");
}

} // namespace

QString ThisDayNameLink(qint32 id, const QString& name) {
    // std::to_chars writes no terminator, so the view is built from the returned end pointer; 12
    // chars hold the longest qint32, "-2147483648".
    char number[12];
    const char* numberEnd = std::to_chars(number, number + sizeof number, id).ptr;
    // Room for the forthcoming section's remark on the age at death as well.
    QString link;
    link.reserve(80 + name.size());
    link += u"<a href=\"ArtistPerson.xsl?id=";
    link += QLatin1StringView(number, numberEnd);
    link += u"\">";
    // Markup in a name is escaped, so it shows as text inside the link.
    AppendHtmlEscaped(link, name);
    link += u"</a>";
    return link;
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
    const MonthDaySet todays = ThisDayMonthDays(today);
    const bool secondToday = todays.containsDateText(row.Date2);
    const bool bornToday = todays.containsDateText(row.Date1) && !secondToday;
    // Born today and already dead: the age is a plain difference of years with no month or day
    // check, e.g. born 1940, died 1980 gives 40.
    if (bornToday && second.year > 0) {
        age = first.year != 0 ? second.year - first.year : 0;
        // Without a birth year the year reads "year ?" and the event word stays unwrapped.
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
        // Reached when born today without a death year above 0, and also when neither date is
        // today; the age is the one reached in today's year.
        age = first.year != 0 ? today.year() - first.year : 0;
        year = yearText(first.year);
        layout = group ? &options.Formed : &options.Born;
    } else {
        // Without both years there is no age to tell.
        if (first.year != 0 && second.year != 0) {
            // Full years at death: born in month 6 on day 10 of 1950 and died in month 3 on day 5
            // of 2000 gives 50, less one because month 3 comes before month 6, so 49.
            age = second.year - first.year;
            if (second.month < first.month ||
                (second.month == first.month && second.day < first.day))
                --age;
        }
        year = yearText(first.year);
        dyear = yearText(second.year);
        // A known birth year gets the combined layout with the died word wrapped; without it the
        // died-only layout is used.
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

    // One pass over the layout: a name holding "%age%" stays as it is.
    const QString name = tabled ? QString() : ThisDayNameLink(row.ArtistPersonID, row.Name);
    const QString ageValue = ageText(age);
    // Every placeholder is filled even when the layout does not use it; only the word wrapped
    // above carries span markup.
    const QString text = FillPlaceholders(*layout, {{u"%name%", name},
                                                    {u"%year%", year},
                                                    {u"%dyear%", dyear},
                                                    {u"%age%", ageValue},
                                                    {u"%borntext%", bornText},
                                                    {u"%diedtext%", diedText},
                                                    {u"%formedtext%", formedText},
                                                    {u"%disbandedtext%", disbandedText}});
    return tabled ? TrimControl(text) : text;
}

// Colour mode ignores the notes filter and needs a non-null row.person. Notes mode matches a
// case-insensitive substring, e.g. filter "Group" matches notes "rock group"; an empty filter or a
// missing type means no group.
bool IsFormedType(const ProgramOptions& options, const SelectedRow& row) {
    if (options.FormedUseColor) {
        // A row without a type, or whose type is missing, is no group.
        if (row.person->TypeID.value_or(0) == -1 || !row.type || !row.type->Color)
            return false;
        return *row.type->Color != automaticColour;
    }
    if (options.FormedFilter.isEmpty() || !row.type)
        return false;
    return row.type->Notes_PlainText.value_or(QString()).contains(options.FormedFilter,
                                                                  Qt::CaseInsensitive);
}

bool UsesGroupWording(const ProgramOptions& options, const SelectedRow& row) {
    // Only an exact single blank switches group wording off; an empty Formed layout still allows
    // it.
    return options.Formed != QStringLiteral(" ") && IsFormedType(options, row);
}

// selected.person must not be null; a missing name or date becomes an empty string.
ThisDayRow ThisDayRowOf(const ProgramOptions& options, const SelectedRow& selected) {
    const PersonRow& person = *selected.person;
    ThisDayRow row;
    row.ArtistPersonID = person.ArtistPersonID;
    row.Name = person.Name.value_or(QString());
    row.Date1 = person.Date1.value_or(QString());
    row.Date2 = person.Date2.value_or(QString());
    row.Group = UsesGroupWording(options, selected);
    return row;
}

// In the tabled form the heading cell spans both columns; the server-mode style goes right after
// the table tag, before the heading row.
void RenderThisDayOpening(const ProgramOptions& options, const QString& todayText, bool serverMode,
                          SectionLines& out) {
    QString heading = options.HeadingThisDay;
    heading.replace(QStringLiteral("%date%"), todayText);
    out.AddSectionLine(4, QStringLiteral("<table class=\"ThisDayTable\">"));
    if (serverMode)
        AddServerModeStyle(out);
    out.AddSectionLine(5, QStringLiteral("<tr>"));
    out.AddSectionLine(6, (options.ShowThisDayTabled
                               ? QStringLiteral("<td class=\"ThisDayHeading\" colspan=\"2\">")
                               : QStringLiteral("<td class=\"ThisDayHeading\">")) +
                              heading + QStringLiteral("</td>"));
    out.AddSectionLine(5, QStringLiteral("</tr>"));
}

// The tabled form gives a row two cells, the name link and the worded text, and both get the
// last-cell class when last is set.
void RenderThisDayRow(const ProgramOptions& options, const ThisDayRow& row, const QDate& today,
                      bool last, SectionLines& out) {
    const QString cell = last ? QStringLiteral("<td class=\"ThisDayLastCell\">")
                              : QStringLiteral("<td class=\"ThisDayCell\">");
    const QString closeCell = QStringLiteral("</td>");
    out.AddSectionLine(5, QStringLiteral("<tr>"));
    if (options.ShowThisDayTabled)
        out.AddSectionLine(6, cell + ThisDayNameLink(row.ArtistPersonID, row.Name) + closeCell);
    out.AddSectionLine(6, cell + ThisDayRowText(options, row, today) + closeCell);
    out.AddSectionLine(5, QStringLiteral("</tr>"));
}

// The no-records row is one cell without colspan, even in the tabled form; the table closing and
// the spacer paragraph follow in either case.
void RenderThisDayClosing(const ProgramOptions& options, bool noRecords, SectionLines& out) {
    if (noRecords) {
        out.AddSectionLine(5, QStringLiteral("<tr>"));
        out.AddSectionLine(6, QStringLiteral("<td class=\"ThisDayLastCell\">") +
                                  options.MsgNoAPthisDay + QStringLiteral("</td>"));
        out.AddSectionLine(5, QStringLiteral("</tr>"));
    }
    out.AddSectionLine(4, QStringLiteral("</table>"));
    out.AddSectionLine(4, QStringLiteral("<p class=\"vertical_space\"></p>"));
}

} // namespace natalis
