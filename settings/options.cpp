/*
 * Holds the single table of stored settings and the lookups over it. Each row ties a value name,
 * key and section to a type, a default, write flags, an optional integer range and a member
 * pointer into ProgramOptions, GlobalOptions or SettingsRecords itself. TableDefault reads
 * defaults from the table, so the records' field initializers depend on it. FieldValue and
 * SetFieldValue follow a row's member pointer through std::visit to the field in the right record,
 * and DefaultValue gives the effective default.
 */
#include "settings/options.h"

#include <QCoreApplication>

#include <array>
#include <cstdint>

namespace natalis {

namespace {

using enum SettingType;
// P and G pick the key, and O, C, S and T are WrittenWhen flags combined with |. The key is set
// per row, not per record: SaveResultFile and DontTell live in GlobalOptions but are stored under
// the program key.
constexpr auto P = SettingsKey::Program;
constexpr auto G = SettingsKey::Common;
constexpr unsigned O = WrittenOnOptions;
constexpr unsigned C = WrittenOnClose;
constexpr unsigned S = WrittenOnStartupChoice;
constexpr unsigned T = WrittenOnUpdateCheck;

using PO = ProgramOptions;
using GO = GlobalOptions;
using SR = SettingsRecords;

// A function-local static, built on first call; because record field initializers reach it through
// TableDefault, it is ready even when a record is built during another file's static
// initialization.
const std::array<SettingDefinition, 55>& table() {
    // The size 55 must match the number of rows exactly. Page texts are marked for translation but
    // kept untranslated here, and DefaultValue translates them.
    static const std::array<SettingDefinition, 55> definitions = {{
        {"LogMode", P, "", Boolean, false, &SR::LogMode, O | C},
        {"DefaultDBname", P, "", String, QString(), &PO::DefaultDBname, O | S},
        {"CSSfile", P, "", String, QStringLiteral("style-BirthDates.css"), &PO::CSSfile, O},
        {"StartInsert", P, "", String, QStringLiteral("<!-- Begin Natalis -->"), &PO::StartInsert,
         O},
        {"EndInsert", P, "", String, QStringLiteral("<!-- End Natalis -->"), &PO::EndInsert, O},
        {"ShowHeading", P, "", Boolean, true, &PO::ShowHeading, O},
        {"Heading", P, "", String, QStringLiteral("BirthDates"), &PO::Heading, O},
        {"ShowThisDay", P, "", Boolean, true, &PO::ShowThisday, O},
        {"ShowThisDayTabled", P, "", Boolean, true, &PO::ShowThisDayTabled, O},
        {"LayoutBornText", P, "", String, QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "born")),
         &PO::BornText, O},
        {"LayoutBorn", P, "", String,
         QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "%name% age %age%, %borntext% %year%")),
         &PO::Born, O},
        {"LayoutDiedText", P, "", String, QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "died")),
         &PO::DiedText, O},
        {"LayoutDied", P, "", String,
         QStringLiteral(
             QT_TRANSLATE_NOOP("PageDefaults", "%name% %diedtext% at age %age% in %dyear%")),
         &PO::Died, O},
        {"LayoutBornDied", P, "", String,
         QStringLiteral(QT_TRANSLATE_NOOP(
             "PageDefaults", "%name% %borntext% %year%, %diedtext% at age %age% in %dyear%")),
         &PO::BornDied, O},
        {"LayoutFormedDisbanded", P, "", String,
         QStringLiteral(QT_TRANSLATE_NOOP(
             "PageDefaults",
             "%name% %formedtext% in %year%, %disbandedtext% in %dyear% after %age% years")),
         &PO::FormedDisbanded, O},
        {"LayoutFormedText", P, "", String,
         QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "formed")), &PO::FormedText, O},
        {"LayoutFormed", P, "", String,
         QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "%name% %formedtext% in %year%")),
         &PO::Formed, O},
        {"LayoutDisbandedText", P, "", String,
         QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "disbanded")), &PO::DisbandedText, O},
        {"LayoutDisbanded", P, "", String,
         QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "%name% %disbandedtext% in %dyear%")),
         &PO::Disbanded, O},
        {"Filter", P, "", String, QStringLiteral("Group"), &PO::FormedFilter, O},
        {"UseColor", P, "", Boolean, false, &PO::FormedUseColor, O},
        {"ShowForthComing", P, "", Boolean, true, &PO::ShowForth, O},
        {"ShowForthcomingTabled", P, "", Boolean, true, &PO::ShowForthTabled, O},
        {"DaysAhead", P, "", Integer, 7, &PO::DaysAhead, O, false, IntegerRange{1, 30}},
        {"ForthComingLayout", P, "", String, QStringLiteral("%date% %name% (%age%) %type%"),
         &PO::ForthComing, O},
        {"Notify", P, "", Boolean, true, &PO::Notify, O},
        // 0 tells of today only; at most a year ahead.
        {"NotifyDaysAhead", P, "", Integer, 1, &PO::NotifyDaysAhead, O, false,
         IntegerRange{0, 366}},
        // 0 sets no reminder; at most a year before.
        {"CalendarReminderDays", P, "", Integer, 0, &PO::CalendarReminderDays, O, false,
         IntegerRange{0, 365}},
        {"CalendarFile", P, "", String, QString(), &PO::CalendarFile, O},
        {"SaveResultFile", P, "", Boolean, true, &GO::SaveResultFile, O},
        {"HeadingThisDay", P, "", String,
         QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "This day in history: %date%")),
         &PO::HeadingThisDay, O},
        {"HeadingForth", P, "", String,
         QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "Forthcoming birthdays (%d days ahead)")),
         &PO::HeadingForth, O},
        {"ForthBirthDayText", P, "", String,
         QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "Birthday")), &PO::ForthBirthDayText, O},
        {"ForthAgeText", P, "", String, QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "Age")),
         &PO::ForthAgeText, O},
        {"ForthNameText", P, "", String, QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "Name")),
         &PO::ForthNameText, O},
        {"ForthTypeText", P, "", String, QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "Type")),
         &PO::ForthTypeText, O},
        {"MsgNoAPthisDay", P, "", String,
         QStringLiteral(
             QT_TRANSLATE_NOOP("PageDefaults", "No Artist/Persons have dates on this day")),
         &PO::MsgNoAPthisDay, O},
        {"MsgNoRecords", P, "", String,
         QStringLiteral(QT_TRANSLATE_NOOP("PageDefaults", "No Artist/Persons found")),
         &PO::MsgNoRecords, O},
        {"CheckUpdates", P, "", Boolean, true, &PO::CheckUpdates, O},
        {"NextCheck", P, "", Date, QVariant(), &PO::NextCheck, T},
        {"CheckDays", P, "", Integer, 7, &PO::CheckDays, O},
        {"DontTell", P, "", Boolean, true, &GO::DontTell, O},
        {"LastUsedDatabase", P, "", String, QString(), &SR::LastUsedDatabase, O, true},
        {"LastNotified", P, "", String, QString(), &SR::LastNotified, WrittenNever, true},
        {"frmMain.Top", P, "WindowPosition", Integer, 100, &GO::MainTop, O | C},
        {"frmMain.Left", P, "WindowPosition", Integer, 100, &GO::MainLeft, O | C},
        {"FontNormalText", G, "HTMLviewer", String, QStringLiteral("Segoe UI"),
         &GO::HTMLviewerFontNormalText, WrittenNever},
        {"FontPrefText", G, "HTMLviewer", String, QStringLiteral("Courier New"),
         &GO::HTMLviewerFontPrefText, WrittenNever},
        {"FontSize", G, "HTMLviewer", Integer, 10, &GO::HTMLviewerFontSize, WrittenNever},
        {"ColorText", G, "HTMLviewer", SettingType::Colour, colours::Black,
         &GO::HTMLviewerColorText, WrittenNever},
        {"ColorBackground", G, "HTMLviewer", SettingType::Colour, colours::Window,
         &GO::HTMLviewerColorBackground, WrittenNever},
        {"ColorHyperlink", G, "HTMLviewer", SettingType::Colour, colours::Blue,
         &GO::HTMLviewerColorHyperlink, WrittenNever},
        {"ColorActiveHyper", G, "HTMLviewer", SettingType::Colour, colours::Blue,
         &GO::HTMLviewerColorActiveHyper, WrittenNever},
        {"DefWidth", G, "HTMLviewer", Integer, 800, &GO::HTMLviewerDefWidth, WrittenNever},
        {"DefHeight", G, "HTMLviewer", Integer, 600, &GO::HTMLviewerDefHeight, WrittenNever},
    }};
    return definitions;
}

// The size 8 must match the names given; ObsoleteWindowPositionValues returns this array as a
// span.
constexpr std::array<const char*, 8> obsoleteValues = {
    "Form1.Top",    "Form1.Left",  "Form3.Top",    "Form3.Left",
    "Form3.Height", "Form3.Width", "FormMaxWidth", "FormMaxHeight"};

// Maps a member pointer's owner type to the object that holds it in SettingsRecords, which maps to
// itself for LogMode, LastUsedDatabase and LastNotified; the primary template is left undefined.
template <class Record> Record& recordOf(SettingsRecords& r);
template <> ProgramOptions& recordOf<ProgramOptions>(SettingsRecords& r) {
    return r.program;
}
template <> GlobalOptions& recordOf<GlobalOptions>(SettingsRecords& r) {
    return r.global;
}
template <> SettingsRecords& recordOf<SettingsRecords>(SettingsRecords& r) {
    return r;
}

// Splits a pointer-to-member type, such as QString ProgramOptions::*, into its value type and
// owning record.
template <class> struct MemberTraits;
template <class T, class Record> struct MemberTraits<T Record::*> {
    using Value = T;
    using Owner = Record;
};

} // namespace

std::span<const SettingDefinition> SettingDefinitions() {
    return table();
}

std::span<const char* const> ObsoleteWindowPositionValues() {
    return obsoleteValues;
}

// A linear, case-sensitive scan on key and name; the section is not compared, and the first
// matching row wins.
const SettingDefinition* FindSetting(const QString& valueName, SettingsKey key) {
    for (const auto& def : table())
        if (def.key == key && valueName == QLatin1String(def.valueName))
            return &def;
    return nullptr;
}

// Variant equality needs the same alternative and the same member, so a field with no row, such as
// GlobalOptions::ResultFn, gives nullptr.
const SettingDefinition* FindSetting(SettingField field) {
    for (const auto& def : table())
        if (def.field == field)
            return &def;
    return nullptr;
}

IntegerRange RangeOf(qint32 ProgramOptions::*field) {
    const SettingDefinition* def = FindSetting(field);
    // Only DaysAhead (1 to 30), NotifyDaysAhead (0 to 366) and CalendarReminderDays (0 to 365)
    // have a range; for any other field this asserts in debug builds, and release builds return
    // the full qint32 range.
    Q_ASSERT(def && def->range);
    return def && def->range ? *def->range : IntegerRange{INT32_MIN, INT32_MAX};
}

// Each record field initializer calls this, so building a record scans the table once per field.
// QVariant::value converts the stored default, e.g. DaysAhead's int 7 to qint32, and a field
// without a row gets Value(). The template is defined only here, so every field type used in the
// headers needs an instantiation below or fails to link.
template <class Record, class Value> Value TableDefault(Value Record::*field) {
    const SettingDefinition* def = FindSetting(field);
    return def ? def->defaultValue.value<Value>() : Value();
}

// One for every kind of field a row can hold.
template bool TableDefault(bool ProgramOptions::*);
template qint32 TableDefault(qint32 ProgramOptions::*);
template QString TableDefault(QString ProgramOptions::*);
template bool TableDefault(bool GlobalOptions::*);
template qint32 TableDefault(qint32 GlobalOptions::*);
template QString TableDefault(QString GlobalOptions::*);
template quint32 TableDefault(quint32 GlobalOptions::*); // a Colour
template bool TableDefault(bool SettingsRecords::*);
template QString TableDefault(QString SettingsRecords::*);

// std::visit passes the row's member pointer; MemberTraits names its record, recordOf finds it,
// and the value comes back as a QVariant of the field's type, uint for a Colour. The const_cast
// only lets the non-const recordOf serve a read.
QVariant FieldValue(const SettingsRecords& records, const SettingDefinition& def) {
    return std::visit(
        [&](auto member) -> QVariant {
            using Traits = MemberTraits<decltype(member)>;
            auto& record = recordOf<typename Traits::Owner>(const_cast<SettingsRecords&>(records));
            return QVariant::fromValue(record.*member);
        },
        def.field);
}

void SetFieldValue(SettingsRecords& records, const SettingDefinition& def, const QVariant& value) {
    std::visit(
        [&](auto member) {
            using Traits = MemberTraits<decltype(member)>;
            auto& record = recordOf<typename Traits::Owner>(records);
            // A value that cannot convert stores the type's default: false, 0, an empty string or
            // a null date time. No range is applied here.
            record.*member = value.value<typename Traits::Value>();
        },
        def.field);
}

QVariant DefaultValue(const SettingDefinition& def, const QDate& today) {
    // Only NextCheck is a Date, and its default is today at midnight whatever its row holds. A
    // non-empty string is translated in the "PageDefaults" context that QT_TRANSLATE_NOOP marked,
    // and a text with no translation, such as the CSS file name, comes back unchanged.
    if (def.type == SettingType::Date)
        return QDateTime(today, QTime(0, 0));
    // The start page's own texts: unless stored, in the program's language.
    if (def.type == SettingType::String && !def.defaultValue.toString().isEmpty())
        return QCoreApplication::translate("PageDefaults",
                                           def.defaultValue.toString().toUtf8().constData());
    return def.defaultValue;
}

} // namespace natalis
