/*
 * Runs queued statements on a worker thread over a second connection and hands each result over
 * once. add queues every statement that is not already running, done or queued. work pops the
 * front statement, marks it running, selects without holding the lock and files the outcome in
 * m_done. take withdraws a statement not yet started, waits for a running one, or removes a
 * finished one's result. One mutex guards the queue, the running name and the results, and one
 * condition variable wakes both sides on every change.
 */
#include "package/StatementsAhead.h"

#include <algorithm>

namespace qarvel::package {

StatementsAhead::StatementsAhead(const data::Connection& main)
    : m_connection(QStringLiteral("ConexaoAdiante")) {
    m_connection.setParams(main.params(), main.transactionOptions());
    // Started last, after the connection has its parameters, so the worker never sees an
    // unprepared connection.
    m_thread = std::thread([this] { work(); });
}

StatementsAhead::~StatementsAhead() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // Emptying the queue stops the worker from starting another statement, and cancel
        // interrupts one still running so that join does not wait for it.
        m_queue.clear();
    }
    m_connection.cancel();
    m_changed.notify_all();
    m_thread.join();
}

void StatementsAhead::add(const QStringList& statements) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const QString& sql : statements) {
            // Duplicates are dropped, so each statement runs here at most once while it is pending
            // or unclaimed.
            if (sql != m_running && !m_done.count(sql) &&
                std::find(m_queue.begin(), m_queue.end(), sql) == m_queue.end())
                m_queue.push_back(sql);
        }
    }
    m_changed.notify_all();
}

std::optional<fb::ResultSet> StatementsAhead::take(const QString& sql) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto queued = std::find(m_queue.begin(), m_queue.end(), sql);
    // A statement not yet started is withdrawn and nullopt returned, so the caller runs it itself.
    if (queued != m_queue.end()) {
        m_queue.erase(queued);
        return std::nullopt;
    }
    // Returns at once unless `sql` is the running one; work's notify_all after filing the result
    // ends the wait.
    m_changed.wait(lock, [&] { return m_running != sql; });
    const auto done = m_done.find(sql);
    if (done == m_done.end())
        return std::nullopt;
    std::optional<fb::ResultSet> rows = std::move(done->second);
    m_done.erase(done);
    // Only successful selects count; a failure stored as an empty optional returns nullopt too.
    if (rows)
        ++m_answered;
    return rows;
}

void StatementsAhead::work() {
    for (;;) {
        QString sql;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            sql = m_queue.front();
            m_queue.pop_front();
            m_running = sql;
        }
        std::optional<fb::ResultSet> rows;
        try {
            // The select runs outside the lock so add and take are not blocked meanwhile.
            rows = m_connection.select(sql);
        } catch (...) {
            // Left to the main connection, which tells the error in its annex.
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_running.clear();
            m_done[sql] = std::move(rows);
        }
        m_changed.notify_all();
    }
}

} // namespace qarvel::package
