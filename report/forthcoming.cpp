#include "report/forthcoming.h"

#include "data/selections.h"
#include "report/thisday.h"
#include "settings/options.h"
#include "support/dates.h"
#include "support/text.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace natalis {

namespace {

// A separator inside a text would shift the fields of its entry's text.
QString withoutSeparator(QString text) {
    return text.replace(ForthcomingSeparator, QStringLiteral(" "));
}

} // namespace

ForthcomingRow ForthcomingRowOf(const SelectedRow& selected) {
    const PersonRow& person = *selected.person;
    ForthcomingRow row;
    row.Artist = person.Artist;
    row.ArtistPersonID = person.ArtistPersonID;
    row.Name = person.Name.value_or(QString());
    row.SortBy = person.Sortby.value_or(QString());
    row.Date1 = person.Date1.value_or(QString());
    row.Date2 = person.Date2.value_or(QString());
    if (selected.type)
        row.ArtistPersonType = selected.type->ArtistPersonType.value_or(QString());
    return row;
}

QString ForthcomingTypeText(const ForthcomingRow& row) {
    if (!row.ArtistPersonType.isEmpty())
        return row.ArtistPersonType;
    return row.Artist ? QStringLiteral("Artist") : QStringLiteral("Person");
}

QString ForthcomingDateText(const QDate& date) {
    const QLocale locale;
    // The format of the locale, worked out once for as long as the locale stays the same, and
    // the texts already made: a long list holds few distinct dates (a few days, a century of
    // birth years), and formatting by a pattern is slow.
    static QLocale formatFor;
    static QString format;
    static QHash<qint64, QString> texts;
    if (locale != formatFor || format.isEmpty()) {
        format = locale.dateFormat(QLocale::ShortFormat);
        // Many short formats give the year in two digits, which loses the century of a birth
        // year.
        static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
        format.replace(twoDigitYear, QStringLiteral("yyyy"));
        formatFor = locale;
        texts.clear();
    }
    const qint64 day = date.toJulianDay();
    if (const auto known = texts.constFind(day); known != texts.constEnd())
        return *known;
    if (texts.size() >= 4096)
        texts.clear();
    return *texts.insert(day, locale.toString(date, format));
}

QString ForthcomingEntry::orderKey() const {
    return QString::asprintf("%.4d%.4d", dateKey, birthYear());
}

QString ForthcomingEntry::nameLink() const {
    QString link = ThisDayNameLink(id, name);
    if (diedAtAge)
        link += QStringLiteral("&#160;&#160;<b>&#8224;</b> ") + QString::number(*diedAtAge);
    return link;
}

QString ForthcomingEntry::typeHtml() const {
    return type.toHtmlEscaped();
}

QString ForthcomingEntry::text() const {
    return QStringList{orderKey(), sortName, nameLink(), ageText(), typeHtml(), dateText()}.join(
        ForthcomingSeparator);
}

std::optional<ForthcomingEntry> BuildForthcomingEntry(const ForthcomingRow& row, const QDate& today,
                                                      const QDate& tomorrow) {
    const QDate born = CalendarDate(CutDateText(row.Date1));
    if (!born.isValid())
        return std::nullopt;
    const QDate died = CalendarDate(CompletePartialDate(CutDateText(row.Date2)));

    ForthcomingEntry entry;
    const int yearEnd = tomorrow.month() == 12 && born.month() != 12 ? 1 : 0;
    entry.dateKey = yearEnd * 10000 + born.month() * 100 + born.day();
    entry.born = born;
    const bool laterThisYear =
        born.month() > today.month() || (born.month() == today.month() && born.day() > today.day());
    entry.age = (laterThisYear ? today.year() : today.year() + 1) - born.year();
    if (died.isValid())
        entry.diedAtAge = CompletedYears(born, died);
    entry.id = row.ArtistPersonID;
    entry.name = withoutSeparator(row.Name);
    entry.sortName = withoutSeparator(row.SortBy);
    entry.type = withoutSeparator(ForthcomingTypeText(row));
    return entry;
}

void SortForthcomingEntries(std::vector<ForthcomingEntry>& entries) {
    // The order keys are made once per entry, not once per comparison: a large collection has
    // thousands of entries, many of them on the same day and birth year.
    struct Keyed {
        int dateKey;
        int birthYear;
        size_t index;
    };
    std::vector<Keyed> order;
    order.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        order.push_back({entries[i].dateKey, entries[i].birthYear(), i});
    const auto byDay = [](const Keyed& a, const Keyed& b) {
        if (a.dateKey != b.dateKey)
            return a.dateKey < b.dateKey;
        return a.birthYear < b.birthYear;
    };
    std::stable_sort(order.begin(), order.end(), byDay);

    // Entries of the same day and birth year are ordered by the rest of their text, each under
    // its collation key, made once.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto rest = [](const ForthcomingEntry& e) {
        return QStringList{e.sortName, e.nameLink(), e.ageText(), e.typeHtml(), e.dateText()}.join(
            ForthcomingSeparator);
    };
    for (auto first = order.begin(); first != order.end();) {
        const auto last = std::upper_bound(first, order.end(), *first, byDay);
        if (last - first > 1) {
            std::vector<std::pair<QCollatorSortKey, Keyed>> group;
            group.reserve(size_t(last - first));
            for (auto it = first; it != last; ++it)
                group.emplace_back(collator.sortKey(rest(entries[it->index])), *it);
            std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
                return a.first.compare(b.first) < 0;
            });
            auto out = first;
            for (const auto& keyed : group)
                *out++ = keyed.second;
        }
        first = last;
    }

    // Each entry to its place by following the cycles of the order, without a second list.
    std::vector<size_t> from(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        from[i] = order[i].index;
    for (size_t start = 0; start < from.size(); ++start) {
        if (from[start] == start)
            continue;
        ForthcomingEntry held = std::move(entries[start]);
        size_t at = start;
        while (from[at] != start) {
            const size_t next = from[at];
            entries[at] = std::move(entries[next]);
            from[at] = at;
            at = next;
        }
        entries[at] = std::move(held);
        from[at] = at;
    }
}

namespace {

const QString cellBreakClass = QStringLiteral("ForthcomingCellBreak");
const QString lastCellClass = QStringLiteral("ForthcomingLastCell");
const QString cellClass = QStringLiteral("ForthcomingCell");

// The class of every cell of row `i`: a break before the next birthday, and in the tabled form
// a mark on the final row.
QString rowClass(const std::vector<ForthcomingEntry>& entries, size_t i, bool tabled) {
    if (i + 1 < entries.size() && entries[i + 1].dateKey != entries[i].dateKey)
        return cellBreakClass;
    if (tabled && i + 1 == entries.size())
        return lastCellClass;
    return cellClass;
}

QString cell(const QString& cls, const char* align = nullptr) {
    QString text = QStringLiteral("<td class=\"") + cls + QLatin1Char('"');
    if (align)
        text += QStringLiteral(" ALIGN=\"") + QLatin1String(align) + QLatin1Char('"');
    return text + QLatin1Char('>');
}

QString headingText(const ProgramOptions& options) {
    return QString(options.HeadingForth)
        .replace(QStringLiteral("%d"), QString::number(options.DaysAhead));
}

// The table's opening up to its heading row, which holds `headingCell`.
void writeOpening(SectionLines& out, bool serverMode, const QString& headingCell) {
    out.AddSectionLine(4, QStringLiteral("<table class=\"ForthcomingTable\">"));
    if (serverMode)
        AddServerModeStyle(out);
    out.AddSectionLine(5, QStringLiteral("<tr>"));
    out.AddSectionLine(6, headingCell);
    out.AddSectionLine(5, QStringLiteral("</tr>"));
}

void writeClosing(SectionLines& out) {
    out.AddSectionLine(4, QStringLiteral("</table>"));
    out.AddSectionLine(4, QStringLiteral("<p class=\"vertical_space\"></p>"));
}

// One cell at level 6 around one line of content at level 7.
void writeCell(SectionLines& out, const QString& opening, const QString& content) {
    out.AddSectionLine(6, opening);
    out.AddSectionLine(7, content);
    out.AddSectionLine(6, QStringLiteral("</td>"));
}

} // namespace

void RenderForthcomingTabled(const ProgramOptions& options,
                             const std::vector<ForthcomingEntry>& entries, bool serverMode,
                             SectionLines& out) {
    const bool ageColumn = options.ForthComing.contains(QStringLiteral("%age%"));
    const bool typeColumn = options.ForthComing.contains(QStringLiteral("%type%"));
    const int columns = 2 + (ageColumn ? 1 : 0) + (typeColumn ? 1 : 0);

    writeOpening(out, serverMode,
                 QStringLiteral("<td class=\"ForthcomingHeading\" colspan=\"") +
                     QString::number(columns) + QStringLiteral("\">") + headingText(options) +
                     QStringLiteral("</td>"));

    auto headingCell = [&](const char* cls, const QString& text) {
        out.AddSectionLine(6, cell(QLatin1String(cls)) + text + QStringLiteral("</td>"));
    };
    out.AddSectionLine(5, QStringLiteral("<tr class=\"ForthcomingHeadingrow\">"));
    headingCell("ForthcomingHeadingcell1", options.ForthBirthDayText);
    if (ageColumn)
        headingCell("ForthcomingHeadingcell2", options.ForthAgeText);
    headingCell("ForthcomingHeadingcell34", options.ForthNameText + QLatin1Char(' '));
    if (typeColumn)
        headingCell("ForthcomingHeadingcell34", options.ForthTypeText);
    out.AddSectionLine(5, QStringLiteral("</tr>"));

    for (size_t i = 0; i < entries.size(); ++i) {
        const ForthcomingEntry& entry = entries[i];
        const QString cls = rowClass(entries, i, true);
        out.AddSectionLine(5, QStringLiteral("<tr>"));
        writeCell(out, cell(cls, "CENTER"),
                  QStringLiteral("<span class=\"ForthcomingDate\">") + entry.dateText() +
                      QStringLiteral("</span>"));
        if (ageColumn)
            writeCell(out, cell(cls, "RIGHT"), entry.ageText());
        writeCell(out, cell(cls), entry.nameLink());
        if (typeColumn)
            writeCell(out, cell(cls), entry.typeHtml());
        out.AddSectionLine(5, QStringLiteral("</tr>"));
    }
    if (entries.empty()) {
        // Always four cells, whatever columns the heading row has.
        const QString blank = QStringLiteral(" ");
        out.AddSectionLine(5, QStringLiteral("<tr>"));
        writeCell(out, cell(lastCellClass, "CENTER"), blank);
        writeCell(out, cell(lastCellClass, "CENTER"), blank);
        writeCell(out, cell(lastCellClass), options.MsgNoRecords);
        writeCell(out, cell(lastCellClass, "CENTER"), blank);
        out.AddSectionLine(5, QStringLiteral("</tr>"));
    }
    writeClosing(out);
}

void RenderForthcoming(const ProgramOptions& options, const std::vector<ForthcomingEntry>& entries,
                       bool serverMode, SectionLines& out) {
    writeOpening(out, serverMode,
                 cell(QStringLiteral("ForthcomingHeading")) + headingText(options) +
                     QStringLiteral("</td>"));
    for (size_t i = 0; i < entries.size(); ++i) {
        const ForthcomingEntry& entry = entries[i];
        const QString datePiece = QStringLiteral("<span class=\"ForthcomingDate\">") +
                                  entry.dateText() + QStringLiteral("</span>&#160;");
        const QString name = entry.nameLink();
        const QString age = entry.ageText();
        const QString type = entry.typeHtml();
        // One pass over the layout: a name holding "%age%" stays as it is.
        const QString text = FillPlaceholders(
            options.ForthComing,
            {{u"%date%", datePiece}, {u"%name%", name}, {u"%age%", age}, {u"%type%", type}});
        out.AddSectionLine(5, QStringLiteral("<tr>"));
        out.AddSectionLine(6, cell(rowClass(entries, i, false)) + text + QStringLiteral("</td>"));
        out.AddSectionLine(5, QStringLiteral("</tr>"));
    }
    if (entries.empty()) {
        out.AddSectionLine(5, QStringLiteral("<tr>"));
        out.AddSectionLine(6, cell(cellClass) + options.MsgNoRecords + QStringLiteral("</td>"));
        out.AddSectionLine(5, QStringLiteral("</tr>"));
    }
    writeClosing(out);
}

} // namespace natalis
