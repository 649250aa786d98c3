#include "viewing/htmlviewer.h"

#include "settings/settingsstore.h"
#include "support/codepage.h"
#include "support/messages.h"
#include "support/text.h"

#include <QFile>
#include <QStringConverter>

#include <array>

namespace natalis {

namespace {

constexpr std::array<FontSizeEntry, 5> fontSizes = {{
    {"Smallest", 9},
    {"Smaller", 10},
    {"Medium", 12},
    {"Larger", 16},
    {"Largest", 20},
}};

constexpr auto rgb = RgbColour;

constexpr std::array<PaletteColour, 40> palette = {{
    {rgb(0x00, 0x00, 0x00), "Black"},
    {rgb(0x99, 0x33, 0x00), "Brown"},
    {rgb(0x33, 0x33, 0x00), "Olive Green"},
    {rgb(0x00, 0x33, 0x00), "Dark Green"},
    {rgb(0x00, 0x33, 0x66), "Dark Teal"},
    {rgb(0x00, 0x00, 0x80), "Dark Blue"},
    {rgb(0x33, 0x33, 0x99), "Indigo"},
    {rgb(0x33, 0x33, 0x33), "Gray-80%"},
    {rgb(0x80, 0x00, 0x00), "Dark Red"},
    {rgb(0xFF, 0x66, 0x00), "Orange"},
    {rgb(0x80, 0x80, 0x00), "Dark Yellow"},
    {rgb(0x00, 0x80, 0x00), "Green"},
    {rgb(0x00, 0x80, 0x80), "Teal"},
    {rgb(0x00, 0x00, 0xFF), "Blue"},
    {rgb(0x66, 0x66, 0x99), "Blue-Gray"},
    {rgb(0x80, 0x80, 0x80), "Gray-50%"},
    {rgb(0xFF, 0x00, 0x00), "Red"},
    {rgb(0xFF, 0x99, 0x00), "Light Orange"},
    {rgb(0x99, 0xCC, 0x00), "Lime"},
    {rgb(0x33, 0x99, 0x66), "Sea Green"},
    {rgb(0x33, 0xCC, 0xCC), "Aqua"},
    {rgb(0x33, 0x66, 0xFF), "Light Blue"},
    {rgb(0x80, 0x00, 0x80), "Violet"},
    {rgb(0x96, 0x96, 0x96), "Gray-40%"},
    {rgb(0xFF, 0x00, 0xFF), "Pink"},
    {rgb(0xFF, 0xCC, 0x00), "Gold"},
    {rgb(0xFF, 0xFF, 0x00), "Yellow"},
    {rgb(0x00, 0xFF, 0x00), "Bright Green"},
    {rgb(0x00, 0xFF, 0xFF), "Turquoise"},
    {rgb(0x00, 0xCC, 0xFF), "Sky Blue"},
    {rgb(0x99, 0x33, 0x66), "Plum"},
    {rgb(0xC0, 0xC0, 0xC0), "Gray-25%"},
    {rgb(0xFF, 0x99, 0xCC), "Rose"},
    {rgb(0xFF, 0xCC, 0x99), "Tan"},
    {rgb(0xFF, 0xFF, 0x99), "Light Yellow"},
    {rgb(0xCC, 0xFF, 0xCC), "Light Green"},
    {rgb(0xCC, 0xFF, 0xFF), "Light Turquoise"},
    {rgb(0x99, 0xCC, 0xFF), "Pale Blue"},
    {rgb(0xCC, 0x99, 0xFF), "Lavender"},
    {rgb(0xFF, 0xFF, 0xFF), "White"},
}};

} // namespace

std::span<const FontSizeEntry> FontSizeTable() {
    return fontSizes;
}

int FontSizeFromName(const QString& name) {
    for (const auto& entry : fontSizes)
        if (name == QLatin1String(entry.name))
            return entry.points;
    return 0;
}

QString FontSizeName(int points) {
    for (const auto& entry : fontSizes)
        if (entry.points == points)
            return QString::fromLatin1(entry.name);
    return QString();
}

std::span<const PaletteColour> ColourDropDownPalette() {
    return palette;
}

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

HtmlViewer::HtmlViewer(const CallBackInformation& file, SettingsRecords& records,
                       SettingsStore& commonIni, Messages& messages, HtmlViewerFace& face)
    : m_file(file), m_records(records), m_messages(messages), m_face(face) {
    ReadHTMLviewerSettings(commonIni, m_records);
}

QString HtmlViewer::SourceHint(bool viewAsText) {
    return viewAsText ? QStringLiteral("View as HTML") : QStringLiteral("View as Text");
}

void HtmlViewer::showFile() {
    const GlobalOptions& o = m_records.global;
    // Sized first, so that the move can keep the whole window on the screen.
    m_face.ApplyViewerSettings(o);
    m_face.MoveTo(o.MainLeft + 50, o.MainTop + 50);
    m_face.SetCaption(QStringLiteral("Viewing: ") + m_file.HTMLfn);
    m_viewAsText = false;
    m_face.SetSourceHint(SourceHint(m_viewAsText), m_viewAsText);
    Load();
}

void HtmlViewer::toggleSource() {
    m_viewAsText = !m_viewAsText;
    m_face.SetSourceHint(SourceHint(m_viewAsText), m_viewAsText);
    Load();
}

void HtmlViewer::changeOptions() {
    m_face.RunOptions();
    if (m_records.global.HTMLviewerChanged) {
        m_face.ApplyViewerSettings(m_records.global);
        Load();
    }
}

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

void HtmlViewer::Load() {
    const auto text = ReadViewerFile(m_file.HTMLfn);
    if (!text) {
        // The page stays empty; the user learns why instead of seeing a blank window only.
        m_face.ShowContent(QString(), m_viewAsText, m_file.HTMLfn);
        m_messages.ShowSMD(MsgError, 0, QStringLiteral("Continue"), QString(),
                           QStringLiteral("Problem reading ") + AddQuotes(m_file.HTMLfn),
                           text.error());
        return;
    }
    m_face.ShowContent(*text, m_viewAsText, m_file.HTMLfn);
}

} // namespace natalis
