/*
 * Loads the icon family's SVG pictures from the program's resources; every entry point registers
 * the resources first. FamilyPicture renders at device size and tags the image with its ratio,
 * FamilyPictureWithin keeps the picture's proportions, and StretchedPicture keeps one rendering
 * per widget size and scale.
 */
#include "support/widgets/pictures.h"

#include <QPainter>
#include <QWidget>

#include <QImageReader>

// Resources of a static library must be registered by name, outside any namespace.
static void initIconResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(done);
}

namespace natalis {

namespace {
QString path(const QString& name) {
    // "download" and "download.svg" both give ":/icons/download.svg".
    return QStringLiteral(":/icons/") + name +
           (name.endsWith(QLatin1String(".svg")) ? QString() : QStringLiteral(".svg"));
}
} // namespace

void InitFamilyPictures() {
    initIconResources();
}

QIcon FamilyIcon(const QString& name) {
    initIconResources();
    return QIcon(path(name));
}

QImage FamilyPicture(const QString& name, const QSize& size, qreal devicePixelRatio) {
    initIconResources();
    QImageReader reader(path(name));
    // A 24 by 24 size at ratio 2 is rendered at 48 by 48 and then tagged, so it draws as 24 by 24
    // logical pixels.
    reader.setScaledSize(size * devicePixelRatio);
    QImage image = reader.read();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage FamilyPictureWithin(const QString& name, const QSize& pixels) {
    initIconResources();
    QImageReader reader(path(name));
    QSize drawn = reader.size();
    if (drawn.isEmpty())
        drawn = pixels;
    // A picture 100 by 50 within 64 by 64 gives 64 by 32.
    drawn.scale(pixels, Qt::KeepAspectRatio);
    reader.setScaledSize(drawn);
    return reader.read();
}

void StretchedPicture::paint(QPainter& painter, const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    const QSize size = (QSizeF(widget.size()) * ratio).toSize();
    // Compared in device pixels, so a change of either size or ratio renders the picture again.
    if (m_cache.size() != size)
        m_cache = FamilyPicture(m_name, widget.size(), ratio);
    if (m_cache.isNull())
        painter.fillRect(widget.rect(), widget.palette().window());
    else
        painter.drawImage(QPointF(0, 0), m_cache);
}

} // namespace natalis
