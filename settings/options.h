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

struct ProgramOptions;
struct GlobalOptions;
struct SettingsRecords;

// A field's default as its row of the settings table gives it; the fields below take theirs from
// here, so that a record nobody has read yet holds the defaults too.
template <class Record, class Value> Value TableDefault(Value Record::*field);

// Every user choice that governs a run. The fields carry the names the program's code uses;
// SettingDefinitions() says the name each is stored under. The settings files keep the names
// they have always had, so these fields are stored under other names: ShowThisday as
// "ShowThisDay"; the ten layout texts BornText, Born, DiedText, Died, BornDied, FormedDisbanded,
// FormedText, Formed, DisbandedText and Disbanded under "Layout" and their name
// ("LayoutBornText" ...); FormedFilter as "Filter", FormedUseColor as "UseColor", ShowForth as
// "ShowForthComing", ShowForthTabled as "ShowForthcomingTabled" and ForthComing as
// "ForthComingLayout". Every other field is stored under its own name.
struct ProgramOptions {
    QDateTime NextCheck;
    QString DefaultDBname = TableDefault(&ProgramOptions::DefaultDBname);
    QString CSSfile = TableDefault(&ProgramOptions::CSSfile);
    QString StartInsert = TableDefault(&ProgramOptions::StartInsert);
    QString EndInsert = TableDefault(&ProgramOptions::EndInsert);
    bool ShowThisday = TableDefault(&ProgramOptions::ShowThisday);
    bool ShowHeading = TableDefault(&ProgramOptions::ShowHeading);
    QString Heading = TableDefault(&ProgramOptions::Heading);
    bool ShowThisDayTabled = TableDefault(&ProgramOptions::ShowThisDayTabled);
    QString BornText = TableDefault(&ProgramOptions::BornText);
    QString Born = TableDefault(&ProgramOptions::Born);
    QString DiedText = TableDefault(&ProgramOptions::DiedText);
    QString Died = TableDefault(&ProgramOptions::Died);
    QString BornDied = TableDefault(&ProgramOptions::BornDied);
    QString FormedDisbanded = TableDefault(&ProgramOptions::FormedDisbanded);
    QString FormedText = TableDefault(&ProgramOptions::FormedText);
    QString Formed = TableDefault(&ProgramOptions::Formed);
    QString DisbandedText = TableDefault(&ProgramOptions::DisbandedText);
    QString Disbanded = TableDefault(&ProgramOptions::Disbanded);
    QString FormedFilter = TableDefault(&ProgramOptions::FormedFilter);
    bool FormedUseColor = TableDefault(&ProgramOptions::FormedUseColor);
    bool ShowForth = TableDefault(&ProgramOptions::ShowForth);
    bool ShowForthTabled = TableDefault(&ProgramOptions::ShowForthTabled);
    qint32 DaysAhead = TableDefault(&ProgramOptions::DaysAhead);
    QString ForthComing = TableDefault(&ProgramOptions::ForthComing);
    QString HeadingThisDay = TableDefault(&ProgramOptions::HeadingThisDay);
    QString HeadingForth = TableDefault(&ProgramOptions::HeadingForth);
    QString ForthBirthDayText = TableDefault(&ProgramOptions::ForthBirthDayText);
    QString ForthAgeText = TableDefault(&ProgramOptions::ForthAgeText);
    QString ForthNameText = TableDefault(&ProgramOptions::ForthNameText);
    QString ForthTypeText = TableDefault(&ProgramOptions::ForthTypeText);
    QString MsgNoAPthisDay = TableDefault(&ProgramOptions::MsgNoAPthisDay);
    QString MsgNoRecords = TableDefault(&ProgramOptions::MsgNoRecords);
    bool CheckUpdates = TableDefault(&ProgramOptions::CheckUpdates);
    qint32 CheckDays = TableDefault(&ProgramOptions::CheckDays);
    bool Notify = TableDefault(&ProgramOptions::Notify); // a desktop notification after a run
    qint32 NotifyDaysAhead = TableDefault(
        &ProgramOptions::NotifyDaysAhead); // birthdays this many days after today are told too
    qint32 CalendarReminderDays =
        TableDefault(&ProgramOptions::CalendarReminderDays); // an alarm this many days before each
                                                             // calendar event
    QString CalendarFile =
        TableDefault(&ProgramOptions::CalendarFile); // rewritten with the calendar after every run;
                                                     // none when empty
};

// Remembered state: window position, result file, HTML viewer appearance. MainTop and MainLeft
// are stored as "frmMain.Top" and "frmMain.Left" (section "WindowPosition"); the stored
// HTMLviewer fields without that prefix in the common key's "HTMLviewer" section
// (HTMLviewerFontSize as "FontSize"); DontTell and SaveResultFile under their own names.
struct GlobalOptions {
    qint32 MainTop = TableDefault(&GlobalOptions::MainTop);
    qint32 MainLeft = TableDefault(&GlobalOptions::MainLeft);
    bool DontTell = TableDefault(&GlobalOptions::DontTell);
    bool SaveResultFile = TableDefault(&GlobalOptions::SaveResultFile);
    QString ResultFn;               // set at start-up, never stored
    QString ResultSearch;           // always "result*.htm", never stored
    bool HTMLviewerChanged = false; // lives while the viewer options are open, never stored
    QString HTMLviewerFontNormalText = TableDefault(&GlobalOptions::HTMLviewerFontNormalText);
    QString HTMLviewerFontPrefText = TableDefault(&GlobalOptions::HTMLviewerFontPrefText);
    qint32 HTMLviewerFontSize = TableDefault(&GlobalOptions::HTMLviewerFontSize);
    Colour HTMLviewerColorText = TableDefault(&GlobalOptions::HTMLviewerColorText);
    Colour HTMLviewerColorBackground = TableDefault(&GlobalOptions::HTMLviewerColorBackground);
    Colour HTMLviewerColorHyperlink = TableDefault(&GlobalOptions::HTMLviewerColorHyperlink);
    Colour HTMLviewerColorActiveHyper = TableDefault(&GlobalOptions::HTMLviewerColorActiveHyper);
    qint32 HTMLviewerDefWidth = TableDefault(&GlobalOptions::HTMLviewerDefWidth);
    qint32 HTMLviewerDefHeight = TableDefault(&GlobalOptions::HTMLviewerDefHeight);
};

// Everything the settings store reads and writes: both records, the LogMode flag (stored with
// the settings but not a record field) and the database in use, which is written but never read.
struct SettingsRecords {
    ProgramOptions program;
    GlobalOptions global;
    bool LogMode = TableDefault(&SettingsRecords::LogMode);
    QString LastUsedDatabase = TableDefault(&SettingsRecords::LastUsedDatabase);
    // The day and digest of the last desktop notification, kept by the notification itself.
    QString LastNotified = TableDefault(&SettingsRecords::LastNotified);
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

// The smallest and largest value an integer setting may hold.
struct IntegerRange {
    qint32 minimum;
    qint32 maximum;
};

// One row of the settings table: where a value is stored, its type, default and range, and the
// record field that holds it.
struct SettingDefinition {
    const char* valueName;
    SettingsKey key;
    const char* section; // "" is the key itself
    SettingType type;
    QVariant defaultValue; // a null QVariant for a Date means "today, time part zero"
    SettingField field;
    unsigned written; // WrittenWhen flags
    bool neverRead = false;
    // An integer outside it is taken as the nearest value in it when read; none when any 32-bit
    // number will do.
    std::optional<IntegerRange> range = std::nullopt;
};

// The one table of stored values, in the order the settings are read.
std::span<const SettingDefinition> SettingDefinitions();

// Value names of the program key's "WindowPosition" section that are deleted at every start.
std::span<const char* const> ObsoleteWindowPositionValues();

const SettingDefinition* FindSetting(const QString& valueName,
                                     SettingsKey key = SettingsKey::Program);
// The row of a record field; nullptr for a field that is never stored.
const SettingDefinition* FindSetting(SettingField field);

// The range of a stored integer field; the program asks only for fields that have one.
IntegerRange RangeOf(qint32 ProgramOptions::*field);

// Reading and writing a record field through its table entry, as a QVariant of the entry's type
// (bool, int, QString, QDateTime, or uint for a colour).
QVariant FieldValue(const SettingsRecords& records, const SettingDefinition& def);
void SetFieldValue(SettingsRecords& records, const SettingDefinition& def, const QVariant& value);

// The entry's default; `today` fills a date default.
QVariant DefaultValue(const SettingDefinition& def, const QDate& today);

} // namespace natalis
