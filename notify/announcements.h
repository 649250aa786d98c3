#pragma once

#include "data/monthdays.h"
#include "support/expected.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace natalis {

struct CollectionRows;
struct ProgramOptions;
class SettingsStore;

// One thing a notification tells: a birth (or a group's forming) or a death (or disbanding) on
// this day, or a birthday in the coming days.
struct Announcement {
    enum Kind { BornToday, DiedToday, Birthday };
    Kind kind = BornToday;
    qint32 id = 0;
    QString name;
    QString type;       // plain text: the type's name, else ArtistPersonWord
    bool group = false; // worded as formed/disbanded
    QDate day;          // the day it falls on
    // Years since the date (the age reached on a birthday); none when the date has no year.
    std::optional<int> years;
    // Dead, or a group disbanded: a birthday is then told as years since the birth, never as an
    // age. The year of the death or disbanding, where it is known.
    bool ended = false;
    std::optional<int> endYear;
};

// The month-days a reading needs for the announcements: today's (for births and deaths, with
// 29 February on 28 February of a common year) and those of the coming days.
MonthDaySet AnnouncementThisDayDays(const QDate& today);
MonthDaySet AnnouncementComingDays(const QDate& today, int daysAhead);

// Everything to announce from a reading that covers those month-days: births and deaths today,
// then the birthdays of the next `daysAhead` days in the order of their days; each kind in the
// order of the names. A row without a name, or whose date has no month and day, is left out.
std::vector<Announcement> FindAnnouncements(const CollectionRows& rows,
                                            const ProgramOptions& options, const QDate& today,
                                            int daysAhead);

// The notification's texts: the summary names the day ("3 birthdays today"), the body has a
// line per announcement, at most `maxLines` lines, the last then being "and N more". With
// `markup` the names and types are escaped for the server's body markup.
struct NotificationText {
    QString summary;
    QString body;
};
inline constexpr int NotificationMaxLines = 8;
NotificationText ComposeNotification(const std::vector<Announcement>& announcements,
                                     const QDate& today, int daysAhead, bool markup,
                                     int maxLines = NotificationMaxLines);

// What the notification says in place of one whose "Show" could not reach `host`: the host
// could not be started, `reason`, and what to do instead.
NotificationText ComposeShowFailure(const QString& host, const QString& reason, bool markup);

// A digest of what is announced (the people and the days), for the once-per-day rule.
QString AnnouncementDigest(const std::vector<Announcement>& announcements);

// The once-per-day rule: the same announcements are told once on a day. The date and digest
// of the last notification are kept in the settings file as "LastNotified" (a value of the
// settings table that the settings are never read into).
bool AlreadyAnnounced(SettingsStore& settingsIni, const QDate& today, const QString& digest);
// The same test on "LastNotified" as read before.
QString LastAnnouncement(SettingsStore& settingsIni);
bool IsAnnouncement(const QString& lastNotified, const QDate& today, const QString& digest);
bool RememberAnnouncement(SettingsStore& settingsIni, const QDate& today, const QString& digest);

// Where the rule keeps its value when the settings file cannot take it, for as long as the
// user's session lasts: the file "QEL-<program>.notified" in the user's runtime folder, else in
// the user's private folder in the temporary folder.
bool AlreadyAnnouncedInSession(const QString& programName, const QDate& today,
                               const QString& digest);
// The file the value was written to, or why it could not be written anywhere.
Expected<QString, QString> RememberAnnouncementInSession(const QString& programName,
                                                         const QDate& today, const QString& digest);

} // namespace natalis
