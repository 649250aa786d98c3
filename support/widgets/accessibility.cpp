#include "support/widgets/accessibility.h"

#include <QWidget>

namespace natalis {

void DescribeByPanelHints(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->toolTip().isEmpty() ||
            !control->accessibleDescription().isEmpty())
            continue;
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
