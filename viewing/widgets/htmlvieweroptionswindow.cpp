/*
 * Builds the HTML viewer options dialog and two of its controls: a font combo box and a colour
 * drop-down with a palette menu. TfrmHTMLviewerOptions is only the view. Every user action goes on
 * to its m_options object, which it constructs with itself. These actions include choosing a font,
 * size or colour, editing or leaving a size box, and Save or Cancel. m_options in turn drives the
 * view through ShowValues, Values, SetColour, SetBoxText, the Focus methods, ChooseColour and
 * CloseForm. A non-spontaneous showEvent calls loadValues. done calls finish once and sets
 * m_closed, which stops focus-out handling that is still queued.
 */
#include "viewing/widgets/htmlvieweroptionswindow.h"

#include "settings/options.h"
#include "support/widgets/fitwindow.h"
#include "support/widgets/palette.h"
#include "viewing/htmlviewer.h"
#include "viewing/widgets/viewercolours.h"

#include <QApplication>
#include <QColorDialog>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace natalis {

namespace {

// Each family of the list drawn in that family, at the list's usual size.
class FaceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only the family is replaced; the application font's size is kept, so every entry lines up at
    // the same height whatever face it is drawn in.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        QFont font = QApplication::font();
        font.setFamily(index.data(Qt::DisplayRole).toString());
        option->font = font;
        option->fontMetrics = QFontMetrics(font);
    }
};

// Draws a rounded, outlined colour square for icons.
QPixmap swatch(const QColor& colour, const QSize& size, qreal ratio) {
    // The pixmap holds size×ratio device pixels but reports the logical size. For example, 16×16
    // at ratio 2 is 32×32 pixels drawn as 16×16.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1F, 0x2F, 0x6F), 1));
    painter.setBrush(colour);
    // The 0.5 offset and the one-pixel reduction put the one-pixel pen on pixel centres, so the
    // outline spans 0.5 to 15.5 for a 16-pixel square and stays sharp.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 2, 2);
    return pixmap;
}

QColor screenColour(Colour colour, const QWidget* widget) {
    // Turns a stored Colour into the QColor shown on screen, resolving it through the widget's
    // palette with QPalette::Base.
    return ToQColor(colour, widget->palette(), QPalette::Base);
}

// margin-top leaves room above each box for its title, which is placed in that margin at the top
// left.
const char* const GroupStyle = R"(
QGroupBox {
    background: rgba(255, 255, 255, 185); border: 1px solid #9DB7D5; border-radius: 6px;
    margin-top: 1.1em; padding: 8px 8px 6px 8px;
}
QGroupBox::title {
    subcontrol-origin: margin; subcontrol-position: top left; left: 10px; padding: 0 4px;
    color: #1F2F6F; font-weight: bold;
}
)";

} // namespace

FontChooser::FontChooser(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Sized for 14 characters instead of the longest family, so a long font name does not widen
    // the dialog.
    setMinimumContentsLength(14);
    setMaxVisibleItems(16);
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            addItem(family);
    setItemDelegate(new FaceDelegate(this));
    // activated fires only for the user's choice, not for setCurrentIndex, so setFace never emits
    // faceChosen.
    connect(this, &QComboBox::activated, this, [this](int) {
        updateFont();
        emit faceChosen(currentText());
    });
}

void FontChooser::setFace(const QString& family) {
    int index = findText(family, Qt::MatchExactly);
    // A family missing from the list is put first and selected, so a stored face is still shown
    // and read back unchanged.
    if (index < 0) {
        insertItem(0, family);
        index = 0;
    }
    setCurrentIndex(index);
    updateFont();
}

void FontChooser::setDrawSize(int points) {
    m_points = points;
    updateFont();
}

void FontChooser::updateFont() {
    QFont font = QApplication::font(this);
    font.setFamily(currentText());
    // A size of 0 or below keeps the application font's size; the combo box itself is drawn in the
    // chosen face.
    if (m_points > 0)
        font.setPointSize(m_points);
    setFont(font);
}

ColourDropDown::ColourDropDown(Colour automatic, QWidget* parent)
    : QToolButton(parent), m_automatic(automatic) {
    // InstantPopup opens the palette menu on any click on the button, not only on its arrow.
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::TabFocus);
    setIconSize(QSize(28, 16));
    setMinimumWidth(160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { subcontrol-origin: padding;"
                                 " subcontrol-position: center right; right: 4px; }"));

    auto* menu = new QMenu(this);
    // The QWidgetAction puts the whole panel of buttons into the menu as one item.
    auto* action = new QWidgetAction(menu);
    action->setText(tr("Colors"));
    m_panel = new QWidget(menu);
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    const qreal ratio = devicePixelRatioF();

    auto* automaticButton = new QPushButton(tr("Automatic"), m_panel);
    automaticButton->setObjectName(QStringLiteral("Automatic"));
    automaticButton->setFlat(true);
    automaticButton->setIcon(
        swatch(ToQColor(m_automatic, palette(), QPalette::Base), QSize(16, 16), ratio));
    // Each button closes the menu before reporting, so whatever the receiver does runs with the
    // popup gone.
    connect(automaticButton, &QPushButton::clicked, this, [this, menu] {
        menu->close();
        choose(ColourEntry::Automatic);
    });
    layout->addWidget(automaticButton);

    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    int i = 0;
    for (const PaletteColour& entry : ColourDropDownPalette()) {
        auto* button = new QToolButton(m_panel);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        button->setIcon(
            swatch(ToQColor(entry.colour, palette(), QPalette::Base), QSize(16, 16), ratio));
        button->setToolTip(tr(entry.name));
        button->setAccessibleName(button->toolTip());
        const Colour colour = entry.colour;
        connect(button, &QToolButton::clicked, this, [this, menu, colour] {
            menu->close();
            choose(ColourEntry::Palette, colour);
        });
        // Entries fill the grid row by row: with ColourDropDownColumns columns, entry i goes to
        // row i / columns, column i % columns. For example, with 8 columns, entry 10 goes to row
        // 1, column 2.
        grid->addWidget(button, i / ColourDropDownColumns, i % ColourDropDownColumns);
        ++i;
    }
    layout->addLayout(grid);

    auto* more = new QPushButton(tr("More Colors..."), m_panel);
    more->setObjectName(QStringLiteral("MoreColors"));
    more->setFlat(true);
    more->setToolTip(tr("More Color"));
    connect(more, &QPushButton::clicked, this, [this, menu] {
        menu->close();
        choose(ColourEntry::MoreColors);
    });
    layout->addWidget(more);

    action->setDefaultWidget(m_panel);
    menu->addAction(action);
    setMenu(menu);
    updateSwatch();
}

void ColourDropDown::setColour(Colour colour) {
    m_colour = colour;
    updateSwatch();
}

// Only reports the choice; the button keeps its swatch until someone calls setColour, for example
// through SetColour.
void ColourDropDown::choose(ColourEntry entry, Colour colour) {
    emit entryChosen(entry, colour);
}

void ColourDropDown::updateSwatch() {
    const QColor shown = screenColour(m_colour, this);
    setIcon(swatch(shown, iconSize(), devicePixelRatioF()));
    QString name;
    // The automatic colour is named first; otherwise the first palette entry with an equal colour
    // gives the name. A colour in neither is shown as an uppercase hex name such as "#FF8000".
    if (m_colour == m_automatic)
        name = tr("Automatic");
    for (const PaletteColour& entry : ColourDropDownPalette())
        if (name.isEmpty() && entry.colour == m_colour)
            name = tr(entry.name);
    setText(name.isEmpty() ? shown.name(QColor::HexRgb).toUpper() : name);
    if (!m_caption.isEmpty())
        setAccessibleName(tr("%1: %2").arg(m_caption, text()));
}

void ColourDropDown::setCaption(const QString& caption) {
    m_caption = caption;
    updateSwatch();
}

TfrmHTMLviewerOptions::TfrmHTMLviewerOptions(QWidget* parent, SettingsRecords& settings,
                                             SettingsStore& commonIni, Messages& messages)
    : QDialog(parent, Qt::Tool), m_options(settings, commonIni, messages, *this) {
    UseProgramPalette(this);
    setObjectName(QStringLiteral("frmHTMLviewerOptions"));
    setWindowTitle(tr("HTMLviewer Options"));
    setWindowIcon(FamilyIcon(QStringLiteral("viewer-options")));
    setStyleSheet(QLatin1String(GroupStyle));

    // On a small screen (or at a large scale) the window's content scrolls, so that it fits.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("OptionsArea"));
    // Tab goes from control to control; the area scrolls to the one with the focus.
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("OptionsContent"));
    area->setStyleSheet(QStringLiteral(
        "QScrollArea#OptionsArea, QWidget#qt_scrollarea_viewport, QWidget#OptionsContent "
        "{ background: transparent; }"));
    outer->addWidget(area);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(fontsPanel());
    layout->addWidget(coloursPanel());
    layout->addWidget(sizesPanel());
    layout->addWidget(actionPanel());
    layout->addStretch(1);

    // ChooseColour goes through this function; while it is set it opens a QColorDialog, and once
    // emptied ChooseColour returns no colour.
    colourDialog = [this](const QColor& initial) {
        return QColorDialog::getColor(initial, this, tr("Colors"));
    };
    area->setWidget(content);
    // Measured as shown, with the style sheet's margins: else the content is a few pixels taller
    // than the window made for it, and scrolls.
    ensurePolished();
    area->setMinimumWidth(content->minimumSizeHint().width());
    // The width is 353 and the height is the content's preferred height, but at least 427. For
    // example, a content hint of 500 asks for 353×500 before SizeOnScreen adjusts it.
    resize(
        SizeOnScreen(*this, QSize(353, content->sizeHint().height()).expandedTo(QSize(353, 427))));
}

QGroupBox* TfrmHTMLviewerOptions::fontsPanel() {
    auto* fonts = new QGroupBox(tr("Fonts"), this);
    auto* fontsForm = new QFormLayout(fonts);
    fontsForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fontsForm->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_fontNormal = new FontChooser(fonts);
    m_fontNormal->setObjectName(QStringLiteral("cbFontNormalText"));
    m_fontPref = new FontChooser(fonts);
    m_fontPref->setObjectName(QStringLiteral("cbFontPrefText"));
    m_fontSize = new QComboBox(fonts);
    m_fontSize->setObjectName(QStringLiteral("cbFontSize"));
    m_fontSize->setEditable(true);
    // The size box is editable, but NoInsert keeps typed text out of the item list.
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    for (const FontSizeEntry& entry : FontSizeTable())
        m_fontSize->addItem(tr(entry.name), QString::fromLatin1(entry.name));
    fontsForm->addRow(tr("Normal Text"), m_fontNormal);
    fontsForm->addRow(tr("Preformatted Text"), m_fontPref);
    fontsForm->addRow(tr("Size"), m_fontSize);
    connect(m_fontNormal, &FontChooser::faceChosen, this,
            [this] { m_options.takeFont(ViewerFont::Normal); });
    connect(m_fontPref, &FontChooser::faceChosen, this,
            [this] { m_options.takeFont(ViewerFont::Preformatted); });
    connect(m_fontSize, &QComboBox::activated, this,
            [this](int index) { m_options.takeFontSize(m_fontSize->itemData(index).toString()); });
    connect(m_fontSize->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { m_options.showTypedFontSize(text); });
    return fonts;
}

QGroupBox* TfrmHTMLviewerOptions::coloursPanel() {
    auto* colours = new QGroupBox(tr("Colors"), this);
    auto* coloursForm = new QFormLayout(colours);
    coloursForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    coloursForm->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const std::array<std::pair<const char*, const char*>, ViewerColourCount> colourRows = {{
        {QT_TR_NOOP("Text"), "cbColorText"},
        {QT_TR_NOOP("Background"), "cbColorBackground"},
        {QT_TR_NOOP("Hyperlink"), "cbColorHyperLink"},
        {QT_TR_NOOP("Active hyperlink"), "cbColorActiveHyper"},
    }};
    // The row order must follow ViewerColour's order, because row i is handled as ViewerColour(i)
    // and stored in m_colours[i].
    for (int i = 0; i < ViewerColourCount; ++i) {
        const auto which = ViewerColour(i);
        auto* dropDown = new ColourDropDown(HtmlViewerOptions::AutomaticColour(which), colours);
        dropDown->setObjectName(QString::fromLatin1(colourRows[size_t(i)].second));
        // With the caption set, each drop-down's accessible name carries its row's caption.
        dropDown->setCaption(tr(colourRows[size_t(i)].first));
        coloursForm->addRow(tr(colourRows[size_t(i)].first), dropDown);
        connect(dropDown, &ColourDropDown::entryChosen, this,
                [this, which](ColourEntry entry, Colour colour) {
                    m_options.takeColour(which, entry, colour);
                });
        m_colours[size_t(i)] = dropDown;
    }
    return colours;
}

QGroupBox* TfrmHTMLviewerOptions::sizesPanel() {
    auto* sizes = new QGroupBox(tr("Default window size"), this);
    auto* sizesRow = new QHBoxLayout(sizes);
    const auto makeBox = [&](const QString& label, const QString& name, ViewerSizeBox which) {
        auto* edit = new QLineEdit(sizes);
        edit->setObjectName(name);
        edit->setMaxLength(HtmlViewerOptions::SizeBoxMaxLength);
        edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,4}")), edit));
        // Wide enough for five digits plus room for the frame.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
        // The dialog filters each box's events so that eventFilter can treat a focus-out as
        // leaving the box.
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { m_options.markSizeEdited(); });
        connect(edit, &QLineEdit::returnPressed, this,
                [this, which] { m_options.leaveSizeBox(which, true); });
        auto* caption = new QLabel(label, sizes);
        // The buddy lets the label's mnemonic move the focus to its box.
        caption->setBuddy(edit);
        sizesRow->addWidget(caption);
        sizesRow->addWidget(edit);
        sizesRow->addSpacing(12);
        return edit;
    };
    m_width = makeBox(tr("Width"), QStringLiteral("edDefWidth"), ViewerSizeBox::Width);
    m_height = makeBox(tr("Height"), QStringLiteral("edDefHeight"), ViewerSizeBox::Height);
    sizesRow->addStretch(1);
    return sizes;
}

QGroupBox* TfrmHTMLviewerOptions::actionPanel() {
    auto* action = new QGroupBox(tr("Action"), this);
    auto* actionRow = new QHBoxLayout(action);
    m_save = new QPushButton(FamilyIcon(QStringLiteral("save")), tr("Save changes"), action);
    m_save->setObjectName(QStringLiteral("btnUpdate"));
    m_cancel = new QPushButton(FamilyIcon(QStringLiteral("cancel")), tr("Cancel changes"), action);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* button : {m_save, m_cancel}) {
        // Return in a box leaves the box; it never closes the window by itself.
        button->setAutoDefault(false);
        button->setIconSize(QSize(20, 20));
        button->setMinimumHeight(30);
        actionRow->addWidget(button, 1);
    }
    // Both buttons only forward to m_options, which decides whether and how the window closes
    // through CloseForm.
    connect(m_save, &QPushButton::clicked, this, [this] { m_options.saveChanges(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_options.cancel(); });
    return action;
}

TfrmHTMLviewerOptions::~TfrmHTMLviewerOptions() = default;

void TfrmHTMLviewerOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore, and reloads nothing;
    // only shows started by the program call loadValues.
    if (event->spontaneous())
        return;
    m_options.loadValues();
    // Laid out as shown, the content may want a few pixels more than it was given: the window
    // grows by them where the screen has room, so that nothing scrolls.
    auto* area = findChild<QScrollArea*>(QStringLiteral("OptionsArea"));
    if (area && area->widget()) {
        // For example, a content hint of 460 in a 440-pixel viewport makes missing 20, and the
        // window is asked to be 20 pixels taller.
        const int missing = area->widget()->sizeHint().height() - area->viewport()->height();
        if (missing > 0)
            resize(SizeOnScreen(*this, size() + QSize(0, missing)));
    }
}

void TfrmHTMLviewerOptions::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_background.paint(painter, *this);
}

bool TfrmHTMLviewerOptions::eventFilter(QObject* watched, QEvent* event) {
    // Only focus-outs of the two size boxes are handled; every event still goes on to
    // QDialog::eventFilter, so none is swallowed.
    if (event->type() == QEvent::FocusOut && (watched == m_width || watched == m_height)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const QWidget* next = QApplication::focusWidget();
        // The window losing the focus is no leaving; the two buttons check the boxes
        // themselves.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            next != m_save && next != m_cancel) {
            const ViewerSizeBox which =
                watched == m_width ? ViewerSizeBox::Width : ViewerSizeBox::Height;
            // After the focus change, not inside it: the message is a window of its own.
            QMetaObject::invokeMethod(
                this,
                [this, which] {
                    // The queued call may run after the window closed or hid, and then it does
                    // nothing.
                    if (!m_closed && isVisible())
                        m_options.leaveSizeBox(which, false);
                },
                Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmHTMLviewerOptions::done(int result) {
    // m_closed makes finish run once, however often done is called through accept, reject or
    // close.
    if (!m_closed) {
        m_closed = true;
        m_options.finish();
    }
    QDialog::done(result);
}

void TfrmHTMLviewerOptions::MoveTo(int left, int top) {
    MoveOntoScreen(*this, QPoint(left, top));
}

void TfrmHTMLviewerOptions::ShowValues(const HtmlViewerOptionsValues& values) {
    m_fontNormal->setFace(values.fontNormalText);
    m_fontPref->setFace(values.fontPrefText);
    // The items show the sizes' names in the user's language and keep the stored names.
    const int size = m_fontSize->findData(values.fontSizeText, Qt::UserRole, Qt::MatchExactly);
    m_fontSize->setCurrentIndex(values.fontSizeText.isEmpty() ? -1 : size);
    // An empty or unknown size selects no item and leaves the edit box empty.
    if (size < 0)
        m_fontSize->setEditText(QString());
    for (int i = 0; i < ViewerColourCount; ++i)
        m_colours[size_t(i)]->setColour(values.colours[size_t(i)]);
    m_width->setText(values.widthText);
    m_height->setText(values.heightText);
}

HtmlViewerOptionsValues TfrmHTMLviewerOptions::Values() const {
    HtmlViewerOptionsValues values;
    values.fontNormalText = m_fontNormal->face();
    values.fontPrefText = m_fontPref->face();
    const int size = m_fontSize->currentIndex();
    // The stored name is returned only while the box still shows its item's text unchanged; text
    // the user typed or edited is returned as typed.
    values.fontSizeText = size >= 0 && m_fontSize->currentText() == m_fontSize->itemText(size)
                              ? m_fontSize->itemData(size).toString()
                              : m_fontSize->currentText();
    for (int i = 0; i < ViewerColourCount; ++i)
        values.colours[size_t(i)] = m_colours[size_t(i)]->colour();
    values.widthText = m_width->text();
    values.heightText = m_height->text();
    return values;
}

void TfrmHTMLviewerOptions::SetChooserFontSize(int points) {
    // Both font lists are redrawn at that point size; 0 or below goes back to the application
    // font's size.
    m_fontNormal->setDrawSize(points);
    m_fontPref->setDrawSize(points);
}

void TfrmHTMLviewerOptions::SetColour(ViewerColour which, Colour colour) {
    m_colours[size_t(which)]->setColour(colour);
}

QLineEdit* TfrmHTMLviewerOptions::box(ViewerSizeBox which) const {
    return which == ViewerSizeBox::Width ? m_width : m_height;
}

void TfrmHTMLviewerOptions::SetBoxText(ViewerSizeBox which, const QString& text) {
    box(which)->setText(text);
}

void TfrmHTMLviewerOptions::FocusSave() {
    m_save->setFocus(Qt::OtherFocusReason);
}

void TfrmHTMLviewerOptions::FocusCancel() {
    m_cancel->setFocus(Qt::OtherFocusReason);
}

void TfrmHTMLviewerOptions::FocusBox(ViewerSizeBox which) {
    box(which)->setFocus(Qt::OtherFocusReason);
    // The whole text is selected, so the next keystroke replaces the rejected value.
    box(which)->selectAll();
}

std::optional<Colour> TfrmHTMLviewerOptions::ChooseColour(Colour initial) {
    if (!colourDialog)
        return std::nullopt;
    // A system colour starts the dialog at the colour it stands for.
    const QColor chosen = colourDialog(ToQColor(initial, QPalette(), QPalette::Text));
    // An invalid colour, as returned when the dialog is cancelled, gives no value.
    return chosen.isValid() ? std::optional<Colour>(FromQColor(chosen)) : std::nullopt;
}

void TfrmHTMLviewerOptions::CloseForm(bool saved) {
    // Both accept and reject go through done, so finish runs either way.
    if (saved)
        accept();
    else
        reject();
}

} // namespace natalis
