#include "report/calendarexport.h"

#include "data/datetext.h"
#include "data/selections.h"
#include "report/thisday.h"
#include "settings/options.h"
#include "support/safefile.h"
#include "support/textutils.h"

#include <QDate>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace natalis {

namespace {

constexpr qsizetype maxLineOctets = 75;
// Events are handed to the file in pieces of about this size.
constexpr qsizetype flushAt = 256 * 1024;

// What the export reads: the this-day section's columns but the sort name.
const QStringList exportNeeds = {QStringLiteral("ArtistPerson.ArtistPersonID"),
                                 QStringLiteral("ArtistPerson.Name"),
                                 QStringLiteral("ArtistPerson.Artist"),
                                 QStringLiteral("ArtistPerson.Date1"),
                                 QStringLiteral("ArtistPerson.Date2"),
                                 QStringLiteral("ArtistPerson.TypeID"),
                                 QStringLiteral("ArtistPersonType.ArtistPersonTypeID"),
                                 QStringLiteral("ArtistPersonType.ArtistPersonType"),
                                 QStringLiteral("ArtistPersonType.Notes_PlainText"),
                                 QStringLiteral("ArtistPersonType.Color")};

// The pieces of a date text YYYYMMDD; a piece that is not a number is 0.
struct DatePieces {
    int year = 0;
    int month = 0;
    int day = 0;
    explicit DatePieces(const std::optional<QString>& text) {
        if (!text)
            return;
        year = DateTextPiece(*text, 0, 4);
        month = DateTextPiece(*text, 4, 2);
        day = DateTextPiece(*text, 6, 2);
    }
    // The day a yearly event starts on: the date itself, or with a year not given the day in
    // CalendarYearNotGiven; nothing when month and day make no day of that year.
    std::optional<QDate> eventStart() const {
        const QDate date(year > 0 ? year : CalendarYearNotGiven, month, day);
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    std::optional<QDate> date() const {
        const QDate date(year, month, day);
        return year > 0 && date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    // A second date without month or day stands for the first of January or of its month, as
    // for the forthcoming birthdays' remark.
    std::optional<QDate> completedDate() const {
        DatePieces c = *this;
        if (c.month == 0 && c.year > 0)
            c.month = 1;
        if (c.day == 0 && c.month > 0)
            c.day = 1;
        return c.date();
    }
};

QByteArray capitalised(const QString& word) {
    if (word.isEmpty())
        return {};
    const qsizetype first = word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1;
    return (word.left(first).toUpper() + word.mid(first)).toUtf8();
}

void appendNumber(QByteArray& out, qint64 number) {
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(number));
    out.append(digits, n);
}

void appendDate(QByteArray& out, const QDate& date) {
    char digits[16];
    const int n =
        std::snprintf(digits, sizeof digits, "%04d%02d%02d", date.year(), date.month(), date.day());
    out.append(digits, n);
}

// The words of the events, turned into UTF-8 once.
struct Words {
    QByteArray born, died, formed, disbanded;        // in the description, as typed
    QByteArray Born, Died, Formed, Disbanded;        // before the name in the summary
    QByteArray artist = QByteArrayLiteral("Artist"); // a row without a type
    QByteArray person = QByteArrayLiteral("Person");
    explicit Words(const ProgramOptions& options)
        : born(options.BornText.toUtf8()), died(options.DiedText.toUtf8()),
          formed(options.FormedText.toUtf8()), disbanded(options.DisbandedText.toUtf8()),
          Born(capitalised(options.BornText)), Died(capitalised(options.DiedText)),
          Formed(capitalised(options.FormedText)), Disbanded(capitalised(options.DisbandedText)) {}
};

// Writes the events of one row after the other into a buffer that the export hands to the file.
class EventWriter {
public:
    EventWriter(const CalendarSettings& settings, const Words& words)
        : m_words(words), m_deathDays(settings.deathDays) {
        m_uidStart = QByteArrayLiteral("UID:natalis-") + settings.host.toLower().toUtf8() +
                     QByteArrayLiteral("-artistperson-");
        QByteArray stamp =
            QByteArrayLiteral("DTSTAMP:") +
            settings.stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toUtf8();
        AppendContentLine(m_stamp, stamp);
    }

    QByteArray& buffer() { return m_out; }

    // The row's events; counts what it writes and skips.
    void add(const PersonRow& person, const TypeRow* type, bool group,
             CalendarExportResult& result) {
        const DatePieces first(person.Date1);
        const DatePieces second(person.Date2);
        const std::optional<QDate> firstStart = first.eventStart();
        std::optional<QDate> secondStart;
        if (m_deathDays) {
            secondStart = second.eventStart();
            if (!secondStart && !person.Date2.value_or(QString()).trimmed().isEmpty())
                ++result.skippedDeathDays;
        }
        if (!firstStart)
            ++result.skipped;
        if (!firstStart && !secondStart)
            return;

        m_name = person.Name.value_or(QString()).toUtf8();
        describe(person, type, group, first, second);
        if (firstStart) {
            event(person.ArtistPersonID, "-date1", *firstStart,
                  group ? m_words.Formed : m_words.Born);
            ++result.birthdays;
        }
        if (secondStart) {
            event(person.ArtistPersonID, "-date2", *secondStart,
                  group ? m_words.Disbanded : m_words.Died);
            ++result.deathDays;
        }
    }

private:
    // The type, then the years: "Singer\nborn 1950, died 2000 at age 49". No age without both
    // years.
    void describe(const PersonRow& person, const TypeRow* type, bool group, const DatePieces& first,
                  const DatePieces& second) {
        m_description.clear();
        const QString typeName = type ? type->ArtistPersonType.value_or(QString()) : QString();
        if (!typeName.isEmpty())
            m_description += typeName.toUtf8();
        else
            m_description += person.Artist ? m_words.artist : m_words.person;
        if (first.year <= 0 && second.year <= 0)
            return;
        m_description += '\n';
        if (first.year > 0) {
            m_description += group ? m_words.formed : m_words.born;
            m_description += ' ';
            appendNumber(m_description, first.year);
        }
        if (second.year <= 0)
            return;
        if (first.year > 0)
            m_description += ", ";
        m_description += group ? m_words.disbanded : m_words.died;
        m_description += ' ';
        appendNumber(m_description, second.year);
        const std::optional<QDate> born = first.date();
        const std::optional<QDate> died = second.completedDate();
        if (!group && born && died) {
            const int age = CompletedYears(*born, *died);
            if (age >= 0) {
                m_description += " at age ";
                appendNumber(m_description, age);
            }
        }
    }

    void event(qint32 id, const char* which, const QDate& start, const QByteArray& word) {
        m_out += "BEGIN:VEVENT\r\n";
        m_line = m_uidStart;
        appendNumber(m_line, id);
        m_line += which;
        AppendContentLine(m_out, m_line);
        m_out += m_stamp;
        m_out += "DTSTART;VALUE=DATE:";
        appendDate(m_out, start);
        m_out += "\r\nDTEND;VALUE=DATE:";
        appendDate(m_out, start.addDays(1));
        // A 29 February comes back on the last day of February, which is 28 February in a
        // common year: the day the program shows such a birthday on.
        m_out += start.month() == 2 && start.day() == 29
                     ? "\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1\r\n"
                     : "\r\nRRULE:FREQ=YEARLY\r\n";
        m_line = "SUMMARY:";
        if (!word.isEmpty()) {
            AppendCalendarText(m_line, word);
            m_line += ": ";
        }
        AppendCalendarText(m_line, m_name);
        AppendContentLine(m_out, m_line);
        m_line = "DESCRIPTION:";
        AppendCalendarText(m_line, m_description);
        AppendContentLine(m_out, m_line);
        m_out += "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n";
    }

    const Words& m_words;
    const bool m_deathDays;
    QByteArray m_uidStart;
    QByteArray m_stamp;
    QByteArray m_out;
    QByteArray m_line;
    QByteArray m_name;
    QByteArray m_description;
};

QString writeFailure(const SafeFileWriter& file) {
    return QStringLiteral("The calendar \"%1\" could not be written: %2")
        .arg(file.fileName(), file.errorString());
}

} // namespace

void AppendCalendarText(QByteArray& out, QByteArrayView utf8) {
    const char* p = utf8.data();
    const char* const end = p + utf8.size();
    while (p < end) {
        // Runs of plain characters go over whole; every special one is ASCII, so no UTF-8
        // sequence is ever taken apart.
        const char* run = p;
        while (p < end) {
            const auto c = static_cast<unsigned char>(*p);
            if (c < 0x20 || c == 0x7f || c == '\\' || c == ';' || c == ',')
                break;
            ++p;
        }
        out.append(run, p - run);
        if (p == end)
            break;
        const char c = *p++;
        switch (c) {
        case '\\':
        case ';':
        case ',':
            out += '\\';
            out += c;
            break;
        case '\t':
            out += c;
            break;
        case '\r':
            if (p < end && *p == '\n')
                ++p;
            out += "\\n";
            break;
        case '\n':
            out += "\\n";
            break;
        default: // control characters have no place in a TEXT value
            break;
        }
    }
}

void AppendContentLine(QByteArray& out, QByteArrayView line) {
    qsizetype from = 0;
    qsizetype room = maxLineOctets;
    while (line.size() - from > room) {
        qsizetype cut = from + room;
        // Back to the first byte of the character the cut would split.
        while (cut > from && (static_cast<unsigned char>(line[cut]) & 0xc0) == 0x80)
            --cut;
        out.append(line.data() + from, cut - from);
        out += "\r\n ";
        from = cut;
        room = maxLineOctets - 1; // the blank that starts the line counts
    }
    out.append(line.data() + from, line.size() - from);
    out += "\r\n";
}

Expected<CalendarExportResult, QString> ExportCalendar(CollectionDatabase& database,
                                                       const ProgramOptions& options,
                                                       const CalendarSettings& settings) {
    if (!database.IsOpen())
        return unexpected(QStringLiteral("No database is open."));
    // The file is replaced only after the reading: written over the collection, it would take
    // the collection's place.
    const QString target = QFileInfo(settings.fileName).canonicalFilePath();
    if (!target.isEmpty() && target == QFileInfo(database.FileName()).canonicalFilePath())
        return unexpected(
            QStringLiteral("The calendar \"%1\" would replace the collection database itself.")
                .arg(settings.fileName));

    SafeFileWriter file(settings.fileName);
    if (!file.open())
        return unexpected(writeFailure(file));

    QByteArray head;
    QByteArray line;
    head += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    line = "PRODID:";
    AppendCalendarText(line, settings.productId.toUtf8());
    AppendContentLine(head, line);
    head += "CALSCALE:GREGORIAN\r\n";
    if (!settings.calendarName.isEmpty()) {
        line = "X-WR-CALNAME:";
        AppendCalendarText(line, settings.calendarName.toUtf8());
        AppendContentLine(head, line);
    }
    file.write(head);

    const Words words(options);
    EventWriter events(settings, words);
    CalendarExportResult result;
    const auto read =
        database.ReadEveryRow(exportNeeds, [&](const PersonRow& person, const TypeRow* type) {
            ++result.rowsRead;
            const bool group = UsesGroupWording(options, SelectedRow{&person, type});
            events.add(person, type, group, result);
            if (events.buffer().size() >= flushAt) {
                file.write(events.buffer());
                events.buffer().clear();
            }
            // A file that cannot be written ends the reading.
            return !file.failed();
        });
    if (!read) {
        file.discard();
        return unexpected(read.error().detail);
    }
    result.rejected = read->rejected;
    file.write(events.buffer());
    file.write(QByteArrayLiteral("END:VCALENDAR\r\n"));
    if (read->stopped || !file.commit())
        return unexpected(writeFailure(file));
    return result;
}

} // namespace natalis
