// Paints the four 32x32 pictures of the message dialog and the program's 24x24 caption emblem.
// Run: natalis-messageicons <folder>   (QT_QPA_PLATFORM=offscreen works)

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>

namespace {

// Every picture is drawn at eight times its size and shrunk with smooth scaling, which further
// softens the edges; glyph relies on the same factor.
constexpr int Scale = 8; // painted large, then scaled down smoothly

QImage paint(int size, const std::function<void(QPainter&)>& draw) {
    QImage big(size * Scale, size * Scale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        // With this scale, draw works in final coordinates (0..32 or 0..24) while painting on the
        // large image.
        p.scale(Scale, Scale);
        draw(p);
    }
    return big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void softShadow(QPainter& p, const QPainterPath& shape) {
    // Three copies of the shape, shifted down 1.8, 1.2 and 0.6 units, each a faint black, overlap
    // most near the shape. Callers draw the shadow before the shape so the shape covers what lies
    // beneath it. save and restore keep the shift and brush from leaking.
    for (int i = 3; i >= 1; --i) {
        p.save();
        p.translate(0, 0.6 * i);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawPath(shape);
        p.restore();
    }
}

void gloss(QPainter& p, const QRectF& r) {
    // A highlight fading from half-opaque white at the top of r to clear at its bottom.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255, 150));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r);
}

// A round badge in two tones with a white ring.
void badge(QPainter& p, const QColor& light, const QColor& dark) {
    QPainterPath circle;
    circle.addEllipse(QRectF(2, 2, 28, 28));
    softShadow(p, circle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(circle);
    // The white circle spans 2..30 and the coloured disc 3.6..28.4, leaving a ring 1.6 units wide;
    // the gradient's centre sits up and to the left, so the light falls from there.
    QRadialGradient g(QPointF(12, 10), 20);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setBrush(g);
    p.drawEllipse(QRectF(3.6, 3.6, 24.8, 24.8));
    gloss(p, QRectF(7, 4.6, 18, 10));
}

// Text is drawn in the big image's own pixels: the painter's scale is undone and the font size,
// box and shift are multiplied by Scale, so the glyph is laid out at full size rather than
// enlarged. The box is a 32-unit cell, so the glyph centres only in 32-pixel pictures.
void glyph(QPainter& p, const QString& text, double size, const QPointF& shift = {}) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(size * Scale));
    p.save();
    p.scale(1.0 / Scale, 1.0 / Scale);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 60));
    const QRectF box(QPointF(0, 0) * Scale, QSizeF(32, 32) * Scale);
    // A faint shadow 0.3 right and 0.9 down, then the white glyph over it.
    p.drawText(box.translated((shift + QPointF(0.3, 0.9)) * Scale), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.drawText(box.translated(shift * Scale), Qt::AlignCenter, text);
    p.restore();
}

QImage warning() {
    return paint(32, [](QPainter& p) {
        QPainterPath tri;
        // A triangle whose three corners are rounded by cubic curves, spanning 0.8..31.2 across
        // and 2.5..29.2 down.
        tri.moveTo(16, 2.5);
        tri.cubicTo(17.3, 2.5, 18.1, 3.2, 18.8, 4.4);
        tri.lineTo(30.3, 25.4);
        tri.cubicTo(31.2, 27.2, 30.2, 29.2, 28.1, 29.2);
        tri.lineTo(3.9, 29.2);
        tri.cubicTo(1.8, 29.2, 0.8, 27.2, 1.7, 25.4);
        tri.lineTo(13.2, 4.4);
        tri.cubicTo(13.9, 3.2, 14.7, 2.5, 16, 2.5);
        softShadow(p, tri);
        QLinearGradient g(0, 3, 0, 29);
        g.setColorAt(0, QColor(0xFF, 0xE0, 0x5A));
        g.setColorAt(1, QColor(0xF5, 0xA0, 0x00));
        p.setPen(QPen(QColor(0xB0, 0x5E, 0x00), 1.1));
        p.setBrush(g);
        p.drawPath(tri);
        // The exclamation mark: a tapering bar and a dot.
        QPainterPath bar;
        // The bar narrows from 3.4 units wide at the top to 1.8 at the bottom; its round-joined
        // outline softens the corners.
        bar.moveTo(14.3, 10.5);
        bar.lineTo(17.7, 10.5);
        bar.lineTo(16.9, 20.5);
        bar.lineTo(15.1, 20.5);
        bar.closeSubpath();
        p.setPen(QPen(QColor(0x2B, 0x1A, 0x00), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0x2B, 0x1A, 0x00));
        p.drawPath(bar);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(16, 24.4), 1.9, 1.9);
    });
}

QImage question() {
    return paint(32, [](QPainter& p) {
        badge(p, QColor(0x6F, 0xB8, 0xFF), QColor(0x1A, 0x5C, 0xC4));
        glyph(p, QStringLiteral("?"), 20, QPointF(0.2, 0.3));
    });
}

QImage error() {
    return paint(32, [](QPainter& p) {
        badge(p, QColor(0xFF, 0x78, 0x6E), QColor(0xC0, 0x16, 0x16));
        // A dark copy of the cross, shifted about 0.3 right and 0.8 down, lies under the white
        // one.
        p.setPen(QPen(QColor(0, 0, 0, 50), 3.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11.3, 11.8), QPointF(20.7, 21.2));
        p.drawLine(QPointF(20.7, 11.8), QPointF(11.3, 21.2));
        p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    });
}

QImage information() {
    return paint(32, [](QPainter& p) {
        badge(p, QColor(0x7C, 0xC8, 0x6A), QColor(0x1E, 0x86, 0x3A));
        p.setPen(Qt::NoPen);
        // The same offset shadow comes first, then the white dot and stem over it.
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawEllipse(QPointF(16.3, 10.2), 2.3, 2.3);
        p.drawRoundedRect(QRectF(14.3, 14.3, 4, 10.8), 1.4, 1.4);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 9.4), 2.3, 2.3);
        p.drawRoundedRect(QRectF(14, 13.5, 4, 10.8), 1.4, 1.4);
    });
}

// A calendar leaf: the program's emblem in the dialog's caption.
QImage emblem() {
    return paint(24, [](QPainter& p) {
        const QRectF leaf(2.5, 3.5, 19, 18);
        QPainterPath shape;
        shape.addRoundedRect(leaf, 2.5, 2.5);
        softShadow(p, shape);
        p.setPen(QPen(QColor(0x8A, 0x3A, 0x00), 0.9));
        p.setBrush(Qt::white);
        p.drawPath(shape);
        QPainterPath top;
        // A rounded band plus a plain rectangle over its lower half squares off the band's bottom
        // corners; simplified() merges the two into one outline so no seam shows.
        top.addRoundedRect(QRectF(2.5, 3.5, 19, 6), 2.5, 2.5);
        top.addRect(QRectF(2.5, 6.5, 19, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE0, 0x40, 0x10));
        p.drawPath(top.simplified());
        p.setBrush(QColor(0x55, 0x2A, 0x00));
        p.drawRoundedRect(QRectF(6.5, 1.5, 2, 4.5), 1, 1);
        p.drawRoundedRect(QRectF(15.5, 1.5, 2, 4.5), 1, 1);
        // A small cake with a candle: the day of a birthday.
        p.setBrush(QColor(0xFF, 0x99, 0x33));
        p.drawRoundedRect(QRectF(7, 15, 10, 4.5), 1, 1);
        p.setBrush(QColor(0xFF, 0xCC, 0x00));
        p.drawRect(QRectF(7, 15, 10, 1.4));
        p.setBrush(QColor(0x33, 0x66, 0xCC));
        p.drawRect(QRectF(11.4, 11.6, 1.2, 3.4));
        p.setBrush(QColor(0xFF, 0x66, 0x00));
        p.drawEllipse(QPointF(12, 10.7), 0.9, 1.2);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    // Created before anything else, even the usage check, since painting text needs the
    // application's font system.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: natalis-messageicons <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath creates the folder and any parents, and succeeds when the folder already exists.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // All five pictures are painted before any is saved.
    const std::pair<const char*, QImage> pictures[] = {
        {"Warning3.png", warning()},        {"Question.png", question()}, {"Error4.png", error()},
        {"Information.png", information()}, {"Natalis.png", emblem()},
    };
    for (const auto& [name, image] : pictures) {
        // The first failed save ends the run with status 1; pictures saved before it stay in the
        // folder.
        if (!image.save(out.filePath(QString::fromLatin1(name)))) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
