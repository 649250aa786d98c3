/*
 * Builds and shows the program's frameless message dialog. The constructor lays out a text browser
 * for the message markup and a bar of one or two buttons, then fitToContent fixes the window's
 * size from a separate probe document that uses the same font and pictures. paintEvent draws the
 * whole frame itself, and its round corners and translucency depend on m_composited, which
 * showEvent sets from the platform and, on X11, from the compositing manager's selection. The
 * mouse handlers move the window by its caption. WindowMessages::Present makes one dialog per
 * request, runs it modally and returns true only when it was accepted.
 */
#include "support/widgets/messagedialog.h"

#include "support/messagetext.h"
#include "support/widgets/palette.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <dlfcn.h>
#include <xcb/xcb.h>

// Resources of a static library must be registered by name, outside any namespace.
static void initMessageResources() {
    // The static local's initializer runs once, even if the first calls come from several threads,
    // so the resource is registered once however often this is called.
    static const bool done = [] {
        Q_INIT_RESOURCE(messages);
        return true;
    }();
    Q_UNUSED(done);
}

namespace natalis {

namespace {

// The buttons' captions callers give, in English: the dialog shows them in the user's language.
[[maybe_unused]] const char* const ButtonCaptions[] = {
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "OK"),
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Continue"),
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Yes"),
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "No"),
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Cancel"),
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Exit Program"),
    QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Exit program"),
};

const QColor Orange(0xFF, 0x66, 0x00);
const QColor Amber(0xFF, 0xCC, 0x00);
// The layout's side and bottom margins and the painted border both use BorderWidth, so the border
// line lies in room no child widget covers.
constexpr int BorderWidth = 2;
constexpr int Radius = 5;

// On X11 a compositing manager owns the selection _NET_WM_CM_S<screen>. libxcb is the one the
// platform plugin loaded; it is looked up there, so that the program itself needs no X library.
bool x11CompositingManagerRunning() {
    // With no X11 native interface (another platform, or no application yet) there is no
    // connection to ask, and no compositing is reported.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // RTLD_NOLOAD finds the library only if it is already loaded, so this never loads libxcb
    // itself; the handle it returns is released by the dlclose below.
    void* xcb = connection ? dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD) : nullptr;
    if (!xcb)
        return false;
    const auto internAtom =
        reinterpret_cast<decltype(&xcb_intern_atom)>(dlsym(xcb, "xcb_intern_atom"));
    const auto internAtomReply =
        reinterpret_cast<decltype(&xcb_intern_atom_reply)>(dlsym(xcb, "xcb_intern_atom_reply"));
    const auto selectionOwner =
        reinterpret_cast<decltype(&xcb_get_selection_owner)>(dlsym(xcb, "xcb_get_selection_owner"));
    const auto selectionOwnerReply = reinterpret_cast<decltype(&xcb_get_selection_owner_reply)>(
        dlsym(xcb, "xcb_get_selection_owner_reply"));
    bool running = false;
    // If any symbol is missing, running stays false.
    if (internAtom && internAtomReply && selectionOwner && selectionOwnerReply) {
        // The screen number of the display's name (":0.1" is screen 1).
        const QByteArray display = qgetenv("DISPLAY");
        const qsizetype dot = display.lastIndexOf('.');
        // Only a dot after the last colon marks a screen. For ":0" there is no dot and screen 0 is
        // used; for "host.name:0.1" the dot before the colon is passed over and screen 1 is used.
        const int screen = dot > display.lastIndexOf(':') ? display.mid(dot + 1).toInt() : 0;
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        // only_if_exists is 1, so an atom no client has made comes back as XCB_ATOM_NONE instead
        // of being created, which also means no manager.
        xcb_intern_atom_reply_t* atom = internAtomReply(
            connection, internAtom(connection, 1, uint16_t(name.size()), name.constData()),
            nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_selection_owner_reply_t* owner =
                selectionOwnerReply(connection, selectionOwner(connection, atom->atom), nullptr);
            running = owner && owner->owner != XCB_WINDOW_NONE;
            // Replies are allocated by xcb and released with free; free does nothing on null.
            free(owner);
        }
        free(atom);
    }
    dlclose(xcb);
    return running;
}

// Whether the desktop composes windows, so that a window's transparent corners show what lies
// beneath; without, they show black.
bool windowsComposited() {
    const QString platform = QGuiApplication::platformName();
    // Any Wayland platform plugin counts as composited.
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
    if (platform == QLatin1String("xcb"))
        return x11CompositingManagerRunning();
    // Other platforms, offscreen ones included, get square, opaque corners.
    return false;
}

QFont captionFont() {
    QFont f;
    // Qt takes the first family that is installed.
    f.setFamilies({QStringLiteral("Trebuchet MS"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Sans Serif")});
    f.setPointSize(10);
    f.setBold(true);
    return f;
}

QFont bodyFont() {
    QFont f = captionFont();
    f.setBold(false);
    return f;
}

QFont buttonFont() {
    QFont f;
    f.setFamilies(
        {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPointSize(10);
    f.setBold(true);
    return f;
}

// The default button, the first one, is marked by its orange border.
const char* const ButtonStyle = R"(
QPushButton {
    background: #99CCFF; color: black;
    border: 1px solid #6A9FD4; border-radius: 4px;
    padding: 5px 16px; min-width: 64px;
}
QPushButton:hover { background: #FF00FF; border-color: #B000B0; }
QPushButton:pressed { background: #E000E0; }
QPushButton:default { border: 2px solid #FF6600; }
)";

const char* const CloseStyle = R"(
QToolButton { border: none; color: #7A2E00; background: transparent; font-weight: bold; }
QToolButton:hover { color: white; background: rgba(160, 40, 0, 90); border-radius: 3px; }
)";

// Fills a document's named pictures from the program's resources.
void addPictures(QTextDocument& document) {
    for (int kind : {MsgWarning, MsgQuestion, MsgError, MsgInformation}) {
        // Each picture is stored under the name MessageIconName gives, so markup that refers to
        // that name finds the image in the document's resources.
        const QString name = MessageIconName(kind);
        document.addResource(QTextDocument::ImageResource, QUrl(name),
                             MessageDialogWindow::Picture(name));
    }
}

QRect screenRect(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 1024 by 768 area is assumed so that sizing still has a bound.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

int HalfScreen(int length) {
    // Under the default rounding mode, 1025 gives 512.5, which becomes 512, and 1023 gives 511.5,
    // which becomes 512.
    return int(std::nearbyint(length / 2.0));
}

QImage MessageDialogWindow::Picture(const QString& name) {
    initMessageResources();
    // An empty name gives a null image; a name with no resource also gives a null image, because
    // loading it fails.
    if (name.isEmpty())
        return QImage();
    return QImage(QStringLiteral(":/messages/") + name + QStringLiteral(".png"));
}

MessageDialogWindow::MessageDialogWindow(const MessageRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_caption(request.Caption) {
    UseProgramPalette(this);
    initMessageResources();
    // Lets the composited corners stay transparent; paintEvent fills everything inside the frame
    // shape.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(request.Caption);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    // The top margin of CaptionHeight keeps the caption strip free for painting and dragging.
    outer->setContentsMargins(BorderWidth, CaptionHeight, BorderWidth, BorderWidth);
    outer->setSpacing(0);

    m_close = new QToolButton(this);
    m_close->setText(QStringLiteral("\u2715"));
    m_close->setToolTip(tr("Close"));
    m_close->setAccessibleName(tr("Close"));
    m_close->setStyleSheet(QLatin1String(CloseStyle));
    // With no focus on the close button or the body, keyboard focus stays on the first button.
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setFixedSize(20, 20);
    // Closing has the same result as the second button: the dialog is rejected.
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);

    m_body = new QTextBrowser(this);
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setFocusPolicy(Qt::NoFocus);
    m_body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    m_body->setOpenExternalLinks(true);
    m_body->setStyleSheet(
        QStringLiteral("QTextBrowser { background: transparent; color: black; }"));
    // The viewport paints no background, so the dialog's gradient shows behind the text.
    m_body->viewport()->setAutoFillBackground(false);
    m_body->setFont(bodyFont());
    m_body->document()->setDefaultFont(bodyFont());
    m_body->document()->setDocumentMargin(0);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The pictures must be in the document before setHtml so that the markup's images resolve when
    // it is laid out.
    addPictures(*m_body->document());
    // Callers break lines with CR LF as well as with <BR>.
    QString body = MessageBody(request.MsgType, ShownMessageText(request.Text1),
                               ShownMessageText(request.Text2));
    // CR LF is replaced first; otherwise the LF pass would leave a stray CR before each <BR>.
    body.replace(QLatin1String("\r\n"), QLatin1String("<BR>"));
    body.replace(QLatin1Char('\n'), QLatin1String("<BR>"));
    m_body->setHtml(body);
    // A screen reader reads the message out with the dialog.
    m_body->setAccessibleName(tr("Message"));
    setAccessibleDescription(
        m_body->toPlainText().remove(QChar::ObjectReplacementCharacter).simplified());

    auto* bodyBox = new QVBoxLayout;
    bodyBox->setContentsMargins(Margin, Margin, Margin, Margin);
    bodyBox->addWidget(m_body);
    outer->addLayout(bodyBox, 1);

    m_buttonBar = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttonBar);
    buttons->setContentsMargins(Margin, 8, Margin, 10);
    buttons->setSpacing(Margin);
    // Stretches on both sides of the buttons centre them in the bar.
    buttons->addStretch(1);
    const auto makeButton = [&](const QString& caption) {
        auto* b = new QPushButton(caption, m_buttonBar);
        b->setFont(buttonFont());
        b->setStyleSheet(QLatin1String(ButtonStyle));
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b);
        return b;
    };
    m_first = makeButton(ShownMessageText(request.btn1));
    connect(m_first, &QPushButton::clicked, this, &QDialog::accept);
    if (request.hasSecondButton()) {
        m_second = makeButton(ShownMessageText(request.btn2));
        connect(m_second, &QPushButton::clicked, this, &QDialog::reject);
    }
    buttons->addStretch(1);
    outer->addWidget(m_buttonBar);
    // As the default button, the first one is pressed by Enter.
    m_first->setDefault(true);
    m_first->setFocus();

    // Must come after the button bar is filled, because both the width and the height use its size
    // hint.
    fitToContent(body);
}

// As wide as the longest line and as high as the text, between the minimum and half the screen.
void MessageDialogWindow::fitToContent(const QString& body) {
    const QRect screen = screenRect(parentWidget());
    // Each bound is at least the minimum, so the clamps below never get a maximum below their
    // minimum. A 1920 by 1080 screen gives 960 by 540; a screen 300 wide gives 150, raised to 200.
    const int maxWidth = std::max(MinimumWidth, HalfScreen(screen.width()));
    const int maxHeight = std::max(MinimumHeight, HalfScreen(screen.height()));

    // A document apart from the browser's has no text width set, so its width is that of the
    // longest unbroken line.
    QTextDocument probe;
    probe.setDefaultFont(bodyFont());
    probe.setDocumentMargin(0);
    addPictures(probe);
    probe.setHtml(body);
    const int chromeWidth = 2 * BorderWidth + 2 * Margin;
    const int buttonsWidth = m_buttonBar->sizeHint().width() + 2 * BorderWidth;
    const int textWidth = int(std::ceil(probe.size().width()));
    const int width =
        std::clamp(std::max(textWidth + chromeWidth + 2, buttonsWidth), MinimumWidth, maxWidth);

    // A second layout, wrapped at the chosen width, gives the height. Text 60 high and a bar 45
    // high give 26 + 24 + 60 + 2 + 45 + 2 = 159.
    probe.setTextWidth(width - chromeWidth);
    const int textHeight = int(std::ceil(probe.size().height()));
    const int height = std::clamp(CaptionHeight + 2 * Margin + textHeight + 2 +
                                      m_buttonBar->sizeHint().height() + BorderWidth,
                                  MinimumHeight, maxHeight);
    // A fixed size also keeps the user from resizing the dialog.
    setFixedSize(width, height);
    // The close button sits 3 pixels inside the right border and is centred in the caption: (26 -
    // 20) / 2 = 3.
    m_close->move(width - BorderWidth - 3 - m_close->width(),
                  (CaptionHeight - m_close->height()) / 2);
}

QRect MessageDialogWindow::buttonArea() const {
    // Reaches from the button bar's top to the bottom edge, across the full width.
    return QRect(0, m_buttonBar->y(), width(), height() - m_buttonBar->y());
}

void MessageDialogWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting the path by half the border width keeps the whole stroke of width BorderWidth
    // inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(BorderWidth / 2.0, BorderWidth / 2.0,
                                                 -BorderWidth / 2.0, -BorderWidth / 2.0);
    QPainterPath shape;
    // Round corners only where the desktop composes windows: elsewhere the corners' transparent
    // pixels are painted black.
    const qreal radius = m_composited ? Radius : 0;
    shape.addRoundedRect(frame, radius, radius);
    // Clipping to the shape keeps the fills out of the round corners, which stay transparent.
    p.setClipPath(shape);

    // The body: yellow to white, slightly transparent.
    QLinearGradient body(0, CaptionHeight, 0, height());
    // The body is translucent only where a compositor can show what lies beneath.
    const int alpha = m_composited ? 224 : 255;
    body.setColorAt(0, QColor(255, 232, 60, alpha));
    body.setColorAt(1, QColor(255, 255, 255, alpha));
    p.fillRect(rect(), body);

    // The caption: orange to amber, corner to corner.
    QLinearGradient caption(0, 0, width(), CaptionHeight);
    caption.setColorAt(0, Orange);
    caption.setColorAt(1, Amber);
    p.fillRect(QRect(0, 0, width(), CaptionHeight), caption);
    p.setPen(QPen(Orange, 1));
    p.drawLine(QPointF(0, CaptionHeight - 0.5), QPointF(width(), CaptionHeight - 0.5));

    // The button area is painted white over the body gradient, and a faint orange line marks its
    // top.
    p.fillRect(buttonArea(), Qt::white);
    p.setPen(QPen(QColor(0xFF, 0x66, 0x00, 110), 1));
    p.drawLine(QPointF(0, buttonArea().top() + 0.5), QPointF(width(), buttonArea().top() + 0.5));

    const QImage emblem = Picture(QStringLiteral("Natalis"));
    const int emblemTop = (CaptionHeight - 20) / 2;
    p.drawImage(QRect(BorderWidth + 4, emblemTop, 20, 20), emblem);
    p.setFont(captionFont());
    // The text starts after the emblem and leaves room at the right end for the close button.
    const QRect captionText(BorderWidth + 30, 0, width() - 60, CaptionHeight);
    p.setPen(QColor(120, 40, 0, 120));
    // A dark copy offset by one pixel is drawn first, so the white text above it has a shadow.
    p.drawText(captionText.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    p.setPen(Qt::white);
    p.drawText(captionText, Qt::AlignVCenter | Qt::AlignLeft, m_caption);

    // Clipping is turned off so that the border stroke, which lies on the path's edge, is not cut
    // in half.
    p.setClipping(false);
    // Square corners are drawn whole, no corner pixel cut off.
    p.setPen(QPen(Orange, BorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void MessageDialogWindow::showEvent(QShowEvent* event) {
    // Checked at each show, before the dialog paints, so a compositor started or stopped meanwhile
    // is seen.
    m_composited = windowsComposited();
    QDialog::showEvent(event);
}

// Without a window frame the caption is the handle that moves the dialog.
void MessageDialogWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < CaptionHeight) {
        m_dragging = true;
        // The offset from the frame's top-left keeps the same point of the caption under the
        // cursor while moving.
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void MessageDialogWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void MessageDialogWindow::mouseReleaseEvent(QMouseEvent* event) {
    // Any button's release ends a drag.
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

bool WindowMessages::Present(const MessageRequest& request) {
    // m_parent is a QPointer, so a parent window destroyed meanwhile gives a null parent, and
    // fitToContent then bounds the size by the primary screen.
    MessageDialogWindow dialog(request, m_parent);
    // A modal dialog's own loop: the windows under it go on painting and answering.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace natalis
