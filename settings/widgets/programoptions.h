#pragma once

#include "settings/programoptionsform.h"
#include "support/widgets/pictures.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace natalis {

class BevelButton;
class EmbeddedButtonEdit;

// The options dialog: seven pages of controls over the settings records, "Save changes" and
// "Cancel changes". Its logic is ProgramOptionsForm; the dialog only shows the controls and
// hands every click to it. Each control's widget carries the control's name as its object name
// (findChild<QWidget*>("edDays")).
class TFrmProgramOptions : public QDialog, public ProgramOptionsView {
    Q_OBJECT
public:
    explicit TFrmProgramOptions(ProgramOptionsServices services, QWidget* parent = nullptr);
    ~TFrmProgramOptions() override;

    // Answers the two file choosers (title, Qt name filter, initial folder); the desktop's file
    // dialog when unset. Tests answer through it.
    std::function<QString(const QString& title, const QString& filter, const QString& folder)>
        fileChooser;

    // Answers the calendar file's chooser, which asks for a file to save under (title, Qt name
    // filter, the file it starts at); the desktop's save dialog when unset.
    std::function<QString(const QString& title, const QString& filter, const QString& start)>
        saveFileChooser;

    ProgramOptionsForm& form() { return m_form; }
    QTabWidget* pageControl() const { return m_pages; }
    QWidget* control(OptionsControlId id) const { return m_controls[size_t(id)]; }
    QWidget* control(const QString& name) const;
    // The object name of the control's widget.
    static QString controlName(OptionsControlId id);

    // ProgramOptionsView
    QVariant ControlValue(OptionsControlId control) const override;
    void SetControlValue(OptionsControlId control, const QVariant& value) override;
    void SetControlEnabled(OptionsControlId control, bool enabled) override;
    void SetControlCaption(OptionsControlId control, const QString& caption) override;
    void FocusControl(OptionsControlId control) override;
    QString ChooseFile(const QString& title, const QString& filterName, const QString& pattern,
                       const QString& initialFolder) override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* optionsPage();
    QWidget* thisDayPage();
    QWidget* formedFilterPage();
    QWidget* forthcomingPage();
    QWidget* languagePage();
    QWidget* logPage();
    QWidget* webUpdatePage();
    QWidget* actionPanel();
    // Names each "Reset to default" button after the box it resets.
    void nameResetButtons();
    void chooseCalendarFile();
    // The first field of the first page, however the dialog was opened.
    void focusFirstField();

    // The control's widget, named after it and found by it from then on.
    template <class Widget> Widget* adopt(OptionsControlId id, Widget* widget);
    // The widget of a control of the pages' table, wired to the form by its kind.
    EmbeddedButtonEdit* edit(OptionsControlId id);
    QCheckBox* checkBox(OptionsControlId id, const QString& caption);
    BevelButton* button(OptionsControlId id, const QString& caption, const QString& icon,
                        bool action);
    QToolButton* toolButton(OptionsControlId id, const QString& icon, const QSize& iconSize,
                            const QString& hint);
    QGroupBox* panel(const QString& caption, const QString& hint = QString());
    static QLabel* label(const QString& text, QWidget* control);
    static QGridLayout* formGrid();

    ProgramOptionsForm m_form;
    std::array<QWidget*, OptionsControlCount> m_controls{};
    QTabWidget* m_pages = nullptr;
    StretchedPicture m_background{QStringLiteral("background-dialog")};
    bool m_closing = false;
};

// Opens the options dialog modally over `parent`, placed 50 pixels right of and below the main
// window's remembered position. True when it closed with "Save changes": the records then hold
// the new values and the program key stores them; the caller re-links the style sheet
// (InsertCSSlink with the new CSSfile). False after "Cancel changes", Escape or the close box:
// nothing was stored (the log switch, "Delete log", "Check now" and "View releasenotes" act at
// once either way).
bool ShowProgramOptions(QWidget* parent, ProgramOptionsServices services);

} // namespace natalis
