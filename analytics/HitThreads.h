#pragma once

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

class QEventLoop;

namespace qarvel::analytics {

// The background threads of the hits, one per hit. Releasing gives the hits in flight a grace
// period, then stops the rest, so that a slow or dead endpoint never holds the program up.
class HitThreads : public QObject {
    Q_OBJECT
public:
    HitThreads() = default;
    ~HitThreads() override;

    // Runs `work` on a new thread and returns at once; what `work` throws is dropped.
    void start(std::function<void()> work);
    // Waits until every hit has ended or `grace` has passed, stops the hits still running and
    // returns when all their threads have ended.
    void release(std::chrono::milliseconds grace);
    // Runs `loop` on the calling hit thread until it quits or the hits are stopped.
    void runUntilStopped(QEventLoop& loop);
    bool stopping() const { return m_stopping; }

signals:
    void stopRequested();

private:
    struct Hit {
        std::thread thread;
        bool done = false;
    };

    // Joins the threads that have ended; m_mutex is held.
    void joinEnded();

    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::list<Hit> m_hits;
    std::atomic<bool> m_stopping{false};
};

} // namespace qarvel::analytics
