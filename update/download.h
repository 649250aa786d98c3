#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace natalis {

class SafeFileWriter;

// The user agent every download of the program sends.
inline constexpr char DownloadUserAgent[] = "WebCopy";

// Error codes of a download beyond the network layer's own (QNetworkReply::NetworkError, all
// below 1000). Every code is greater than 0; 0 means no error.
enum DownloadError {
    DownloadHttpStatus = 1001,      // the server answered with a status other than 2xx
    DownloadTooLarge = 1002,        // more bytes than the limit allows
    DownloadRedirectRefused = 1003, // sent on to an address we do not follow
    DownloadWriteFailed = 1004,     // the target file could not be written
    DownloadStalled = 1005,         // nothing arrived for too long
    DownloadIncomplete = 1006,      // the connection ended before the announced size
    DownloadBadAddress = 1007,      // the address is not an http or https address
    DownloadBadFileName = 1008,     // the address names no usable file
    DownloadTimedOut = 1009,        // the whole download took too long
};

// What a download may take.
struct DownloadLimits {
    qint64 maxBytes = qint64(1) << 30;
    int stallTimeoutMs = 30000; // the longest wait for the next bytes
    int maxDurationMs = 0;      // the longest the whole download may take; 0: no limit
    int maxRedirects = 10;
};

// How far a download has come.
struct DownloadProgress {
    qint64 received = 0;
    qint64 total = -1; // -1 while the server has not said
    qint64 elapsedMs = 0;
    double bytesPerSecond = 0; // the average since the start
    qint64 secondsLeft = -1;   // -1 when it cannot be estimated
};

// One HTTP or HTTPS download, into a file or into memory, with the user agent "WebCopy".
// A file is written to a temporary file beside it and renamed when the download is complete:
// a failed or cancelled download leaves nothing under the target's name and an existing file
// stays as it was. Redirects are followed only to http or https addresses and never from https
// to http. The download ends when more than the limit arrives or nothing arrives for too long.
class Download : public QObject {
    Q_OBJECT
public:
    explicit Download(QNetworkAccessManager& network, QObject* parent = nullptr);
    ~Download() override;

    // Starts the download into `targetFile`, or into memory when it is empty. A download still
    // running is cancelled first.
    void start(const QUrl& url, const QString& targetFile, const DownloadLimits& limits = {});
    // Stops the download; it then finishes as cancelled, without an error.
    void cancel();

    bool isRunning() const { return m_running; }
    bool isCancelled() const { return m_cancelled; }
    // 0 when the download succeeded or was cancelled.
    int errorCode() const { return m_errorCode; }
    // A sentence that says what went wrong, fit for a message.
    const QString& errorText() const { return m_errorText; }
    // What arrived, for a download into memory.
    const QByteArray& data() const { return m_data; }
    // The Content-Type the server gave.
    const QString& contentType() const { return m_contentType; }
    const DownloadProgress& progress() const { return m_progress; }
    const QUrl& url() const { return m_url; }

signals:
    void progressed(const natalis::DownloadProgress& progress);
    void finished();

private:
    void onMetaData();
    void onReadyRead();
    void onRedirected(const QUrl& target);
    void tooManyRedirects(const QUrl& last);
    void onFinished();
    void onStalled();
    void onTimedOut();
    void fail(int code, const QString& text);
    void stop();
    void finish();
    void updateProgress(bool force);

    QNetworkAccessManager& m_network;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<SafeFileWriter> m_writer;
    QUrl m_url;
    DownloadLimits m_limits;
    QByteArray m_data;
    QString m_contentType;
    DownloadProgress m_progress;
    QElapsedTimer m_clock;
    qint64 m_lastReportMs = -1;
    QTimer m_stallTimer;
    QTimer m_durationTimer;
    int m_redirects = 0;
    QUrl m_at; // where the download is, after the redirects followed so far
    bool m_running = false;
    bool m_cancelled = false;
    int m_errorCode = 0;
    QString m_errorText;
};

// "0 bytes", "512 bytes", "12.3 KB", "4.5 MB", "1.2 GB" (units of 1024).
QString FormatByteCount(qint64 bytes);
// "5 sec" under a minute, else "2:05 minutes".
QString FormatSeconds(qint64 seconds);
// "230 KB/sec".
QString FormatTransferRate(double bytesPerSecond);

// The address as a user reads it, without user name and password.
QString DisplayAddress(const QUrl& url);

} // namespace natalis
