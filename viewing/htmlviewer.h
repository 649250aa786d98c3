#pragma once

#include "settings/options.h"
#include "support/expected.h"

#include <QSize>
#include <QString>

#include <optional>
#include <span>

namespace natalis {

class Messages;
class SettingsStore;

// The file the result files browser hands to the HTML viewer.
struct CallBackInformation {
    QString HTMLfn;      // full path
    qint64 HTMLsize = 0; // bytes
};

// The viewer's font sizes by name, in the order the size box lists them.
struct FontSizeEntry {
    const char* name;
    int points;
};
std::span<const FontSizeEntry> FontSizeTable();
// The points of the entry named exactly `name`; 0 when no entry has that name.
int FontSizeFromName(const QString& name);
// The name of the first entry of `points`; empty when no entry has that size.
QString FontSizeName(int points);

// The 40 colours of the viewer options' colour drop-downs, row by row (eight to a row).
struct PaletteColour {
    Colour colour;
    const char* name;
};
std::span<const PaletteColour> ColourDropDownPalette();
inline constexpr int ColourDropDownColumns = 8;

inline constexpr int ViewerDefaultFontSize = 10;
inline constexpr QSize ViewerMinimumSize{472, 200};

// The text of a file the viewer shows, in the encoding its byte-order mark or its declaration
// names, else UTF-8; a page that is not in that encoding (or names one we cannot decode) is
// read as the host's code page. Fails with the system's reason.
Expected<QString, QString> ReadViewerFile(const QString& fileName);

// The window face of the HTML viewer.
class HtmlViewerFace {
public:
    virtual ~HtmlViewerFace() = default;
    virtual void MoveTo(int left, int top) = 0;
    // Puts fonts, colours and the client size into the viewer control and the window.
    virtual void ApplyViewerSettings(const GlobalOptions& options) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetSourceHint(const QString& hint, bool viewAsText) = 0;
    // Shows the text as a page, or as plain text, and gives the viewer control the focus.
    virtual void ShowContent(const QString& text, bool asText, const QString& fileName) = 0;
    // Shows the options window modally.
    virtual void RunOptions() = 0;
    // Pages the document in view takes on the printer.
    virtual int PrintPageCount() = 0;
    // The print dialog for `pageCount` pages; nothing when cancelled, else the pages asked for
    // (first and last, 1-based) or no range for all.
    struct PrintChoice {
        bool pageRange = false;
        int fromPage = 1;
        int toPage = 1;
    };
    virtual std::optional<PrintChoice> RunPrintDialog(int pageCount) = 0;
    virtual void PrintPages(int fromPage, int toPage) = 0;
};

// What the HTML viewer does: its settings read at creation, the showing, the source toggle,
// the options and the printing. The window only shows.
class HtmlViewer {
public:
    // Reads the "HTMLviewer" values of the common key into the records (every viewer sees what
    // was stored before it was created).
    HtmlViewer(const CallBackInformation& file, SettingsRecords& records, SettingsStore& commonIni,
               Messages& messages, HtmlViewerFace& face);

    void showFile();
    void toggleSource();
    void changeOptions();
    void print();

    const CallBackInformation& File() const { return m_file; }

    // "All pages" prints pages 1 to this (the printer stops at the last page).
    static constexpr int AllPagesLast = 9999;
    static QString SourceHint(bool viewAsText);

private:
    void Load();

    CallBackInformation m_file;
    SettingsRecords& m_records;
    Messages& m_messages;
    HtmlViewerFace& m_face;
    bool m_viewAsText = false;
};

} // namespace natalis
