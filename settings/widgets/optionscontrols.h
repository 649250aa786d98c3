#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class QToolButton;

namespace natalis {

// An edit box with small buttons inside its frame, at either end.
class EmbeddedButtonEdit : public QLineEdit {
    Q_OBJECT
public:
    enum Side { Left, Right };
    explicit EmbeddedButtonEdit(QWidget* parent = nullptr);
    // The button takes its icon at `iconSize` (device-independent pixels).
    QToolButton* addButton(Side side, const QIcon& icon, const QSize& iconSize,
                           const QString& toolTip);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();
    QList<std::pair<Side, QToolButton*>> m_buttons;
};

// A read-only field that shows a path or a file name; the whole text is its hint. Tab reaches
// it, so that a screen reader says its value.
class PathLabel : public QLineEdit {
    Q_OBJECT
public:
    explicit PathLabel(QWidget* parent = nullptr);
    void setPath(const QString& path);
    const QString& path() const { return m_path; }
    QSize minimumSizeHint() const override;

private:
    QString m_path;
};

// A push button with a coloured bevel: grey until the mouse first comes over it, magenta while it
// is over it, and after that its leave colour.
class BevelButton : public QPushButton {
    Q_OBJECT
public:
    static const QColor Grey;
    static const QColor Blue;
    static const QColor Magenta;

    BevelButton(const QString& text, const QIcon& icon, const QColor& leaveColour,
                QWidget* parent = nullptr);
    const QColor& bevelColour() const { return m_bevel; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setBevel(const QColor& colour);
    QColor m_leave;
    QColor m_bevel;
};

} // namespace natalis
