#pragma once

#include <QWidget>

class QTextDocument;

namespace natalis {

// The window shown while the host is being reached: a borderless 256 x 128 panel (laSplash), a
// rounded orange gradient with a red border, the caption at the top centre and a short HTML text
// below it, centred on its owner (or on the screen).
class TFrmSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int SplashWidth = 256;
    static constexpr int SplashHeight = 128;

    explicit TFrmSplash(QWidget* owner = nullptr);
    ~TFrmSplash() override;

    // The panel's caption and its HTML text.
    void setContent(const QString& caption, const QString& html);
    QString caption() const { return m_caption; }
    QString text() const; // the HTML text as plain text

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QTextDocument* m_text;
};

} // namespace natalis
