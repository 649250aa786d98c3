#pragma once

#include <QLabel>

class QWidget;

namespace natalis {

// Gives every control under `window` without a hint of its own the hint of the nearest panel
// around it as its description: the hint window shows that hint over the control, and a screen
// reader then says it when the control gets the focus.
void DescribeByPanelHints(QWidget* window);

} // namespace natalis

namespace natalis {

// Progress bars are read by screen readers as what they are, a value the program shows: their
// role, name and value (as "40%"), without the value interface through which an assistive
// program could offer to raise or lower it. Installed once, for every progress bar.
void ReadProgressBarsOnly();

} // namespace natalis

namespace natalis {

// A label heard, not seen: a screen reader reads a label's name only when it has the focus, but
// says a notification when it appears. Each announce() makes it appear with its text, once.
class AnnouncementLabel : public QLabel {
    Q_OBJECT
public:
    explicit AnnouncementLabel(QWidget* parent);
    void announce(const QString& text);
};

} // namespace natalis
