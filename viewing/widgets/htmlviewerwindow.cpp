/*
 * Shows one HTML file in a modal dialog, either as a rendered page or as its source text, and
 * prints it. ViewerBrowser is the page control: it loads only local or resource files, follows
 * only links within the page, and colours the run of link text under the mouse. TFrmHTMLviewer
 * builds the toolbar and the browser and sends each toolbar action to m_viewer, which calls back
 * through the window's face methods to apply the look, show content and print. Page counting and
 * printing each build a PrintLayout over the same printer, and tests can replace the print dialog
 * and the options window through the two function members.
 */
#include "viewing/widgets/htmlviewerwindow.h"

#include "settings/options.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/widgets/fitwindow.h"
#include "support/widgets/palette.h"
#include "viewing/widgets/htmlvieweroptionswindow.h"
#include "viewing/widgets/printlayout.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QScreen>
#include <QShowEvent>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace natalis {

ViewerBrowser::ViewerBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(tr("HTMLviewer"));
    // The browser never navigates by itself; the lambda below decides which clicked links do
    // anything.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    viewport()->setMouseTracking(true);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Only a link made of a fragment alone, such as "#intro", scrolls; "other.html#x" or any
        // link with a scheme does nothing.
        if (url.path().isEmpty() && !url.fragment().isEmpty())
            scrollToAnchor(url.fragment());
    });
}

QVariant ViewerBrowser::loadResource(int type, const QUrl& name) {
    const QString scheme = name.scheme();
    // An empty scheme is a relative name such as "pic.png", resolved against the base URL; file
    // and qrc names load, anything else gets an empty QVariant, so nothing is shown.
    if (!scheme.isEmpty() && !name.isLocalFile() && scheme != QLatin1String("qrc"))
        return QVariant(); // nothing from the network
    return QTextBrowser::loadResource(type, name);
}

void ViewerBrowser::mouseMoveEvent(QMouseEvent* event) {
    QTextBrowser::mouseMoveEvent(event);
    hoverLink(event->position().toPoint());
}

void ViewerBrowser::leaveEvent(QEvent* event) {
    QTextBrowser::leaveEvent(event);
    // A negative x tells hoverLink that no link is under the mouse, which clears the highlight.
    hoverLink(QPoint(-1, -1));
}

void ViewerBrowser::hoverLink(const QPoint& position) {
    const QString href = position.x() < 0 ? QString() : anchorAt(position);
    // The selections are rebuilt only when the link under the mouse changes, not on every move
    // within one link.
    if (href == m_hovered)
        return;
    m_hovered = href;
    QList<QTextEdit::ExtraSelection> selections;
    // With no active link colour set, the QColor is invalid and nothing is highlighted, though the
    // old highlight is still cleared below.
    if (!href.isEmpty() && m_activeLink.isValid()) {
        // The run of the link's text around the mouse, drawn in the active link colour.
        const int at = cursorForPosition(position).position();
        const QTextBlock block = cursorForPosition(position).block();
        int start = -1, end = -1;
        bool found = false;
        // Joins consecutive fragments carrying this href into a run from start to end, and drops a
        // run that ends without holding the mouse. Example: link fragments at 0–3 and 8–12 with
        // plain text between, mouse at 10: the first run closes at the plain text, 10 is outside,
        // so start resets; the second run opens at 8 and is still open when the block ends.
        for (auto it = block.begin(); !it.atEnd() && !found; ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isAnchor() && format.anchorHref() == href) {
                if (start < 0)
                    start = fragment.position();
                end = fragment.position() + fragment.length();
            } else if (start >= 0) {
                found = at >= start && at <= end;
                if (!found)
                    start = -1;
            }
        }
        // Tested again because a run that reaches the end of the block is never closed inside the
        // loop.
        if (start >= 0 && at >= start && at <= end) {
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(document());
            selection.cursor.setPosition(start);
            selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
            selection.format.setForeground(m_activeLink);
            selections << selection;
        }
    }
    // An empty list removes the previous highlight.
    setExtraSelections(selections);
}

TFrmHTMLviewer::TFrmHTMLviewer(QWidget* parent, const CallBackInformation& file,
                               SettingsRecords& settings, SettingsStore& commonIni,
                               Messages& messages)
    : QDialog(parent), m_settings(settings), m_commonIni(commonIni), m_messages(messages),
      m_viewer(file, settings, commonIni, messages, *this) {
    UseProgramPalette(this);
    setObjectName(QStringLiteral("FrmHTMLviewer"));
    setWindowTitle(tr("HTMLviewer"));
    setWindowIcon(FamilyIcon(QStringLiteral("view")));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setMinimumSize(ViewerMinimumSize);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);

    m_toolBar = MakeViewerToolBar(this);
    QAction* options =
        AddToolButton(m_toolBar, QStringLiteral("btnOptions"), QStringLiteral("viewer-options"),
                      tr("Options"), tr("Set program options"));
    m_toolBar->addSeparator();
    m_source = AddToolButton(m_toolBar, QStringLiteral("btnSource"), QStringLiteral("source"),
                             tr("Source"), tr(HtmlViewer::SourceHint(false).toUtf8().constData()));
    m_toolBar->addSeparator();
    QAction* print = AddToolButton(m_toolBar, QStringLiteral("btnPrint"), QStringLiteral("print"),
                                   tr("Print"), tr("Print the page"));
    m_toolBar->addSeparator();
    QAction* close = AddToolButton(m_toolBar, QStringLiteral("btnClose"), QStringLiteral("close"),
                                   tr("Close"), tr("Close the window."));
    layout->addWidget(m_toolBar);

    m_browser = new ViewerBrowser(this);
    m_browser->setAccessibleName(tr("Page"));
    m_browser->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_browser, 1);

    // The toolbar only forwards to m_viewer; the viewer then calls the face methods below.
    connect(options, &QAction::triggered, this, [this] { m_viewer.changeOptions(); });
    connect(m_source, &QAction::triggered, this, [this] { m_viewer.toggleSource(); });
    connect(print, &QAction::triggered, this, [this] { m_viewer.print(); });
    connect(close, &QAction::triggered, this, &QDialog::reject);

    // The page bounds are at least 1, so a document that counts 0 pages still offers the range 1
    // to 1.
    printDialog = [this](QPrinter& printer, int pageCount) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, std::max(1, pageCount));
        dialog.setFromTo(1, std::max(1, pageCount));
        // A modal dialog's own loop: the windows under it go on painting and answering.
        return dialog.exec() == QDialog::Accepted;
    };
    // A new options window for each call, over the same settings and common key as the viewer.
    showOptions = [this] {
        TfrmHTMLviewerOptions window(this, m_settings, m_commonIni, m_messages);
        // A modal dialog's own loop: the windows under it go on painting and answering.
        window.exec();
    };
}

TFrmHTMLviewer::~TFrmHTMLviewer() = default;

void TFrmHTMLviewer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows made by the program, such as the one exec starts, load the file; a restore from
    // the task bar keeps the page as it is.
    if (!event->spontaneous())
        m_viewer.showFile();
}

void TFrmHTMLviewer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_background.paint(painter, *this);
}

void TFrmHTMLviewer::MoveTo(int left, int top) {
    MoveOntoScreen(*this, QPoint(left, top));
}

void TFrmHTMLviewer::ApplyViewerSettings(const GlobalOptions& options) {
    m_look = MakeViewerLook(options, QApplication::palette());
    QPalette palette = m_browser->palette();
    palette.setColor(QPalette::Base, m_look.background);
    palette.setColor(QPalette::Text, m_look.text);
    palette.setColor(QPalette::Link, m_look.hyperlink);
    // Visited links keep the normal link colour.
    palette.setColor(QPalette::LinkVisited, m_look.hyperlink);
    m_browser->setPalette(palette);
    m_browser->setFont(m_look.normalFont);
    m_browser->document()->setDefaultStyleSheet(ViewerStyleSheet(m_look));
    m_browser->setActiveLinkColour(m_look.activeHyperlink);

    // The stored size, within the screen that shows the window.
    QSize size = m_look.clientSize;
    if (const QScreen* screen = this->screen()) {
        // Example: a stored 1600×1200 on a screen with 1366×728 available becomes 1366×728, then
        // no smaller than the minimum size; with no screen the stored size stands.
        size = size.boundedTo(screen->availableGeometry().size()).expandedTo(minimumSize());
    }
    resize(size);
}

void TFrmHTMLviewer::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TFrmHTMLviewer::SetSourceHint(const QString& hint, bool viewAsText) {
    const QString shown = tr(hint.toUtf8().constData());
    m_source->setToolTip(shown);
    m_source->setStatusTip(shown);
    // While the source is shown as text, the button carries the "rendered" icon; otherwise it
    // carries "source".
    m_source->setIcon(
        FamilyIcon(viewAsText ? QStringLiteral("rendered") : QStringLiteral("source")));
}

void TFrmHTMLviewer::ShowContent(const QString& text, bool asText, const QString& fileName) {
    if (asText) {
        // Source text is set as plain text in the preformatted family, at the page font's point
        // size, so markup shows as written.
        QFont source(m_look.preformattedFamily);
        source.setStyleHint(QFont::Monospace);
        source.setPointSize(m_look.normalFont.pointSize());
        m_browser->setFont(source);
        m_browser->setPlainText(text);
    } else {
        m_browser->setFont(m_look.normalFont);
        // Pictures beside the file load from there.
        const QUrl base = QUrl::fromLocalFile(fileName);
        // Set before setHtml so that relative picture names resolve while the page is read, and
        // again afterwards so that the document keeps this base.
        m_browser->document()->setBaseUrl(base);
        m_browser->setHtml(text);
        m_browser->document()->setBaseUrl(base);
    }
    m_browser->setFocus();
}

void TFrmHTMLviewer::RunOptions() {
    if (showOptions)
        showOptions();
}

int TFrmHTMLviewer::PrintPageCount() {
    // Counts on a fresh copy of the document laid out for m_printer; PrintPages lays it out the
    // same way, so the counts agree while the printer's settings stay the same.
    return PrintLayout(*m_browser->document(), m_printer).pageCount();
}

std::optional<HtmlViewerFace::PrintChoice> TFrmHTMLviewer::RunPrintDialog(int pageCount) {
    // The printer is reset to all pages, 1 to pageCount, before each dialog, so an earlier range
    // does not carry over.
    m_printer.setPrintRange(QPrinter::AllPages);
    m_printer.setFromTo(1, std::max(1, pageCount));
    // Without a dialog, or when it is cancelled, nothing is printed.
    if (!printDialog || !printDialog(m_printer, pageCount))
        return std::nullopt;
    PrintChoice choice;
    choice.pageRange = m_printer.printRange() == QPrinter::PageRange;
    choice.fromPage = m_printer.fromPage();
    choice.toPage = m_printer.toPage();
    return choice;
}

void TFrmHTMLviewer::PrintPages(int fromPage, int toPage) {
    PrintLayout layout(*m_browser->document(), m_printer);
    // A failed print is reported with the quoted file name and the printer's output file name.
    if (!layout.print(fromPage, toPage))
        m_messages.ShowSMD(MsgError, 0, QStringLiteral("Continue"), QString(),
                           tr("Problem printing %1").arg(AddQuotes(m_viewer.File().HTMLfn)),
                           m_printer.outputFileName());
}

} // namespace natalis
