#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <utility>

namespace natalis {

// Icons of the family (see FamilyIcon) whose pictures are drawn on another thread as soon as
// they are made, each at the one size it is shown at on a screen of `devicePixelRatio`: a
// window's first painting then finds them drawn. At any other size or scale an icon is drawn as
// it is asked for, as FamilyIcon's are; its other modes (disabled) are made from the same
// picture as the style makes them.
class PreparedFamilyIcons {
public:
    PreparedFamilyIcons(const QList<std::pair<QString, QSize>>& icons, qreal devicePixelRatio);
    // The icon of `name`; FamilyIcon(name) for a name not prepared.
    QIcon icon(const QString& name) const;

    struct Drawn;

private:
    std::shared_ptr<Drawn> m_drawn;
};

} // namespace natalis
