/*
 * Turns a fetched release-notes page into displayable text, and builds the markup shown when the
 * fetch fails. ReleaseNotesPage owns a network manager and one Download. load starts the download,
 * and its finished signal becomes either loaded with the decoded page or failed with the error
 * text; a cancelled download emits neither. DecodePage tries the character set from the
 * Content-Type first, then the page's own byte-order mark or declaration, then UTF-8, and treats
 * the page as HTML unless it says text/plain.
 */
#include "update/releasenotes.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>

namespace natalis {

namespace {

// Takes the value after charset=, with or without double quotes, up to a quote, semicolon or
// blank, in any letter case: text/html; Charset="UTF-8" gives UTF-8. No match gives an empty
// string.
QString charsetOf(const QString& contentType) {
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return charset.match(contentType).captured(1);
}

QString decode(const QByteArray& bytes, const QString& contentType) {
    const QString named = charsetOf(contentType);
    if (!named.isEmpty()) {
        QStringDecoder decoder(named.toLatin1().constData(), QStringConverter::Flag::Default);
        // A name Qt does not know gives an invalid decoder, and decoding falls through to the
        // page's own byte-order mark or declaration.
        if (decoder.isValid())
            return decoder(bytes);
    }
    // encodingForHtml looks for a byte-order mark or an HTML charset declaration and returns
    // nothing when it finds neither.
    if (const auto encoding = QStringConverter::encodingForHtml(bytes)) {
        QStringDecoder decoder(*encoding);
        return decoder(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    // Bytes that are not valid UTF-8 are read as Latin-1 instead, which accepts every byte.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

PageText DecodePage(const QByteArray& bytes, const QString& contentType) {
    PageText page;
    page.text = decode(bytes, contentType);
    // Leading blanks are ignored, and an empty Content-Type counts as HTML.
    page.isHtml =
        !contentType.trimmed().startsWith(QLatin1String("text/plain"), Qt::CaseInsensitive);
    return page;
}

QString PageFailureHtml(const QUrl& url, const QString& reason) {
    const QString address = DisplayAddress(url).toHtmlEscaped();
    const QString heading = QCoreApplication::translate("natalis::TFrmUpdateInfo",
                                                        "The release notes cannot be shown.");
    const QString inBrowser = QCoreApplication::translate("natalis::TFrmUpdateInfo",
                                                          "You can read them in your browser:");
    // Every inserted text is HTML-escaped. %5 appears twice, and both are filled with the same
    // address.
    return QStringLiteral("<table style=\"margin: 16px;\"><tr>"
                          "<td><img src=\"%1\" width=\"32\" height=\"32\"></td>"
                          "<td style=\"padding-left: 12px;\">"
                          "<h3 style=\"color: #1F2F6F; margin-top: 4px;\">%2</h3>"
                          "<p>%3</p>"
                          "<p>%4<br><a href=\"%5\">%5</a></p>"
                          "</td></tr></table>")
        .arg(QLatin1String(PageFailurePicture), heading.toHtmlEscaped(), reason.toHtmlEscaped(),
             inBrowser.toHtmlEscaped(), address);
}

// m_network is declared before m_download, so it is constructed first and can be handed to the
// download; swapping the two members would pass it a manager that is not yet built.
ReleaseNotesPage::ReleaseNotesPage(QObject* parent) : QObject(parent), m_download(m_network) {
    connect(&m_download, &Download::finished, this, [this] {
        // Matches cancel(): a dropped fetch reports neither loaded nor failed.
        if (m_download.isCancelled())
            return;
        if (m_download.errorCode() != 0) {
            emit failed(m_download.errorText());
            return;
        }
        emit loaded(DecodePage(m_download.data(), m_download.contentType()));
    });
}

void ReleaseNotesPage::load(const QUrl& url) {
    m_url = url;
    DownloadLimits limits;
    limits.maxBytes = MaxBytes;
    // Only maxBytes is set, so the other limits keep their defaults; the empty file name is the
    // in-memory fetch. m_url is set first so that url() names the page being fetched.
    m_download.start(url, QString(), limits);
}

} // namespace natalis
