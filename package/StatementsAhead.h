#pragma once

#include "data/Connection.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace qarvel::package {

// Runs the statements of the annexes to come on an attachment of its own, on a thread of its
// own, while the annex in hand is printed: the main connection then takes their rows instead
// of running them again (see data::Connection::ranAhead). A statement not started yet when
// it is asked for is left to the main connection; one that failed here runs there again, so
// its error is told where it belongs.
class StatementsAhead {
public:
    // Opens the second attachment with the main connection's parameters.
    explicit StatementsAhead(const data::Connection& main);
    ~StatementsAhead();
    StatementsAhead(const StatementsAhead&) = delete;
    StatementsAhead& operator=(const StatementsAhead&) = delete;

    void add(const QStringList& statements);
    // The rows of `sql` when it ran (or is running) here; waits for a running one.
    std::optional<fb::ResultSet> take(const QString& sql);
    // How many selects were answered from here.
    int answered() const { return m_answered; }

private:
    void work();

    data::Connection m_connection;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QString> m_queue;
    QString m_running;
    std::map<QString, std::optional<fb::ResultSet>> m_done; // empty when it failed here
    bool m_stopping = false;
    int m_answered = 0;
    std::thread m_thread;
};

} // namespace qarvel::package
