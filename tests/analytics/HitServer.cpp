/*
 * Runs a local HTTP server on its own thread and records the head of every request it gets, so
 * tests can inspect the hits sent to it. The server and its sockets live inside the thread's run,
 * and the port comes back through a promise, so the constructor blocks until the server is
 * listening. In Answer mode each request gets an empty 204 reply and the connection closes; in the
 * other mode requests are only recorded. Hits and the connection count are shared with the test
 * thread under one mutex.
 */
#include "tests/analytics/HitServer.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <future>
#include <mutex>

namespace qarvel::test {

namespace {

// Lines are split on LF and trimmed, which also drops a CR. Lines with no colon, or with the colon
// first, are skipped.
ReceivedHit parseRequest(const QByteArray& head) {
    ReceivedHit hit;
    const QList<QByteArray> lines = head.split('\n');
    hit.requestLine = lines.value(0).trimmed();
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            hit.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    return hit;
}

} // namespace

QByteArray ReceivedHit::path() const {
    const QList<QByteArray> parts = requestLine.split(' ');
    // The target is the second space-separated word of the request line; anything from '?' onward
    // is removed.
    const QByteArray target = parts.value(1);
    const int question = target.indexOf('?');
    return question < 0 ? target : target.left(question);
}

analytics::Params ReceivedHit::query() const {
    analytics::Params params;
    const QByteArray target = requestLine.split(' ').value(1);
    const int question = target.indexOf('?');
    if (question < 0)
        return params;
    for (const QByteArray& pair : target.mid(question + 1).split('&')) {
        const int equals = pair.indexOf('=');
        params.emplace_back(QUrl::fromPercentEncoding(pair.left(equals)),
                            QUrl::fromPercentEncoding(pair.mid(equals + 1)));
    }
    return params;
}

QString ReceivedHit::param(const QString& name) const {
    for (const auto& [key, value] : query())
        if (key == name)
            return value;
    // "<absent>" tells a missing parameter apart from one sent with an empty value. When a name
    // repeats, the first occurrence wins.
    return QStringLiteral("<absent>");
}

QByteArray ReceivedHit::header(const QByteArray& name) const {
    // Header names are compared ignoring case, and the first match wins.
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray("<absent>");
}

class HitServer::Thread : public QThread {
public:
    explicit Thread(Mode mode) : m_mode(mode) {}

    quint16 startServer() {
        start();
        // Blocks until run has set the port, so the endpoint is never built before the server
        // listens.
        return m_port.get_future().get();
    }

    QList<ReceivedHit> hits() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_hits;
    }

    int connections() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_connections;
    }

protected:
    void run() override {
        // Created inside run so the server belongs to this thread, and its signals are handled by
        // the exec loop below.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                serve(socket);
        });
        m_port.set_value(server.serverPort());
        exec();
    }

private:
    // Counts each accepted socket, so tests can tell one reused connection apart from several new
    // ones.
    void serve(QTcpSocket* socket) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_connections;
        }
        // The buffer is shared by every readyRead call on this socket, so a head that arrives in
        // pieces is put back together before it is parsed.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_hits.append(parseRequest(buffer->left(end)));
            }
            // Only the head up to the blank line is consumed, which leaves any later request on
            // the same connection ready to be parsed.
            buffer->remove(0, end + 4);
            if (m_mode == Mode::Answer) {
                socket->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n"
                              "Connection: close\r\n\r\n");
                socket->disconnectFromHost();
            }
        });
        // Each socket deletes itself once disconnected; its lambdas, tied to the socket as
        // context, go with it.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    Mode m_mode;
    std::promise<quint16> m_port;
    mutable std::mutex m_mutex;
    QList<ReceivedHit> m_hits;
    int m_connections = 0;
};

HitServer::HitServer(Mode mode) : m_thread(std::make_unique<Thread>(mode)) {
    const quint16 port = m_thread->startServer();
    m_endpoint = QStringLiteral("http://127.0.0.1:%1").arg(port);
}

HitServer::~HitServer() {
    // Stops the event loop and waits for run to return, so the server is destroyed on its own
    // thread before the thread object is.
    m_thread->quit();
    m_thread->wait();
}

QString HitServer::endpoint() const {
    return m_endpoint;
}

QList<ReceivedHit> HitServer::hits() const {
    return m_thread->hits();
}

int HitServer::connections() const {
    return m_thread->connections();
}

// Polls every 5 ms until at least count hits are recorded, and returns false once the deadline
// passes first.
bool HitServer::waitForHits(int count, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    while (m_thread->hits().size() < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Gives a local port that had a listener a moment ago but has none once the probe closes.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace qarvel::test
