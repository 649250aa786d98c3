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
// A picture-only button of the toolbar with its hint; `name` is its object name (btnClose),
// `text` what it does in a word or two, for screen readers.
QAction* AddToolButton(QToolBar* bar, const QString& name, const QString& picture,
                       const QString& text, const QString& hint);

} // namespace natalis
