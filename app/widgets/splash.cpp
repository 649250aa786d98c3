/*
 * Draws a fixed-size splash panel. The constructor sizes and places the window and sets up a text
 * document, setContent stores the caption and HTML and asks for a repaint, and paintEvent draws
 * the rounded gradient panel, the caption, and the document centred in the space below. The
 * caption is painted directly, while the body goes through the QTextDocument, whose width is fixed
 * at construction.
 */
#include "app/widgets/splash.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextDocument>

namespace natalis {

namespace {
constexpr int radius = 10;
constexpr int captionHeight = 30;

QFont splashFont(int points, bool bold) {
    QFont f;
    f.setFamilies(
        {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}
} // namespace

TFrmSplash::TFrmSplash(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_text(new QTextDocument(this)) {
    setObjectName(QStringLiteral("FrmSplash"));
    // Without a translucent background, the corners outside the rounded shape would be filled.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(SplashWidth, SplashHeight);
    m_text->setDefaultFont(splashFont(10, false));
    // This leaves 12 pixels on each side, the same insets paintEvent uses for the caption and the
    // text.
    m_text->setTextWidth(SplashWidth - 24);
    m_text->setDocumentMargin(0);

    // The window is centred on the visible owner's frame, else on the primary screen's free area;
    // with no screen, its own rect at the origin is used, so it lands there.
    const QRect area = owner && owner->isVisible()
                           ? owner->frameGeometry()
                           : (QGuiApplication::primaryScreen()
                                  ? QGuiApplication::primaryScreen()->availableGeometry()
                                  : QRect(0, 0, SplashWidth, SplashHeight));
    move(area.center() - QPoint(SplashWidth / 2, SplashHeight / 2));
}

TFrmSplash::~TFrmSplash() = default;

void TFrmSplash::setContent(const QString& caption, const QString& html) {
    m_caption = caption;
    setWindowTitle(caption);
    m_text->setHtml(html);
    // The caption and text are drawn only in paintEvent, so a repaint must be scheduled here.
    update();
}

QString TFrmSplash::text() const {
    return m_text->toPlainText();
}

void TFrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the 2-pixel border pen from being clipped at the widget's edge.
    const QRectF panel = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(panel, radius, radius);
    QLinearGradient gradient(panel.topLeft(), panel.bottomLeft());
    gradient.setColorAt(0, QColor(0xFF, 0x66, 0x00));
    gradient.setColorAt(1, QColor(0xFF, 0xCC, 0x00));
    p.fillPath(shape, gradient);
    p.setPen(QPen(QColor(0xCC, 0x00, 0x00), 2));
    p.drawPath(shape);

    p.setPen(Qt::black);
    p.setFont(splashFont(12, true));
    p.drawText(QRectF(12, 8, width() - 24, captionHeight), Qt::AlignHCenter | Qt::AlignTop,
               m_caption);

    // The text in the middle of the room below the caption.
    const double top = 8 + captionHeight;
    // At the fixed height of 128, top is 38 and room is 80, so a text 40 high is drawn from 58. A
    // text taller than the room starts at 38 and runs past the bottom.
    const double room = height() - top - 10;
    const double textHeight = m_text->size().height();
    p.translate(12, top + std::max(0.0, (room - textHeight) / 2));
    m_text->drawContents(&p);
}

} // namespace natalis
