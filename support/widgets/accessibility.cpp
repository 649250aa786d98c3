/*
 * Accessibility adjustments for Qt widgets. DescribeByPanelHints copies the tooltip of the nearest
 * enclosing widget onto focusable controls that have none of their own. Two factories, each
 * installed once through a function-local static, make Qt build a value-only interface for every
 * QProgressBar and a notification-role interface for every AnnouncementLabel. An AnnouncementLabel
 * is a hidden one-pixel label whose announce() sets its accessible name, then hides and shows it.
 */
#include "support/widgets/accessibility.h"

#include <QAccessibleWidget>
#include <QProgressBar>
#include <QWidget>

namespace natalis {

void DescribeByPanelHints(QWidget* window) {
    // findChildren searches recursively, so controls nested at any depth are visited.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // Only controls that can take the focus are described; one with a tooltip or a description
        // of its own keeps it.
        if (control->focusPolicy() == Qt::NoFocus || !control->toolTip().isEmpty() ||
            !control->accessibleDescription().isEmpty())
            continue;
        // The walk stops before `window`, so the window's own tooltip is never used.
        for (QWidget* panel = control->parentWidget(); panel && panel != window;
             panel = panel->parentWidget()) {
            if (!panel->toolTip().isEmpty()) {
                control->setAccessibleDescription(panel->toolTip());
                break;
            }
        }
    }
}

} // namespace natalis

namespace natalis {

namespace {

class ReadOnlyProgressBar : public QAccessibleWidget {
public:
    explicit ReadOnlyProgressBar(QProgressBar* bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        const auto* bar = static_cast<const QProgressBar*>(widget());
        // Computed in 64 bits so the difference of two int limits cannot overflow. Minimum 20,
        // maximum 70 and value 40 give 20 * 100 / 50 = "40%"; an empty or inverted range gives
        // "0%".
        const qint64 span = qint64(bar->maximum()) - bar->minimum();
        const qint64 done = qint64(bar->value()) - bar->minimum();
        return QString::number(span > 0 ? done * 100 / span : 0) + QLatin1Char('%');
    }
};

QAccessibleInterface* progressBarAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("QProgressBar") && object && object->isWidgetType())
        return new ReadOnlyProgressBar(static_cast<QProgressBar*>(object));
    return nullptr;
}

} // namespace

void ReadProgressBarsOnly() {
    // The lambda runs only on the first call, so the factory is installed once per process.
    static const bool installed = [] {
        QAccessible::installFactory(progressBarAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace natalis

namespace natalis {

namespace {

QAccessibleInterface* announcementAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(AnnouncementLabel::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

AnnouncementLabel::AnnouncementLabel(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(announcementAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    // Kept one pixel in size at the parent's corner.
    setGeometry(0, 0, 1, 1);
    hide();
}

void AnnouncementLabel::announce(const QString& text) {
    setAccessibleName(text);
    // Hidden and shown again: a screen reader says a notification as it appears.
    hide();
    show();
}

} // namespace natalis
