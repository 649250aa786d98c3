#include "report/forthcoming.h"

#include "data/selections.h"
#include "report/thisday.h"
#include "settings/options.h"
#include "support/dates.h"
#include "support/text.h"

#include <QCollator>
#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringBuilder>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace natalis {

namespace {

// A separator inside a text would shift the fields of its entry's text.
QString withoutSeparator(QString text) {
    return text.replace(ForthcomingSeparator, QStringLiteral(" "));
}
// The same for a kept text, which stays shared when it holds no separator.
NullableText withoutSeparator(const NullableText& text) {
    static const QByteArray separator = ForthcomingSeparator.toUtf8();
    if (!text.utf8().contains(separator))
        return text;
    return withoutSeparator(*text);
}

} // namespace

ForthcomingRow ForthcomingRowOf(const SelectedRow& selected) {
    const PersonRow& person = *selected.person;
    ForthcomingRow row;
    row.Artist = person.Artist;
    row.ArtistPersonID = person.ArtistPersonID;
    row.Name = person.Name;
    row.SortBy = person.Sortby;
    row.Date1 = person.Date1.value_or(QString());
    row.Date2 = person.Date2.value_or(QString());
    if (selected.type)
        row.ArtistPersonType = selected.type->ArtistPersonType;
    return row;
}

namespace {

// The row's type, or "Artist"/"Person" when it has none, sharing the kept texts: the word is
// shared too, for as long as the language stays the same.
NullableText typeText(const ForthcomingRow& row) {
    if (!row.ArtistPersonType.utf8().isEmpty())
        return row.ArtistPersonType;
    struct Kept {
        QString word;
        NullableText text;
    };
    thread_local Kept kept[2];
    Kept& mine = kept[row.Artist ? 1 : 0];
    if (const QString word = ArtistPersonWord(row.Artist); !mine.text || word != mine.word) {
        mine.word = word;
        mine.text = NullableText(word);
    }
    return mine.text;
}

} // namespace

QString ArtistPersonWord(bool artist) {
    // Like the page's other texts that the user has not stored, in the program's language.
    return artist ? QCoreApplication::translate("PageDefaults", "Artist")
                  : QCoreApplication::translate("PageDefaults", "Person");
}

QString ForthcomingTypeText(const ForthcomingRow& row) {
    return *typeText(row);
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
    QString link = ThisDayNameLink(id, *name);
    if (diedAtAge) {
        link += u"&#160;&#160;<b>&#8224;</b> ";
        link += QString::number(*diedAtAge);
    }
    return link;
}

QString ForthcomingEntry::typeHtml() const {
    QString html;
    const QString text = *type;
    html.reserve(text.size());
    AppendHtmlEscaped(html, text);
    return html;
}

QString ForthcomingEntry::text() const {
    const QChar separator = ForthcomingSeparator.front();
    return orderKey() % separator % *sortName % separator % nameLink() % separator % ageText() %
           separator % typeHtml() % separator % dateText();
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
    entry.type = withoutSeparator(typeText(row));
    return entry;
}

namespace {

// The record number as the name link starts with it: its decimal text, compared as text.
int compareNumberText(qint32 a, qint32 b) {
    if (a == b)
        return 0;
    char textA[12], textB[12];
    const auto endA = std::to_chars(textA, textA + sizeof textA, a).ptr;
    const auto endB = std::to_chars(textB, textB + sizeof textB, b).ptr;
    return std::string_view(textA, size_t(endA - textA))
        .compare(std::string_view(textB, size_t(endB - textB)));
}

// The day and the birth year as one number beside an entry's place.
struct Day {
    int dayAndYear;
    quint32 index;
};

// Entries of the same day and birth year, by what follows in their line: the sort name under
// the user's collation, then the record number, the name, the age at death and the type. The
// age and the date are the same throughout such a group.
void sortTiedEntries(const std::vector<ForthcomingEntry>& entries, std::vector<Day>::iterator first,
                     std::vector<Day>::iterator last, const QCollator& collator) {
    struct Keyed {
        QCollatorSortKey sortName;
        const ForthcomingEntry* entry;
        size_t index;
    };
    std::vector<Keyed> group;
    group.reserve(size_t(last - first));
    for (auto it = first; it != last; ++it)
        group.push_back(
            {collator.sortKey(*entries[it->index].sortName), &entries[it->index], it->index});
    std::stable_sort(group.begin(), group.end(), [&](const Keyed& a, const Keyed& b) {
        if (const int c = a.sortName.compare(b.sortName))
            return c < 0;
        const ForthcomingEntry& x = *a.entry;
        const ForthcomingEntry& y = *b.entry;
        if (const int c = compareNumberText(x.id, y.id))
            return c < 0;
        if (const int c = collator.compare(*x.name, *y.name))
            return c < 0;
        if (x.diedAtAge != y.diedAtAge) {
            if (!x.diedAtAge || !y.diedAtAge)
                return !x.diedAtAge;
            return compareNumberText(*x.diedAtAge, *y.diedAtAge) < 0;
        }
        return collator.compare(*x.type, *y.type) < 0;
    });
    for (const Keyed& keyed : group)
        (first++)->index = quint32(keyed.index);
}

} // namespace

void SortForthcomingEntries(std::vector<ForthcomingEntry>& entries) {
    // The day and the birth year as one number beside each entry's place; the place breaks ties,
    // so that an unstable sort, which needs no buffer, keeps the order the rows came in.
    std::vector<Day> days(entries.size());
    for (size_t i = 0; i < days.size(); ++i)
        days[i] = {entries[i].dateKey * 10000 + entries[i].birthYear(), quint32(i)};
    std::sort(days.begin(), days.end(), [](const Day& a, const Day& b) {
        return a.dayAndYear != b.dayAndYear ? a.dayAndYear < b.dayAndYear : a.index < b.index;
    });

    // Only entries that share their day and birth year need the collation, each key made once.
    std::optional<QCollator> collator;
    for (size_t first = 0; first < days.size();) {
        size_t last = first + 1;
        while (last < days.size() && days[last].dayAndYear == days[first].dayAndYear)
            ++last;
        if (last - first > 1) {
            if (!collator) {
                collator.emplace();
                collator->setCaseSensitivity(Qt::CaseInsensitive);
            }
            sortTiedEntries(entries, days.begin() + qsizetype(first),
                            days.begin() + qsizetype(last), *collator);
        }
        first = last;
    }

    // The entries moved into their places along the cycles of the order, without a second list:
    // place i takes the entry at days[i].index; a place done points to itself.
    for (size_t start = 0; start < days.size(); ++start) {
        if (days[start].index == start)
            continue;
        ForthcomingEntry held = std::move(entries[start]);
        size_t place = start;
        for (;;) {
            const size_t from = days[place].index;
            days[place].index = quint32(place);
            if (from == start) {
                entries[place] = std::move(held);
                break;
            }
            entries[place] = std::move(entries[from]);
            place = from;
        }
    }
}

namespace {

const QString cellBreakClass = QStringLiteral("ForthcomingCellBreak");
const QString lastCellClass = QStringLiteral("ForthcomingLastCell");
const QString cellClass = QStringLiteral("ForthcomingCell");

QString cell(const QString& cls, const char* align = nullptr) {
    QString text = QStringLiteral("<td class=\"") + cls + QLatin1Char('"');
    if (align)
        text += QStringLiteral(" ALIGN=\"") + QLatin1String(align) + QLatin1Char('"');
    return text + QLatin1Char('>');
}

// The openings of the cells of one row class, made once for all rows.
struct RowCells {
    explicit RowCells(const QString& cls)
        : centered(cell(cls, "CENTER")), right(cell(cls, "RIGHT")), plain(cell(cls)) {}
    QString centered, right, plain;
};

// The cells of every row class: a break before the next birthday, in the tabled form a mark on
// the final row, and the ordinary row.
class RowClasses {
public:
    explicit RowClasses(bool tabled) : m_tabled(tabled) {}
    const RowCells& of(const std::vector<ForthcomingEntry>& entries, size_t i) const {
        if (i + 1 < entries.size() && entries[i + 1].dateKey != entries[i].dateKey)
            return m_break;
        if (m_tabled && i + 1 == entries.size())
            return m_last;
        return m_cell;
    }

private:
    bool m_tabled;
    RowCells m_break{cellBreakClass}, m_last{lastCellClass}, m_cell{cellClass};
};

QString headingText(const ProgramOptions& options) {
    return QString(options.HeadingForth)
        .replace(QStringLiteral("%d"), QString::number(options.DaysAhead));
}

const QString datePiece = QStringLiteral("<span class=\"ForthcomingDate\">");
const QString spanEnd = QStringLiteral("</span>");
const QString cellEnd = QStringLiteral("</td>");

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

    const RowClasses classes(true);
    const QString rowStart = QStringLiteral("<tr>");
    const QString rowEnd = QStringLiteral("</tr>");
    for (size_t i = 0; i < entries.size(); ++i) {
        const ForthcomingEntry& entry = entries[i];
        const RowCells& cells = classes.of(entries, i);
        out.AddSectionLine(5, rowStart);
        writeCell(out, cells.centered, datePiece % entry.dateText() % spanEnd);
        if (ageColumn)
            writeCell(out, cells.right, entry.ageText());
        writeCell(out, cells.plain, entry.nameLink());
        if (typeColumn)
            writeCell(out, cells.plain, entry.typeHtml());
        out.AddSectionLine(5, rowEnd);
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
    const RowClasses classes(false);
    const QString rowStart = QStringLiteral("<tr>");
    const QString rowEnd = QStringLiteral("</tr>");
    for (size_t i = 0; i < entries.size(); ++i) {
        const ForthcomingEntry& entry = entries[i];
        const QString date = datePiece % entry.dateText() % spanEnd % u"&#160;";
        const QString name = entry.nameLink();
        const QString age = entry.ageText();
        const QString type = entry.typeHtml();
        // One pass over the layout: a name holding "%age%" stays as it is.
        const QString text = FillPlaceholders(
            options.ForthComing,
            {{u"%date%", date}, {u"%name%", name}, {u"%age%", age}, {u"%type%", type}});
        out.AddSectionLine(5, rowStart);
        out.AddSectionLine(6, classes.of(entries, i).plain % text % cellEnd);
        out.AddSectionLine(5, rowEnd);
    }
    if (entries.empty()) {
        out.AddSectionLine(5, QStringLiteral("<tr>"));
        out.AddSectionLine(6, cell(cellClass) + options.MsgNoRecords + QStringLiteral("</td>"));
        out.AddSectionLine(5, QStringLiteral("</tr>"));
    }
    writeClosing(out);
}

} // namespace natalis
