#include "notify/announcements.h"

#include "data/database.h"
#include "data/selections.h"
#include "platform/system.h"
#include "report/forthcoming.h"
#include "report/thisday.h"
#include "settings/settingsstore.h"
#include "support/safefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <set>

namespace natalis {

namespace {

const QString lastNotified = QStringLiteral("LastNotified");

QString notifiedValue(const QDate& today, const QString& digest) {
    return today.toString(Qt::ISODate) + QLatin1Char(' ') + digest;
}

QString sessionRecordName(const QString& programName) {
    return QStringLiteral("QEL-") + programName + QStringLiteral(".notified");
}

// A month-day that falls on `day`: the same month and day, and a 29 February on the
// 28 February of a common year.
bool fallsOn(const DateParts& date, const QDate& day) {
    if (date.month == day.month() && date.day == day.day())
        return true;
    return date.month == 2 && date.day == 29 && day.month() == 2 && day.day() == 28 &&
           !QDate::isLeapYear(day.year());
}

std::optional<int> yearsSince(const DateParts& date, const QDate& day) {
    if (date.year <= 0 || date.year > day.year())
        return std::nullopt;
    return day.year() - date.year;
}

QString count(qsizetype n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString yearsAgo(int years) {
    return count(years, "year", "years") + QStringLiteral(" ago");
}

// For the body markup, which knows only a few tags: the characters that would start one.
QString escapedForMarkup(QString text) {
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return text;
}

// " (died 2023)", " (disbanded 1970)": the end of one no longer alive or together.
QString endNote(const Announcement& a) {
    if (!a.ended)
        return QString();
    const QString word = a.group ? QStringLiteral("disbanded") : QStringLiteral("died");
    return a.endYear ? QStringLiteral(" (%1 %2)").arg(word).arg(*a.endYear)
                     : QStringLiteral(" (") + word + QLatin1Char(')');
}

QString whatLine(const Announcement& a, const QDate& today) {
    switch (a.kind) {
    case Announcement::BornToday:
        // The dead have no age: their day is told as years since the birth.
        if (a.group || a.ended) {
            const QString word = a.group ? QStringLiteral("formed") : QStringLiteral("born");
            return (a.years ? QStringLiteral("%1 %2 today").arg(word, yearsAgo(*a.years))
                            : word + QStringLiteral(" on this day")) +
                   endNote(a);
        }
        return a.years ? QStringLiteral("%1 today").arg(*a.years)
                       : QStringLiteral("birthday today");
    case Announcement::DiedToday: {
        const QString word = a.group ? QStringLiteral("disbanded") : QStringLiteral("died");
        return a.years ? QStringLiteral("%1 %2 today").arg(word, yearsAgo(*a.years))
                       : QStringLiteral("%1 on this day").arg(word);
    }
    case Announcement::Birthday: {
        const QString when =
            a.day == today.addDays(1)
                ? QStringLiteral("tomorrow")
                : QStringLiteral("on ") + QLocale().toString(a.day, QStringLiteral("dddd d MMMM"));
        if (a.group || a.ended) {
            const QString word = a.group ? QStringLiteral("formed") : QStringLiteral("born");
            return (a.years   ? QStringLiteral("%1 %2 %3").arg(word, yearsAgo(*a.years), when)
                    : a.group ? QStringLiteral("anniversary ") + when
                              : QStringLiteral("birthday ") + when) +
                   endNote(a);
        }
        return a.years ? QStringLiteral("%1 %2").arg(*a.years).arg(when)
                       : QStringLiteral("birthday ") + when;
    }
    }
    return {};
}

} // namespace

MonthDaySet AnnouncementThisDayDays(const QDate& today) {
    return ThisDayMonthDays(today);
}

MonthDaySet AnnouncementComingDays(const QDate& today, int daysAhead) {
    return ForthcomingMonthDays(today, daysAhead);
}

std::vector<Announcement> FindAnnouncements(const CollectionRows& rows,
                                            const ProgramOptions& options, const QDate& today,
                                            int daysAhead) {
    std::vector<Announcement> found;
    // A person whose type is named twice comes twice from a selection: told once.
    std::set<std::pair<int, qint32>> told;
    const auto add = [&](Announcement::Kind kind, const SelectedRow& row, const DateParts& date,
                         const QDate& day) {
        const PersonRow& person = *row.person;
        if (!person.Name || person.Name->trimmed().isEmpty())
            return;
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
        a.ended = end.year > 0 || end.month > 0 || end.day > 0;
        if (end.year > 0)
            a.endYear = end.year;
        found.push_back(std::move(a));
    };

    if (const auto thisDay = SelectThisDay(rows)) {
        for (Announcement::Kind kind : {Announcement::BornToday, Announcement::DiedToday})
            for (const SelectedRow& row : thisDay->rows) {
                const auto& text =
                    kind == Announcement::BornToday ? row.person->Date1 : row.person->Date2;
                const DateParts date = CutDateText(text.value_or(QString()));
                if (fallsOn(date, today))
                    add(kind, row, date, today);
            }
    }
    if (daysAhead > 0) {
        if (const auto coming = SelectForthcoming(rows)) {
            const std::size_t first = found.size();
            for (const SelectedRow& row : coming->rows) {
                const DateParts date = CutDateText(row.person->Date1.value_or(QString()));
                for (int d = 1; d <= daysAhead; ++d) {
                    const QDate day = today.addDays(d);
                    if (fallsOn(date, day)) {
                        add(Announcement::Birthday, row, date, day);
                        break;
                    }
                }
            }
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
    for (const Announcement& a : announcements)
        ++(a.kind == Announcement::BornToday   ? births
           : a.kind == Announcement::DiedToday ? deaths
                                               : coming);
    QStringList todayParts;
    if (births > 0)
        todayParts << count(births, "birthday", "birthdays");
    if (deaths > 0)
        todayParts << count(deaths, "death day", "death days");
    QString comingPart;
    if (coming > 0)
        comingPart = count(coming, "birthday", "birthdays") +
                     (daysAhead <= 1 ? QStringLiteral(" tomorrow")
                                     : QStringLiteral(" in the next %1 days").arg(daysAhead));
    NotificationText text;
    if (!todayParts.isEmpty()) {
        text.summary = todayParts.join(QStringLiteral(" and ")) + QStringLiteral(" today");
        if (!comingPart.isEmpty())
            text.summary += QStringLiteral(", ") + comingPart;
    } else {
        text.summary = comingPart;
    }

    const qsizetype total = qsizetype(announcements.size());
    const qsizetype shown = total > maxLines ? std::max(maxLines - 1, 0) : total;
    QStringList lines;
    for (qsizetype i = 0; i < shown; ++i) {
        const Announcement& a = announcements[size_t(i)];
        const QString who = QStringLiteral("%1 (%2)").arg(a.name, a.type);
        lines << (markup ? escapedForMarkup(who) : who) + QStringLiteral(", ") + whatLine(a, today);
    }
    if (shown < total)
        lines << QStringLiteral("and %1 more").arg(total - shown);
    text.body = lines.join(QLatin1Char('\n'));
    return text;
}

NotificationText ComposeShowFailure(const QString& host, const QString& reason, bool markup) {
    const QString why = reason.simplified();
    const QString body = QStringLiteral("The start page cannot be shown (%1). Start %2 and open "
                                        "its start page.")
                             .arg(markup ? escapedForMarkup(why) : why, host);
    return {host + QStringLiteral(" could not be started"), body};
}

QString AnnouncementDigest(const std::vector<Announcement>& announcements) {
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
    return settingsIni.ReadString(QString(), lastNotified, QString()).trimmed();
}

bool IsAnnouncement(const QString& lastNotified, const QDate& today, const QString& digest) {
    return lastNotified.trimmed() == notifiedValue(today, digest);
}

bool AlreadyAnnounced(SettingsStore& settingsIni, const QDate& today, const QString& digest) {
    return IsAnnouncement(LastAnnouncement(settingsIni), today, digest);
}

bool RememberAnnouncement(SettingsStore& settingsIni, const QDate& today, const QString& digest) {
    return settingsIni.WriteString(QString(), lastNotified, notifiedValue(today, digest));
}

bool AlreadyAnnouncedInSession(const QString& programName, const QDate& today,
                               const QString& digest) {
    const QString name = sessionRecordName(programName);
    const QString fallback = PrivateTemporaryFolder();
    for (const QString& folder : {UserRuntimeFolder(), fallback}) {
        if (folder == fallback && !PrivateFolder(fallback, false))
            continue;
        QFile record(QDir(folder).filePath(name));
        if (record.open(QIODevice::ReadOnly) &&
            QString::fromUtf8(record.read(256)).trimmed() == notifiedValue(today, digest))
            return true;
    }
    return false;
}

Expected<QString, QString> RememberAnnouncementInSession(const QString& programName,
                                                         const QDate& today,
                                                         const QString& digest) {
    const QByteArray value = notifiedValue(today, digest).toUtf8() + '\n';
    const QString file = QDir(UserRuntimeFolder()).filePath(sessionRecordName(programName));
    const auto written = WriteFileSafely(file, value);
    if (written)
        return file;
    const QString fallback = PrivateTemporaryFolder();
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
