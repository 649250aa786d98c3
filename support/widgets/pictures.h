#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

namespace natalis {

// A picture of the program's icon family (resources/icons) by its file name, such as
// "download.svg"; sharp at every scale.
QIcon FamilyIcon(const QString& name);

// The picture drawn at `size` (logical pixels) for a screen of `devicePixelRatio`, stretched
// to that size; a null image for an unknown name.
QImage FamilyPicture(const QString& name, const QSize& size, qreal devicePixelRatio);

} // namespace natalis
