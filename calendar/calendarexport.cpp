#include "calendar/calendarexport.h"

#include "data/selections.h"
#include "report/forthcoming.h"
#include "report/thisday.h"
#include "settings/options.h"
#include "support/dates.h"
#include "support/safefile.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <optional>

namespace natalis {

namespace {

// The calendar's texts in the program's language.
struct Calendar {
    Q_DECLARE_TR_FUNCTIONS(Calendar)
};

constexpr qsizetype maxLineOctets = 75;
// Events are handed to the file in pieces of about this size.
constexpr qsizetype flushAt = 256 * 1024;

// What the export reads: the this-day section's columns but the sort name.
QStringList exportColumns() {
    QStringList columns = ThisDayColumns();
    columns.removeOne(QStringLiteral("ArtistPerson.Sortby"));
    return columns;
}

// A day of the calendar. The export makes a million of them: plain numbers, no QDate.
struct Day {
    int year = 0;
    int month = 0;
    int day = 0;

    static bool isLeapYear(int year) {
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    }
    static int daysInMonth(int year, int month) {
        static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
    }
    bool isValid() const {
        return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
               day <= daysInMonth(year, month);
    }
    Day next() const {
        if (day < daysInMonth(year, month))
            return {year, month, day + 1};
        return month < 12 ? Day{year, month + 1, 1} : Day{year + 1, 1, 1};
    }
    QDate date() const { return QDate(year, month, day); }
};

// The pieces of a date text YYYYMMDD; a piece that is not a number is 0.
struct DatePieces : DateParts {
    explicit DatePieces(const std::optional<QString>& text) {
        if (text)
            static_cast<DateParts&>(*this) = CutDateText(*text);
    }
    // The day a yearly event starts on: the date itself, or with a year not given the day in
    // CalendarYearNotGiven; nothing when month and day make no day of that year.
    std::optional<Day> eventStart() const {
        const Day start{year > 0 ? year : CalendarYearNotGiven, month, day};
        return start.isValid() ? std::optional<Day>(start) : std::nullopt;
    }
    std::optional<Day> date() const { return dayOf(*this); }
    // A second date without month or day stands for the first of January or of its month, as
    // for the forthcoming birthdays' remark.
    std::optional<Day> completedDate() const { return dayOf(CompletePartialDate(*this)); }

private:
    static std::optional<Day> dayOf(const DateParts& parts) {
        const Day day{parts.year, parts.month, parts.day};
        return day.isValid() ? std::optional<Day>(day) : std::nullopt;
    }
};

// Bytes appended through a write position, without the checks of an append for every piece.
class Buffer {
public:
    qsizetype size() const { return m_size; }
    void clear() { m_size = 0; }
    QByteArrayView view() const { return QByteArrayView(m_data.constData(), m_size); }

    char* room(qsizetype n) {
        if (m_size + n > m_data.size())
            m_data.resize(std::max(m_data.size() * 2, m_size + n + 1024));
        return m_data.data() + m_size;
    }
    void put(const char* bytes, qsizetype n) {
        std::memcpy(room(n), bytes, size_t(n));
        m_size += n;
    }
    void put(QByteArrayView bytes) { put(bytes.data(), bytes.size()); }
    template <size_t N> void put(const char (&text)[N]) { put(text, qsizetype(N - 1)); }
    void put(char c) {
        *room(1) = c;
        ++m_size;
    }
    void putNumber(qint64 number) {
        char digits[24];
        char* end = digits + sizeof digits;
        char* p = end;
        quint64 n = number < 0 ? 0 - quint64(number) : quint64(number);
        do {
            *--p = char('0' + n % 10);
            n /= 10;
        } while (n);
        if (number < 0)
            *--p = '-';
        put(p, end - p);
    }
    void putDay(const Day& day) {
        char* p = room(8);
        const auto digits = [&p](int value, int count) {
            for (int i = count - 1; i >= 0; --i, value /= 10)
                p[i] = char('0' + value % 10);
            p += count;
        };
        digits(day.year, 4);
        digits(day.month, 2);
        digits(day.day, 2);
        m_size += 8;
    }

    // `utf8` as an iCalendar TEXT value. Every character it escapes or drops is ASCII, so no
    // UTF-8 sequence is ever taken apart.
    void putText(QByteArrayView utf8) {
        const char* p = utf8.data();
        const char* const end = p + utf8.size();
        while (p < end) {
            const char* run = p;
            while (p < end && !special(static_cast<unsigned char>(*p)))
                ++p;
            put(run, p - run);
            if (p == end)
                break;
            const char c = *p++;
            if (c == '\r' && p < end && *p == '\n')
                ++p;
            putSpecial(c);
        }
    }
    // The same from UTF-16, encoded on the way.
    void putText(QStringView text) {
        const char16_t* p = text.utf16();
        const char16_t* const end = p + text.size();
        while (p < end) {
            const char16_t c = *p++;
            if (c < 0x80) {
                if (!special(c))
                    put(char(c));
                else if (c != u'\r' || p == end || *p != u'\n')
                    putSpecial(char(c));
            } else if (c < 0x800) {
                char* out = room(2);
                out[0] = char(0xc0 | c >> 6);
                out[1] = char(0x80 | (c & 0x3f));
                m_size += 2;
            } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
                const char32_t u = QChar::surrogateToUcs4(c, *p++);
                char* out = room(4);
                out[0] = char(0xf0 | u >> 18);
                out[1] = char(0x80 | (u >> 12 & 0x3f));
                out[2] = char(0x80 | (u >> 6 & 0x3f));
                out[3] = char(0x80 | (u & 0x3f));
                m_size += 4;
            } else {
                // A surrogate without its other half is no character: the replacement stands in.
                const char16_t u =
                    QChar::isSurrogate(c) ? char16_t(QChar::ReplacementCharacter) : c;
                char* out = room(3);
                out[0] = char(0xe0 | u >> 12);
                out[1] = char(0x80 | (u >> 6 & 0x3f));
                out[2] = char(0x80 | (u & 0x3f));
                m_size += 3;
            }
        }
    }

    // Ends the content line that began at `start`: folded when it is longer than a line may be.
    void endLine(qsizetype start) {
        if (m_size - start > maxLineOctets) {
            const QByteArray line(m_data.constData() + start, m_size - start);
            m_size = start;
            putFolded(line);
        }
        put("\r\n");
    }

private:
    static bool special(unsigned c) {
        return c < 0x20 || c == 0x7f || c == '\\' || c == ';' || c == ',';
    }
    void putSpecial(char c) {
        switch (c) {
        case '\\':
        case ';':
        case ',':
            put('\\');
            put(c);
            break;
        case '\t':
            put(c);
            break;
        case '\r':
        case '\n':
            put("\\n");
            break;
        default: // control characters have no place in a TEXT value
            break;
        }
    }
    void putFolded(QByteArrayView line) {
        qsizetype from = 0;
        qsizetype space = maxLineOctets;
        while (line.size() - from > space) {
            qsizetype cut = from + space;
            // Back to the first byte of the character the cut would split.
            while (cut > from && (static_cast<unsigned char>(line[cut]) & 0xc0) == 0x80)
                --cut;
            put(line.data() + from, cut - from);
            put("\r\n ");
            from = cut;
            space = maxLineOctets - 1; // the blank that starts the line counts
        }
        put(line.data() + from, line.size() - from);
    }

    QByteArray m_data;
    qsizetype m_size = 0;
};

QString capitalised(const QString& word) {
    if (word.isEmpty())
        return {};
    const qsizetype first = word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1;
    return word.left(first).toUpper() + word.mid(first);
}

// A text escaped once for every row that uses it.
QByteArray escaped(QStringView text) {
    Buffer buffer;
    buffer.putText(text);
    return buffer.view().toByteArray();
}

// The words of the events, escaped once.
struct Words {
    QByteArray born, died, formed, disbanded; // in the description, as typed
    QByteArray Born, Died, Formed, Disbanded; // before the name in the summary, with ": "
    QByteArray artist = escaped(ArtistPersonWord(true)); // a row without a type
    QByteArray person = escaped(ArtistPersonWord(false));
    QByteArray atAge = escaped(Calendar::tr(" at age %1")); // after the years: " at age 49"
    explicit Words(const ProgramOptions& options)
        : born(escaped(options.BornText)), died(escaped(options.DiedText)),
          formed(escaped(options.FormedText)), disbanded(escaped(options.DisbandedText)),
          Born(summaryStart(options.BornText)), Died(summaryStart(options.DiedText)),
          Formed(summaryStart(options.FormedText)), Disbanded(summaryStart(options.DisbandedText)) {
    }
    static QByteArray summaryStart(const QString& word) {
        return word.isEmpty() ? QByteArray() : escaped(capitalised(word)) + ": ";
    }
};

// Writes the events of one row after the other into a buffer that the export hands to the file.
class EventWriter {
public:
    EventWriter(const CalendarSettings& settings, const Words& words)
        : m_words(words), m_deathDays(settings.deathDays) {
        m_uidStart = QByteArrayLiteral("UID:natalis-") + escaped(settings.host.toLower()) +
                     QByteArrayLiteral("-artistperson-");
        m_reminderDays = settings.reminderDays;
        m_trigger = "TRIGGER:-P" + QByteArray::number(m_reminderDays) + "D\r\n";
        m_reminderWhen =
            escaped(m_reminderDays == 1 ? Calendar::tr(" (tomorrow)")
                                        : Calendar::tr(" (in %1 days)").arg(m_reminderDays));
        m_stamp = QByteArrayLiteral("DTSTAMP:") +
                  settings.stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toUtf8() +
                  QByteArrayLiteral("\r\n");
    }

    Buffer& buffer() { return m_out; }

    // The row's events; counts what it writes and skips.
    void add(const PersonRow& person, const TypeRow* type, bool group,
             CalendarExportResult& result) {
        const DatePieces first(person.Date1);
        const DatePieces second(person.Date2);
        const std::optional<Day> firstStart = first.eventStart();
        std::optional<Day> secondStart;
        if (m_deathDays) {
            secondStart = second.eventStart();
            if (!secondStart && !person.Date2.value_or(QString()).trimmed().isEmpty())
                ++result.skippedDeathDays;
        }
        if (!firstStart)
            ++result.skipped;
        if (!firstStart && !secondStart)
            return;

        describe(person, type, group, first, second);
        if (firstStart) {
            event(person, "-date1", *firstStart, group ? m_words.Formed : m_words.Born, m_endNote);
            ++result.birthdays;
        }
        if (secondStart) {
            event(person, "-date2", *secondStart, group ? m_words.Disbanded : m_words.Died);
            ++result.deathDays;
        }
    }

private:
    // The type, then the years: "Singer\nborn 1950, died 2000 at age 49". No age without both
    // years.
    void describe(const PersonRow& person, const TypeRow* type, bool group, const DatePieces& first,
                  const DatePieces& second) {
        m_description.clear();
        m_endNote.clear();
        // The birthday of one who died (a group that disbanded) says so: "Born: Name (died
        // 2023)", never as if they were alive.
        if (second.year > 0)
            m_endNote = " (" + (group ? m_words.disbanded : m_words.died) + ' ' +
                        QByteArray::number(second.year) + ')';
        m_description.put(typeText(person, type));
        if (first.year <= 0 && second.year <= 0)
            return;
        m_description.put("\\n");
        if (first.year > 0) {
            m_description.put(group ? m_words.formed : m_words.born);
            m_description.put(' ');
            m_description.putNumber(first.year);
        }
        if (second.year <= 0)
            return;
        if (first.year > 0)
            m_description.put("\\, ");
        m_description.put(group ? m_words.disbanded : m_words.died);
        m_description.put(' ');
        m_description.putNumber(second.year);
        const std::optional<Day> born = first.date();
        const std::optional<Day> died = second.completedDate();
        if (!group && born && died) {
            const int age = CompletedYears(born->date(), died->date());
            if (age >= 0)
                m_description.put(QByteArray(m_words.atAge).replace("%1", QByteArray::number(age)));
        }
    }

    // The type's name escaped, kept for the next rows of the type; without one the word the
    // Artist flag gives.
    QByteArrayView typeText(const PersonRow& person, const TypeRow* type) {
        if (type && type->ArtistPersonType && !type->ArtistPersonType->isEmpty()) {
            auto found = m_typeTexts.constFind(type);
            if (found == m_typeTexts.cend())
                found = m_typeTexts.insert(type, escaped(*type->ArtistPersonType));
            return *found;
        }
        return person.Artist ? m_words.artist : m_words.person;
    }

    void event(const PersonRow& person, const char (&which)[7], const Day& start,
               const QByteArray& summaryStart, const QByteArray& afterName = QByteArray()) {
        Buffer& out = m_out;
        out.put("BEGIN:VEVENT\r\n");
        qsizetype line = out.size();
        out.put(m_uidStart);
        out.putNumber(person.ArtistPersonID);
        out.put(which);
        out.endLine(line);
        out.put(m_stamp);
        out.put("DTSTART;VALUE=DATE:");
        out.putDay(start);
        out.put("\r\nDTEND;VALUE=DATE:");
        out.putDay(start.next());
        // A 29 February comes back on the last day of February, which is 28 February in a
        // common year: the day the program shows such a birthday on.
        if (start.month == 2 && start.day == 29)
            out.put("\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1\r\n");
        else
            out.put("\r\nRRULE:FREQ=YEARLY\r\n");
        // "Born: Name", with what follows it, as one content line.
        const auto who = [&](const char* property, QByteArrayView after) {
            const qsizetype start = out.size();
            out.put(property, qsizetype(std::strlen(property)));
            out.put(summaryStart);
            if (person.Name)
                out.putText(QStringView(*person.Name));
            if (!after.isEmpty())
                out.put(after);
            out.endLine(start);
        };
        who("SUMMARY:", afterName);
        line = out.size();
        out.put("DESCRIPTION:");
        out.put(m_description.view());
        out.endLine(line);
        out.put("TRANSP:TRANSPARENT\r\n");
        if (m_reminderDays > 0) {
            // Shown that many days ahead, naming the person.
            out.put("BEGIN:VALARM\r\nACTION:DISPLAY\r\n");
            out.put(m_trigger);
            who("DESCRIPTION:", afterName + m_reminderWhen);
            out.put("END:VALARM\r\n");
        }
        out.put("END:VEVENT\r\n");
    }

    const Words& m_words;
    const bool m_deathDays;
    int m_reminderDays = 0;
    QByteArray m_trigger;
    QByteArray m_reminderWhen;
    QByteArray m_uidStart;
    QByteArray m_stamp;
    QHash<const TypeRow*, QByteArray> m_typeTexts;
    Buffer m_out;
    Buffer m_description;
    QByteArray m_endNote; // the birth event's end note: " (died 2023)"
};

QString writeFailure(const SafeFileWriter& file) {
    return Calendar::tr("The calendar \"%1\" could not be written: %2")
        .arg(file.fileName(), file.errorString());
}

// `utf8` as a TEXT value, for the calendar's own lines.
void appendCalendarText(QByteArray& out, QByteArrayView utf8) {
    Buffer buffer;
    buffer.putText(utf8);
    out += buffer.view();
}

// One content line, folded, with its CR LF.
void appendContentLine(QByteArray& out, QByteArrayView line) {
    Buffer buffer;
    buffer.put(line);
    buffer.endLine(0);
    out += buffer.view();
}

} // namespace

Expected<CalendarExportResult, QString> ExportCalendar(CollectionDatabase& database,
                                                       const ProgramOptions& options,
                                                       const CalendarSettings& settings) {
    if (!database.isOpen())
        return unexpected(Calendar::tr("No database is open."));
    const bool stream = settings.fileName == QLatin1String("-");
    // Refused by the writer, whoever asks for the export.
    const ProtectedFile collection(database.fileName(), OwnFile::Collection);
    const std::unique_ptr<SafeFileWriter> writer =
        stream ? SafeFileWriter::ForStandardOutput()
               : std::make_unique<SafeFileWriter>(settings.fileName);
    SafeFileWriter& file = *writer;
    if (!file.open())
        return unexpected(writeFailure(file));

    QByteArray head = QByteArrayLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");
    QByteArray line = QByteArrayLiteral("PRODID:");
    appendCalendarText(line, settings.productId.toUtf8());
    appendContentLine(head, line);
    head += "CALSCALE:GREGORIAN\r\n";
    if (!settings.calendarName.isEmpty()) {
        line = QByteArrayLiteral("X-WR-CALNAME:");
        appendCalendarText(line, settings.calendarName.toUtf8());
        appendContentLine(head, line);
    }
    file.write(head);

    const Words words(options);
    EventWriter events(settings, words);
    CalendarExportResult result;
    const auto read =
        database.readEveryRow(exportColumns(), [&](const PersonRow& person, const TypeRow* type) {
            ++result.rowsRead;
            events.add(person, type, UsesGroupWording(options, SelectedRow{&person, type}), result);
            if (events.buffer().size() >= flushAt) {
                const QByteArrayView bytes = events.buffer().view();
                file.write(bytes.data(), bytes.size());
                events.buffer().clear();
            }
            // A file that cannot be written ends the reading, and so does a cancel.
            return !file.failed() && (!settings.proceed || settings.proceed(result.rowsRead));
        });
    if (!read) {
        file.discard();
        return unexpected(read.error().detail);
    }
    if (read->stopped && !file.failed()) {
        file.discard();
        return unexpected(CalendarExportCancelledText());
    }
    result.rejected = read->rejected;
    const QByteArrayView rest = events.buffer().view();
    file.write(rest.data(), rest.size());
    file.write(QByteArrayLiteral("END:VCALENDAR\r\n"));
    if (read->stopped || file.failed())
        return unexpected(writeFailure(file));
    if (!stream && settings.sameAsOld && file.sameAsOld(settings.sameAsOld)) {
        file.discard();
        result.unchanged = true;
        return result;
    }
    if (!file.commit())
        return unexpected(writeFailure(file));
    return result;
}

} // namespace natalis
