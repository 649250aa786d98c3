/*
 * Downloads one http or https address into memory or, through a SafeFileWriter, into a file. start
 * resets all state and issues a GET; the reply's signals feed onMetaData, onReadyRead,
 * onRedirected and onFinished, while two single-shot timers end a download that stalls or runs too
 * long. Every ending goes through finish, which emits finished exactly once per start; fail keeps
 * only the first error, and stop detaches and aborts the reply first so it cannot call back.
 * Progress is throttled by updateProgress, and the free Format functions turn its numbers into
 * display text.
 */
#include "update/download.h"

#include "support/safefile.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cmath>

namespace natalis {

namespace {

// Compared case-insensitively, so "HTTPS" counts as well.
bool isWebScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// 0 when the reply carries no HTTP status, as after a connection failure; onFinished treats 0 as
// no answer rather than as an error status.
int statusOf(const QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// How often the progress is reported at most.
constexpr qint64 progressIntervalMs = 100;

// Why a redirect from `from` to `target` is not followed; empty when it may be.
QString redirectRefusal(const QUrl& from, const QUrl& target) {
    // Refuses any target that is not http or https, such as "ftp:" or "file:".
    if (!isWebScheme(target))
        return QStringLiteral("The server sent the download on to \"%1\", which is not an http or "
                              "https address; the download was stopped.")
            .arg(DisplayAddress(target));
    // Only the step from https down to http is refused; http to https is allowed.
    if (from.scheme().toLower() == QLatin1String("https") &&
        target.scheme().toLower() == QLatin1String("http"))
        return QStringLiteral("The server sent the download on from a secure address to the "
                              "insecure \"%1\"; the download was stopped.")
            .arg(DisplayAddress(target));
    return QString();
}

// The network layer's error text, with a reason where the layer gives none ("Decompression
// failed: " for data it cannot unpack).
QString networkErrorText(const QNetworkReply& reply) {
    QString text = reply.errorString().trimmed();
    // Only a text ending in a colon lacks a reason; any other is returned as it is.
    if (!text.endsWith(QLatin1Char(':')))
        return text;
    const QByteArray encoding = reply.rawHeader("Content-Encoding");
    return text + QLatin1Char(' ') +
           (encoding.isEmpty()
                ? QStringLiteral("the network layer gave no reason")
                : QStringLiteral("the server sent the file compressed (%1), and the compressed "
                                 "data are damaged or cut short")
                      .arg(QString::fromLatin1(encoding)));
}

} // namespace

QString DisplayAddress(const QUrl& url) {
    return url.toDisplayString(QUrl::RemoveUserInfo);
}

QString FormatByteCount(qint64 bytes) {
    // Below 1024 the exact count is shown, with the singular only for 1.
    if (bytes < 1024)
        return (bytes == 1
                    ? QCoreApplication::translate("natalis::DownloadProgressWindow", "%1 byte")
                    : QCoreApplication::translate("natalis::DownloadProgressWindow", "%1 bytes"))
            .arg(bytes);
    static const char* const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024;
    int unit = 0;
    // Divides while the value is at least 1024 and a larger unit is left, stopping at TB. For
    // 1,572,864 bytes: 1536 KB, then 1.5 MB, shown as "1.5 MB" since values under 10 keep one
    // decimal; 20,480 bytes gives "20 KB".
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QString::number(value, 'f', value < 10 ? 1 : 0) + QLatin1Char(' ') +
           QLatin1String(units[unit]);
}

QString FormatSeconds(qint64 seconds) {
    // Negative values are shown as 0 sec. 125 seconds gives "2:05 minutes", the seconds padded to
    // two digits.
    seconds = std::max<qint64>(seconds, 0);
    if (seconds < 60)
        return QCoreApplication::translate("natalis::DownloadProgressWindow", "%1 sec")
            .arg(seconds);
    return QCoreApplication::translate("natalis::DownloadProgressWindow", "%1:%2 minutes")
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString FormatTransferRate(double bytesPerSecond) {
    // A negative rate shows as 0; the rate is rounded to whole bytes before formatting.
    return QCoreApplication::translate("natalis::DownloadProgressWindow", "%1/sec")
        .arg(FormatByteCount(qint64(std::llround(std::max(bytesPerSecond, 0.0)))));
}

Download::Download(QNetworkAccessManager& network, QObject* parent)
    : QObject(parent), m_network(network) {
    // Both timers are single-shot; activity restarts the stall timer, while the duration timer
    // runs once from start.
    m_stallTimer.setSingleShot(true);
    connect(&m_stallTimer, &QTimer::timeout, this, &Download::onStalled);
    m_durationTimer.setSingleShot(true);
    connect(&m_durationTimer, &QTimer::timeout, this, &Download::onTimedOut);
}

Download::~Download() {
    if (m_reply) {
        // Disconnected before the abort, so the reply's finished signal cannot reach onFinished on
        // an object being destroyed; finished is not emitted here.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void Download::start(const QUrl& url, const QString& targetFile, const DownloadLimits& limits) {
    // Cancelling emits finished for the earlier download before this one's state is reset.
    if (m_running)
        cancel();
    m_url = url;
    m_limits = limits;
    m_data.clear();
    m_contentType.clear();
    m_progress = DownloadProgress();
    m_lastReportMs = -1;
    m_cancelled = false;
    m_errorCode = 0;
    m_errorText.clear();
    // Set before any early failure, so the queued finish still runs and emits finished.
    m_running = true;
    m_clock.start();

    // An early failure still finishes from the event loop, as every download does.
    const auto failSoon = [this](int code, const QString& text) {
        m_errorCode = code;
        m_errorText = text;
        QMetaObject::invokeMethod(this, &Download::finish, Qt::QueuedConnection);
    };
    // A URL without a host, or with another scheme, fails before any request is made.
    if (!url.isValid() || url.host().isEmpty() || !isWebScheme(url)) {
        failSoon(DownloadBadAddress,
                 QStringLiteral("\"%1\" is not an http or https address.").arg(url.toString()));
        return;
    }
    if (!targetFile.isEmpty()) {
        // The file at the name is replaced only by the complete file; a link there is written
        // through, as every file the program writes is.
        m_writer = std::make_unique<SafeFileWriter>(targetFile);
        if (!m_writer->open()) {
            failSoon(DownloadWriteFailed, QStringLiteral("%1 cannot be written: %2.")
                                              .arg(targetFile, m_writer->errorString()));
            return;
        }
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QLatin1String(DownloadUserAgent));
    // The network layer follows http and https redirects, never from https to http; the
    // download checks each as well (onRedirected). Asking it to wait for our word on each
    // redirect ended a second one with a bare status 100.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // The layer's own limit is one above ours, so onRedirected sees the extra redirect first and
    // reports it. With maxRedirects 10 the layer allows 11; the 11th redirected signal makes
    // m_redirects 11, which exceeds 10 and fails.
    request.setMaximumRedirectsAllowed(m_limits.maxRedirects + 1);
    m_redirects = 0;
    m_at = url;
    // Always fetched from the network, never from a cached copy.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Download::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::onReadyRead);
    connect(m_reply, &QNetworkReply::redirected, this, &Download::onRedirected);
    connect(m_reply, &QNetworkReply::finished, this, &Download::onFinished);
    // Restarted by every header or data event, so it fires only after stallTimeoutMs without any.
    m_stallTimer.start(m_limits.stallTimeoutMs);
    if (m_limits.maxDurationMs > 0)
        m_durationTimer.start(m_limits.maxDurationMs);
}

void Download::cancel() {
    if (!m_running)
        return;
    // Marked before finish, so finish drops the data while the error code stays 0.
    m_cancelled = true;
    stop();
    finish();
}

void Download::onMetaData() {
    m_stallTimer.start(m_limits.stallTimeoutMs);
    const int status = statusOf(m_reply);
    // Headers of a redirect or an error page say nothing about the file and are skipped.
    if (status < 200 || status > 299)
        return;
    m_contentType = m_reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A Content-Length above the limit ends the download before any body is read.
    if (length.isValid()) {
        m_progress.total = length.toLongLong();
        if (m_progress.total > m_limits.maxBytes) {
            fail(DownloadTooLarge,
                 QStringLiteral("The file at %1 is %2, more than the %3 this program downloads.")
                     .arg(DisplayAddress(m_reply->url()), FormatByteCount(m_progress.total),
                          FormatByteCount(m_limits.maxBytes)));
            return;
        }
    }
    updateProgress(true);
}

void Download::onReadyRead() {
    m_stallTimer.start(m_limits.stallTimeoutMs);
    // Read even for a non-2xx reply, so the reply's buffer is drained.
    const QByteArray chunk = m_reply->readAll();
    // The body of an error page or a redirect is not the file.
    const int status = statusOf(m_reply);
    if (status < 200 || status > 299)
        return;
    // Counted before the check, so the chunk that crosses the limit is neither written nor kept.
    m_progress.received += chunk.size();
    if (m_progress.received > m_limits.maxBytes) {
        fail(DownloadTooLarge,
             QStringLiteral("The file at %1 is larger than the %2 this program downloads.")
                 .arg(DisplayAddress(m_reply->url()), FormatByteCount(m_limits.maxBytes)));
        return;
    }
    if (m_writer) {
        m_writer->write(chunk);
        if (m_writer->failed()) {
            fail(DownloadWriteFailed, QStringLiteral("%1 cannot be written: %2.")
                                          .arg(m_writer->fileName(), m_writer->errorString()));
            return;
        }
    } else {
        m_data.append(chunk);
    }
    updateProgress(false);
}

void Download::tooManyRedirects(const QUrl& last) {
    fail(DownloadRedirectRefused,
         QStringLiteral("The server sent the download on too often, last to \"%1\"; the "
                        "download was stopped.")
             .arg(DisplayAddress(last)));
}

void Download::onRedirected(const QUrl& target) {
    // Counted here: past its own limit the network layer ends the reply without saying why.
    if (++m_redirects > m_limits.maxRedirects) {
        tooManyRedirects(target);
        return;
    }
    if (const QString refusal = redirectRefusal(m_at, target); !refusal.isEmpty()) {
        fail(DownloadRedirectRefused, refusal);
        return;
    }
    // Remembered so the next redirect is judged against the address it comes from, which decides
    // the https-to-http refusal.
    m_at = target;
}

void Download::onFinished() {
    m_stallTimer.stop();
    m_durationTimer.stop();
    QNetworkReply* reply = m_reply;
    const int status = statusOf(reply);
    const QByteArray location = reply->rawHeader("Location");
    const QNetworkReply::NetworkError error = reply->error();

    // The network layer refuses some redirects itself: other schemes, too many of them.
    if (error == QNetworkReply::TooManyRedirectsError) {
        tooManyRedirects(reply->url());
        return;
    }
    // A redirect the layer did not follow, such as to another scheme, ends here with its 3xx
    // status and Location, resolved against the reply's address; a refused one gets the refusal
    // text rather than the HTTP status.
    if (status >= 300 && status <= 399 && !location.isEmpty()) {
        const QUrl target = reply->url().resolved(QUrl::fromEncoded(location));
        if (const QString refusal = redirectRefusal(m_at, target); !refusal.isEmpty()) {
            fail(DownloadRedirectRefused, refusal);
            return;
        }
    }
    // Status 0 means no HTTP answer, so that case falls through to the network error checks.
    if (status != 0 && (status < 200 || status > 299)) {
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        fail(DownloadHttpStatus, QStringLiteral("The server answered %1%2 for %3.")
                                     .arg(status)
                                     .arg(reason.isEmpty() ? QString() : QLatin1Char(' ') + reason,
                                          DisplayAddress(reply->url())));
        return;
    }
    // A connection closed by the server gets its own text, with how much had arrived.
    if (error == QNetworkReply::RemoteHostClosedError) {
        fail(error, QStringLiteral("The connection to %1 ended before the whole file had "
                                   "arrived (%2 received).")
                        .arg(DisplayAddress(reply->url()), FormatByteCount(m_progress.received)));
        return;
    }
    if (error != QNetworkReply::NoError) {
        fail(
            error,
            QStringLiteral("%1 (%2).").arg(networkErrorText(*reply), DisplayAddress(reply->url())));
        return;
    }
    // A compressed body is counted unpacked, so only a plain one can be held to its length.
    if (m_progress.total >= 0 && m_progress.received < m_progress.total &&
        !reply->hasRawHeader("Content-Encoding")) {
        fail(DownloadIncomplete,
             QStringLiteral("The connection to %1 ended after %2 of %3.")
                 .arg(DisplayAddress(reply->url()), FormatByteCount(m_progress.received),
                      FormatByteCount(m_progress.total)));
        return;
    }
    if (m_writer && !m_writer->commit()) {
        fail(DownloadWriteFailed, QStringLiteral("%1 cannot be written: %2.")
                                      .arg(m_writer->fileName(), m_writer->errorString()));
        return;
    }
    // Cleared before finish, so neither stop nor the destructor aborts a reply that already ended;
    // it is deleted from the event loop.
    m_reply = nullptr;
    reply->deleteLater();
    finish();
}

void Download::onStalled() {
    fail(DownloadStalled,
         QStringLiteral("Nothing arrived from %1 for %2 seconds; the download was stopped.")
             .arg(DisplayAddress(m_url))
             .arg((m_limits.stallTimeoutMs + 999) / 1000));
}

void Download::onTimedOut() {
    fail(DownloadTimedOut,
         QStringLiteral("The download from %1 took longer than %2 seconds; it was stopped.")
             .arg(DisplayAddress(m_url))
             .arg((m_limits.maxDurationMs + 999) / 1000));
}

void Download::fail(int code, const QString& text) {
    // After finish nothing more is recorded, so a late timer or signal cannot change the outcome.
    if (!m_running)
        return;
    // Only the first error is kept; a later failure does not overwrite it.
    if (m_errorCode == 0) {
        m_errorCode = code;
        m_errorText = text;
    }
    stop();
    finish();
}

void Download::stop() {
    m_stallTimer.stop();
    m_durationTimer.stop();
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        // Detached before abort, so the reply's finished signal does not run onFinished again.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void Download::finish() {
    // Guards against a second finish, such as a queued early failure arriving after a cancel, so
    // finished is emitted once per start.
    if (!m_running)
        return;
    m_stallTimer.stop();
    m_durationTimer.stop();
    if (m_writer) {
        // A committed writer has nothing left to discard.
        m_writer->discard();
        m_writer.reset();
    }
    // After an error or a cancel, data() is empty even if some bytes had arrived.
    if (m_errorCode != 0 || m_cancelled)
        m_data.clear();
    // Cleared before finished is emitted, so a handler may call start again without cancelling
    // anything.
    m_running = false;
    updateProgress(true);
    emit finished();
}

void Download::updateProgress(bool force) {
    const qint64 elapsed = m_clock.isValid() ? m_clock.elapsed() : 0;
    // Outside forced reports, at most one report per 100 ms; the first report always goes out.
    if (!force && m_lastReportMs >= 0 && elapsed - m_lastReportMs < progressIntervalMs)
        return;
    m_lastReportMs = elapsed;
    m_progress.elapsedMs = elapsed;
    // The average since the start: 500,000 bytes after 2000 ms give 250,000 bytes per second; with
    // a total of 1,000,000, secondsLeft is ceil(500,000 / 250,000) = 2. Without a total or a rate,
    // secondsLeft stays -1.
    m_progress.bytesPerSecond = elapsed > 0 ? m_progress.received * 1000.0 / elapsed : 0;
    m_progress.secondsLeft = -1;
    if (m_progress.total >= 0 && m_progress.bytesPerSecond > 0)
        m_progress.secondsLeft =
            qint64(std::ceil((m_progress.total - m_progress.received) / m_progress.bytesPerSecond));
    emit progressed(m_progress);
}

} // namespace natalis
