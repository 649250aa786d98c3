#pragma once

#include "support/messagedialog.h"

#include <QDialog>
#include <QPointer>

class QPushButton;
class QTextBrowser;
class QToolButton;

namespace natalis {

// The program's message dialog for one request: an orange caption, a yellow body that shows
// the markup of the message with its picture, and one or two buttons. The first button accepts.
class MessageDialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialogWindow(const MessageRequest& request, QWidget* parent = nullptr);

    QPushButton* firstButton() const { return m_first; }
    QPushButton* secondButton() const { return m_second; } // null for a single button
    QTextBrowser* bodyView() const { return m_body; }
    // The picture a body refers to by name; null for an unknown name.
    static QImage Picture(const QString& name);

    static constexpr int CaptionHeight = 26;
    static constexpr int Margin = 12;
    static constexpr int MinimumWidth = 200;
    static constexpr int MinimumHeight = 100;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitToContent(const QString& body);
    QRect buttonArea() const;

    QString m_caption;
    QTextBrowser* m_body = nullptr;
    QWidget* m_buttonBar = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_second = nullptr;
    QToolButton* m_close = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_composited = false; // the desktop composes windows: round corners, a translucent body
};

// The window face of the messages: shows each request modally over the given window.
class WindowMessages : public MessageDialog {
public:
    explicit WindowMessages(QWidget* parentWindow = nullptr) : m_parent(parentWindow) {}
    void SetParentWindow(QWidget* parentWindow) { m_parent = parentWindow; }

protected:
    bool Present(const MessageRequest& request) override;

private:
    QPointer<QWidget> m_parent;
};

// Half of a screen length, rounded to the nearest integer with ties to the even one.
int HalfScreen(int length);

} // namespace natalis
