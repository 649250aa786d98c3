#include "support/widgets/pictures.h"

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
    reader.setScaledSize(size * devicePixelRatio);
    QImage image = reader.read();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace natalis
