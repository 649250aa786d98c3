/*
 * Shows release notes fetched through a ReleaseNotesPage in a text browser that loads no resources
 * of its own. The fetch starts at the first show: showEvent calls FormShow once, which positions
 * the window, sets the Loading state and asks the page to load. The page's loaded or failed signal
 * then lands in ShowPage or ShowFailure. Each of these cancels the fetch, records the state, and
 * fills the browser and the status bar. Link clicks reach linkClicked because the browser's own
 * link following is off, and outside addresses go to the replaceable openUrl function.
 */
#include "update/widgets/releasenoteswindow.h"

#include "support/widgets/fitwindow.h"

#include "support/logfile.h"
#include "support/widgets/messagedialog.h"
#include "support/widgets/palette.h"
#include "support/widgets/pictures.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace natalis {

// An empty QVariant makes every resource the page refers to count as missing. Resources added to
// the document with addResource are found in its cache before this is asked, which is how the
// failure picture still shows.
QVariant PageBrowser::loadResource(int type, const QUrl& name) {
    Q_UNUSED(type);
    Q_UNUSED(name);
    // A page from the web must not show the user's own files, and its pictures are left out.
    return QVariant();
}

TFrmUpdateInfo::TFrmUpdateInfo(const QString& url, LogFile* log, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint),
      m_url(url), m_log(log) {
    UseProgramPalette(this);
    // Both the Open in browser button and linkClicked go through this member, so replacing it
    // redirects every outside address.
    openUrl = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    setWindowTitle(tr("Release Notes"));
    setWindowIcon(FamilyIcon(QStringLiteral("release-notes.svg")));
    setSizeGripEnabled(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_browser = new PageBrowser(this);
    m_browser->setAccessibleName(tr("Release notes"));
    m_browser->setFrameShape(QFrame::NoFrame);
    // Off, so that clicks reach linkClicked instead of the browser following them itself.
    m_browser->setOpenLinks(false);
    m_browser->document()->setDocumentMargin(12);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &TFrmUpdateInfo::linkClicked);
    outer->addWidget(m_browser, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("releaseNotesBar"));
    bar->setStyleSheet(
        QStringLiteral("#releaseNotesBar { background: #DDF1FA; border-top: 1px solid #87CEEB; }"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 6, 8, 6);
    barLayout->setSpacing(8);
    m_status = new QLabel(bar);
    m_status->setStyleSheet(QStringLiteral("color: #1F2F6F;"));
    // Plain text, so that a host name or failure reason in the status is never read as markup.
    m_status->setTextFormat(Qt::PlainText);
    barLayout->addWidget(m_status, 1);
    m_openInBrowser = new QPushButton(FamilyIcon(QStringLiteral("release-notes.svg")),
                                      tr("Open in browser"), bar);
    m_openInBrowser->setToolTip(m_url.toDisplayString());
    m_openInBrowser->setAutoDefault(false);
    connect(m_openInBrowser, &QPushButton::clicked, this, [this] {
        if (openUrl)
            openUrl(m_url);
    });
    barLayout->addWidget(m_openInBrowser);
    outer->addWidget(bar);

    connect(&m_page, &ReleaseNotesPage::loaded, this, &TFrmUpdateInfo::ShowPage);
    connect(&m_page, &ReleaseNotesPage::failed, this, &TFrmUpdateInfo::ShowFailure);

    resize(SizeOnScreen(*this, QSize(ClientWidth, ClientHeight)));
}

// Only the first show starts the fetch; showing the window again after hiding it leaves the page
// as it is.
void TFrmUpdateInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmUpdateInfo::FormShow() {
    if (m_log)
        m_log->WriteToLog(QStringLiteral("frmUpdateInfo.FormShow"), QStringLiteral("Enter"));
    MoveOntoScreen(*this, frameGeometry().topLeft());
    m_state = State::Loading;
    m_status->setText(tr("Loading the release notes from %1 \u2026")
                          .arg(m_url.host().isEmpty() ? m_url.toDisplayString() : m_url.host()));
    m_page.load(m_url);
}

void TFrmUpdateInfo::ShowPage(const PageText& page) {
    m_page.cancel();
    m_state = State::Shown;
    // HTML is rendered; any other text is shown verbatim, so angle brackets in it are not taken
    // for markup.
    if (page.isHtml)
        m_browser->setHtml(page.text);
    else
        m_browser->setPlainText(page.text);
    m_status->setText(tr("Release notes from %1").arg(m_url.host()));
}

void TFrmUpdateInfo::ShowFailure(const QString& reason) {
    m_page.cancel();
    m_state = State::Failed;
    m_browser->setHtml(PageFailureHtml(m_url, reason));
    // After the markup: setting it empties the document's resources.
    m_browser->document()->addResource(
        QTextDocument::ImageResource, QUrl(QLatin1String(PageFailurePicture)),
        MessageDialogWindow::Picture(QLatin1String(PageFailurePicture)));
    m_status->setText(tr("The release notes could not be fetched."));
}

void TFrmUpdateInfo::linkClicked(const QUrl& link) {
    // A link within the page moves there; one to another page opens in the browser.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        m_browser->scrollToAnchor(link.fragment());
        return;
    }
    // Relative links resolve against the release notes address. Only http, https and mailto
    // targets are handed on; file and other schemes are dropped without a word.
    const QUrl target = m_url.resolved(link);
    const QString scheme = target.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("mailto")) &&
        openUrl)
        openUrl(target);
}

// Accept, reject, Escape and the close box all pass through done, so this is the one place the
// closing is logged, and only while the window is still visible.
void TFrmUpdateInfo::done(int result) {
    if (isVisible() && m_log)
        m_log->WriteToLog(QStringLiteral("frmUpdateInfo.FormClose"),
                          QStringLiteral("Closed with caFree"));
    QDialog::done(result);
}

// The window lives on the stack, so it and its page object are destroyed when exec returns.
void ShowReleaseNotes(QWidget* parent, const QString& url, LogFile* log) {
    TFrmUpdateInfo window(url, log, parent);
    // A modal dialog's own loop: the windows under it go on painting and answering.
    window.exec();
}

} // namespace natalis
