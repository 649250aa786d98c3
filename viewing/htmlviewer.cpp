/*
 * Holds the HTML file viewer's logic apart from its widgets. HtmlViewer decides what to show and
 * calls an HtmlViewerFace, which does the drawing, moving, dialogs and printing. showFile sets up
 * the window from the global options and loads the file. toggleSource flips between the rendered
 * page and its source, and changeOptions re-applies the settings only when they are marked
 * changed. Each of these ends in Load, which reads the file afresh through ReadViewerFile. The
 * file also holds the tables of named font sizes and of drop-down colours.
 */
#include "viewing/htmlviewer.h"

#include "settings/settingsstore.h"
#include "support/codepage.h"
#include "support/messages.h"
#include "support/text.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringConverter>

#include <array>

namespace natalis {

namespace {

// Named font sizes in points, smallest first. The names are marked for translation but stored in
// English, and the lookups below compare against that English form.
constexpr std::array<FontSizeEntry, 5> fontSizes = {{
    {QT_TRANSLATE_NOOP("natalis::TfrmHTMLviewerOptions", "Smallest"), 9},
    {QT_TRANSLATE_NOOP("natalis::TfrmHTMLviewerOptions", "Smaller"), 10},
    {QT_TRANSLATE_NOOP("natalis::TfrmHTMLviewerOptions", "Medium"), 12},
    {QT_TRANSLATE_NOOP("natalis::TfrmHTMLviewerOptions", "Larger"), 16},
    {QT_TRANSLATE_NOOP("natalis::TfrmHTMLviewerOptions", "Largest"), 20},
}};

// Short alias that keeps the colour table below readable.
constexpr auto rgb = RgbColour;

// Forty colours, each with a name marked for translation; ColourDropDownPalette hands them out in
// this order.
constexpr std::array<PaletteColour, 40> palette = {{
    {rgb(0x00, 0x00, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Black")},
    {rgb(0x99, 0x33, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Brown")},
    {rgb(0x33, 0x33, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Olive Green")},
    {rgb(0x00, 0x33, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Dark Green")},
    {rgb(0x00, 0x33, 0x66), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Dark Teal")},
    {rgb(0x00, 0x00, 0x80), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Dark Blue")},
    {rgb(0x33, 0x33, 0x99), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Indigo")},
    {rgb(0x33, 0x33, 0x33), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Gray-80%")},
    {rgb(0x80, 0x00, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Dark Red")},
    {rgb(0xFF, 0x66, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Orange")},
    {rgb(0x80, 0x80, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Dark Yellow")},
    {rgb(0x00, 0x80, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Green")},
    {rgb(0x00, 0x80, 0x80), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Teal")},
    {rgb(0x00, 0x00, 0xFF), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Blue")},
    {rgb(0x66, 0x66, 0x99), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Blue-Gray")},
    {rgb(0x80, 0x80, 0x80), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Gray-50%")},
    {rgb(0xFF, 0x00, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Red")},
    {rgb(0xFF, 0x99, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Light Orange")},
    {rgb(0x99, 0xCC, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Lime")},
    {rgb(0x33, 0x99, 0x66), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Sea Green")},
    {rgb(0x33, 0xCC, 0xCC), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Aqua")},
    {rgb(0x33, 0x66, 0xFF), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Light Blue")},
    {rgb(0x80, 0x00, 0x80), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Violet")},
    {rgb(0x96, 0x96, 0x96), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Gray-40%")},
    {rgb(0xFF, 0x00, 0xFF), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Pink")},
    {rgb(0xFF, 0xCC, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Gold")},
    {rgb(0xFF, 0xFF, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Yellow")},
    {rgb(0x00, 0xFF, 0x00), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Bright Green")},
    {rgb(0x00, 0xFF, 0xFF), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Turquoise")},
    {rgb(0x00, 0xCC, 0xFF), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Sky Blue")},
    {rgb(0x99, 0x33, 0x66), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Plum")},
    {rgb(0xC0, 0xC0, 0xC0), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Gray-25%")},
    {rgb(0xFF, 0x99, 0xCC), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Rose")},
    {rgb(0xFF, 0xCC, 0x99), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Tan")},
    {rgb(0xFF, 0xFF, 0x99), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Light Yellow")},
    {rgb(0xCC, 0xFF, 0xCC), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Light Green")},
    {rgb(0xCC, 0xFF, 0xFF), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Light Turquoise")},
    {rgb(0x99, 0xCC, 0xFF), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Pale Blue")},
    {rgb(0xCC, 0x99, 0xFF), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "Lavender")},
    {rgb(0xFF, 0xFF, 0xFF), QT_TRANSLATE_NOOP("natalis::ColourDropDown", "White")},
}};

} // namespace

std::span<const FontSizeEntry> FontSizeTable() {
    return fontSizes;
}

// Matches the English name exactly, case included, so "Larger" gives 16 and "larger" gives 0. An
// unknown name gives 0, which matches no entry.
int FontSizeFromName(const QString& name) {
    for (const auto& entry : fontSizes)
        if (name == QLatin1String(entry.name))
            return entry.points;
    return 0;
}

// The reverse lookup: a size not in the table, such as 11, gives an empty string.
QString FontSizeName(int points) {
    for (const auto& entry : fontSizes)
        if (entry.points == points)
            return QString::fromLatin1(entry.name);
    return QString();
}

std::span<const PaletteColour> ColourDropDownPalette() {
    return palette;
}

// A failure to open or read returns the file's error text. decoderForHtml picks the encoding from
// a byte order mark or a charset declaration in the page and falls back to UTF-8 when there is
// neither. So an undeclared file that is not valid UTF-8 fails the hasError check and reaches the
// last line.
Expected<QString, QString> ReadViewerFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return unexpected(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unexpected(file.errorString());
    QStringDecoder decode = QStringDecoder::decoderForHtml(bytes);
    if (decode.isValid()) {
        const QString text = decode(bytes);
        if (!decode.hasError())
            return text;
    }
    // A page in an encoding we have no decoder for, or not in the one it names, is taken to be
    // in the host's code page, as the program's other 8-bit files are.
    return DecodeWindows1252(bytes);
}

// Runs ReadHTMLviewerSettings on the common store and the shared records once, before any
// showFile.
HtmlViewer::HtmlViewer(const CallBackInformation& file, SettingsRecords& records,
                       SettingsStore& commonIni, Messages& messages, HtmlViewerFace& face)
    : m_file(file), m_records(records), m_messages(messages), m_face(face) {
    ReadHTMLviewerSettings(commonIni, m_records);
}

// The text names the other view, the one the button switches to: while the source is shown as
// text, it offers "View as HTML".
QString HtmlViewer::SourceHint(bool viewAsText) {
    // In English, as the log and the tests see it; the window shows it in the user's language.
    return viewAsText
               ? QStringLiteral(QT_TRANSLATE_NOOP("natalis::TFrmHTMLviewer", "View as HTML"))
               : QStringLiteral(QT_TRANSLATE_NOOP("natalis::TFrmHTMLviewer", "View as Text"));
}

void HtmlViewer::showFile() {
    const GlobalOptions& o = m_records.global;
    // Sized first, so that the move can keep the whole window on the screen.
    m_face.ApplyViewerSettings(o);
    // Offset by 50 right and down from the main window's stored left and top.
    m_face.MoveTo(o.MainLeft + 50, o.MainTop + 50);
    m_face.SetCaption(
        QCoreApplication::translate("natalis::TFrmHTMLviewer", "Viewing: %1").arg(m_file.HTMLfn));
    // Each showFile starts in the rendered view, whatever the last toggle was.
    m_viewAsText = false;
    m_face.SetSourceHint(SourceHint(m_viewAsText), m_viewAsText);
    Load();
}

void HtmlViewer::toggleSource() {
    m_viewAsText = !m_viewAsText;
    m_face.SetSourceHint(SourceHint(m_viewAsText), m_viewAsText);
    Load();
}

// The settings are re-applied and the file reloaded only when HTMLviewerChanged is set after the
// options dialog returns; otherwise nothing is redrawn.
void HtmlViewer::changeOptions() {
    m_face.RunOptions();
    if (m_records.global.HTMLviewerChanged) {
        m_face.ApplyViewerSettings(m_records.global);
        Load();
    }
}

// A cancelled print dialog gives no choice and prints nothing. Without a page range, the whole
// document is asked for as pages 1 to AllPagesLast.
void HtmlViewer::print() {
    const int pages = m_face.PrintPageCount();
    const auto choice = m_face.RunPrintDialog(pages);
    if (!choice)
        return;
    if (choice->pageRange)
        m_face.PrintPages(choice->fromPage, choice->toPage);
    else
        m_face.PrintPages(1, AllPagesLast);
}

// The file is read from disk on every Load, so changes made to it since the last view appear after
// a toggle or an options change.
void HtmlViewer::Load() {
    const auto text = ReadViewerFile(m_file.HTMLfn);
    if (!text) {
        // The page stays empty; the user learns why instead of seeing a blank window only.
        m_face.ShowContent(QString(), m_viewAsText, m_file.HTMLfn);
        // The message names the file in quotes and gives the read error text as its detail.
        m_messages.ShowSMD(MsgError, 0, QStringLiteral("Continue"), QString(),
                           QStringLiteral("Problem reading ") + AddQuotes(m_file.HTMLfn),
                           text.error());
        return;
    }
    m_face.ShowContent(*text, m_viewAsText, m_file.HTMLfn);
}

} // namespace natalis
