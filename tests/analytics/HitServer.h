#pragma once

#include "analytics/Params.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace qarvel::test {

// A request as the server read it.
struct ReceivedHit {
    QByteArray requestLine;
    QList<QPair<QByteArray, QByteArray>> headers; // in the order sent

    QByteArray path() const;
    // The query's pairs in their order, percent-decoded.
    analytics::Params query() const;
    QString param(const QString& name) const;
    QByteArray header(const QByteArray& name) const; // any letter case
};

// An HTTP server on loopback, on a thread of its own so that it answers while the test's
// thread waits, recording every request it receives.
class HitServer {
public:
    enum class Mode {
        Answer, // 204 No Content at once
        Silent  // reads the request and never answers
    };

    explicit HitServer(Mode mode = Mode::Answer);
    ~HitServer();

    QString endpoint() const; // http://127.0.0.1:<port>
    QList<ReceivedHit> hits() const;
    int connections() const;
    // True when `count` hits have arrived within `timeoutMs`.
    bool waitForHits(int count, int timeoutMs = 5000) const;

private:
    class Thread;
    std::unique_ptr<Thread> m_thread;
    QString m_endpoint;
};

// A port on loopback where nothing listens.
quint16 closedPort();

} // namespace qarvel::test
