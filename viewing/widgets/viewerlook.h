#pragma once

#include "support/widgets/pictures.h"

#include <QIcon>
#include <QImage>
#include <QString>

class QAction;
class QPainter;
class QToolBar;
class QWidget;

namespace natalis {

// A toolbar of picture-only buttons at 24 pixels, the same in every viewer window.
QToolBar* MakeViewerToolBar(QWidget* parent);
// A picture-only button of the toolbar with its hint; `name` is its object name (btnClose).
QAction* AddToolButton(QToolBar* bar, const QString& name, const QString& picture,
                       const QString& hint);

// The dialogs' sky, stretched over `widget`, drawn from the picture at the widget's size.
class StretchedPicture {
public:
    explicit StretchedPicture(const QString& name) : m_name(name) {}
    void paint(QPainter& painter, const QWidget& widget);

private:
    QString m_name;
    QImage m_cache;
};

} // namespace natalis
