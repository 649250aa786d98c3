#include "viewing/widgets/viewercolours.h"

#include "viewing/htmlviewer.h"

#include <algorithm>
#include <optional>

namespace natalis {

namespace {

constexpr Colour SystemColourFlag = 0xFF000000;

// The palette role nearest to a system colour's meaning.
std::optional<QPalette::ColorRole> systemRole(unsigned index) {
    using R = QPalette;
    switch (index) {
    case 0:  // scroll bar
    case 15: // button face
        return R::Button;
    case 1:  // desktop
    case 4:  // menu
    case 10: // active border
    case 11: // inactive border
    case 30: // menu bar
        return R::Window;
    case 2:  // active caption
    case 13: // highlight
    case 27: // gradient of the active caption
    case 29: // menu highlight
        return R::Highlight;
    case 3: // inactive caption
    case 28:
        return R::Mid;
    case 5: // window
        return R::Base;
    case 6:  // window frame
    case 21: // dark 3D shadow
        return R::Shadow;
    case 7:  // menu text
    case 19: // inactive caption text
        return R::WindowText;
    case 8: // window text
        return R::Text;
    case 9:  // caption text
    case 14: // highlighted text
        return R::HighlightedText;
    case 12: // application workspace
    case 16: // button shadow
        return R::Dark;
    case 17: // grey text
        return R::PlaceholderText;
    case 18: // button text
        return R::ButtonText;
    case 20: // button highlight
        return R::Light;
    case 22: // 3D light
        return R::Midlight;
    case 23: // tooltip text
        return R::ToolTipText;
    case 24: // tooltip background
        return R::ToolTipBase;
    case 26: // hot light
        return R::Link;
    default:
        return std::nullopt;
    }
}

QString cssColour(const QColor& c) {
    return c.name(QColor::HexRgb);
}

QString cssFamily(const QString& family) {
    QString quoted = family;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QColor ToQColor(Colour colour, const QPalette& pal, QPalette::ColorRole fallback) {
    if ((colour & SystemColourFlag) == SystemColourFlag) {
        const auto role = systemRole(colour & 0xFFu);
        return pal.color(QPalette::Active, (colour & 0x00FFFF00u) == 0 && role ? *role : fallback);
    }
    if (colour & 0xFF000000u) // clNone, clDefault and other special values
        return pal.color(QPalette::Active, fallback);
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

Colour FromQColor(const QColor& colour) {
    const QColor c = colour.toRgb();
    return RgbColour(unsigned(c.red()), unsigned(c.green()), unsigned(c.blue()));
}

ViewerLook MakeViewerLook(const GlobalOptions& o, const QPalette& pal) {
    ViewerLook look;
    look.normalFont = QFont(o.HTMLviewerFontNormalText);
    look.normalFont.setPointSize(o.HTMLviewerFontSize > 0 ? o.HTMLviewerFontSize
                                                          : ViewerDefaultFontSize);
    look.preformattedFamily = o.HTMLviewerFontPrefText;
    look.text = ToQColor(o.HTMLviewerColorText, pal, QPalette::Text);
    look.background = ToQColor(o.HTMLviewerColorBackground, pal, QPalette::Base);
    look.hyperlink = ToQColor(o.HTMLviewerColorHyperlink, pal, QPalette::Link);
    look.activeHyperlink = ToQColor(o.HTMLviewerColorActiveHyper, pal, QPalette::Link);
    look.clientSize = QSize(std::max(o.HTMLviewerDefWidth, ViewerMinimumSize.width()),
                            std::max(o.HTMLviewerDefHeight, ViewerMinimumSize.height()));
    return look;
}

QString ViewerStyleSheet(const ViewerLook& look) {
    QString css = QStringLiteral("a { color: %1; }\n").arg(cssColour(look.hyperlink));
    if (!look.preformattedFamily.isEmpty())
        css += QStringLiteral("pre, code, tt, kbd, samp { font-family: %1; }\n")
                   .arg(cssFamily(look.preformattedFamily));
    return css;
}

} // namespace natalis
