/*
 * Prepares icons whose pictures are drawn on a worker thread as soon as the object is built, one
 * image per name at its size in device pixels, and hands out QIcons whose engines share those
 * results. The constructor fills a shared Drawn with names and sizes, then starts std::async over
 * copies of them. Each PreparedIconEngine holds the shared Drawn and its index. It waits on the
 * shared future only when a pixmap of exactly the prepared size in the Off state is first asked
 * for. Other sizes, states and size queries go to a FamilyIcon, loaded lazily.
 */
#include "support/widgets/preparedicons.h"

#include "support/widgets/pictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <array>
#include <future>
#include <vector>

namespace natalis {

struct PreparedFamilyIcons::Drawn {
    QStringList names;
    QList<QSize> sizes; // in device pixels
    std::shared_future<std::vector<QImage>> images;
};

namespace {
class PreparedIconEngine : public QIconEngine {
public:
    PreparedIconEngine(std::shared_ptr<PreparedFamilyIcons::Drawn> drawn, qsizetype index)
        : m_drawn(std::move(drawn)), m_index(index) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Only the one prepared size in the Off state uses the drawn image: a 16x16 icon prepared
        // at ratio 2 serves only 32x32 requests.
        if (state == QIcon::Off && size == m_drawn->sizes[m_index]) {
            // One cached pixmap per mode, indexed by the mode's enum value, one slot for each of
            // QIcon's four modes.
            QPixmap& made = m_made[size_t(mode)];
            if (made.isNull()) {
                // get() blocks until the worker has drawn every picture, and returns at once after
                // that. A null image leaves `made` null, so the request falls through to the
                // scalable icon.
                const QImage& image = m_drawn->images.get()[size_t(m_index)];
                if (!image.isNull())
                    made = generated(mode, QPixmap::fromImage(image));
            }
            if (!made.isNull())
                return made;
        }
        return scalable().pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // Converts the logical rect to device pixels, so a 16x16 rect on a 2x device asks for
        // 32x32 and can hit the prepared image. Without a device the ratio is 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap shown = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        // Marks the pixmap as device pixels so it is drawn at full resolution inside the logical
        // rect.
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, shown);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scalable().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return scalable().availableSizes(mode, state);
    }

    QString key() const override { return QStringLiteral("natalis-prepared"); }

    // A clone shares the drawn results but starts with empty caches and no loaded scalable icon.
    QIconEngine* clone() const override { return new PreparedIconEngine(m_drawn, m_index); }

private:
    // The picture itself, for any other size or state: read only when such is asked for, as
    // reading it is most of the cost of making the icon.
    const QIcon& scalable() {
        // Loaded at most once per engine, at the first call that needs it.
        if (m_scalable.isNull())
            m_scalable = FamilyIcon(m_drawn->names[m_index]);
        return m_scalable;
    }

    // The picture as the style shows it in `mode`, as for every icon.
    static QPixmap generated(QIcon::Mode mode, const QPixmap& normal) {
        // Normal mode needs no change. Without a QApplication there is no widget style to ask, so
        // the picture is shown as it is.
        if (mode == QIcon::Normal || !qobject_cast<QApplication*>(QCoreApplication::instance()))
            return normal;
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        // A null result from the style falls back to the unchanged picture.
        const QPixmap made = QApplication::style()->generatedIconPixmap(mode, normal, &option);
        return made.isNull() ? normal : made;
    }

    std::shared_ptr<PreparedFamilyIcons::Drawn> m_drawn;
    qsizetype m_index;
    QIcon m_scalable;
    std::array<QPixmap, 4> m_made; // by mode
};
} // namespace

// InitFamilyPictures runs on the calling thread before the worker is started below.
PreparedFamilyIcons::PreparedFamilyIcons(const QList<std::pair<QString, QSize>>& icons,
                                         qreal devicePixelRatio)
    : m_drawn(std::make_shared<Drawn>()) {
    InitFamilyPictures();
    for (const auto& [name, size] : icons) {
        m_drawn->names << name;
        // Sizes are kept in device pixels, rounded: 16x16 at ratio 1.5 becomes 24x24.
        m_drawn->sizes << (QSizeF(size) * devicePixelRatio).toSize();
    }
    m_drawn->images =
        std::async(std::launch::async, [names = m_drawn->names, sizes = m_drawn->sizes] {
            std::vector<QImage> images;
            for (qsizetype i = 0; i < names.size(); ++i)
                images.push_back(FamilyPictureWithin(names[i], sizes[i]));
            return images;
        }).share();
}

// Lookup is by exact name, and a name listed twice uses its first entry. Unknown names get a plain
// FamilyIcon with nothing prepared.
QIcon PreparedFamilyIcons::icon(const QString& name) const {
    const qsizetype index = m_drawn->names.indexOf(name);
    if (index < 0)
        return FamilyIcon(name);
    return QIcon(new PreparedIconEngine(m_drawn, index));
}

} // namespace natalis
