/*
 * Supplies the viewers' shared look: icons from the program's embedded icon resources, a flat
 * toolbar with styled buttons, and a picture that stretches one of those icons over a widget. Each
 * function here that reads the resources first makes sure they are registered.
 */
#include "viewers/viewerlook.h"

#include <QAction>
#include <QImageReader>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

// Resources of a static library must be registered by name, outside any namespace.
static void initIconResources() {
    // A function-local static runs the registration once, on first use; C++ guarantees its
    // initialisation is thread-safe.
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(done);
}

namespace natalis {

QIcon ProgramIcon(const QString& name) {
    initIconResources();
    return QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
}

QToolBar* MakeViewerToolBar(QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setStyleSheet(QStringLiteral(
        "QToolBar { background: transparent; border: none; spacing: 4px; padding: 3px 6px; }"
        "QToolButton { border: 1px solid transparent; border-radius: 4px; padding: 3px; }"
        "QToolButton:hover { border-color: #FF00FF; background: rgba(255, 255, 255, 150); }"
        "QToolButton:pressed { background: rgba(255, 0, 255, 60); }"
        "QToolButton:disabled { background: transparent; }"));
    return bar;
}

// Buttons carry no text, only the icon, with the hint as both tooltip and status tip. The action
// and its button share the name, so either can be found by objectName.
QAction* AddToolButton(QToolBar* bar, const QString& name, const QString& picture,
                       const QString& hint) {
    QAction* action = bar->addAction(ProgramIcon(picture), QString());
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    if (QWidget* button = bar->widgetForAction(action))
        button->setObjectName(name);
    return action;
}

void StretchedPicture::paint(QPainter& painter, const QWidget& widget) {
    initIconResources();
    const qreal ratio = widget.devicePixelRatioF();
    const QSize size = (QSizeF(widget.size()) * ratio).toSize();
    // The image is re-read only when the widget's size in device pixels changes: a 100x50 widget
    // at ratio 2 needs a 200x100 image. Reading at the scaled size renders the SVG sharp rather
    // than stretching a bitmap.
    if (m_cache.size() != size) {
        QImageReader reader(QStringLiteral(":/icons/") + m_name + QStringLiteral(".svg"));
        reader.setScaledSize(size);
        m_cache = reader.read();
        m_cache.setDevicePixelRatio(ratio);
    }
    // If the picture cannot be read, the widget is filled with its window colour.
    if (m_cache.isNull())
        painter.fillRect(widget.rect(), widget.palette().window());
    else
        painter.drawImage(QPointF(0, 0), m_cache);
}

} // namespace natalis
