#pragma once

#include "update/releasenotes.h"

#include <QDialog>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

namespace natalis {

class LogFile;

// A page view that fetches nothing itself: no local files and no network behind the page's
// back; links are handed to the window.
class PageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;
};

// The release notes window: the page at the release notes address, fetched by the program and
// shown in a text browser, with a link that opens it in the user's browser. A page that cannot
// be fetched is replaced by a message that says why. Links of the page open in the user's
// browser; nothing else is fetched. Stays on top of other windows; Escape closes it.
class TFrmUpdateInfo : public QDialog {
    Q_OBJECT
public:
    TFrmUpdateInfo(const QString& url, LogFile* log, QWidget* parent = nullptr);

    enum class State { Loading, Shown, Failed };
    State state() const { return m_state; }
    PageBrowser* browser() const { return m_browser; }
    QLabel* statusLabel() const { return m_status; }
    QPushButton* openInBrowserButton() const { return m_openInBrowser; }

    // Shows a page's text or the failure in its place, as a finished fetch does; a fetch still
    // running is dropped.
    void ShowPage(const PageText& page);
    void ShowFailure(const QString& reason);

    // Opens an address in the user's browser: the desktop's handler by default.
    std::function<bool(const QUrl&)> openUrl;

    static constexpr int ClientWidth = 584;
    static constexpr int ClientHeight = 568;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void linkClicked(const QUrl& link);

    QUrl m_url;
    LogFile* m_log;
    ReleaseNotesPage m_page;
    State m_state = State::Loading;
    bool m_shown = false;
    PageBrowser* m_browser = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_openInBrowser = nullptr;
};

// Shows the release notes at `url` modally over `parent` and returns when the user closed them.
void ShowReleaseNotes(QWidget* parent, const QString& url, LogFile* log);

} // namespace natalis
