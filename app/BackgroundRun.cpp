#include "app/BackgroundRun.h"

#include <QEventLoop>
#include <QThread>

namespace qarvel::app {

BackgroundRun::BackgroundRun(std::unique_ptr<BackgroundWork> work, QObject* parent)
    : QObject(parent), m_work(std::move(work)) {}

BackgroundRun::~BackgroundRun() {
    if (!m_thread)
        return;
    if (m_thread->isRunning())
        m_work->cancel();
    m_thread->wait();
    delete m_thread;
}

void BackgroundRun::start() {
    if (m_thread)
        return;
    // The result and the error are written on the worker thread before it finishes and read
    // here only after QThread::finished, which orders the two.
    m_thread = QThread::create([this] {
        try {
            m_result = m_work->run();
        } catch (...) {
            m_error = std::current_exception();
        }
    });
    connect(m_thread, &QThread::finished, this, [this] {
        m_running = false;
        emit ended();
    });
    m_running = true;
    m_thread->start();
}

void BackgroundRun::cancel() {
    if (!m_running)
        return;
    m_cancelled = true;
    m_work->cancel();
}

void BackgroundRun::wait() {
    if (!m_running)
        return;
    QEventLoop loop;
    connect(this, &BackgroundRun::ended, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace qarvel::app
