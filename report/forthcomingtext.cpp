/*
 * Writes the forthcoming-birthdays section as HTML lines into the run's ForthcomingTarget, in one
 * of two forms: a table with a column per piece, or one cell per entry worded by the ForthComing
 * layout. Each entry is a string of six fields joined by the separator: order key, sort name, name
 * link, age, type and date. Every field is read by its position through field(). Both writers
 * first sort run.state.ForthcomingEntries in place, so the list stays sorted afterwards. They then
 * write the opening and heading, one row per entry, a no-records row when the list is empty, and
 * the closing.
 */
#include "report/forthcomingtext.h"

#include "app/context.h"
#include "report/forthcoming.h"
#include "report/run.h"
#include "report/sections.h"
#include "support/textutils.h"

#include <QCollator>

#include <algorithm>
#include <vector>

namespace natalis {

namespace {

const QString cellBreakClass = QStringLiteral("ForthcomingCellBreak");
const QString lastCellClass = QStringLiteral("ForthcomingLastCell");
const QString cellClass = QStringLiteral("ForthcomingCell");

// Fields count from 1 in the order the entry text holds them. Field 1 is the order key: the date
// key followed by the four-digit birth year.
QString field(const QString& entry, int n) {
    return ExtractField(entry, ForthcomingSeparator, n, true);
}

// The birth year is the order key's last four characters: for "12311980" that is 1980.
int birthYear(const QString& entry) {
    return field(entry, 1).right(4).toInt();
}

// The class of every cell of row `i`: a break before the next birthday, and in the tabled form
// a mark on the final row.
QString rowClass(const QStringList& entries, qsizetype i, bool tabled) {
    // Only a change of date key between this row and the next marks a break, so several birthdays
    // on one day share plain cells until their last one. The final row has no next row and so
    // never gets the break class.
    if (i + 1 < entries.size() &&
        ForthcomingDateKey(entries[i + 1]) != ForthcomingDateKey(entries[i]))
        return cellBreakClass;
    // Only the tabled form marks the final row; the layout form ends with a plain cell.
    if (tabled && i + 1 == entries.size())
        return lastCellClass;
    return cellClass;
}

QString cell(const QString& cls, const char* align = nullptr) {
    // The ALIGN attribute is added after the class only when an alignment is given:
    // cell("ForthcomingCell", "RIGHT") gives <td class="ForthcomingCell" ALIGN="RIGHT">.
    QString text = QStringLiteral("<td class=\"") + cls + QLatin1Char('"');
    if (align)
        text += QStringLiteral(" ALIGN=\"") + QLatin1String(align) + QLatin1Char('"');
    return text + QLatin1Char('>');
}

QString headingText(const ProgramOptions& options) {
    // The options are const, so the heading is copied before every %d in it becomes the number of
    // days ahead. For example, "Next %d days" with DaysAhead 14 reads "Next 14 days".
    return QString(options.HeadingForth)
        .replace(QStringLiteral("%d"), QString::number(options.DaysAhead));
}

// The table's opening up to its heading row, which holds `headingCell`.
void writeOpening(Run& run, const QString& headingCell) {
    run.AddSectionLine(ForthcomingTarget, 4, QStringLiteral("<table class=\"ForthcomingTable\">"));
    // In server mode the style is written as XSLT that sets border-collapse only when the data's
    // dataserver attribute is Yes. It must come before the first row, because xsl:attribute
    // attaches to the enclosing table only before any child is written.
    if (run.ctx.ServerMode) {
        run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("<xsl:attribute name=\"style\">"));
        run.AddSectionLine(
            ForthcomingTarget, 6,
            QStringLiteral(
                "<xsl:if test=\"/data/@dataserver='Yes'\">border-collapse:separate</xsl:if>"));
        run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("</xsl:attribute>"));
    }
    run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("<tr>"));
    run.AddSectionLine(ForthcomingTarget, 6, headingCell);
    run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("</tr>"));
}

void writeClosing(Run& run) {
    run.AddSectionLine(ForthcomingTarget, 4, QStringLiteral("</table>"));
    run.AddSectionLine(ForthcomingTarget, 4, QStringLiteral("<p class=\"vertical_space\"></p>"));
}

// One cell of `level` 6 around one line of content at level 7.
void writeCell(Run& run, const QString& opening, const QString& content) {
    run.AddSectionLine(ForthcomingTarget, 6, opening);
    run.AddSectionLine(ForthcomingTarget, 7, content);
    run.AddSectionLine(ForthcomingTarget, 6, QStringLiteral("</td>"));
}

// Each placeholder is replaced in the result of the one before, as the this-day layouts are.
QString fillLayout(const QString& layout, const std::vector<std::pair<QString, QString>>& values) {
    // Replacements run in the listed order on the text as it grows. A value that itself holds a
    // later placeholder, such as a name containing %age%, has that placeholder replaced as well.
    QString text = layout;
    for (const auto& [placeholder, value] : values)
        text.replace(placeholder, value);
    return text;
}

} // namespace

int ForthcomingDateKey(const QString& entry) {
    const QString orderKey = field(entry, 1);
    // The date key is everything before the last four characters: "101021995" gives 10102, a 2
    // January birthday falling after the year end, which sorts after 1231.
    return orderKey.left(orderKey.size() - 4).toInt();
}

void SortForthcomingEntries(QStringList& entries) {
    // A default collator follows the default locale; ignoring case makes "smith" and "Smith"
    // compare equal at this step.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Ties on date and year compare the entry from its second field on, which starts with the sort
    // name. An entry without a separator compares as empty.
    auto rest = [](const QString& entry) {
        const qsizetype at = entry.indexOf(ForthcomingSeparator);
        return at < 0 ? QString() : entry.mid(at + 1);
    };
    // The keys are parsed anew on each comparison. The stable sort keeps entries that compare
    // equal in the order they were added.
    std::stable_sort(entries.begin(), entries.end(), [&](const QString& a, const QString& b) {
        const int keyA = ForthcomingDateKey(a);
        const int keyB = ForthcomingDateKey(b);
        if (keyA != keyB)
            return keyA < keyB;
        const int yearA = birthYear(a);
        const int yearB = birthYear(b);
        if (yearA != yearB)
            return yearA < yearB;
        return collator.compare(rest(a), rest(b)) < 0;
    });
}

void CreateBirthTextTabled(Run& run) {
    run.ctx.WriteToLog(QStringLiteral("frmMain.CreateBirthTextTabled"), QStringLiteral("Enter"));
    const ProgramOptions& options = run.ctx.options();
    // An age or type column appears only when the ForthComing layout uses its placeholder, while
    // the date and name columns always appear. With %age% but no %type%, the heading spans 3
    // columns.
    const bool ageColumn = options.ForthComing.contains(QStringLiteral("%age%"));
    const bool typeColumn = options.ForthComing.contains(QStringLiteral("%type%"));
    const int columns = 2 + (ageColumn ? 1 : 0) + (typeColumn ? 1 : 0);

    writeOpening(run, QStringLiteral("<td class=\"ForthcomingHeading\" colspan=\"") +
                          QString::number(columns) + QStringLiteral("\">") + headingText(options) +
                          QStringLiteral("</td>"));

    auto headingCell = [&](const char* cls, const QString& text) {
        run.AddSectionLine(ForthcomingTarget, 6,
                           cell(QLatin1String(cls)) + text + QStringLiteral("</td>"));
    };
    run.AddSectionLine(ForthcomingTarget, 5,
                       QStringLiteral("<tr class=\"ForthcomingHeadingrow\">"));
    // The heading cells follow the order of the data cells below: date, age, name, type. The name
    // and type headings share one class.
    headingCell("ForthcomingHeadingcell1", options.ForthBirthDayText);
    if (ageColumn)
        headingCell("ForthcomingHeadingcell2", options.ForthAgeText);
    headingCell("ForthcomingHeadingcell34", options.ForthNameText + QLatin1Char(' '));
    if (typeColumn)
        headingCell("ForthcomingHeadingcell34", options.ForthTypeText);
    run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("</tr>"));

    QStringList& entries = run.state.ForthcomingEntries;
    // Sorting changes the run's list itself, so anything that reads it after this sees the sorted
    // order.
    SortForthcomingEntries(entries);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The class is worked out once per row and given to every cell in it, so a date break
        // marks the whole row.
        const QString cls = rowClass(entries, i, true);
        run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("<tr>"));
        // The date is field 6 and is centered; the age below is field 4 and right-aligned; the
        // name is field 3 and the type field 5.
        writeCell(run, cell(cls, "CENTER"),
                  QStringLiteral("<span class=\"ForthcomingDate\">") + field(entries[i], 6) +
                      QStringLiteral("</span>"));
        if (ageColumn)
            writeCell(run, cell(cls, "RIGHT"), field(entries[i], 4));
        writeCell(run, cell(cls), field(entries[i], 3));
        if (typeColumn)
            writeCell(run, cell(cls), field(entries[i], 5));
        run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("</tr>"));
    }
    if (entries.isEmpty()) {
        // Always four cells, whatever columns the heading row has.
        const QString blank = QStringLiteral(" ");
        run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("<tr>"));
        // Every cell of the empty row carries the last-cell class, and the no-records message sits
        // in the third.
        writeCell(run, cell(lastCellClass, "CENTER"), blank);
        writeCell(run, cell(lastCellClass, "CENTER"), blank);
        writeCell(run, cell(lastCellClass), options.MsgNoRecords);
        writeCell(run, cell(lastCellClass, "CENTER"), blank);
        run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("</tr>"));
    }
    writeClosing(run);
}

void CreateBirthText(Run& run) {
    run.ctx.WriteToLog(QStringLiteral("frmMain.CreateBirthText"), QStringLiteral("Enter"));
    const ProgramOptions& options = run.ctx.options();
    // The layout form's heading is a single cell without colspan, because each entry row holds
    // only one cell.
    writeOpening(run, cell(QStringLiteral("ForthcomingHeading")) + headingText(options) +
                          QStringLiteral("</td>"));

    QStringList& entries = run.state.ForthcomingEntries;
    SortForthcomingEntries(entries);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        // The date is wrapped in its own span and followed by a non-breaking space, which keeps it
        // apart from whatever the layout puts next.
        const QString datePiece = QStringLiteral("<span class=\"ForthcomingDate\">") +
                                  field(entry, 6) + QStringLiteral("</span>&#160;");
        // A placeholder that the layout lacks leaves that piece out, so the age and type are shown
        // only where the layout asks for them.
        const QString text =
            fillLayout(options.ForthComing, {{QStringLiteral("%date%"), datePiece},
                                             {QStringLiteral("%name%"), field(entry, 3)},
                                             {QStringLiteral("%age%"), field(entry, 4)},
                                             {QStringLiteral("%type%"), field(entry, 5)}});
        run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("<tr>"));
        run.AddSectionLine(ForthcomingTarget, 6,
                           cell(rowClass(entries, i, false)) + text + QStringLiteral("</td>"));
        run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("</tr>"));
    }
    if (entries.isEmpty()) {
        run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("<tr>"));
        // An empty list gets one plain-class cell with the no-records message, unlike the tabled
        // form's four last-cell cells.
        run.AddSectionLine(ForthcomingTarget, 6,
                           cell(cellClass) + options.MsgNoRecords + QStringLiteral("</td>"));
        run.AddSectionLine(ForthcomingTarget, 5, QStringLiteral("</tr>"));
    }
    writeClosing(run);
}

} // namespace natalis
