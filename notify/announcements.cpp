/*
 * Finds the births and deaths that fall on today and the birthdays of the coming days in a reading
 * of collection rows. It turns them into a notification's summary and body, and keeps the
 * once-per-day rule. FindAnnouncements builds the Announcement list, and ComposeNotification
 * counts its kinds for the summary and writes a body line for each through whatLine.
 * AnnouncementDigest hashes the list. The digest is stored with the day either in the settings
 * file under LastNotified or in a session record file. Because the stored value is the ISO date, a
 * space and the digest, a new day or a changed list both count as not yet told.
 */
#include "notify/announcements.h"

#include "data/database.h"
#include "data/selections.h"
#include "platform/system.h"
#include "report/forthcoming.h"
#include "report/thisday.h"
#include "settings/settingsstore.h"
#include "support/safefile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <set>

namespace natalis {

namespace {

// The key under which the date and digest are read and written, with an empty section name passed
// to the settings store.
const QString lastNotified = QStringLiteral("LastNotified");

// The notification's texts in the program's language.
struct Notification {
    // Gives the struct a static tr() with "Notification" as its translation context, so every text
    // below is translated in that one group.
    Q_DECLARE_TR_FUNCTIONS(Notification)
};

// The compared and stored value: the date as YYYY-MM-DD, a space, then the hex digest. Comparisons
// are exact, so another day or another digest never matches.
QString notifiedValue(const QDate& today, const QString& digest) {
    return today.toString(Qt::ISODate) + QLatin1Char(' ') + digest;
}

// The same file name in both folders, so reading and writing look for one file.
QString sessionRecordName(const QString& programName) {
    return QStringLiteral("QEL-") + programName + QStringLiteral(".notified");
}

// A month-day that falls on `day`: the same month and day, and a 29 February on the
// 28 February of a common year.
bool fallsOn(const DateParts& date, const QDate& day) {
    // A 29 February date matches here on a leap day; the second test only serves common years,
    // which have no 29 February.
    if (date.month == day.month() && date.day == day.day())
        return true;
    return date.month == 2 && date.day == 29 && day.month() == 2 && day.day() == 28 &&
           !QDate::isLeapYear(day.year());
}

std::optional<int> yearsSince(const DateParts& date, const QDate& day) {
    // Only a positive year no later than the day's gives a count. Since the month and day already
    // matched, the count is a full one: 1990 on a day in 2025 gives 35.
    if (date.year <= 0 || date.year > day.year())
        return std::nullopt;
    return day.year() - date.year;
}

QString yearsAgo(int years) {
    // %n makes tr pick the singular or plural form from `years`.
    return Notification::tr("%n year(s) ago", nullptr, years);
}

// For the body markup, which knows only a few tags: the characters that would start one.
QString escapedForMarkup(QString text) {
    // The ampersand goes first; otherwise the entities made by the next two replacements would be
    // escaped again, so that "<" would end as "&amp;lt;".
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return text;
}

// " (died 2023)", " (disbanded 1970)": the end of one no longer alive or together.
QString endNote(const Announcement& a) {
    // Empty for the living, so callers can append the note without testing.
    if (!a.ended)
        return QString();
    if (a.group)
        return a.endYear ? Notification::tr(" (disbanded %1)").arg(*a.endYear)
                         : Notification::tr(" (disbanded)");
    return a.endYear ? Notification::tr(" (died %1)").arg(*a.endYear) : Notification::tr(" (died)");
}

// The text after the name. The kind is chosen first, then group wording, then whether the end has
// come, and each branch has a form with and without a known count of years.
QString whatLine(const Announcement& a, const QDate& today) {
    switch (a.kind) {
    case Announcement::BornToday:
        // The dead have no age: their day is told as years since the birth.
        if (a.group)
            return (a.years ? Notification::tr("formed %1 today").arg(yearsAgo(*a.years))
                            : Notification::tr("formed on this day")) +
                   endNote(a);
        if (a.ended)
            return (a.years ? Notification::tr("born %1 today").arg(yearsAgo(*a.years))
                            : Notification::tr("born on this day")) +
                   endNote(a);
        // Only the living are told by age, such as "35 today".
        return a.years ? Notification::tr("%1 today", "an age").arg(*a.years)
                       : Notification::tr("birthday today");
    case Announcement::DiedToday:
        if (a.group)
            return a.years ? Notification::tr("disbanded %1 today").arg(yearsAgo(*a.years))
                           : Notification::tr("disbanded on this day");
        return a.years ? Notification::tr("died %1 today").arg(yearsAgo(*a.years))
                       : Notification::tr("died on this day");
    // "tomorrow" only for the day after today; any other day is written with the weekday and the
    // date in the translated format.
    case Announcement::Birthday: {
        // "dddd d MMMM" is the English order; each language gives its own.
        const QString when =
            a.day == today.addDays(1)
                ? Notification::tr("tomorrow")
                : Notification::tr("on %1").arg(QLocale().toString(
                      a.day, Notification::tr("dddd d MMMM", "the date format of a weekday")));
        if (a.group)
            return (a.years ? Notification::tr("formed %1 %2").arg(yearsAgo(*a.years), when)
                            : Notification::tr("anniversary %1").arg(when)) +
                   endNote(a);
        if (a.ended)
            return (a.years ? Notification::tr("born %1 %2").arg(yearsAgo(*a.years), when)
                            : Notification::tr("birthday %1").arg(when)) +
                   endNote(a);
        return a.years ? Notification::tr("%1 %2", "an age and when").arg(*a.years).arg(when)
                       : Notification::tr("birthday %1").arg(when);
    }
    }
    // Reached by no kind of the enum; it gives the function a return after the switch.
    return {};
}

} // namespace

// Passes on the report module's month-day set, which includes the 29 February rule.
MonthDaySet AnnouncementThisDayDays(const QDate& today) {
    return ThisDayMonthDays(today);
}

MonthDaySet AnnouncementComingDays(const QDate& today, int daysAhead) {
    return ForthcomingMonthDays(today, daysAhead);
}

std::vector<Announcement> FindAnnouncements(const CollectionRows& rows,
                                            const ProgramOptions& options, const QDate& today,
                                            int daysAhead) {
    // Filled in order: all births of today, then all deaths of today, then the coming birthdays.
    std::vector<Announcement> found;
    // A person whose type is named twice comes twice from a selection: told once.
    std::set<std::pair<int, qint32>> told;
    // Leaves out rows whose name is missing or blank. The told set keys on kind and id, so a
    // person can be told once as born today and once as died today, but never twice under the same
    // kind.
    const auto add = [&](Announcement::Kind kind, const SelectedRow& row, const DateParts& date,
                         const QDate& day) {
        const PersonRow& person = *row.person;
        if (!person.Name || person.Name->trimmed().isEmpty())
            return;
        // insert reports false when the pair is already present, which marks a duplicate.
        if (!told.insert({kind, person.ArtistPersonID}).second)
            return;
        Announcement a;
        a.kind = kind;
        a.id = person.ArtistPersonID;
        a.name = person.Name->trimmed();
        a.type = ForthcomingTypeText(ForthcomingRowOf(row));
        a.group = UsesGroupWording(options, row);
        a.day = day;
        a.years = yearsSince(date, day);
        // Any piece of a second date means the end has come, even where its year is unknown.
        const DateParts end = CutDateText(person.Date2.value_or(QString()));
        // The end year is kept only when it is known; `ended` alone says that the end has come.
        a.ended = end.year > 0 || end.month > 0 || end.day > 0;
        if (end.year > 0)
            a.endYear = end.year;
        found.push_back(std::move(a));
    };

    // With no selection for this day, nothing is told for today.
    if (const auto thisDay = SelectThisDay(rows)) {
        // The kind loop is outermost, so all births come before all deaths, each in the
        // selection's row order.
        for (Announcement::Kind kind : {Announcement::BornToday, Announcement::DiedToday})
            for (const SelectedRow& row : thisDay->rows) {
                const auto& text =
                    kind == Announcement::BornToday ? row.person->Date1 : row.person->Date2;
                const DateParts date = CutDateText(text.value_or(QString()));
                if (fallsOn(date, today))
                    add(kind, row, date, today);
            }
    }
    // A daysAhead of zero or less skips the coming birthdays altogether.
    if (daysAhead > 0) {
        if (const auto coming = SelectForthcoming(rows)) {
            // Marks where the coming part begins, so that the sort touches only it.
            const std::size_t first = found.size();
            for (const SelectedRow& row : coming->rows) {
                const DateParts date = CutDateText(row.person->Date1.value_or(QString()));
                // Days 1 to daysAhead are tried in turn, and the break keeps a row to one Birthday
                // even when the span is longer than a year.
                for (int d = 1; d <= daysAhead; ++d) {
                    const QDate day = today.addDays(d);
                    if (fallsOn(date, day)) {
                        add(Announcement::Birthday, row, date, day);
                        break;
                    }
                }
            }
            // Stable, so rows of the same day keep the selection's order. Rows A (in 3 days), B
            // (in 1 day) and C (in 3 days) become B, A, C.
            std::stable_sort(
                found.begin() + qsizetype(first), found.end(),
                [](const Announcement& a, const Announcement& b) { return a.day < b.day; });
        }
    }
    return found;
}

NotificationText ComposeNotification(const std::vector<Announcement>& announcements,
                                     const QDate& today, int daysAhead, bool markup, int maxLines) {
    qsizetype births = 0, deaths = 0, coming = 0;
    // Any kind other than BornToday or DiedToday is counted as coming.
    for (const Announcement& a : announcements)
        ++(a.kind == Announcement::BornToday   ? births
           : a.kind == Announcement::DiedToday ? deaths
                                               : coming);
    QString todayPart;
    if (births > 0 && deaths > 0)
        todayPart = Notification::tr("%1 and %2 today", "birthdays and death days")
                        .arg(Notification::tr("%n birthday(s)", nullptr, int(births)),
                             Notification::tr("%n death day(s)", nullptr, int(deaths)));
    else if (births > 0)
        todayPart = Notification::tr("%n birthday(s) today", nullptr, int(births));
    else if (deaths > 0)
        todayPart = Notification::tr("%n death day(s) today", nullptr, int(deaths));
    QString comingPart;
    if (coming > 0)
        comingPart = daysAhead <= 1
                         ? Notification::tr("%n birthday(s) tomorrow", nullptr, int(coming))
                         : Notification::tr("%1 in the next %2 days", "birthdays")
                               .arg(Notification::tr("%n birthday(s)", nullptr, int(coming)))
                               .arg(daysAhead);
    NotificationText text;
    // Both parts are joined with the translated "%1, %2"; otherwise whichever one is set is used,
    // and the summary is empty when there is nothing to announce.
    if (!todayPart.isEmpty() && !comingPart.isEmpty())
        text.summary = Notification::tr("%1, %2", "today, coming").arg(todayPart, comingPart);
    else
        text.summary = todayPart + comingPart;

    const qsizetype total = qsizetype(announcements.size());
    // When the lines overflow, one place is kept for the "more" line. With 10 announcements and
    // maxLines 8, 7 lines are shown and "and 3 more" makes the eighth. With exactly 8, all are
    // shown, and std::max keeps a maxLines of 0 from going negative.
    const qsizetype shown = total > maxLines ? std::max(maxLines - 1, 0) : total;
    QStringList lines;
    for (qsizetype i = 0; i < shown; ++i) {
        const Announcement& a = announcements[size_t(i)];
        // Only the name and type are escaped; the translated what-part is added as it stands.
        const QString who = QStringLiteral("%1 (%2)").arg(a.name, a.type);
        lines << Notification::tr("%1, %2", "who, what")
                     .arg(markup ? escapedForMarkup(who) : who, whatLine(a, today));
    }
    if (shown < total)
        lines << Notification::tr("and %1 more").arg(total - shown);
    text.body = lines.join(QLatin1Char('\n'));
    return text;
}

NotificationText ComposeShowFailure(const QString& host, const QString& reason, bool markup) {
    // simplified() folds line breaks and runs of spaces, so the reason fits into one sentence.
    const QString why = reason.simplified();
    const QString body = Notification::tr("The start page cannot be shown (%1). Start %2 and open "
                                          "its start page.")
                             .arg(markup ? escapedForMarkup(why) : why, host);
    return {Notification::tr("%1 could not be started").arg(host), body};
}

QString AnnouncementDigest(const std::vector<Announcement>& announcements) {
    // SHA-1 over one line per announcement: kind, id, ISO day and name. The order is hashed as
    // well, so the same announcements in another order give another digest. The type, wording and
    // years are left out.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const Announcement& a : announcements) {
        hash.addData(QStringLiteral("%1|%2|%3|%4\n")
                         .arg(int(a.kind))
                         .arg(a.id)
                         .arg(a.day.toString(Qt::ISODate), a.name)
                         .toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString LastAnnouncement(SettingsStore& settingsIni) {
    // Trimmed, so stray whitespace in the settings file does not break the exact comparison.
    return settingsIni.ReadString(QString(), lastNotified, QString()).trimmed();
}

bool IsAnnouncement(const QString& lastNotified, const QDate& today, const QString& digest) {
    return lastNotified.trimmed() == notifiedValue(today, digest);
}

bool AlreadyAnnounced(SettingsStore& settingsIni, const QDate& today, const QString& digest) {
    return IsAnnouncement(LastAnnouncement(settingsIni), today, digest);
}

bool RememberAnnouncement(SettingsStore& settingsIni, const QDate& today, const QString& digest) {
    // Returns whether the settings store took the value.
    return settingsIni.WriteString(QString(), lastNotified, notifiedValue(today, digest));
}

bool AlreadyAnnouncedInSession(const QString& programName, const QDate& today,
                               const QString& digest) {
    const QString name = sessionRecordName(programName);
    const QString fallback = PrivateTemporaryFolder();
    // The runtime folder is read first. The private temporary folder is read only when
    // PrivateFolder(fallback, false) accepts it.
    for (const QString& folder : {UserRuntimeFolder(), fallback}) {
        if (folder == fallback && !PrivateFolder(fallback, false))
            continue;
        QFile record(QDir(folder).filePath(name));
        // Reads at most 256 bytes, which is room for a date and a hex digest. Trimming drops the
        // newline that the writer appends. A missing file or another value falls through to the
        // next folder.
        if (record.open(QIODevice::ReadOnly) &&
            QString::fromUtf8(record.read(256)).trimmed() == notifiedValue(today, digest))
            return true;
    }
    return false;
}

Expected<QString, QString> RememberAnnouncementInSession(const QString& programName,
                                                         const QDate& today,
                                                         const QString& digest) {
    // The trailing newline is removed again by the reader's trim.
    const QByteArray value = notifiedValue(today, digest).toUtf8() + '\n';
    const QString file = QDir(UserRuntimeFolder()).filePath(sessionRecordName(programName));
    const auto written = WriteFileSafely(file, value);
    if (written)
        return file;
    const QString fallback = PrivateTemporaryFolder();
    // If the fallback folder cannot be prepared, only the first failure is reported. When both
    // writes fail, both files and both reasons are.
    if (!PrivateFolder(fallback, true))
        return unexpected(QStringLiteral("%1: %2").arg(file, written.error()));
    const QString fallbackFile = QDir(fallback).filePath(sessionRecordName(programName));
    const auto written2 = WriteFileSafely(fallbackFile, value);
    if (written2)
        return fallbackFile;
    return unexpected(QStringLiteral("%1: %2; %3: %4")
                          .arg(file, written.error(), fallbackFile, written2.error()));
}

} // namespace natalis
