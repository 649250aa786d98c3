/*
 * Three small widgets for the options dialog. EmbeddedButtonEdit is a line edit that holds tool
 * buttons inside its frame. It places them again each time a button is added and on every resize,
 * and it widens the text margins so that typed text never runs under a button. PathLabel is a
 * read-only line edit that keeps the full path, shows it as the hint and shows its beginning.
 * BevelButton replaces its style sheet to recolour its border: grey at first, magenta while the
 * mouse is over it, and its leave colour once the mouse has left.
 */
#include "settings/widgets/optionscontrols.h"

#include <QEnterEvent>
#include <QStyle>
#include <QToolButton>

namespace natalis {

namespace {

// Pixels between the frame and the outermost button, and between neighbouring buttons on the same
// side.
constexpr int ButtonGap = 2;

const char* const EmbeddedButtonStyle = R"(
QToolButton { border: none; background: transparent; padding: 0px; border-radius: 3px; }
QToolButton:hover { background: rgba(135, 206, 235, 110); }
QToolButton:pressed { background: rgba(135, 206, 235, 190); }
QToolButton:focus { background: rgba(135, 206, 235, 140); border: 1px solid #1F2F6F; }
)";

} // namespace

EmbeddedButtonEdit::EmbeddedButtonEdit(QWidget* parent) : QLineEdit(parent) {}

QToolButton* EmbeddedButtonEdit::addButton(Side side, const QIcon& icon, const QSize& iconSize,
                                           const QString& toolTip) {
    auto* button = new QToolButton(this);
    button->setIcon(icon);
    button->setIconSize(iconSize);
    button->setToolTip(toolTip);
    // A picture without a caption: the hint names it for screen readers. The keyboard reaches
    // it with Tab after its box.
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::ArrowCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QLatin1String(EmbeddedButtonStyle));
    // Six pixels wider and four taller than the icon, so the rounded hover background shows around
    // the picture; a 16 by 16 icon gives a 22 by 20 button.
    button->setFixedSize(iconSize + QSize(6, 4));
    m_buttons.append({side, button});
    placeButtons();
    return button;
}

void EmbeddedButtonEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    placeButtons();
}

void EmbeddedButtonEdit::placeButtons() {
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    int left = frame + ButtonGap;
    int right = width() - frame - ButtonGap;
    // Left buttons go from the left edge inward in the order they were added, and right buttons
    // from the right edge inward, so the first right button added is the outermost one.
    for (const auto& [side, button] : std::as_const(m_buttons)) {
        // Each button is centred vertically on its own height, so buttons of different sizes still
        // line up in the middle.
        const int y = (height() - button->height()) / 2;
        if (side == Left) {
            button->move(left, y);
            left += button->width() + ButtonGap;
        } else {
            right -= button->width();
            button->move(right, y);
            right -= ButtonGap;
        }
    }
    // Each margin is the room the buttons took on that side, less the frame the line edit draws
    // anyway. With a frame of 1 and one 22-wide left button, left goes from 3 to 3+22+2=27, so the
    // left margin is 26.
    setTextMargins(left - frame, 0, width() - right - frame, 0);
}

PathLabel::PathLabel(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PathLabel::setPath(const QString& path) {
    m_path = path;
    setToolTip(path);
    setText(path);
    setCursorPosition(0); // a long path shows its beginning
}

QSize PathLabel::minimumSizeHint() const {
    // A long path scrolls in its field, so only the height is a real limit.
    return QSize(80, QLineEdit::minimumSizeHint().height());
}

const QColor BevelButton::Grey(128, 128, 128);
const QColor BevelButton::Blue(106, 118, 221);
const QColor BevelButton::Magenta(255, 0, 255);

BevelButton::BevelButton(const QString& text, const QIcon& icon, const QColor& leaveColour,
                         QWidget* parent)
    : QPushButton(icon, text, parent), m_leave(leaveColour) {
    setIconSize(QSize(20, 20));
    setCursor(Qt::PointingHandCursor);
    // Grey until the first enterEvent; after that each leave sets m_leave, so the grey never comes
    // back.
    setBevel(Grey);
}

void BevelButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    setBevel(Magenta);
}

void BevelButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    setBevel(m_leave);
}

void BevelButton::setBevel(const QColor& colour) {
    m_bevel = colour;
    // The whole sheet is replaced each time and only %1 differs: the colour's "#rrggbb" name as
    // the border colour.
    setStyleSheet(QStringLiteral(R"(
QPushButton {
    color: #1F2F6F; border: 2px solid %1; border-radius: 5px; padding: 4px 12px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #DDF1FA);
}
QPushButton:focus { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
                                                stop:0 #FFFFFF, stop:1 #FFE9A6); }
QPushButton:pressed { background: #C9E6F5; }
QPushButton:disabled { color: #8C96A8; background: #EEF2F5; border-color: #C4CAD2; }
)")
                      .arg(colour.name()));
}

} // namespace natalis
