#include "support/widgets/palette.h"

#include <QWidget>

#include <utility>

namespace natalis {

namespace {

QPalette makePalette() {
    const QColor navy(0x1F, 0x2F, 0x6F);
    const QColor window(0xEF, 0xEF, 0xEF);
    // Every role is set, for every group: a role left out would come from the theme.
    QPalette palette;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::WindowText, Qt::black},
        {QPalette::Window, window},
        {QPalette::Base, Qt::white},
        {QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7)},
        {QPalette::Text, Qt::black},
        {QPalette::Button, window},
        {QPalette::ButtonText, Qt::black},
        {QPalette::BrightText, Qt::white},
        {QPalette::Light, Qt::white},
        {QPalette::Midlight, QColor(0xCA, 0xCA, 0xCA)},
        {QPalette::Mid, QColor(0xB8, 0xB8, 0xB8)},
        {QPalette::Dark, QColor(0x9F, 0x9F, 0x9F)},
        {QPalette::Shadow, QColor(0x76, 0x76, 0x76)},
        // Navy: white text keeps its contrast on it, as it would not on a light blue.
        {QPalette::Highlight, navy},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC)},
        {QPalette::ToolTipText, Qt::black},
        {QPalette::PlaceholderText, QColor(0x5C, 0x5C, 0x5C)},
        {QPalette::Link, QColor(0x06, 0x45, 0xAD)},
        {QPalette::LinkVisited, QColor(0x55, 0x1A, 0x8B)},
    };
    for (const auto& [role, colour] : roles)
        palette.setColor(role, colour);
    const QColor greyed(0x76, 0x76, 0x76);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, greyed);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, greyed);
    return palette;
}

} // namespace

QPalette ProgramPalette() {
    // Made once: the grid's cells ask for it at every paint.
    static const QPalette palette = makePalette();
    return palette;
}

void UseProgramPalette(QWidget* window) {
    window->setPalette(ProgramPalette());
    window->setAttribute(Qt::WA_WindowPropagation);
}

} // namespace natalis
