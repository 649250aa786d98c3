#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrl>

namespace natalis::test {

// What the server answers for one path.
struct HttpResponse {
    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool sendLength = true; // a Content-Length header; without it the end of the body is the
                            // end of the connection
    qint64 dropAfter = -1;  // close the connection after this many bytes of the body
    int trickleBytes = 0;   // send the body in pieces of this size ...
    int trickleMs = 0;      // ... this many milliseconds apart

    static HttpResponse Ok(const QByteArray& body, const QByteArray& contentType = QByteArray());
    static HttpResponse NotFound();
    static HttpResponse Redirect(const QByteArray& location, int status = 302);
};

// A request as the server saw it; header names in lower case.
struct HttpRequestSeen {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers;
};

// A small HTTP/1.1 server on 127.0.0.1 for the tests, in the test's own thread (the program
// lets events run while it waits for its downloads). Plain HTTP, or HTTPS with a certificate.
// Every response closes its connection; an unknown path is answered 404.
class HttpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit HttpServer(QObject* parent = nullptr);

    bool start();
    bool startTls(const QSslCertificate& certificate, const QSslKey& key);

    // The address of `path` on this server, such as http://127.0.0.1:40123/download/x.inf.
    QUrl url(const QString& path) const;
    QString address(const QString& path) const { return url(path).toString(); }

    void serve(const QByteArray& path, const HttpResponse& response);
    void remove(const QByteArray& path);
    // What the server answers for `path` now.
    HttpResponse responseFor(const QByteArray& path) const;

    // Every request so far, in order.
    QList<HttpRequestSeen> requests;
    // The requests for one path.
    QList<HttpRequestSeen> requestsFor(const QByteArray& path) const;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QHash<QByteArray, HttpResponse> m_routes;
    bool m_tls = false;
    QSslCertificate m_certificate;
    QSslKey m_key;
};

} // namespace natalis::test
