#pragma once

#include "viewing/htmlviewer.h"
#include "viewing/widgets/viewercolours.h"
#include "viewing/widgets/viewerlook.h"

#include <QDialog>
#include <QPrinter>
#include <QTextBrowser>

#include <functional>
#include <memory>

class QAction;
class QToolBar;

namespace natalis {

struct SettingsRecords;
class Messages;
class SettingsStore;

// The viewer control: a page and the local files it refers to, never anything from the
// network; links lead to places in the page only; a link under the mouse takes its own colour.
class ViewerBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit ViewerBrowser(QWidget* parent = nullptr);
    void setActiveLinkColour(const QColor& colour) { m_activeLink = colour; }
    // The link under the mouse, empty when there is none.
    const QString& hoveredLink() const { return m_hovered; }

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void hoverLink(const QPoint& position);

    QColor m_activeLink;
    QString m_hovered;
};

// The HTML viewer: one file shown as a page or as its source, printed, and its look set in the
// options window. Created per file; modal.
class TFrmHTMLviewer : public QDialog, private HtmlViewerFace {
    Q_OBJECT
public:
    // Reads the "HTMLviewer" values of `commonIni` into `settings` now.
    TFrmHTMLviewer(QWidget* parent, const CallBackInformation& file, SettingsRecords& settings,
                   SettingsStore& commonIni, Messages& messages);
    ~TFrmHTMLviewer() override;

    HtmlViewer& viewer() { return m_viewer; }
    ViewerBrowser* browser() const { return m_browser; }
    QToolBar* toolBar() const { return m_toolBar; }
    QAction* sourceAction() const { return m_source; }
    QPrinter& printer() { return m_printer; }

    // The print dialog; tests answer it. By default the system's, for pages 1 to pageCount;
    // true when confirmed, the printer then holds the choice.
    std::function<bool(QPrinter& printer, int pageCount)> printDialog;
    // The options window, shown modally; tests drive it. By default TfrmHTMLviewerOptions.
    std::function<void()> showOptions;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void MoveTo(int left, int top) override;
    void ApplyViewerSettings(const GlobalOptions& options) override;
    void SetCaption(const QString& caption) override;
    void SetSourceHint(const QString& hint, bool viewAsText) override;
    void ShowContent(const QString& text, bool asText, const QString& fileName) override;
    void RunOptions() override;
    int PrintPageCount() override;
    std::optional<PrintChoice> RunPrintDialog(int pageCount) override;
    void PrintPages(int fromPage, int toPage) override;

    SettingsRecords& m_settings;
    SettingsStore& m_commonIni;
    Messages& m_messages;
    ViewerBrowser* m_browser = nullptr;
    QToolBar* m_toolBar = nullptr;
    QAction* m_source = nullptr;
    QPrinter m_printer{QPrinter::HighResolution};
    ViewerLook m_look;
    StretchedPicture m_background{QStringLiteral("background-dialog")};
    HtmlViewer m_viewer; // last: it reads the settings and uses the window
};

} // namespace natalis
