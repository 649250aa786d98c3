/*
 * Builds the program options dialog: seven tab pages of group boxes, with an action bar under
 * them. Every control is created through adopt, which gives it the object name that controlNames
 * lists for its id and keeps it in m_controls by that id. The dialog is only the view. Clicks,
 * resets, file choices, the days check and saving go to m_form, and the form reads and sets the
 * controls through ControlValue, SetControlValue and the other view methods. Each page sits in a
 * transparent scroll area so that the painted background shows through. When the dialog itself
 * asks to be shown, the form fills the controls and focus goes to the first field; done tells the
 * form whether the changes were accepted.
 */
#include "settings/widgets/programoptions.h"

#include "support/widgets/accessibility.h"
#include "support/widgets/fitwindow.h"
#include "support/widgets/palette.h"
#include "support/widgets/pictures.h"

#include "settings/widgets/optionscontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace natalis {

namespace {

// Only marked for translation here; tr translates it where it is used, in the dialog's own
// context.
const char* const ResetHint = QT_TRANSLATE_NOOP("natalis::TFrmProgramOptions", "Reset to default");
const char* const HeadingSwitchHint =
    QT_TRANSLATE_NOOP("natalis::TFrmProgramOptions", "Click to enable/disable heading.");

// Every picture of the dialog comes from the family set; the constructor calls InitFamilyPictures
// before any page is built.
QIcon icon(const QString& name) {
    return FamilyIcon(name);
}

// The heading switch's picture for its checked state; the toggled connection in optionsPage swaps
// it whenever that state changes.
QIcon headingSwitchIcon(bool on) {
    return icon(on ? QStringLiteral("switch-on") : QStringLiteral("switch-off"));
}

// The hint of an editable word box, naming the replacement variable it fills, such as %borntext%.
QString wordHint(const QString& placeholder) {
    return QCoreApplication::translate("natalis::TFrmProgramOptions",
                                       "The text in this box is the text that the replacement "
                                       "variable %1 is replaced by in the line layout.")
        .arg(placeholder);
}

// Used three times on the formed-filter page: as the hint of both panels and as the note below
// them.
const char* const FormedFilterHint = QT_TRANSLATE_NOOP(
    "natalis::TFrmProgramOptions",
    "There are two ways to control whether to use born/died text or formed/disbanded text for "
    "an artist.\n"
    "\n"
    "1) Use ArtistPersonType.Notes \n"
    "If the specified string (Group) can be found in ArtistPersonType.Notes, then the "
    "formed/disbanded line will be used. \n"
    "\n"
    "2) Use ArtistPersonType.BackgroundColor \n"
    "Assign a colour different from automatic (16777215) to designate formed/disbanded.\n"
    "Try to use 16777214.");

// The dialog's look over its sky background: translucent panels, navy captions.
const char* const DialogStyle = R"(
QTabWidget::pane {
    border: 1px solid #9DB9D6; border-radius: 4px; top: -1px;
    background: rgba(255, 255, 255, 90);
}
QGroupBox {
    background: rgba(255, 255, 255, 170); border: 1px solid #A9C4DD; border-radius: 5px;
    margin-top: 1.1em; padding: 6px 4px 4px 4px; font-weight: bold;
}
QGroupBox::title {
    subcontrol-origin: margin; subcontrol-position: top left; left: 10px; padding: 0 4px;
    color: #1F2F6F; font-weight: bold;
}
QLineEdit#edBornDiedLabel, QLineEdit#edFormDisbLabel {
    background: #FFD9E2; color: #5A2436; border: 1px solid #E6A9B8; border-radius: 3px;
    padding: 1px 4px;
}
QLabel { color: black; }
QLabel:disabled { color: #767676; }
QLabel#FormedFilterNote, QLineEdit#LogFileNote { color: #33466F; }
QLineEdit#LogFileNote { background: transparent; }
QWidget#Action { background: transparent; }
)";

// Left spacing in pixels that sets a dependent check box or row under the control it belongs to.
constexpr int Indent = 24;

using Id = OptionsControlId;

// Each control's object name, in the order of the controls.
constexpr std::array<std::pair<Id, const char*>, OptionsControlCount> controlNames = {{
    {Id::laDefaultDBname, "laDefaultDBname"},
    {Id::btnFileOpen, "btnFileOpen"},
    {Id::edStartInsert, "edStartInsert"},
    {Id::edEndInsert, "edEndInsert"},
    {Id::btnHeadingOnOff, "btnHeadingOnOff"},
    {Id::edHeading, "edHeading"},
    {Id::cbSaveResultFile, "cbSaveResultFile"},
    {Id::laCSSfile, "laCSSfile"},
    {Id::btnFileOpen2, "btnFileOpen2"},
    {Id::cbShowThisDay, "cbShowThisDay"},
    {Id::cbShowThisDayTabled, "cbShowThisDayTabled"},
    {Id::edBornText, "edBornText"},
    {Id::edBorn, "edBorn"},
    {Id::edDiedText, "edDiedText"},
    {Id::edDied, "edDied"},
    {Id::edBornDied, "edBornDied"},
    {Id::edFormDisb, "edFormDisb"},
    {Id::edFormedText, "edFormedText"},
    {Id::edFormed, "edFormed"},
    {Id::edDisbandedText, "edDisbandedText"},
    {Id::edDisbanded, "edDisbanded"},
    {Id::edFilter, "edFilter"},
    {Id::btnDefFilter, "btnDefFilter"},
    {Id::cbUseColor, "cbUseColor"},
    {Id::cbShowForth, "cbShowForth"},
    {Id::cbShowForthTabled, "cbShowForthTabled"},
    {Id::edDays, "edDays"},
    {Id::cbNotify, "cbNotify"},
    {Id::edNotifyDays, "edNotifyDays"},
    {Id::edCalendarFile, "edCalendarFile"},
    {Id::edCalendarReminderDays, "edCalendarReminderDays"},
    {Id::edForthComing, "edForthComing"},
    {Id::edHeadingThisDay, "edHeadingThisDay"},
    {Id::edHeadingForth, "edHeadingForth"},
    {Id::edMsgNoAPthisDay, "edMsgNoAPthisDay"},
    {Id::edMsgNoRecords, "edMsgNoRecords"},
    {Id::edForthBirthDayText, "edForthBirthDayText"},
    {Id::edForthAgeText, "edForthAgeText"},
    {Id::edForthNameText, "edForthNameText"},
    {Id::edForthTypeText, "edForthTypeText"},
    {Id::cbLogmode, "cbLogmode"},
    {Id::btnViewLog, "btnViewLog"},
    {Id::btnDeleteLog, "btnDeleteLog"},
    {Id::cbDoCheck, "cbDoCheck"},
    {Id::edEveryDays, "edEveryDays"},
    {Id::cbQuiet, "cbQuiet"},
    {Id::btnViewReleaseNotes, "btnViewReleaseNotes"},
    {Id::btnCheckUpdates, "btnCheckUpdates"},
    {Id::btnUpdate, "btnUpdate"},
    {Id::btnCancel, "btnCancel"},
}};

// Checked at compile time: entry i must hold the id whose value is i, because controlName indexes
// the array by the id's value. A missing, doubled or swapped entry stops the build.
constexpr bool namesInControlOrder() {
    for (size_t i = 0; i < controlNames.size(); ++i)
        if (size_t(controlNames[i].first) != i)
            return false;
    return true;
}
static_assert(namesInControlOrder(), "controlNames lists every control once, in order");

// A scroll area that asks for its whole page: the dialog is as large as its tallest page where
// the screen has room, and only a smaller screen makes the pages scroll. (Qt's own asks for no
// more than 24 lines.)
class PageArea : public QScrollArea {
public:
    // The page's own hint plus the frame on both sides; with no page set it falls back to the base
    // hint.
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

// The page inside a frameless scroll area that shows the dialog's background through it.
QWidget* scrolling(QWidget* page) {
    auto* area = new PageArea;
    area->setFrameShape(QFrame::NoFrame);
    // Tab goes from control to control; the area scrolls to the one with the focus.
    area->setFocusPolicy(Qt::NoFocus);
    // Resizable, so a page smaller than the area is stretched to fill it, and the stretch at the
    // end of each page takes up the extra room.
    area->setWidgetResizable(true);
    page->setObjectName(QStringLiteral("OptionsPage"));
    // The area, its viewport and the page are all made transparent. The selector finds the page by
    // the object name set just above, and the viewport by the name Qt gives it.
    area->setStyleSheet(QStringLiteral("QScrollArea, QWidget#qt_scrollarea_viewport, "
                                       "QWidget#OptionsPage { background: transparent; }"));
    area->setWidget(page);
    return area;
}

} // namespace

// m_form is given this dialog as its view before any control exists; the controls are only filled
// later, in showEvent.
TFrmProgramOptions::TFrmProgramOptions(ProgramOptionsServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_form(std::move(services), *this) {
    UseProgramPalette(this);
    InitFamilyPictures();
    setObjectName(QStringLiteral("frmProgramOptions"));
    setWindowTitle(tr("Program Options"));
    setModal(true);
    setStyleSheet(QLatin1String(DialogStyle));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_pages->setAccessibleName(tr("Pages"));
    // Every page's tab in sight: the dialog is as wide as the seven tabs.
    m_pages->tabBar()->setUsesScrollButtons(false);
    using PageBuilder = QWidget* (TFrmProgramOptions::*)();
    const std::array<PageBuilder, 7> builders = {
        &TFrmProgramOptions::optionsPage,      &TFrmProgramOptions::thisDayPage,
        &TFrmProgramOptions::formedFilterPage, &TFrmProgramOptions::forthcomingPage,
        &TFrmProgramOptions::languagePage,     &TFrmProgramOptions::logPage,
        &TFrmProgramOptions::webUpdatePage};
    // OptionsPages gives the captions in the same order as builders; in debug builds the assertion
    // stops a mismatch in count.
    Q_ASSERT(OptionsPages().size() == builders.size());
    for (size_t i = 0; i < builders.size(); ++i)
        m_pages->addTab(scrolling((this->*builders[i])()), tr(OptionsPages()[i].caption));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 8);
    layout->setSpacing(8);
    layout->addWidget(m_pages, 1);
    layout->addWidget(actionPanel());
    // Both calls come after every page and the action panel exist: nameResetButtons searches all
    // children for reset buttons and labels.
    DescribeByPanelHints(this);
    nameResetButtons();

    // On a small screen (or a large scale) the dialog shrinks to the screen and its pages scroll.
    // Measured with the style sheet's margins.
    ensurePolished();
    // sizeHint includes each PageArea's request for its whole page; expandedTo keeps at least 640
    // by 430 before SizeOnScreen fits the size to the screen.
    resize(SizeOnScreen(*this, sizeHint().expandedTo(QSize(640, 430))));
}

TFrmProgramOptions::~TFrmProgramOptions() = default;

// ---- building the pages

QGridLayout* TFrmProgramOptions::formGrid() {
    // A fresh grid with the spacing all panels share; the caller sets it as its panel's layout.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    return grid;
}

QGroupBox* TFrmProgramOptions::panel(const QString& caption, const QString& hint) {
    // The hint covers the whole panel; optionsPage also passes it to the path fields as their
    // accessible description.
    auto* box = new QGroupBox(caption);
    box->setToolTip(hint);
    return box;
}

QLabel* TFrmProgramOptions::label(const QString& text, QWidget* control) {
    // The label names its box for screen readers.
    auto* caption = new QLabel(text);
    caption->setBuddy(control);
    return caption;
}

void TFrmProgramOptions::nameResetButtons() {
    // Each says which box it resets: the box's own name, or its label's.
    const QList<QLabel*> labels = findChildren<QLabel*>();
    // Reset buttons are found by the object name that edit gives them. Each one's parent is the
    // edit box it sits in, because addButton creates it as a child of that box.
    for (QToolButton* reset : findChildren<QToolButton*>(QStringLiteral("reset"))) {
        QWidget* box = reset->parentWidget();
        QString field = box->accessibleName();
        // The box's accessible name wins. Only when it has none does the first label whose buddy
        // is the box give the name, with its '&' removed. With neither, the field part of the name
        // stays empty.
        for (const QLabel* caption : labels)
            if (field.isEmpty() && caption->buddy() == box)
                field = caption->text().remove(QLatin1Char('&'));
        reset->setAccessibleName(tr("Reset %1 to default").arg(field));
    }
}

void TFrmProgramOptions::chooseCalendarFile() {
    auto* box = static_cast<QLineEdit*>(control(Id::edCalendarFile));
    // A relative name lies in the home folder.
    const QString current = box->text().trimmed();
    // An empty box starts the chooser at birthdays.ics in the home folder. "cal/b.ics" starts at
    // that path under the home folder, and an absolute name stays as it is, because
    // absoluteFilePath leaves absolute paths alone.
    const QString start = current.isEmpty() ? QDir::homePath() + QStringLiteral("/birthdays.ics")
                                            : QDir(QDir::homePath()).absoluteFilePath(current);
    const QString title = tr("Calendar file");
    const QString filter = tr("iCalendar file (*.ics)");
    // When saveFileChooser is set, it is used instead of the save dialog and gets the same title,
    // filter and starting name.
    const QString file = saveFileChooser ? saveFileChooser(title, filter, start)
                                         : QFileDialog::getSaveFileName(this, title, start, filter);
    // An empty answer means the choice was cancelled, and the box keeps its text.
    if (file.isEmpty())
        return;
    box->setText(file);
    // A long path shows its beginning.
    box->setCursorPosition(0);
}

QString TFrmProgramOptions::controlName(OptionsControlId id) {
    // Indexing by the id's value is sound because namesInControlOrder proves that entry i holds id
    // i.
    return QLatin1String(controlNames[size_t(id)].second);
}

template <class Widget> Widget* TFrmProgramOptions::adopt(OptionsControlId id, Widget* widget) {
    // Every control passes through here. Its object name lets control(name) find it with
    // findChild, and m_controls keeps it by id. The widget is returned with its own type so that
    // callers can go on setting it up.
    widget->setObjectName(controlName(id));
    m_controls[size_t(id)] = widget;
    return widget;
}

EmbeddedButtonEdit* TFrmProgramOptions::edit(OptionsControlId id) {
    // Each edit box is set up from its table entry. A ResetText box gets a reset button inside at
    // the right, and a Days or Number box takes only digits and is narrow and centred. An id
    // without an entry gets a plain box.
    auto* box = adopt(id, new EmbeddedButtonEdit);
    box->setClearButtonEnabled(false);
    const OptionsControl* control = FindOptionsControl(id);
    if (control && control->kind == OptionsControlKind::ResetText) {
        QToolButton* reset = box->addButton(
            EmbeddedButtonEdit::Right, icon(QStringLiteral("reset")), QSize(16, 16), tr(ResetHint));
        reset->setObjectName(QStringLiteral("reset"));
        // The button only tells the form which control to reset; the form knows the default.
        connect(reset, &QToolButton::clicked, this, [this, id] { m_form.resetToDefault(id); });
    }
    if (control && (control->kind == OptionsControlKind::Days ||
                    control->kind == OptionsControlKind::Number)) {
        // The pattern allows any run of digits, including none, so the box itself does no range
        // check.
        box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        box->setAlignment(Qt::AlignCenter);
        // Room for three digits, plus 24 pixels for padding and frame.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 24);
    }
    return box;
}

QCheckBox* TFrmProgramOptions::checkBox(OptionsControlId id, const QString& caption) {
    auto* box = adopt(id, new QCheckBox(caption));
    // Only a user's click runs the rules; setting a box from code does not.
    connect(box, &QCheckBox::clicked, this, [this, id] { m_form.checkBoxClicked(id); });
    return box;
}

BevelButton* TFrmProgramOptions::button(OptionsControlId id, const QString& caption,
                                        const QString& iconName, bool action) {
    // Action buttons keep the grey bevel after the mouse has left; the others turn blue.
    auto* b = adopt(id, new BevelButton(caption, icon(iconName),
                                        action ? BevelButton::Grey : BevelButton::Blue));
    // Not auto-default, so Enter in a box never presses this button; actionPanel sets its own
    // default.
    b->setAutoDefault(false);
    return b;
}

QToolButton* TFrmProgramOptions::toolButton(OptionsControlId id, const QString& iconName,
                                            const QSize& iconSize, const QString& hint) {
    // Adopted like the other controls, so it is named and found by its id.
    auto* b = adopt(id, new QToolButton);
    b->setIcon(icon(iconName));
    b->setIconSize(iconSize);
    b->setToolTip(hint);
    return b;
}

QWidget* TFrmProgramOptions::optionsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    // The hint names the host program according to the variant that the program information
    // reports.
    const QString host = m_form.services().APPinformation.IsVideoVariant()
                             ? QStringLiteral("Vidarch")
                             : QStringLiteral("Sonarch");
    QGroupBox* database = panel(
        tr("Default database"),
        tr("Specify the database to be used, if %1 is not running when the program is started.")
            .arg(host));
    auto* databaseRow = new QHBoxLayout(database);
    // A PathLabel: ControlValue reads its stored path, not the visible text.
    auto* laDefaultDBname = adopt(Id::laDefaultDBname, new PathLabel);
    laDefaultDBname->setAccessibleName(tr("Default database"));
    laDefaultDBname->setAccessibleDescription(database->toolTip());
    QToolButton* btnFileOpen = toolButton(Id::btnFileOpen, QStringLiteral("choose-file"),
                                          QSize(20, 20), tr("Select default database"));
    btnFileOpen->setAccessibleName(btnFileOpen->toolTip());
    // The choice of file is left to the form.
    connect(btnFileOpen, &QToolButton::clicked, this, [this] { m_form.chooseDefaultDatabase(); });
    databaseRow->addWidget(laDefaultDBname, 1);
    databaseRow->addWidget(btnFileOpen);
    layout->addWidget(database);

    QGroupBox* insertion =
        panel(tr("Insertion Text"), tr("Insertion Text is used to define the point in "
                                       "Index.xsl, where the birthdates are inserted."));
    QGridLayout* insertionGrid = formGrid();
    insertion->setLayout(insertionGrid);
    EmbeddedButtonEdit* edStartInsert = edit(Id::edStartInsert);
    edStartInsert->setToolTip(
        tr("The program searches for this line to determine where to begin inserting the code."));
    EmbeddedButtonEdit* edEndInsert = edit(Id::edEndInsert);
    edEndInsert->setToolTip(tr("This is the line, that ends the insertion area."));
    insertionGrid->addWidget(label(tr("Start"), edStartInsert), 0, 0);
    insertionGrid->addWidget(edStartInsert, 0, 1);
    insertionGrid->addWidget(label(tr("End"), edEndInsert), 1, 0);
    insertionGrid->addWidget(edEndInsert, 1, 1);
    layout->addWidget(insertion);

    QGroupBox* heading = panel(tr("Heading"));
    auto* headingRow = new QHBoxLayout(heading);
    EmbeddedButtonEdit* edHeading = edit(Id::edHeading);
    edHeading->setToolTip(tr("Specify the text to be showed in the main heading."));
    edHeading->setAccessibleName(tr("Heading"));
    // The heading switch sits inside the heading box on the left, sized 32 by 16 for its wider
    // picture. Although the edit box created it, adopting it gives it its own id.
    QToolButton* onOff = edHeading->addButton(EmbeddedButtonEdit::Left, headingSwitchIcon(false),
                                              QSize(32, 16), tr(HeadingSwitchHint));
    adopt(Id::btnHeadingOnOff, onOff);
    // Checkable, so its checked state is the heading's on/off value that ControlValue and
    // SetControlValue read and set.
    onOff->setCheckable(true);
    onOff->setAccessibleName(tr("Show the heading"));
    // The picture follows every change of the checked state, including one made by
    // SetControlValue. The button is the connection's context, so the connection ends with the
    // button.
    connect(onOff, &QToolButton::toggled, onOff,
            [onOff](bool on) { onOff->setIcon(headingSwitchIcon(on)); });
    headingRow->addWidget(edHeading);
    layout->addWidget(heading);

    auto* lastRow = new QHBoxLayout;
    QGroupBox* other = panel(tr("Other Options"));
    auto* otherBox = new QVBoxLayout(other);
    QCheckBox* cbSaveResultFile = checkBox(Id::cbSaveResultFile, tr("Save ResultFile"));
    cbSaveResultFile->setToolTip(tr("Save a htm-resultfile for later viewing."));
    otherBox->addWidget(cbSaveResultFile);
    lastRow->addWidget(other);

    QGroupBox* css = panel(tr("CSSfile"), tr("Specify the css file to be used."));
    auto* cssRow = new QHBoxLayout(css);
    auto* laCSSfile = adopt(Id::laCSSfile, new PathLabel);
    laCSSfile->setAccessibleName(tr("CSS file"));
    laCSSfile->setAccessibleDescription(css->toolTip());
    QToolButton* btnFileOpen2 = toolButton(Id::btnFileOpen2, QStringLiteral("choose-file"),
                                           QSize(20, 20), tr("Select default CSS-file"));
    btnFileOpen2->setAccessibleName(btnFileOpen2->toolTip());
    connect(btnFileOpen2, &QToolButton::clicked, this, [this] { m_form.chooseStyleSheet(); });
    cssRow->addWidget(laCSSfile, 1);
    cssRow->addWidget(btnFileOpen2);
    // The CSS panel takes the extra width of the last row; the other-options panel, added with no
    // stretch, keeps its own size.
    lastRow->addWidget(css, 2);
    layout->addLayout(lastRow);
    // The stretch at the bottom keeps the panels at the top when the page is taller than they
    // need; every page ends this way.
    layout->addStretch(1);
    return page;
}

QWidget* TFrmProgramOptions::thisDayPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    QGroupBox* show = panel(tr("This Day in History"));
    auto* showBox = new QVBoxLayout(show);
    showBox->addWidget(checkBox(Id::cbShowThisDay, tr("Show This Day in History")));
    QCheckBox* tabled = checkBox(Id::cbShowThisDayTabled, tr("In tableformat?"));
    auto* tabledRow = new QHBoxLayout;
    // Indented so the table-format box reads as belonging to the box above it.
    tabledRow->addSpacing(Indent);
    tabledRow->addWidget(tabled);
    showBox->addLayout(tabledRow);
    layout->addWidget(show);

    QGroupBox* lines = panel(tr("Artist/Person line layout"));
    QGridLayout* grid = formGrid();
    lines->setLayout(grid);
    // word makes an editable box whose hint names its replacement variable. rowLabel makes a
    // disabled line edit that only shows the row's name, styled through its object name in
    // DialogStyle.
    const auto word = [this](OptionsControlId id, const QString& placeholder) {
        EmbeddedButtonEdit* box = edit(id);
        box->setToolTip(wordHint(placeholder));
        return box;
    };
    const auto rowLabel = [](const char* name, const QString& text) {
        auto* box = new QLineEdit(text);
        box->setObjectName(QLatin1String(name));
        box->setAccessibleName(text);
        box->setEnabled(false);
        return box;
    };
    // Each row: the word box (or the row's label) and the layout; the names say which is which.
    struct Row {
        QWidget* word;
        OptionsControlId layout;
        // Marked here and translated with tr in the loop, where it builds the accessible names.
        const char* kind;
    };
    const std::array<Row, 6> rows = {{
        {word(Id::edBornText, QStringLiteral("%borntext%")), Id::edBorn, QT_TR_NOOP("Born")},
        {word(Id::edDiedText, QStringLiteral("%diedtext%")), Id::edDied, QT_TR_NOOP("Died")},
        {rowLabel("edBornDiedLabel", tr("born/died")), Id::edBornDied, QT_TR_NOOP("Born/died")},
        {rowLabel("edFormDisbLabel", tr("formed/disband.")), Id::edFormDisb,
         QT_TR_NOOP("Formed/disbanded")},
        {word(Id::edFormedText, QStringLiteral("%formedtext%")), Id::edFormed,
         QT_TR_NOOP("Formed")},
        {word(Id::edDisbandedText, QStringLiteral("%disbandedtext%")), Id::edDisbanded,
         QT_TR_NOOP("Disbanded")},
    }};
    // Every first-column box gets one width: the width of "formed/disband." plus 44 pixels, so
    // that label fits in its box.
    const int narrow = fontMetrics().horizontalAdvance(tr("formed/disband.")) + 44;
    for (int row = 0; row < int(rows.size()); ++row) {
        const QString kind = tr(rows[row].kind);
        QWidget* wordBox = rows[row].word;
        // Only the enabled word boxes get a "%1 word" name; the two disabled row labels keep their
        // text as their name.
        if (wordBox->isEnabled())
            wordBox->setAccessibleName(tr("%1 word").arg(kind));
        wordBox->setFixedWidth(narrow);
        grid->addWidget(wordBox, row, 0);
        EmbeddedButtonEdit* layoutBox = edit(rows[row].layout);
        layoutBox->setAccessibleName(tr("%1 line layout").arg(kind));
        grid->addWidget(layoutBox, row, 1);
    }
    // The layout boxes take all the extra width.
    grid->setColumnStretch(1, 1);
    layout->addWidget(lines);
    layout->addStretch(1);
    return page;
}

QWidget* TFrmProgramOptions::formedFilterPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    QGroupBox* notes =
        panel(tr("Match formed filter with ArtistPersonType.Notes"), tr(FormedFilterHint));
    auto* notesRow = new QHBoxLayout(notes);
    EmbeddedButtonEdit* edFilter = edit(Id::edFilter);
    notesRow->addWidget(label(tr("Formed filter"), edFilter));
    notesRow->addWidget(edFilter, 1);
    QToolButton* btnDefFilter =
        toolButton(Id::btnDefFilter, QStringLiteral("reset"), QSize(16, 16),
                   tr("Reset all Formed Filter options to default values."));
    btnDefFilter->setAccessibleName(tr("Reset the formed filter"));
    // One button for the whole page, so it calls the form's resetFilterPage rather than
    // resetToDefault with a single id.
    connect(btnDefFilter, &QToolButton::clicked, this, [this] { m_form.resetFilterPage(); });
    notesRow->addWidget(btnDefFilter);
    layout->addWidget(notes);

    QGroupBox* colour = panel(tr("Match formed filter with ArtistPersonType.BackgroundColor"),
                              tr(FormedFilterHint));
    auto* colourBox = new QVBoxLayout(colour);
    colourBox->addWidget(checkBox(Id::cbUseColor, tr("Use BackgroundColor")));
    layout->addWidget(colour);

    // The panels' hint, also in plain sight: the page is about this choice.
    auto* note = new QLabel(tr(FormedFilterHint));
    // The object name selects its colour in DialogStyle.
    note->setObjectName(QStringLiteral("FormedFilterNote"));
    // Wrapped, so the long hint takes the page's width instead of setting it.
    note->setWordWrap(true);
    note->setContentsMargins(6, 4, 6, 0);
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

QWidget* TFrmProgramOptions::forthcomingPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    QGroupBox* show = panel(tr("Forthcoming Birthdays"));
    auto* showBox = new QVBoxLayout(show);
    showBox->addWidget(checkBox(Id::cbShowForth, tr("Show Forthcoming Birthdays")));
    auto* tabledRow = new QHBoxLayout;
    tabledRow->addSpacing(Indent);
    tabledRow->addWidget(checkBox(Id::cbShowForthTabled, tr("In tableformat?")));
    showBox->addLayout(tabledRow);
    auto* daysRow = new QHBoxLayout;
    EmbeddedButtonEdit* edDays = edit(Id::edDays);
    // The range in the label comes from the same source as DaysAhead, so what the label says
    // matches the settings.
    const IntegerRange daysRange = RangeOf(&ProgramOptions::DaysAhead);
    // The dialog watches this box's focus: eventFilter has the form check the value once the user
    // leaves the box.
    edDays->installEventFilter(this);
    daysRow->addWidget(edDays);
    daysRow->addWidget(
        label(tr("days ahead (%1-%2)").arg(daysRange.minimum).arg(daysRange.maximum), edDays));
    daysRow->addStretch(1);
    showBox->addLayout(daysRow);
    layout->addWidget(show);

    QGroupBox* notify = panel(tr("Desktop notification"),
                              tr("After a run, tell who was born or died on this day and whose "
                                 "birthday comes in the next days; the same names once a day."));
    auto* notifyBox = new QVBoxLayout(notify);
    QCheckBox* cbNotify = checkBox(Id::cbNotify, tr("Notify me of birthdays after a run"));
    cbNotify->setAccessibleName(tr("Desktop notification after a run"));
    notifyBox->addWidget(cbNotify);
    auto* notifyDaysRow = new QHBoxLayout;
    notifyDaysRow->addSpacing(Indent);
    EmbeddedButtonEdit* edNotifyDays = edit(Id::edNotifyDays);
    edNotifyDays->setAccessibleName(tr("Days ahead the notification tells of"));
    edNotifyDays->setToolTip(
        tr("How many days ahead the notification tells of birthdays; 0 for today "
           "only."));
    notifyDaysRow->addWidget(edNotifyDays);
    // A plain label with no buddy; the box's own accessible name above describes it for screen
    // readers.
    notifyDaysRow->addWidget(new QLabel(tr("days ahead (0: today only)")));
    notifyDaysRow->addStretch(1);
    notifyBox->addLayout(notifyDaysRow);
    layout->addWidget(notify);

    QGroupBox* calendar =
        panel(tr("Calendar file"),
              tr("Every run writes the birthdays into this iCalendar file, for a calendar "
                 "program subscribed to it; none when empty."));
    QGridLayout* calendarGrid = formGrid();
    calendar->setLayout(calendarGrid);
    EmbeddedButtonEdit* edCalendarFile = edit(Id::edCalendarFile);
    // Shown only while the box is empty; an empty name means no calendar file, as the panel's hint
    // says.
    edCalendarFile->setPlaceholderText(tr("none"));
    edCalendarFile->setAccessibleName(tr("Calendar file every run rewrites"));
    edCalendarFile->setToolTip(calendar->toolTip());
    // The file is one Natalis writes: the chooser asks for a name to save under.
    QToolButton* chooseCalendar =
        edCalendarFile->addButton(EmbeddedButtonEdit::Right, icon(QStringLiteral("choose-file")),
                                  QSize(16, 16), tr("Choose the calendar file"));
    // Named "chooseCalendarFile" and not "reset", so nameResetButtons leaves alone the accessible
    // name it took from its hint.
    chooseCalendar->setObjectName(QStringLiteral("chooseCalendarFile"));
    // The dialog chooses this file itself, through chooseCalendarFile, which asks for a name to
    // save under.
    connect(chooseCalendar, &QToolButton::clicked, this, &TFrmProgramOptions::chooseCalendarFile);
    calendarGrid->addWidget(new QLabel(tr("File")), 0, 0);
    // The file box spans the two right columns, so it is as wide as the reminder box and its unit
    // label together.
    calendarGrid->addWidget(edCalendarFile, 0, 1, 1, 2);
    EmbeddedButtonEdit* edReminder = edit(Id::edCalendarReminderDays);
    edReminder->setAccessibleName(tr("Reminder days before each birthday"));
    edReminder->setToolTip(tr("How many days before each birthday the calendar "
                              "program reminds you of it; 0 for no reminder."));
    calendarGrid->addWidget(new QLabel(tr("Reminder")), 1, 0);
    calendarGrid->addWidget(edReminder, 1, 1);
    calendarGrid->addWidget(new QLabel(tr("days before each birthday (0: none)")), 1, 2);
    // The unit label's column takes the extra width, so the reminder box keeps its narrow size.
    calendarGrid->setColumnStretch(2, 1);
    layout->addWidget(calendar);

    QGroupBox* line = panel(tr("Artist/Person line layout"));
    auto* lineBox = new QVBoxLayout(line);
    EmbeddedButtonEdit* edForthComing = edit(Id::edForthComing);
    edForthComing->setAccessibleName(tr("Forthcoming line layout"));
    lineBox->addWidget(edForthComing);
    layout->addWidget(line);
    layout->addStretch(1);
    return page;
}

QWidget* TFrmProgramOptions::languagePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Puts a label and its box in two neighbouring columns and lets the box's column take extra
    // width. The headings grid uses columns 0 and 2, which gives two pairs in each row.
    const auto labelled = [this](QGridLayout* grid, int row, int column, const QString& label,
                                 OptionsControlId id) {
        EmbeddedButtonEdit* box = edit(id);
        grid->addWidget(this->label(label, box), row, column);
        grid->addWidget(box, row, column + 1);
        grid->setColumnStretch(column + 1, 1);
    };

    QGroupBox* headings = panel(tr("Headings"));
    QGridLayout* headingsGrid = formGrid();
    headings->setLayout(headingsGrid);
    labelled(headingsGrid, 0, 0, tr("This day in history"), Id::edHeadingThisDay);
    labelled(headingsGrid, 1, 0, tr("Forthcoming Birthdays"), Id::edHeadingForth);
    layout->addWidget(headings);

    QGroupBox* messages = panel(tr("Messages"));
    QGridLayout* messagesGrid = formGrid();
    messages->setLayout(messagesGrid);
    labelled(messagesGrid, 0, 0, tr("No A/P's on this day"), Id::edMsgNoAPthisDay);
    labelled(messagesGrid, 1, 0, tr("No records found"), Id::edMsgNoRecords);
    layout->addWidget(messages);

    QGroupBox* columns = panel(tr("ForthComing Headings"));
    QGridLayout* columnsGrid = formGrid();
    columns->setLayout(columnsGrid);
    labelled(columnsGrid, 0, 0, tr("BirthDay"), Id::edForthBirthDayText);
    labelled(columnsGrid, 0, 2, tr("Age"), Id::edForthAgeText);
    labelled(columnsGrid, 1, 0, tr("Name"), Id::edForthNameText);
    labelled(columnsGrid, 1, 2, tr("Type"), Id::edForthTypeText);
    // The second pair's label column is at least 40 pixels wide, so the Age and Type labels stand
    // clear of the boxes to their left.
    columnsGrid->setColumnMinimumWidth(2, 40);
    layout->addWidget(columns);

    // The two upper panels' labels line up with each other.
    const int labelWidth = fontMetrics().horizontalAdvance(tr("Forthcoming Birthdays")) + 8;
    // Wide enough for "Forthcoming Birthdays" plus 8 pixels, in both upper grids.
    headingsGrid->setColumnMinimumWidth(0, labelWidth);
    messagesGrid->setColumnMinimumWidth(0, labelWidth);
    layout->addStretch(1);
    return page;
}

QWidget* TFrmProgramOptions::logPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    QGroupBox* log = panel(tr("Program Log (for debugging)"));
    auto* logBox = new QVBoxLayout(log);
    auto* row = new QHBoxLayout;
    row->addWidget(checkBox(Id::cbLogmode, tr("On/Off")));
    row->addStretch(1);
    // Not an action button, so its bevel turns blue after the mouse has left.
    BevelButton* view = button(Id::btnViewLog, tr("View log"), QStringLiteral("log-view"), false);
    connect(view, &QPushButton::clicked, this, [this] { m_form.viewLog(); });
    BevelButton* del =
        button(Id::btnDeleteLog, tr("Delete log"), QStringLiteral("log-delete"), false);
    connect(del, &QPushButton::clicked, this, [this] { m_form.deleteLog(); });
    row->addWidget(view);
    row->addWidget(del);
    logBox->addLayout(row);
    // The log file's path from the program information; the line that shows it is left out when
    // the path is empty.
    const QString& logFile = m_form.services().APPinformation.LogFilename;
    if (!logFile.isEmpty()) {
        // A frameless PathLabel: read-only and reached by Tab, so a screen reader can read out the
        // path. DialogStyle makes its background transparent through its object name.
        auto* where = new PathLabel;
        where->setObjectName(QStringLiteral("LogFileNote"));
        where->setFrame(false);
        where->setPath(logFile);
        where->setAccessibleName(tr("Log file"));
        logBox->addWidget(where);
    }
    layout->addWidget(log);
    layout->addStretch(1);
    return page;
}

QWidget* TFrmProgramOptions::webUpdatePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    QGroupBox* automatic = panel(tr("Automatic check"));
    auto* automaticBox = new QVBoxLayout(automatic);
    automaticBox->addWidget(checkBox(Id::cbDoCheck, tr("Check for updates")));
    auto* everyRow = new QHBoxLayout;
    everyRow->addSpacing(Indent);
    EmbeddedButtonEdit* edEveryDays = edit(Id::edEveryDays);
    // At most two digits, so 99 is the largest; the validator from edit already keeps out anything
    // but digits.
    edEveryDays->setMaxLength(2);
    everyRow->addWidget(edEveryDays);
    everyRow->addWidget(label(tr("Every # days"), edEveryDays));
    everyRow->addStretch(1);
    automaticBox->addLayout(everyRow);
    automaticBox->addWidget(checkBox(Id::cbQuiet, tr("Don't tell me if no update is available")));
    layout->addWidget(automatic);

    // Where the package manager brings the updates, the page says so and checks nothing.
    const bool own = m_form.services().ownUpdateCheck;
    // The automatic-check controls are built and adopted even when hidden, so every id in
    // controlNames has its widget either way.
    automatic->setVisible(own);
    if (!own) {
        QGroupBox* packaged = panel(tr("Updates"));
        packaged->setObjectName(QStringLiteral("PackageManagerNote"));
        auto* packagedBox = new QVBoxLayout(packaged);
        auto* note = new QLabel(tr("%1 was installed with your system's package manager, which "
                                   "also brings its updates.")
                                    .arg(m_form.services().APPinformation.Name));
        note->setObjectName(QStringLiteral("laPackageManager"));
        note->setWordWrap(true);
        packagedBox->addWidget(note);
        layout->addWidget(packaged);
    }

    // Without the program's own check, this panel only offers the release notes and is named after
    // them.
    QGroupBox* manual = panel(own ? tr("Manual check") : tr("Release notes"));
    auto* manualRow = new QHBoxLayout(manual);
    BevelButton* notes = button(Id::btnViewReleaseNotes, tr("View releasenotes"),
                                QStringLiteral("release-notes"), false);
    connect(notes, &QPushButton::clicked, this, [this] { m_form.viewReleaseNotes(); });
    BevelButton* check =
        button(Id::btnCheckUpdates, tr("Check now"), QStringLiteral("check-now"), false);
    connect(check, &QPushButton::clicked, this, [this] { m_form.checkForUpdates(); });
    // "Check now" is hidden when the package manager brings the updates; the release-notes button
    // always stays.
    check->setVisible(own);
    manualRow->addWidget(notes);
    manualRow->addWidget(check);
    manualRow->addStretch(1);
    layout->addWidget(manual);
    layout->addStretch(1);
    return page;
}

QWidget* TFrmProgramOptions::actionPanel() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("Action"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // Action buttons keep the grey bevel after the mouse has left.
    BevelButton* save = button(Id::btnUpdate, tr("Save changes"), QStringLiteral("save"), true);
    BevelButton* cancel =
        button(Id::btnCancel, tr("Cancel changes"), QStringLiteral("cancel"), true);
    // Enter saves from the boxes; on a focused "Cancel changes" it cancels.
    save->setDefault(true);
    cancel->setAutoDefault(true);
    // The dialog closes as accepted only when the form's saveChanges succeeds; otherwise it stays
    // open with the user's input.
    connect(save, &QPushButton::clicked, this, [this] {
        if (m_form.saveChanges())
            accept();
    });
    // Cancel closes at once; done then tells the form that the changes were not accepted.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(save);
    row->addWidget(cancel);
    return bar;
}

// ---- the view

QWidget* TFrmProgramOptions::control(const QString& name) const {
    // findChild searches all descendants, also inside the scroll areas, and returns null when no
    // child has that name.
    return findChild<QWidget*>(name);
}

// PathLabel is tested first because it is a QLineEdit too, and its value is the stored path, not
// the visible text. Line edits give their text, buttons such as the check boxes and the heading
// switch give their checked state, and anything else gives an invalid QVariant.
QVariant TFrmProgramOptions::ControlValue(OptionsControlId id) const {
    QWidget* widget = control(id);
    if (auto* path = qobject_cast<PathLabel*>(widget))
        return path->path();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->isChecked();
    return QVariant();
}

// Tried in the same order as ControlValue; an id with no control, or a widget of any other kind,
// is ignored.
void TFrmProgramOptions::SetControlValue(OptionsControlId id, const QVariant& value) {
    QWidget* widget = control(id);
    if (auto* path = qobject_cast<PathLabel*>(widget))
        path->setPath(value.toString());
    else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(value.toString());
        edit->setCursorPosition(0); // a long layout shows its beginning
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setChecked(value.toBool());
}

void TFrmProgramOptions::SetControlEnabled(OptionsControlId id, bool enabled) {
    if (QWidget* widget = control(id))
        widget->setEnabled(enabled);
}

// Only buttons take a caption; other kinds of control are left as they are.
void TFrmProgramOptions::SetControlCaption(OptionsControlId id, const QString& caption) {
    if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
        button->setText(caption);
}

void TFrmProgramOptions::FocusControl(OptionsControlId id) {
    QWidget* widget = control(id);
    if (!widget)
        return;
    // The page holding the control is made current before the control gets focus, because a widget
    // on a hidden page only gets focus once it is shown.
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->isAncestorOf(widget))
            m_pages->setCurrentIndex(i);
    widget->setFocus(Qt::OtherFocusReason);
}

QString TFrmProgramOptions::ChooseFile(const QString& title, const QString& filterName,
                                       const QString& pattern, const QString& initialFolder) {
    // A filter name "Database files" and pattern "*.db" give "Database files (*.db)".
    const QString filter = filterName + QStringLiteral(" (") + pattern + QLatin1Char(')');
    // When fileChooser is set, it is used instead of the open dialog and gets the same title,
    // filter and folder.
    if (fileChooser)
        return fileChooser(title, filter, initialFolder);
    return QFileDialog::getOpenFileName(this, title, initialFolder, filter);
}

// ---- showing and closing

void TFrmProgramOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising. Only
    // the dialog's own show reloads the controls, so the user's edits survive the other kind.
    if (event->spontaneous())
        return;
    // The controls are filled from the form each time the dialog itself is shown.
    m_form.loadControls();
    // Where the main window stands, but never off the screen.
    MoveOntoScreen(*this, m_form.position());
    // Every show starts on the first page, with focus in its first field.
    m_pages->setCurrentIndex(0);
    focusFirstField();
}

void TFrmProgramOptions::focusFirstField() {
    // The default database field comes first on the first page; as a PathLabel it can take focus
    // although it is read-only.
    control(Id::laDefaultDBname)->setFocus(Qt::OtherFocusReason);
}

void TFrmProgramOptions::done(int result) {
    // Set first, so that a days check still waiting from eventFilter does nothing once the dialog
    // is closing. The form hears the result before the base class closes the dialog.
    m_closing = true;
    m_form.finish(result == QDialog::Accepted);
    QDialog::done(result);
}

bool TFrmProgramOptions::eventFilter(QObject* watched, QEvent* event) {
    // Only focus loss from the days box is acted on; every other event goes straight to the base
    // class.
    if (event->type() == QEvent::FocusOut && watched == control(Id::edDays)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving for another program, a menu or "Cancel changes" is no exit from the box; the
        // check runs once the focus has settled, so a page change is never interrupted.
        const bool toCancel = QApplication::focusWidget() == control(Id::btnCancel);
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !toCancel)
            QTimer::singleShot(0, this, [this] {
                // Checked again when the timer fires, because the dialog may have closed or been
                // hidden in the meantime.
                if (!m_closing && isVisible())
                    m_form.acceptDaysAhead();
            });
    }
    // The base result is returned and nothing is filtered out, so the box still gets its focus-out
    // event.
    return QDialog::eventFilter(watched, event);
}

void TFrmProgramOptions::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    // Only the background is painted here; the children paint over it, and the transparent panels
    // and scroll areas let it show.
    QPainter painter(this);
    m_background.paint(painter, *this);
}

bool ShowProgramOptions(QWidget* parent, ProgramOptionsServices services) {
    // The dialog lives on the stack for this call. exec returns when done is called, and only a
    // successful "Save changes" makes it Accepted.
    TFrmProgramOptions dialog(std::move(services), parent);
    // A modal dialog's own loop: the windows under it go on painting and answering.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace natalis
