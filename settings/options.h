#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>
#include <utility>
#include <variant>

namespace natalis {

// A colour as the program stores it: 00BBGGRR for RGB colours (red in the lowest byte),
// FF000000 plus an index for system colours.
using Colour = quint32;

constexpr Colour RgbColour(unsigned red, unsigned green, unsigned blue) {
    return Colour(red | (green << 8) | (blue << 16));
}

namespace colours {
inline constexpr Colour Black = 0x00000000;
inline constexpr Colour Blue = 0x00FF0000;
inline constexpr Colour Window = 0xFF000005;
inline constexpr Colour None = 0x1FFFFFFF;
inline constexpr Colour Default = 0x20000000;
} // namespace colours

// Every user choice that governs a run. The fields carry the names the program's code uses;
// settingDefinitions() says the name each is stored under. The settings files keep the names
// they have always had, so these fields are stored under other names: ShowThisday as
// "ShowThisDay"; the ten layout texts BornText, Born, DiedText, Died, BornDied, FormedDisbanded,
// FormedText, Formed, DisbandedText and Disbanded under "Layout" and their name
// ("LayoutBornText" ...); FormedFilter as "Filter", FormedUseColor as "UseColor", ShowForth as
// "ShowForthComing", ShowForthTabled as "ShowForthcomingTabled" and ForthComing as
// "ForthComingLayout". Every other field is stored under its own name.
struct ProgramOptions {
    QDateTime NextCheck;
    QString DefaultDBname;
    QString CSSfile;
    QString StartInsert;
    QString EndInsert;
    bool ShowThisday = false;
    bool ShowHeading = false;
    QString Heading;
    bool ShowThisDayTabled = false;
    QString BornText;
    QString Born;
    QString DiedText;
    QString Died;
    QString BornDied;
    QString FormedDisbanded;
    QString FormedText;
    QString Formed;
    QString DisbandedText;
    QString Disbanded;
    QString FormedFilter;
    bool FormedUseColor = false;
    bool ShowForth = false;
    bool ShowForthTabled = false;
    qint32 DaysAhead = 0;
    QString ForthComing;
    QString HeadingThisDay;
    QString HeadingForth;
    QString ForthBirthDayText;
    QString ForthAgeText;
    QString ForthNameText;
    QString ForthTypeText;
    QString MsgNoAPthisDay;
    QString MsgNoRecords;
    bool CheckUpdates = false;
    qint32 CheckDays = 0;
    bool Notify = false;             // a desktop notification after a run
    qint32 NotifyDaysAhead = 0;      // birthdays this many days after today are told too
    qint32 CalendarReminderDays = 0; // an alarm this many days before each calendar event
    QString CalendarFile;            // rewritten with the calendar after every run; none when empty
};

// Remembered state: window position, result file, HTML viewer appearance. MainTop and MainLeft
// are stored as "frmMain.Top" and "frmMain.Left" (section "WindowPosition"); the stored
// HTMLviewer fields without that prefix in the common key's "HTMLviewer" section
// (HTMLviewerFontSize as "FontSize"); DontTell and SaveResultFile under their own names.
struct GlobalOptions {
    qint32 MainTop = 0;
    qint32 MainLeft = 0;
    bool DontTell = false;
    bool SaveResultFile = false;
    QString ResultFn;               // set at start-up, never stored
    QString ResultSearch;           // always "result*.htm", never stored
    bool HTMLviewerChanged = false; // lives while the viewer options are open, never stored
    QString HTMLviewerFontNormalText;
    QString HTMLviewerFontPrefText;
    qint32 HTMLviewerFontSize = 0;
    Colour HTMLviewerColorText = 0;
    Colour HTMLviewerColorBackground = 0;
    Colour HTMLviewerColorHyperlink = 0;
    Colour HTMLviewerColorActiveHyper = 0;
    qint32 HTMLviewerDefWidth = 0;
    qint32 HTMLviewerDefHeight = 0;
};

// Everything the settings store reads and writes: both records, the LogMode flag (stored with
// the settings but not a record field) and the database in use, which is written but never read.
struct SettingsRecords {
    ProgramOptions program;
    GlobalOptions global;
    bool LogMode = false;
    QString LastUsedDatabase;
    // The day and digest of the last desktop notification, kept by the notification itself.
    QString LastNotified;
};

enum class SettingsKey { Program, Common };
enum class SettingType { Boolean, Integer, String, Date, Colour };

// When a value is written: O options dialog confirmed, C main window closes,
// S start-up database choice, T automatic update check has run.
enum WrittenWhen : unsigned {
    WrittenNever = 0,
    WrittenOnOptions = 1u << 0,
    WrittenOnClose = 1u << 1,
    WrittenOnStartupChoice = 1u << 2,
    WrittenOnUpdateCheck = 1u << 3,
};

using SettingField =
    std::variant<bool ProgramOptions::*, qint32 ProgramOptions::*, QString ProgramOptions::*,
                 QDateTime ProgramOptions::*, bool GlobalOptions::*, qint32 GlobalOptions::*,
                 QString GlobalOptions::*, Colour GlobalOptions::*, bool SettingsRecords::*,
                 QString SettingsRecords::*>;

struct SettingDefinition {
    const char* valueName;
    SettingsKey key;
    const char* section; // "" is the key itself
    SettingType type;
    QVariant defaultValue; // a null QVariant for a Date means "today, time part zero"
    SettingField field;
    unsigned written; // WrittenWhen flags
    bool neverRead = false;
};

// The one table of stored values, in the order the settings are read.
std::span<const SettingDefinition> settingDefinitions();

// Value names of the program key's "WindowPosition" section that are deleted at every start.
std::span<const char* const> obsoleteWindowPositionValues();

const SettingDefinition* findSetting(const QString& valueName,
                                     SettingsKey key = SettingsKey::Program);

// Reading and writing a record field through its table entry, as a QVariant of the entry's type
// (bool, int, QString, QDateTime, or uint for a colour).
QVariant fieldValue(const SettingsRecords& records, const SettingDefinition& def);
void setFieldValue(SettingsRecords& records, const SettingDefinition& def, const QVariant& value);

// The days the forthcoming section may cover.
inline constexpr int DaysAheadMin = 1;
inline constexpr int DaysAheadMax = 30;
// The days after today the notification may look at: 0 (today only) up to a year.
inline constexpr int NotifyDaysAheadMax = 366;
// The reminder days a calendar can carry: 0 (none) up to a year.
inline constexpr int CalendarReminderDaysMax = 365;

// The smallest and largest value an integer setting may hold; nullopt when any 32-bit number
// will do.
std::optional<std::pair<qint32, qint32>> settingRange(const SettingDefinition& def);

// The entry's default; `today` fills a date default.
QVariant defaultValue(const SettingDefinition& def, const QDate& today);

} // namespace natalis
