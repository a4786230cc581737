/*
 * Writes PDFs on one worker thread fed by a queue guarded by a mutex. write queues a job and wakes
 * the worker. The worker takes jobs in order, stays marked busy while drawing, and records each
 * key with any exception. takeFinished drains that record, and finish first waits until the queue
 * is empty and the worker idle. A single condition variable signals in both directions.
 */
#include "package/BackgroundPdfWriter.h"

#include "report/core/PdfOutput.h"

namespace qarvel::package {

// m_thread is the last member declared, so the mutex, queue and flags are constructed before work
// starts running.
BackgroundPdfWriter::BackgroundPdfWriter() : m_thread([this] { work(); }) {}

BackgroundPdfWriter::~BackgroundPdfWriter() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // Clearing the queue drops the jobs not started; the job in progress still completes,
        // because the worker checks m_stopping only between jobs.
        m_queue.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundPdfWriter::write(std::size_t key, report::PageSet pages, const QString& fileName,
                                const report::PdfDocumentInfo& info) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(Job{key, std::move(pages), fileName, info});
    }
    m_changed.notify_all();
}

std::vector<BackgroundPdfWriter::Finished> BackgroundPdfWriter::takeFinished() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Finished> finished;
    finished.swap(m_finished);
    return finished;
}

std::vector<BackgroundPdfWriter::Finished> BackgroundPdfWriter::finish() {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Both conditions are needed: the queue empties as soon as the last job is taken, while
        // that job is still being drawn.
        m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    }
    return takeFinished();
}

void BackgroundPdfWriter::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
        }
        std::exception_ptr failure;
        try {
            report::writePdf(job.pages, job.fileName, job.info);
        } catch (...) {
            // The exception is caught so the worker keeps running, and it is handed back through
            // Finished for the caller to rethrow.
            failure = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_busy = false;
            m_finished.push_back(Finished{job.key, failure});
        }
        m_changed.notify_all();
    }
}

} // namespace qarvel::package
