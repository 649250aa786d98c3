#pragma once

class QWidget;

namespace natalis {

// Gives every control under `window` without a hint of its own the hint of the nearest panel
// around it as its description: the hint window shows that hint over the control, and a screen
// reader then says it when the control gets the focus.
void DescribeByPanelHints(QWidget* window);

} // namespace natalis
