#pragma once

#include "settings/options.h"

#include <QString>

#include <array>
#include <optional>

namespace natalis {

class Messages;
class SettingsStore;

enum class ViewerFont { Normal, Preformatted };
enum class ViewerColour { Text, Background, Hyperlink, ActiveHyperlink };
inline constexpr int ViewerColourCount = 4;
enum class ViewerSizeBox { Width, Height };
// The entries of a colour drop-down: "Automatic" (the setting's own default), one of the
// palette's colours, or "More Colors..." (the system's colour dialog).
enum class ColourEntry { Automatic, Palette, MoreColors };

// What the options window's controls hold.
struct HtmlViewerOptionsValues {
    QString fontNormalText;
    QString fontPrefText;
    QString fontSizeText;
    std::array<Colour, ViewerColourCount> colours{};
    QString widthText;
    QString heightText;
};

// The window face of the HTML viewer's options.
class HtmlViewerOptionsFace {
public:
    virtual ~HtmlViewerOptionsFace() = default;
    virtual void MoveTo(int left, int top) = 0;
    // Fills the controls; filling is no change of the user's.
    virtual void ShowValues(const HtmlViewerOptionsValues& values) = 0;
    virtual HtmlViewerOptionsValues Values() const = 0;
    // Both font choosers draw their text at this size (0: at the window's own size).
    virtual void SetChooserFontSize(int points) = 0;
    virtual void SetColour(ViewerColour which, Colour colour) = 0;
    virtual void SetBoxText(ViewerSizeBox box, const QString& text) = 0;
    virtual void FocusSave() = 0;
    virtual void FocusCancel() = 0;
    virtual void FocusBox(ViewerSizeBox box) = 0;
    // The system's colour dialog; nothing when it was cancelled.
    virtual std::optional<Colour> ChooseColour(Colour initial) = 0;
    // Closes the window; `saved` for "Save changes".
    virtual void CloseForm(bool saved) = 0;
};

// What the HTML viewer's options window does. Its values are those of the records; "Save
// changes" copies the controls into the records, and closing the window in any way writes the
// records' "HTMLviewer" values to the common key when anything was touched
// (records.global.HTMLviewerChanged, which also tells the viewer to apply them again).
class HtmlViewerOptions {
public:
    HtmlViewerOptions(SettingsRecords& records, SettingsStore& commonIni, Messages& messages,
                      HtmlViewerOptionsFace& face);

    void loadValues();
    void takeFont(ViewerFont which);
    // A size picked from the list; a size typed into the box leaves the focus there.
    void takeFontSize(const QString& text);
    void showTypedFontSize(const QString& text);
    // `colour` is the palette's colour for ColourEntry::Palette and unused otherwise.
    void takeColour(ViewerColour which, ColourEntry entry, Colour colour = 0);
    void markSizeEdited();
    // Leaving a size box: a value below the minimum is refused with a message, set to the
    // minimum and the box gets the focus back (false). A valid value sends the focus to "Save
    // changes" when the box was left with the Return key (`toSave`); a user who moved to
    // another control stays there.
    bool leaveSizeBox(ViewerSizeBox box, bool toSave = true);
    void saveChanges();
    void cancel();
    // Whatever closed the window; false when changed values could not be stored (the user
    // was told).
    bool finish();

    static constexpr int MinimumWindowSize = 300;
    static constexpr int SizeBoxMaxLength = 4;
    // "Automatic": the colour the setting has when nothing is stored.
    static Colour AutomaticColour(ViewerColour which);
    // The number of a size box's text; 0 for an empty or non-numeric text.
    static int BoxNumber(const QString& text);

private:
    bool checkBox(ViewerSizeBox box, bool focusSaveWhenValid);
    Colour& colourField(ViewerColour which);

    SettingsRecords& m_records;
    SettingsStore& m_commonIni;
    Messages& m_messages;
    HtmlViewerOptionsFace& m_face;
};

} // namespace natalis
