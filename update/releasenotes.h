#pragma once

#include "update/download.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

namespace natalis {

// A fetched page as the release-notes window shows it.
struct PageText {
    QString text;
    bool isHtml = true;
};

// The page's text from its bytes: the character set of the Content-Type, else a byte-order mark
// or the page's own declaration, else UTF-8 (Latin-1 where that is not valid). A "text/plain"
// page is shown as plain text.
PageText DecodePage(const QByteArray& bytes, const QString& contentType);

// The markup shown in place of a page that could not be fetched: what went wrong and the
// address to open in a browser, beside the error picture named PageFailurePicture (the view
// provides it).
inline constexpr char PageFailurePicture[] = "Error4";
QString PageFailureHtml(const QUrl& url, const QString& reason);

// Fetches the release notes page for the window that shows it: into memory, at most 4 MB, with
// the program's user agent.
class ReleaseNotesPage : public QObject {
    Q_OBJECT
public:
    explicit ReleaseNotesPage(QObject* parent = nullptr);

    void load(const QUrl& url);
    // Drops a fetch still running; it reports nothing.
    void cancel() { m_download.cancel(); }
    const QUrl& url() const { return m_url; }

    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;

signals:
    void loaded(const natalis::PageText& page);
    void failed(const QString& reason);

private:
    QNetworkAccessManager m_network;
    Download m_download;
    QUrl m_url;
};

} // namespace natalis
