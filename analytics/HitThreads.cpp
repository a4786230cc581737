#include "analytics/HitThreads.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include <algorithm>
#include <system_error>

namespace qarvel::analytics {

HitThreads::~HitThreads() {
    release(std::chrono::milliseconds(0));
}

void HitThreads::start(std::function<void()> work) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    joinEnded();
    Hit& hit = m_hits.emplace_back();
    try {
        hit.thread = std::thread([this, &hit, work = std::move(work)] {
            try {
                work();
            } catch (...) {
                // A hit never reaches the user.
            }
            // Objects the network layer left for deletion would otherwise outlive the thread.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const std::lock_guard<std::mutex> ended(m_mutex);
            hit.done = true;
            m_ended.notify_all();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the hit is dropped, like any other failure of a hit.
        m_hits.pop_back();
    }
}

void HitThreads::joinEnded() {
    for (auto it = m_hits.begin(); it != m_hits.end();) {
        if (it->done) {
            it->thread.join();
            it = m_hits.erase(it);
        } else {
            ++it;
        }
    }
}

void HitThreads::release(std::chrono::milliseconds grace) {
    std::list<Hit> hits;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ended.wait_for(lock, grace, [this] {
            return std::all_of(m_hits.begin(), m_hits.end(),
                               [](const Hit& hit) { return hit.done; });
        });
        m_stopping = true;
        hits.swap(m_hits);
    }
    emit stopRequested();
    // The ended threads still take the lock to mark themselves, so join without it.
    for (Hit& hit : hits)
        hit.thread.join();
}

void HitThreads::runUntilStopped(QEventLoop& loop) {
    // Connected before the check: a stop that comes after it reaches the loop as an event.
    connect(this, &HitThreads::stopRequested, &loop, &QEventLoop::quit);
    if (m_stopping)
        return;
    loop.exec();
}

} // namespace qarvel::analytics
