#pragma once

#include <QObject>

#include <exception>
#include <memory>

class QThread;

namespace qarvel::app {

// Work that runs off the interface thread. cancel() may come from the interface thread while
// run() is running; run() then ends early, with an error or not.
class BackgroundWork {
public:
    virtual ~BackgroundWork() = default;
    // Returns a count for the status text (rows changed).
    virtual int run() = 0;
    virtual void cancel() = 0;
};

// Runs one piece of work on a thread of its own and tells its end on the thread that created
// it. Destroying it while the work runs cancels the work and waits for the thread.
class BackgroundRun : public QObject {
    Q_OBJECT
public:
    explicit BackgroundRun(std::unique_ptr<BackgroundWork> work, QObject* parent = nullptr);
    ~BackgroundRun() override;

    void start();
    // From start() until ended() has been emitted.
    bool isRunning() const { return m_running; }
    bool wasCancelled() const { return m_cancelled; }
    void cancel();
    // Handles events until the work has ended.
    void wait();

    // Valid once ended.
    int result() const { return m_result; }
    std::exception_ptr error() const { return m_error; }

signals:
    void ended();

private:
    std::unique_ptr<BackgroundWork> m_work;
    QThread* m_thread = nullptr;
    bool m_running = false;
    bool m_cancelled = false;
    int m_result = 0;
    std::exception_ptr m_error;
};

} // namespace qarvel::app
