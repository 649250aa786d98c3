#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

namespace natalis {

// Makes the icon family's resources known (a static library's resources must be registered);
// FamilyIcon and FamilyPicture do it themselves.
void InitFamilyPictures();

// A picture of the program's icon family (resources/icons) by its name, such as "download" (or
// its file name "download.svg"); sharp at every scale.
QIcon FamilyIcon(const QString& name);

// The picture drawn at `size` (logical pixels) for a screen of `devicePixelRatio`, stretched
// to that size; a null image for an unknown name.
QImage FamilyPicture(const QString& name, const QSize& size, qreal devicePixelRatio);

// The picture drawn within `pixels` (device pixels) in its own proportions, as its icon draws it,
// on a transparent ground; a null image for an unknown name. Safe on any thread.
QImage FamilyPictureWithin(const QString& name, const QSize& pixels);

// A picture of the family stretched over a whole widget, such as the dialogs' sky; drawn again
// only when the widget's size or scale changes.
class StretchedPicture {
public:
    explicit StretchedPicture(const QString& name) : m_name(name) {}
    void paint(QPainter& painter, const QWidget& widget);

private:
    QString m_name;
    QImage m_cache;
};

} // namespace natalis
