/*
 * Implements a small HTTP server for tests that answers one request per connection. HttpServer
 * keeps canned responses by path and a log of requests. For each incoming socket it creates an
 * HttpConnection, owned by the server, which buffers bytes until the blank line ending the
 * headers, logs the parsed request and writes the response for the path without its query. A
 * response can leave out Content-Length, be cut short or be sent in timed pieces, and every
 * response closes the connection. With TLS, the socket gets the stored certificate and key before
 * the handshake starts.
 */
#include "support/httpserver.h"

#include <QSslSocket>
#include <QTimer>

namespace natalis::test {

// The status stays 200 OK; a Content-Type header is added only for a non-empty type.
HttpResponse HttpResponse::Ok(const QByteArray& body, const QByteArray& contentType) {
    HttpResponse response;
    response.body = body;
    if (!contentType.isEmpty())
        response.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return response;
}

HttpResponse HttpResponse::NotFound() {
    HttpResponse response;
    response.status = 404;
    response.reason = "Not Found";
    response.body = "<html><body>Not here</body></html>";
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html")));
    return response;
}

// The reason is "Moved Permanently" only for 301; any other status gets "Found".
HttpResponse HttpResponse::Redirect(const QByteArray& location, int status) {
    HttpResponse response;
    response.status = status;
    response.reason = status == 301 ? "Moved Permanently" : "Found";
    response.headers.append(qMakePair(QByteArray("Location"), location));
    return response;
}

// One connection: reads one request, sends the response for its path, closes.
class HttpConnection : public QObject {
public:
    HttpConnection(HttpServer& server, QTcpSocket* socket)
        : QObject(&server), m_server(server), m_socket(socket) {
        // The socket becomes a child, so it is deleted with the connection, which deletes itself
        // once the peer disconnects.
        m_socket->setParent(this);
        connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
        connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(&m_trickle, &QTimer::timeout, this, &HttpConnection::sendPiece);
    }

private:
    void onReadyRead() {
        // Bytes after the first request are read and discarded so they do not stay pending.
        if (m_answered) {
            m_socket->readAll();
            return;
        }
        m_request += m_socket->readAll();
        // Waits for the end of the headers; a request body is never parsed.
        const qsizetype end = m_request.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        m_answered = true;
        const QList<QByteArray> lines = m_request.left(end).split('\n');
        HttpRequestSeen seen;
        // The request line is split on spaces: "GET /a?b=1 HTTP/1.1" gives method GET and path
        // /a?b=1, and a missing part is empty.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        seen.method = first.value(0);
        seen.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Lines with no colon, or one at the start, are skipped. A repeated header keeps its
            // last value.
            if (colon > 0)
                seen.headers.insert(line.left(colon).trimmed().toLower(),
                                    line.mid(colon + 1).trimmed());
        }
        m_server.requests.append(seen);
        QByteArray path = seen.path;
        // Routes are looked up without the query, while the log keeps the full path.
        if (const qsizetype query = path.indexOf('?'); query >= 0)
            path.truncate(query);
        respond(m_server.responseFor(path));
    }

    void respond(const HttpResponse& response) {
        m_response = response;
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
        for (const auto& [name, value] : response.headers)
            head += name + ": " + value + "\r\n";
        // Content-Length is always the full body size, even when dropAfter cuts the body, so the
        // client sees a short read.
        if (response.sendLength)
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        m_socket->write(head);
        // dropAfter 10 on a 100-byte body sends 10 bytes; a negative value sends the whole body.
        m_body = response.dropAfter >= 0 ? response.body.left(response.dropAfter) : response.body;
        if (response.trickleBytes > 0) {
            // The first piece goes out at once, and the rest follow one per timer tick.
            m_trickle.start(response.trickleMs);
            sendPiece();
            return;
        }
        m_socket->write(m_body);
        m_socket->disconnectFromHost();
    }

    void sendPiece() {
        // Once everything is sent, the next tick stops the timer and closes. An empty body closes
        // on the first call.
        if (m_sent >= m_body.size()) {
            m_trickle.stop();
            m_socket->disconnectFromHost();
            return;
        }
        // trickleBytes 4 on a 10-byte body sends 4, 4 and 2 bytes, then closes on the next tick.
        const QByteArray piece = m_body.mid(m_sent, m_response.trickleBytes);
        m_sent += piece.size();
        m_socket->write(piece);
    }

    HttpServer& m_server;
    QTcpSocket* m_socket;
    QByteArray m_request;
    bool m_answered = false;
    HttpResponse m_response;
    QByteArray m_body;
    qsizetype m_sent = 0;
    QTimer m_trickle;
};

HttpServer::HttpServer(QObject* parent) : QTcpServer(parent) {}

bool HttpServer::start() {
    // No port is given, so the system picks a free one; url() reads it back with serverPort().
    return listen(QHostAddress::LocalHost);
}

bool HttpServer::startTls(const QSslCertificate& certificate, const QSslKey& key) {
    m_tls = true;
    m_certificate = certificate;
    m_key = key;
    return listen(QHostAddress::LocalHost);
}

QUrl HttpServer::url(const QString& path) const {
    QUrl url;
    url.setScheme(m_tls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(serverPort());
    // A missing leading slash is added: "x.inf" becomes "/x.inf".
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path,
                QUrl::TolerantMode);
    return url;
}

void HttpServer::serve(const QByteArray& path, const HttpResponse& response) {
    m_routes.insert(path, response);
}

void HttpServer::remove(const QByteArray& path) {
    m_routes.remove(path);
}

// Matches the exact path, or that path followed by a query; /a does not match /ab.
QList<HttpRequestSeen> HttpServer::requestsFor(const QByteArray& path) const {
    QList<HttpRequestSeen> found;
    for (const HttpRequestSeen& request : requests)
        if (request.path == path || request.path.startsWith(path + '?'))
            found.append(request);
    return found;
}

HttpResponse HttpServer::responseFor(const QByteArray& path) const {
    // A path with no route gets a fresh 404 response.
    return m_routes.value(path, HttpResponse::NotFound());
}

void HttpServer::incomingConnection(qintptr socketDescriptor) {
    if (!m_tls) {
        auto* socket = new QTcpSocket;
        socket->setSocketDescriptor(socketDescriptor);
        new HttpConnection(*this, socket);
        return;
    }
    auto* socket = new QSslSocket;
    socket->setSocketDescriptor(socketDescriptor);
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    new HttpConnection(*this, socket);
    // The connection is created before the handshake starts, so its readyRead handler is already
    // connected when decrypted data arrives.
    socket->startServerEncryption();
}

} // namespace natalis::test
