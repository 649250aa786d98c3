/*
 * Connects the HTML viewer's options window to the shared settings records. loadValues copies the
 * records' "HTMLviewer" fields into the window's controls and clears
 * records.global.HTMLviewerChanged. Each later handler sets that flag as the user edits.
 * saveChanges checks both size boxes before copying the controls back into the records. cancel
 * clears the flag. finish runs however the window closed and writes to the common key only while
 * the flag is set. colourField ties each ViewerColour to its record field, so loading and saving
 * walk all four colours in one loop.
 */
#include "viewing/htmlvieweroptions.h"

#include "settings/settingsstore.h"
#include "support/messages.h"
#include "viewing/htmlviewer.h"

namespace natalis {

namespace {

// Gives the stored setting's name for a colour, which AutomaticColour looks up among the Common
// key's definitions.
const char* colourValueName(ViewerColour which) {
    switch (which) {
    case ViewerColour::Text:
        return "ColorText";
    case ViewerColour::Background:
        return "ColorBackground";
    case ViewerColour::Hyperlink:
        return "ColorHyperlink";
    case ViewerColour::ActiveHyperlink:
        return "ColorActiveHyper";
    }
    return "";
}

} // namespace

HtmlViewerOptions::HtmlViewerOptions(SettingsRecords& records, SettingsStore& commonIni,
                                     Messages& messages, HtmlViewerOptionsFace& face)
    : m_records(records), m_commonIni(commonIni), m_messages(messages), m_face(face) {}

// Returns the definition's default value, or colours::Default when FindSetting finds no definition
// under that name.
Colour HtmlViewerOptions::AutomaticColour(ViewerColour which) {
    const SettingDefinition* def =
        FindSetting(QString::fromLatin1(colourValueName(which)), SettingsKey::Common);
    return def ? def->defaultValue.value<Colour>() : colours::Default;
}

// Trims the text before reading it. For example, " 640 " gives 640, while "64a" or "" gives 0,
// which checkBox then treats as below the minimum.
int HtmlViewerOptions::BoxNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Returns a reference into the records, so loadValues reads and saveChanges writes the same field.
// ActiveHyperlink, and any value outside the enum, reach the field after the switch.
Colour& HtmlViewerOptions::colourField(ViewerColour which) {
    GlobalOptions& g = m_records.global;
    switch (which) {
    case ViewerColour::Text:
        return g.HTMLviewerColorText;
    case ViewerColour::Background:
        return g.HTMLviewerColorBackground;
    case ViewerColour::Hyperlink:
        return g.HTMLviewerColorHyperlink;
    case ViewerColour::ActiveHyperlink:
        break;
    }
    return g.HTMLviewerColorActiveHyper;
}

void HtmlViewerOptions::loadValues() {
    GlobalOptions& g = m_records.global;
    // Opens the window 50 pixels to the right of and below the main window's stored corner.
    m_face.MoveTo(g.MainLeft + 50, g.MainTop + 50);
    // Cleared before the controls are filled, because filling them is not a user change; only the
    // handlers below set the flag again.
    g.HTMLviewerChanged = false;
    HtmlViewerOptionsValues values;
    values.fontNormalText = g.HTMLviewerFontNormalText;
    values.fontPrefText = g.HTMLviewerFontPrefText;
    values.fontSizeText = FontSizeName(g.HTMLviewerFontSize);
    for (int i = 0; i < ViewerColourCount; ++i)
        values.colours[i] = colourField(ViewerColour(i));
    values.widthText = QString::number(g.HTMLviewerDefWidth);
    values.heightText = QString::number(g.HTMLviewerDefHeight);
    m_face.ShowValues(values);
    // Uses the stored points rather than the name's lookup, so the choosers follow the real size
    // even when it is not in the list.
    m_face.SetChooserFontSize(g.HTMLviewerFontSize);
    m_face.FocusCancel();
}

void HtmlViewerOptions::takeFont(ViewerFont) {
    m_records.global.HTMLviewerChanged = true;
    m_face.FocusSave();
}

void HtmlViewerOptions::takeFontSize(const QString& text) {
    showTypedFontSize(text);
    m_face.FocusSave();
}

// Typed text that names no listed size gives 0, so both choosers fall back to the window's own
// size.
void HtmlViewerOptions::showTypedFontSize(const QString& text) {
    m_face.SetChooserFontSize(FontSizeFromName(text));
    m_records.global.HTMLviewerChanged = true;
}

// The flag is set before the switch, so it stays set even when the colour dialog is cancelled.
void HtmlViewerOptions::takeColour(ViewerColour which, ColourEntry entry, Colour colour) {
    m_records.global.HTMLviewerChanged = true;
    switch (entry) {
    case ColourEntry::Automatic:
        m_face.SetColour(which, AutomaticColour(which));
        break;
    case ColourEntry::Palette:
        m_face.SetColour(which, colour);
        break;
    case ColourEntry::MoreColors: {
        // The dialog opens on the colour the drop-down shows now, which may already differ from
        // the stored one.
        const Colour current = m_face.Values().colours[int(which)];
        if (const auto chosen = m_face.ChooseColour(current))
            m_face.SetColour(which, *chosen);
        break;
    }
    }
}

void HtmlViewerOptions::markSizeEdited() {
    m_records.global.HTMLviewerChanged = true;
}

bool HtmlViewerOptions::leaveSizeBox(ViewerSizeBox box, bool toSave) {
    return checkBox(box, toSave);
}

// For example, a width of "250" is below 300: a message is shown, the box is reset to "300", the
// box gets the focus back, and the result is false.
bool HtmlViewerOptions::checkBox(ViewerSizeBox box, bool focusSaveWhenValid) {
    const HtmlViewerOptionsValues values = m_face.Values();
    const QString& text = box == ViewerSizeBox::Width ? values.widthText : values.heightText;
    if (BoxNumber(text) >= MinimumWindowSize) {
        if (focusSaveWhenValid)
            m_face.FocusSave();
        return true;
    }
    m_messages.ShowSMD(
        MsgError, 0, QStringLiteral("OK"), QString(),
        QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Invalid value!")),
        QStringLiteral(
            QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Range is from 300 to ??")));
    m_face.SetBoxText(box, QString::number(MinimumWindowSize));
    m_face.FocusBox(box);
    return false;
}

void HtmlViewerOptions::saveChanges() {
    // A box left below the minimum by a click straight on this button is refused here too, so
    // that such a size is never stored.
    if (!checkBox(ViewerSizeBox::Width, false) || !checkBox(ViewerSizeBox::Height, false))
        return;
    // Read again only after both checks pass, so each box holds at least MinimumWindowSize.
    const HtmlViewerOptionsValues values = m_face.Values();
    GlobalOptions& g = m_records.global;
    g.HTMLviewerFontNormalText = values.fontNormalText;
    g.HTMLviewerFontPrefText = values.fontPrefText;
    // A text that names no size (the empty box of a size not in the list) keeps the size.
    if (const int points = FontSizeFromName(values.fontSizeText); points > 0)
        g.HTMLviewerFontSize = points;
    for (int i = 0; i < ViewerColourCount; ++i)
        colourField(ViewerColour(i)) = values.colours[i];
    g.HTMLviewerDefWidth = BoxNumber(values.widthText);
    g.HTMLviewerDefHeight = BoxNumber(values.heightText);
    m_face.CloseForm(true);
}

void HtmlViewerOptions::cancel() {
    // Clearing the flag makes finish write nothing, and the records were never touched by the
    // controls.
    m_records.global.HTMLviewerChanged = false;
    m_face.CloseForm(false);
}

bool HtmlViewerOptions::finish() {
    if (!m_records.global.HTMLviewerChanged)
        return true;
    // The flag is left set after writing, so the viewer can still see that its settings changed.
    if (WriteHTMLviewerSettings(m_commonIni, m_records))
        return true;
    // The store's own error text is shown as the message's second line.
    m_messages.ShowSMD(MsgError, 0, QStringLiteral("Continue"), QString(),
                       QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                        "The viewer settings could not be saved")),
                       m_commonIni.ErrorString());
    return false;
}

} // namespace natalis
