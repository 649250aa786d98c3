#pragma once

#include "settings/information.h"
#include "settings/options.h"

#include <QPoint>
#include <QString>
#include <QVariant>

#include <functional>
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
    Days,      // the days-ahead box: a number from DaysAheadMin to DaysAheadMax
    Number,    // a digits-only box whose empty text counts as 0
    LogSwitch, // the detailed-log switch: acts at once, not copied by "Save changes"
};

// One control of the dialog and the stored value it edits (a value name of the settings table).
struct OptionsControl {
    const char* name;
    const char* valueName;
    OptionsControlKind kind;
    const char* clearedUnchecks = nullptr; // a click that clears this box clears that one too
    const char* clearedEnables = nullptr;  // that control is enabled exactly when this box is clear
};

// One page of the dialog with its controls in the order they are shown.
struct OptionsPage {
    const char* caption;
    std::span<const OptionsControl> controls;
};

// The seven pages. A new setting needs a row in settingDefinitions(), a row here and its widget.
std::span<const OptionsPage> optionsPages();
const OptionsControl* findOptionsControl(const QString& name);
const OptionsPage* findOptionsPage(const QString& caption);
const SettingDefinition& settingOf(const OptionsControl& control);

inline constexpr int DaysAheadMin = 1;
inline constexpr int DaysAheadMax = 30;

// The dialog's window as the logic sees it: controls by name (OptionsControl::name or the
// buttons' names). A check box or a switch holds a bool, every other control a text.
class ProgramOptionsView {
public:
    virtual ~ProgramOptionsView() = default;
    virtual QVariant ControlValue(const QString& control) const = 0;
    virtual void SetControlValue(const QString& control, const QVariant& value) = 0;
    virtual void SetControlEnabled(const QString& control, bool enabled) = 0;
    virtual void SetControlCaption(const QString& control, const QString& caption) = 0;
    // Shows the control's page and puts the keyboard focus on it.
    virtual void FocusControl(const QString& control) = 0;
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
    QPoint Position() const;
    // Every control from its setting, the log buttons, the update check's caption.
    void loadControls();

    // One load/save pair for every page, driven by its table of controls.
    void LoadPage(const OptionsPage& page);
    void SavePage(const OptionsPage& page);

    // An embedded reset button: the setting's default into its box, nothing else.
    void resetToDefault(const QString& control);
    // Every control of the "Formed Filter" page back to its default.
    void resetFilterPage();
    // A user's click on a check box (never called when code sets one).
    void checkBoxClicked(const QString& control);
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

    // The caption of the update check box for the check date.
    static QString CheckCaption(const QDateTime& nextCheck);

private:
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
