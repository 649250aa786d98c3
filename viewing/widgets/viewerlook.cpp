#include "viewing/widgets/viewerlook.h"

#include "support/widgets/pictures.h"

#include <QAction>
#include <QCoreApplication>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace natalis {

QToolBar* MakeViewerToolBar(QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // The button that shows the buttons a narrow window has no room for.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QCoreApplication::translate("natalis::ViewerLook", "More buttons"));
    bar->setStyleSheet(QStringLiteral(
        "QToolBar { background: transparent; border: none; spacing: 4px; padding: 3px 6px; }"
        "QToolButton { border: 1px solid transparent; border-radius: 4px; padding: 3px; }"
        "QToolButton:hover { border-color: #FF00FF; background: rgba(255, 255, 255, 150); }"
        "QToolButton:pressed { background: rgba(255, 0, 255, 60); }"
        "QToolButton:disabled { background: transparent; }"));
    return bar;
}

QAction* AddToolButton(QToolBar* bar, const QString& name, const QString& picture,
                       const QString& text, const QString& hint) {
    // The text is not shown, but a screen reader says it.
    QAction* action = bar->addAction(FamilyIcon(picture), text);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    if (QWidget* button = bar->widgetForAction(action)) {
        button->setObjectName(name);
        // Reachable with Tab like every other button of the window.
        button->setFocusPolicy(Qt::TabFocus);
    }
    return action;
}

} // namespace natalis
