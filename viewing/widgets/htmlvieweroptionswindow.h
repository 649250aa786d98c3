#pragma once

#include "viewing/htmlvieweroptions.h"
#include "viewing/widgets/viewerlook.h"

#include <QComboBox>
#include <QDialog>
#include <QToolButton>

#include <array>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace natalis {

struct SettingsRecords;
class Messages;
class SettingsStore;

// A drop-down of the installed font families that draws its own text in the chosen face, and
// each family of its list in that family. A face that is not installed is listed too, so that
// a stored face is shown as it is stored.
class FontChooser : public QComboBox {
    Q_OBJECT
public:
    explicit FontChooser(QWidget* parent = nullptr);
    void setFace(const QString& family);
    QString face() const { return currentText(); }
    // The size the text is drawn at; 0 or less for the window's own size.
    void setDrawSize(int points);

signals:
    // The user picked a face from the list.
    void faceChosen(const QString& family);

private:
    void updateFont();
    int m_points = 0;
};

// A colour drop-down: the colour as a swatch, and a panel with "Automatic", the palette's 40
// colours and "More Colors...".
class ColourDropDown : public QToolButton {
    Q_OBJECT
public:
    explicit ColourDropDown(Colour automatic, QWidget* parent = nullptr);
    void setColour(Colour colour);
    Colour colour() const { return m_colour; }
    // What a click on an entry of the panel does, also for tests.
    void choose(ColourEntry entry, Colour colour = 0);
    QWidget* panel() const { return m_panel; }
    // What the colour is for ("Hyperlink"): a screen reader says it with the colour's name.
    void setCaption(const QString& caption);

signals:
    void entryChosen(natalis::ColourEntry entry, natalis::Colour colour);

private:
    void updateSwatch();

    Colour m_colour = 0;
    Colour m_automatic = 0;
    QWidget* m_panel = nullptr;
    QString m_caption;
};

// The HTML viewer's options: fonts, colours and the window size, saved into the common key
// when the window closes after a change.
class TfrmHTMLviewerOptions : public QDialog, private HtmlViewerOptionsFace {
    Q_OBJECT
public:
    TfrmHTMLviewerOptions(QWidget* parent, SettingsRecords& settings, SettingsStore& commonIni,
                          Messages& messages);
    ~TfrmHTMLviewerOptions() override;

    HtmlViewerOptions& options() { return m_options; }
    FontChooser* cbFontNormalText() const { return m_fontNormal; }
    FontChooser* cbFontPrefText() const { return m_fontPref; }
    QComboBox* cbFontSize() const { return m_fontSize; }
    ColourDropDown* colourDropDown(ViewerColour which) const { return m_colours[int(which)]; }
    QLineEdit* edDefWidth() const { return m_width; }
    QLineEdit* edDefHeight() const { return m_height; }
    QPushButton* btnUpdate() const { return m_save; }
    QPushButton* btnCancel() const { return m_cancel; }

    // The system's colour dialog; tests answer it. An invalid colour means cancelled.
    std::function<QColor(const QColor& initial)> colourDialog;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveTo(int left, int top) override;
    void ShowValues(const HtmlViewerOptionsValues& values) override;
    HtmlViewerOptionsValues Values() const override;
    void SetChooserFontSize(int points) override;
    void SetColour(ViewerColour which, Colour colour) override;
    void SetBoxText(ViewerSizeBox box, const QString& text) override;
    void FocusSave() override;
    void FocusCancel() override;
    void FocusBox(ViewerSizeBox box) override;
    std::optional<Colour> ChooseColour(Colour initial) override;
    void CloseForm(bool saved) override;

    QLineEdit* box(ViewerSizeBox which) const;
    // The window's four panels, each wired to the options.
    QGroupBox* fontsPanel();
    QGroupBox* coloursPanel();
    QGroupBox* sizesPanel();
    QGroupBox* actionPanel();

    HtmlViewerOptions m_options;
    FontChooser* m_fontNormal = nullptr;
    FontChooser* m_fontPref = nullptr;
    QComboBox* m_fontSize = nullptr;
    std::array<ColourDropDown*, ViewerColourCount> m_colours{};
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    StretchedPicture m_background{QStringLiteral("background-dialog")};
    bool m_closed = false;
};

} // namespace natalis
