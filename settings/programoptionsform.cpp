/*
 * Runs the options dialog from tables. Each page lists its controls, and each control has a record
 * field and a kind that decides how the value shows in the view and how it is read back.
 * loadControls fills the view from SettingsRecords and then applies the enable rules. saveChanges
 * first checks the days box and copies the style sheet, and only then copies the controls back
 * into the records. finish writes the records to the store only when the dialog closes with OK.
 * The log switch is the exception: it changes the records at once. m_chosenStyleSheet is cleared
 * on load, set by chooseStyleSheet and read on save.
 */
#include "settings/programoptionsform.h"

#include "settings/settingsstore.h"
#include "support/clock.h"
#include "support/files.h"
#include "support/logfile.h"
#include "support/messages.h"
#include "support/messagetext.h"
#include "support/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <array>

namespace natalis {

namespace {

using enum OptionsControlKind;
using Id = OptionsControlId;
using PO = ProgramOptions;
using GO = GlobalOptions;
using SR = SettingsRecords;

// Buttons such as btnFileOpen have no row in any table, so FindOptionsControl gives nullptr for
// them and no load or save touches them.
constexpr std::array optionsControls = {
    OptionsControl{Id::laDefaultDBname, &PO::DefaultDBname, Path},
    OptionsControl{Id::edStartInsert, &PO::StartInsert, ResetText},
    OptionsControl{Id::edEndInsert, &PO::EndInsert, ResetText},
    OptionsControl{Id::btnHeadingOnOff, &PO::ShowHeading, Switch},
    OptionsControl{Id::edHeading, &PO::Heading, ResetText},
    OptionsControl{Id::cbSaveResultFile, &GO::SaveResultFile, Check},
    OptionsControl{Id::laCSSfile, &PO::CSSfile, Path},
};

// Clearing cbShowThisDay also clears cbShowThisDayTabled through clearedUnchecks. Checking it
// leaves the tabled box as it is.
constexpr std::array thisDayControls = {
    OptionsControl{Id::cbShowThisDay, &PO::ShowThisday, Check, Id::cbShowThisDayTabled},
    OptionsControl{Id::cbShowThisDayTabled, &PO::ShowThisDayTabled, Check},
    OptionsControl{Id::edBornText, &PO::BornText, ResetText},
    OptionsControl{Id::edBorn, &PO::Born, ResetText},
    OptionsControl{Id::edDiedText, &PO::DiedText, ResetText},
    OptionsControl{Id::edDied, &PO::Died, ResetText},
    OptionsControl{Id::edBornDied, &PO::BornDied, ResetText},
    OptionsControl{Id::edFormDisb, &PO::FormedDisbanded, ResetText},
    OptionsControl{Id::edFormedText, &PO::FormedText, ResetText},
    OptionsControl{Id::edFormed, &PO::Formed, ResetText},
    OptionsControl{Id::edDisbandedText, &PO::DisbandedText, ResetText},
    OptionsControl{Id::edDisbanded, &PO::Disbanded, ResetText},
};

// edFilter is enabled only while cbUseColor is clear. The rule is kept on the check box row, not
// on the edit box.
constexpr std::array formedFilterControls = {
    OptionsControl{Id::edFilter, &PO::FormedFilter, Text},
    OptionsControl{Id::cbUseColor, &PO::FormedUseColor, Check, std::nullopt, Id::edFilter},
};

constexpr std::array forthcomingControls = {
    OptionsControl{Id::cbShowForth, &PO::ShowForth, Check, Id::cbShowForthTabled},
    OptionsControl{Id::cbShowForthTabled, &PO::ShowForthTabled, Check},
    OptionsControl{Id::edDays, &PO::DaysAhead, Days},
    OptionsControl{Id::cbNotify, &PO::Notify, Check},
    OptionsControl{Id::edNotifyDays, &PO::NotifyDaysAhead, Number},
    OptionsControl{Id::edCalendarFile, &PO::CalendarFile, Text},
    OptionsControl{Id::edCalendarReminderDays, &PO::CalendarReminderDays, Number},
    OptionsControl{Id::edForthComing, &PO::ForthComing, ResetText},
};

constexpr std::array languageControls = {
    OptionsControl{Id::edHeadingThisDay, &PO::HeadingThisDay, ResetText},
    OptionsControl{Id::edHeadingForth, &PO::HeadingForth, ResetText},
    OptionsControl{Id::edMsgNoAPthisDay, &PO::MsgNoAPthisDay, ResetText},
    OptionsControl{Id::edMsgNoRecords, &PO::MsgNoRecords, ResetText},
    OptionsControl{Id::edForthBirthDayText, &PO::ForthBirthDayText, ResetText},
    OptionsControl{Id::edForthAgeText, &PO::ForthAgeText, ResetText},
    OptionsControl{Id::edForthNameText, &PO::ForthNameText, ResetText},
    OptionsControl{Id::edForthTypeText, &PO::ForthTypeText, ResetText},
};

// The only field here that belongs to SettingsRecords itself and not to the program or global
// options.
constexpr std::array logControls = {
    OptionsControl{Id::cbLogmode, &SR::LogMode, LogSwitch},
};

constexpr std::array webUpdateControls = {
    OptionsControl{Id::cbDoCheck, &PO::CheckUpdates, Check},
    OptionsControl{Id::edEveryDays, &PO::CheckDays, Number},
    OptionsControl{Id::cbQuiet, &GO::DontTell, Check},
};

// QT_TRANSLATE_NOOP only marks each caption for extraction, so the caption holds the untranslated
// source text. The order of this array is the order in which load and save walk the pages.
constexpr std::array<OptionsPage, 7> pages = {{
    {QT_TRANSLATE_NOOP("natalis::TFrmProgramOptions", "Options"), optionsControls},
    {QT_TRANSLATE_NOOP("natalis::TFrmProgramOptions", "This Day"), thisDayControls},
    {QT_TRANSLATE_NOOP("natalis::TFrmProgramOptions", "Formed Filter"), formedFilterControls},
    {QT_TRANSLATE_NOOP("natalis::TFrmProgramOptions", "Forthcoming"), forthcomingControls},
    {QT_TRANSLATE_NOOP("natalis::TFrmProgramOptions", "Language"), languageControls},
    {QT_TRANSLATE_NOOP("natalis::TFrmProgramOptions", "Log Options"), logControls},
    {QT_TRANSLATE_NOOP("natalis::TFrmProgramOptions", "WebUpdate"), webUpdateControls},
}};

// Prefix for the names of this dialog's log entries, such as "frmProgramOptions.FormShow".
const QString proName = QStringLiteral("frmProgramOptions");

// The caption of the update check box for the check date.
QString checkCaption(const QDateTime& nextCheck) {
    // The date part of the next check, in the system locale's short date format; the time of day
    // is dropped.
    return QCoreApplication::translate("natalis::TFrmProgramOptions", "Check for updates (%1)")
        .arg(QLocale::system().toString(nextCheck.date(), QLocale::ShortFormat));
}

// True only when both files open and hold the same bytes.
bool sameContent(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    // Different sizes return false before either file is opened or read. A file that cannot be
    // opened also returns false.
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) ||
        !second.open(QIODevice::ReadOnly))
        return false;
    // Both files are read whole into memory and compared byte for byte.
    return first.readAll() == second.readAll();
}

} // namespace

// A view of the static table, valid for the whole run of the program.
std::span<const OptionsPage> OptionsPages() {
    return pages;
}

// Linear search over every page in order, returning the first row with this id.
const OptionsControl* FindOptionsControl(OptionsControlId id) {
    for (const OptionsPage& page : pages)
        for (const OptionsControl& control : page.controls)
            if (control.id == id)
                return &control;
    return nullptr;
}

// Dereferences FindSetting's result directly, so the control's field must have a row in the
// settings table.
const SettingDefinition& SettingOf(const OptionsControl& control) {
    return *FindSetting(control.field);
}

ProgramOptionsForm::ProgramOptionsForm(ProgramOptionsServices services, ProgramOptionsView& view)
    : m_s(std::move(services)), m_view(view) {}

QPoint ProgramOptionsForm::position() const {
    return QPoint(m_s.records.global.MainLeft + 50, m_s.records.global.MainTop + 50);
}

// Loads every page, sets the update check box's caption to the next check date, and enables each
// update button only when its callback is set.
void ProgramOptionsForm::loadControls() {
    log(proName + QStringLiteral(".FormShow"), QStringLiteral("Enter"));
    for (const OptionsPage& page : pages)
        loadPage(page);
    m_view.SetControlCaption(Id::cbDoCheck, checkCaption(m_s.records.program.NextCheck));
    m_view.SetControlEnabled(Id::btnCheckUpdates, bool(m_s.checkForUpdates));
    m_view.SetControlEnabled(Id::btnViewReleaseNotes, bool(m_s.viewReleaseNotes));
    // Forgets a style sheet picked in an earlier showing, so a save does not copy a file the user
    // did not pick this time.
    m_chosenStyleSheet.clear();
}

// Two passes: the rules run only after every value of the page is in the view, so each rule reads
// a value that was just loaded.
void ProgramOptionsForm::loadPage(const OptionsPage& page) {
    for (const OptionsControl& control : page.controls)
        loadControl(control);
    for (const OptionsControl& control : page.controls)
        applyClearedRules(control);
}

void ProgramOptionsForm::savePage(const OptionsPage& page) {
    for (const OptionsControl& control : page.controls)
        saveControl(control);
}

namespace {

// A setting's value as its control shows it: a bool or a text.
QVariant shownValue(const OptionsControl& control, const QVariant& value) {
    // Days and Number settings become decimal text, for example 14 becomes "14". Text, ResetText
    // and Path settings fall through to toString.
    switch (control.kind) {
    case Check:
    case Switch:
    case LogSwitch:
        return value.toBool();
    case Days:
    case Number:
        return QString::number(value.toInt());
    case Text:
    case ResetText:
    case Path:
        break;
    }
    return value.toString();
}

} // namespace

// A LogSwitch also refreshes the view and delete log buttons, which follow the records' LogMode.
void ProgramOptionsForm::loadControl(const OptionsControl& control) {
    const QVariant value = FieldValue(m_s.records, SettingOf(control));
    m_view.SetControlValue(control.id, shownValue(control, value));
    if (control.kind == LogSwitch)
        setLogButtons();
}

void ProgramOptionsForm::saveControl(const OptionsControl& control) {
    const SettingDefinition& def = SettingOf(control);
    const QVariant shown = m_view.ControlValue(control.id);
    switch (control.kind) {
    case LogSwitch: // switched in the records at the click already
        return;
    case Check:
    case Switch:
        SetFieldValue(m_s.records, def, shown.toBool());
        return;
    case Days:
    case Number: {
        // The days box is checked before anything is copied; an empty "every # days" box is 0.
        // A number box holds only digits, but any number of them: the records hold only values
        // in the setting's range, as a reading gives them.
        bool ok = false;
        // Surrounding blanks are ignored, so " 12 " reads as 12. Empty text or digits too many for
        // an int fail toInt, and the value becomes 0.
        int number = shown.toString().trimmed().toInt(&ok);
        if (!ok)
            number = 0;
        // Settings without a range keep the parsed number. With a range of 1 to 30, for example,
        // "45" is stored as 30 and "" as 1.
        if (def.range)
            number = std::clamp(number, def.range->minimum, def.range->maximum);
        SetFieldValue(m_s.records, def, number);
        return;
    }
    case Text:
    case ResetText:
    case Path:
        SetFieldValue(m_s.records, def, shown.toString());
        return;
    }
}

// The target control is enabled exactly when this box is clear. Controls without a rule are left
// alone.
void ProgramOptionsForm::applyClearedRules(const OptionsControl& control) {
    if (control.clearedEnables)
        m_view.SetControlEnabled(*control.clearedEnables,
                                 !m_view.ControlValue(control.id).toBool());
}

// Only the view changes; the records keep their value until "Save changes". The default is
// computed with the clock's current date. An id that has no table row is ignored.
void ProgramOptionsForm::resetToDefault(OptionsControlId id) {
    const OptionsControl* control = FindOptionsControl(id);
    if (!control)
        return;
    m_view.SetControlValue(
        id, shownValue(*control, DefaultValue(SettingOf(*control), m_s.clock.today())));
}

// All defaults are set before any rule runs, so edFilter's enabled state follows cbUseColor's
// default value.
void ProgramOptionsForm::resetFilterPage() {
    for (const OptionsControl& control : formedFilterControls)
        resetToDefault(control.id);
    for (const OptionsControl& control : formedFilterControls)
        applyClearedRules(control);
}

// Runs after the view has already toggled the box, so ControlValue gives the new state.
void ProgramOptionsForm::checkBoxClicked(OptionsControlId id) {
    const OptionsControl* control = FindOptionsControl(id);
    if (!control)
        return;
    // The log switch takes its own path because it changes the records, not just the view.
    if (control->kind == LogSwitch) {
        logModeClicked();
        return;
    }
    const bool checked = m_view.ControlValue(id).toBool();
    // Only clearing cascades to the linked box; checking this box never checks the linked one.
    if (!checked && control->clearedUnchecks)
        m_view.SetControlValue(*control->clearedUnchecks, false);
    applyClearedRules(*control);
}

// Reads the text in the view, not the records. Empty or non-numeric text is invalid, as is any
// number outside DaysAhead's range, limits included.
bool ProgramOptionsForm::daysValid() const {
    bool ok = false;
    const int days = m_view.ControlValue(Id::edDays).toString().trimmed().toInt(&ok);
    const IntegerRange range = RangeOf(&PO::DaysAhead);
    return ok && days >= range.minimum && days <= range.maximum;
}

// The message shows the range limits. The box then gets the default and the focus, so the user
// returns to a valid value.
void ProgramOptionsForm::refuseDays() {
    const IntegerRange range = RangeOf(&PO::DaysAhead);
    m_s.messages.ShowSMD(
        MsgError, 0, QStringLiteral("OK"), QString(),
        QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Invalid value")),
        MessageText(RangeMessage,
                    {QString::number(range.minimum), QString::number(range.maximum)}));
    resetToDefault(Id::edDays);
    m_view.FocusControl(Id::edDays);
}

bool ProgramOptionsForm::acceptDaysAhead() {
    if (daysValid())
        return true;
    refuseDays();
    return false;
}

// Cancelling leaves the label as it was. A choice puts the full path into the label.
void ProgramOptionsForm::chooseDefaultDatabase() {
    const QString file = m_view.ChooseFile(QStringLiteral("Select default database"),
                                           QStringLiteral("Database file"), QStringLiteral("*.mdb"),
                                           m_s.SNXinformation.Dir);
    if (!file.isEmpty())
        m_view.SetControlValue(Id::laDefaultDBname, file);
}

// The label shows only the file name, which is what saveControl stores as CSSfile. The full path
// is kept so that saving can copy the file.
void ProgramOptionsForm::chooseStyleSheet() {
    const QString file =
        m_view.ChooseFile(QStringLiteral("Select default CSS-file"), QStringLiteral("CSS file"),
                          QStringLiteral("*.css"), m_s.SNXinformation.TemplateFolder);
    if (file.isEmpty())
        return;
    m_chosenStyleSheet = file;
    m_view.SetControlValue(Id::laCSSfile, QFileInfo(file).fileName());
}

// Follows the records' LogMode, not the check box, so it stays right after logModeClicked and
// deleteLog.
void ProgramOptionsForm::setLogButtons() {
    m_view.SetControlEnabled(Id::btnViewLog, m_s.records.LogMode);
    m_view.SetControlEnabled(Id::btnDeleteLog, m_s.records.LogMode);
}

// Flips the records at once and mirrors the new value into the box. saveControl skips LogSwitch,
// so this change stays in the records even if the dialog is cancelled.
void ProgramOptionsForm::logModeClicked() {
    m_s.records.LogMode = !m_s.records.LogMode;
    m_view.SetControlValue(Id::cbLogmode, m_s.records.LogMode);
    setLogButtons();
}

// A missing log file gets a message and no open attempt. Otherwise the injected shellOpen is used,
// or ShellOpen when none is set, and a failure shows the error text it returned.
void ProgramOptionsForm::viewLog() {
    const QString& file = m_s.APPinformation.LogFilename;
    if (!DoesFileExist(file)) {
        m_s.messages.ShowSMD(MsgError, 0, QStringLiteral("OK"), QString(),
                             QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                              "The logfile is empty!")),
                             QString());
        return;
    }
    QString error;
    const auto open = m_s.shellOpen ? m_s.shellOpen : ShellOpen;
    if (!open(QStringLiteral("open"), file, ShellShowNormal, &error))
        m_s.messages.ShowSMD(MsgError, 0, QStringLiteral("OK"), QString(),
                             QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                              "Problem opening logfile!")),
                             error);
}

// Returns without any change unless the user answers Yes. After deletion the records, the box and
// the buttons are all switched off.
void ProgramOptionsForm::deleteLog() {
    if (!m_s.messages.ShowSMD(MsgQuestion, 0, QStringLiteral("Yes"), QStringLiteral("No"),
                              QStringLiteral("The logfile will be deleted and LogMode will be "
                                             "reset."),
                              QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                               "Is this what you want?"))))
        return;
    // A log that cannot be deleted is not reported: the switch goes off all the same.
    DeleteSingleFile(m_s.APPinformation.LogFilename);
    m_s.records.LogMode = false;
    m_view.SetControlValue(Id::cbLogmode, false);
    setLogButtons();
}

// Does nothing when the services carry no callback; loadControls keeps the button disabled then.
void ProgramOptionsForm::checkForUpdates() {
    if (m_s.checkForUpdates)
        m_s.checkForUpdates();
}

void ProgramOptionsForm::viewReleaseNotes() {
    if (m_s.viewReleaseNotes)
        m_s.viewReleaseNotes();
}

// A style sheet picked outside the template folder is copied there, so that the link the
// program writes by its bare name finds it.
bool ProgramOptionsForm::bringStyleSheetIntoTemplates() {
    const QString& folder = m_s.SNXinformation.TemplateFolder;
    // With no new pick, or no template folder, there is nothing to copy and saving goes on.
    if (m_chosenStyleSheet.isEmpty() || folder.isEmpty())
        return true;
    const QFileInfo source(m_chosenStyleSheet);
    const QString target = QDir(folder).filePath(source.fileName());
    const QFileInfo targetInfo(target);
    if (targetInfo.exists()) {
        // No copy is needed when the picked file already is the target, for example when it was
        // picked inside the template folder, or when the contents are identical.
        if (source.canonicalFilePath() == targetInfo.canonicalFilePath() ||
            sameContent(m_chosenStyleSheet, target))
            return true;
        // "No" keeps the template folder's own file of that name, which the link then names.
        if (!m_s.messages.ShowSMD(MsgQuestion, 0, QStringLiteral("Yes"), QStringLiteral("No"),
                                  MessageText(ReplaceMessage, {m_chosenStyleSheet, target}),
                                  QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                                   "Is this what you want?"))))
            return true;
    }
    // Runs when the target is missing or the user agreed to replace it. The result converts to
    // true on success and carries error() on failure.
    const auto copied =
        CopySingleFile(m_chosenStyleSheet, target, ShellDefaultFlags, OwnFile::StyleSheet);
    if (copied) {
        log(proName + QStringLiteral(".btnUpdateClick"), QStringLiteral("Copied ") + target);
        return true;
    }
    // A failed copy aborts the save before any field is copied, and the focus moves to the style
    // sheet's browse button.
    m_s.messages.ShowSMD(MsgError, 0, QStringLiteral("OK"), QString(), copied.error(),
                         QStringLiteral("The style sheet is not in the template folder: nothing "
                                        "was saved."));
    m_view.FocusControl(Id::btnFileOpen2);
    return false;
}

// Both checks come before any control is copied, so a refusal leaves the records unchanged.
bool ProgramOptionsForm::saveChanges() {
    if (!daysValid()) {
        refuseDays();
        return false;
    }
    if (!bringStyleSheetIntoTemplates())
        return false;
    ProgramOptions& options = m_s.records.program;
    // Kept so that only a changed interval moves the next check date.
    const qint32 checkDaysBefore = options.CheckDays;
    for (const OptionsPage& page : pages)
        savePage(page);
    // Stored only by the automatic check; until then the new interval shows in the caption.
    if (options.CheckDays != checkDaysBefore)
        options.NextCheck = QDateTime(m_s.clock.today().addDays(options.CheckDays), QTime(0, 0));
    return true;
}

// A cancel is only logged. The records may still hold a log switch change, but nothing is written
// to the store.
void ProgramOptionsForm::finish(bool accepted) {
    log(proName + QStringLiteral(".FormClose"),
        accepted ? QStringLiteral("Saved") : QStringLiteral("Cancelled"));
    if (!accepted)
        return;
    // The database in use is recorded before writing, so the store gets it together with the
    // options.
    m_s.records.LastUsedDatabase = m_s.SNXinformation.DBname;
    // Only the settings marked WrittenOnOptions are written. When the write fails, the in-memory
    // records stay as saved.
    if (WriteSettings(m_s.settingsIni, m_s.records, WrittenOnOptions))
        return;
    // An empty error string from the store falls back to a generic message.
    const QString error = m_s.settingsIni.ErrorString();
    log(proName + QStringLiteral(".FormClose"), error);
    m_s.messages.ShowSMD(
        MsgError, 0, QStringLiteral("OK"), QString(),
        error.isEmpty() ? QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                           "The settings cannot be stored."))
                        : error,
        QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                         "The changes hold until the program ends.")));
}

// Entries are dropped silently when no log file was supplied.
void ProgramOptionsForm::log(const QString& name, const QString& text) const {
    if (m_s.log)
        m_s.log->WriteToLog(name, text);
}

} // namespace natalis
