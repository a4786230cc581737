/*
 * Blocks SIGTERM and SIGINT and takes them synchronously on a thread of its own. That thread polls
 * with a timeout so it notices the quit flag. Each signal goes through deliver, which records the
 * first and calls the handler under the mutex.
 */
#include "data/StopSignals.h"

#include <csignal>
#include <ctime>

#include <pthread.h>

namespace qarvel::data {

namespace {

sigset_t stopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

// How often the waiting thread looks whether it should end.
constexpr long kPollNanoseconds = 200L * 1000L * 1000L;

} // namespace

StopSignals::StopSignals() {
    const sigset_t set = stopSignalSet();
    // This changes the calling thread's mask; the waiting thread started next inherits it, and
    // sigtimedwait needs the signals blocked.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    m_thread = std::thread([this] { waitForSignals(); });
}

StopSignals::~StopSignals() {
    // The handler is removed first, under the mutex, so none runs during destruction; the thread
    // then ends within one 200 ms poll.
    setHandler({});
    m_quit = true;
    m_thread.join();
}

void StopSignals::waitForSignals() {
    const sigset_t set = stopSignalSet();
    const timespec poll{0, kPollNanoseconds};
    while (!m_quit) {
        const int received = sigtimedwait(&set, nullptr, &poll);
        if (received > 0)
            deliver(received);
    }
}

void StopSignals::setHandler(std::function<void(int)> handler) {
    const std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_handler = std::move(handler);
}

void StopSignals::deliver(int signal) {
    int none = 0;
    // The exchange from 0 keeps the first signal; later ones still reach the handler but never
    // replace it.
    m_signal.compare_exchange_strong(none, signal);
    const std::lock_guard<std::mutex> lock(m_handlerMutex);
    if (m_handler)
        m_handler(signal);
}

QString StopSignals::signalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    default:
        return QStringLiteral("sinal %1").arg(signal);
    }
}

} // namespace qarvel::data
