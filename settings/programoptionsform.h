#pragma once

#include "settings/information.h"
#include "settings/options.h"

#include <QPoint>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>

namespace natalis {

class Clock;
class LogFile;
class Messages;
class SettingsStore;

// What a control of the options dialog is, and so how it shows and takes back its setting.
enum class OptionsControlKind {
    Text,      // an edit box with the setting's text
    ResetText, // the same with an embedded "Reset to default" button
    Check,     // a check box
    Path,      // a label showing a path or a file name as caption and hint
    Switch,    // the heading box's on/off button
    Days,      // the days-ahead box: a number in its setting's range, refused otherwise
    Number,    // a digits-only box whose empty text counts as 0, taken into its setting's range
    LogSwitch, // the detailed-log switch: acts at once, not copied by "Save changes"
};

// The dialog's controls, page by page in the order they are shown, then the two action buttons.
// The window gives each its widget.
enum class OptionsControlId {
    // Options
    laDefaultDBname,
    btnFileOpen,
    edStartInsert,
    edEndInsert,
    btnHeadingOnOff,
    edHeading,
    cbSaveResultFile,
    laCSSfile,
    btnFileOpen2,
    // This Day
    cbShowThisDay,
    cbShowThisDayTabled,
    edBornText,
    edBorn,
    edDiedText,
    edDied,
    edBornDied,
    edFormDisb,
    edFormedText,
    edFormed,
    edDisbandedText,
    edDisbanded,
    // Formed Filter
    edFilter,
    btnDefFilter,
    cbUseColor,
    // Forthcoming
    cbShowForth,
    cbShowForthTabled,
    edDays,
    cbNotify,
    edNotifyDays,
    edCalendarFile,
    edCalendarReminderDays,
    edForthComing,
    // Language
    edHeadingThisDay,
    edHeadingForth,
    edMsgNoAPthisDay,
    edMsgNoRecords,
    edForthBirthDayText,
    edForthAgeText,
    edForthNameText,
    edForthTypeText,
    // Log Options
    cbLogmode,
    btnViewLog,
    btnDeleteLog,
    // WebUpdate
    cbDoCheck,
    edEveryDays,
    cbQuiet,
    btnViewReleaseNotes,
    btnCheckUpdates,
    // below the pages
    btnUpdate,
    btnCancel,
};
inline constexpr int OptionsControlCount = int(OptionsControlId::btnCancel) + 1;

// One control of the dialog that edits a stored value: the record field of a row of the settings
// table.
struct OptionsControl {
    OptionsControlId id;
    SettingField field;
    OptionsControlKind kind;
    // A click that clears this box clears that one too.
    std::optional<OptionsControlId> clearedUnchecks = std::nullopt;
    // That control is enabled exactly when this box is clear.
    std::optional<OptionsControlId> clearedEnables = std::nullopt;
};

// One page of the dialog with its controls in the order they are shown.
struct OptionsPage {
    const char* caption;
    std::span<const OptionsControl> controls;
};

// The seven pages. A new setting needs a row in SettingDefinitions(), its control in
// OptionsControlId, a row here, and the control's widget and name in the window.
std::span<const OptionsPage> OptionsPages();
// The control's row in the pages' table; nullptr for a control that edits no setting (a button).
const OptionsControl* FindOptionsControl(OptionsControlId id);
// The settings table's row of the control's field; every control's field has one (the tests hold
// it).
const SettingDefinition& SettingOf(const OptionsControl& control);

// The dialog's window as the logic sees it. A check box or a switch holds a bool, every other
// control a text.
class ProgramOptionsView {
public:
    virtual ~ProgramOptionsView() = default;
    virtual QVariant ControlValue(OptionsControlId control) const = 0;
    virtual void SetControlValue(OptionsControlId control, const QVariant& value) = 0;
    virtual void SetControlEnabled(OptionsControlId control, bool enabled) = 0;
    virtual void SetControlCaption(OptionsControlId control, const QString& caption) = 0;
    // Shows the control's page and puts the keyboard focus on it.
    virtual void FocusControl(OptionsControlId control) = 0;
    // A file-open chooser; the chosen file's full path, or empty when cancelled.
    virtual QString ChooseFile(const QString& title, const QString& filterName,
                               const QString& pattern, const QString& initialFolder) = 0;
};

// What the options dialog works with; the caller keeps all of it alive while the dialog is open.
struct ProgramOptionsServices {
    ProgramOptionsServices(SettingsRecords& records, SettingsStore& settingsIni,
                           const AppInformation& APPinformation,
                           const HostInformation& SNXinformation, Messages& messages,
                           const Clock& clock)
        : records(records), settingsIni(settingsIni), APPinformation(APPinformation),
          SNXinformation(SNXinformation), messages(messages), clock(clock) {}

    SettingsRecords& records;
    SettingsStore& settingsIni; // the program's own key
    const AppInformation& APPinformation;
    const HostInformation& SNXinformation;
    Messages& messages;
    const Clock& clock;
    LogFile* log = nullptr;
    std::function<void()> checkForUpdates; // "Check now"
    // False in a build whose updates come from the system's package manager: the WebUpdate
    // page then offers no check of its own, only the release notes.
    bool ownUpdateCheck = true;
    std::function<void()> viewReleaseNotes; // "View releasenotes"
    // Opens a file with the desktop's program for it ("View log"); ShellOpen when empty.
    std::function<bool(const QString& verb, const QString& file, int showMode, QString* error)>
        shellOpen;
};

// The logic of the options dialog: every control from its setting, the buttons, the checks and
// the order of the messages. Edits live in the controls until "Save changes" copies them into the
// records; the dialog's close with OK then stores them. The log switch, its two buttons and the
// two update buttons act at once.
class ProgramOptionsForm {
public:
    ProgramOptionsForm(ProgramOptionsServices services, ProgramOptionsView& view);
    const ProgramOptionsServices& services() const { return m_s; }

    // The dialog's top-left corner: 50 pixels right of and below the main window's.
    QPoint position() const;
    // Every control from its setting, the log buttons, the update check's caption.
    void loadControls();

    // An embedded reset button: the setting's default into its box, nothing else.
    void resetToDefault(OptionsControlId control);
    // Every control of the "Formed Filter" page back to its default.
    void resetFilterPage();
    // A user's click on a check box (never called when code sets one).
    void checkBoxClicked(OptionsControlId control);
    // The days-ahead box lost the focus; false when its value was refused (and reset).
    bool acceptDaysAhead();
    void chooseDefaultDatabase();
    void chooseStyleSheet();
    void logModeClicked();
    void viewLog();
    void deleteLog();
    void checkForUpdates();
    void viewReleaseNotes();
    // "Save changes": true when the dialog may close with OK, the records then hold the controls'
    // values; false leaves the records and the store as they were.
    bool saveChanges();
    // The dialog closes: with OK every value written on confirmation is stored.
    void finish(bool accepted);

private:
    // One load/save pair for every page, driven by its table of controls.
    void loadPage(const OptionsPage& page);
    void savePage(const OptionsPage& page);
    void loadControl(const OptionsControl& control);
    void saveControl(const OptionsControl& control);
    void applyClearedRules(const OptionsControl& control);
    void setLogButtons();
    bool daysValid() const;
    void refuseDays();
    bool bringStyleSheetIntoTemplates();
    void log(const QString& proName, const QString& text) const;

    ProgramOptionsServices m_s;
    ProgramOptionsView& m_view;
    QString m_chosenStyleSheet; // full path of the style sheet picked in this dialog
};

} // namespace natalis
