#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace qarvel::data {

// SIGTERM and SIGINT, handled by the program itself. The embedded Firebird engine installs
// handlers of its own for both, which shut the engine down under the running work while the
// program goes on; so both signals are blocked in every thread and taken by a thread of this
// object that waits for them. The program stops at a point of its choosing: it reads
// requested() at its safe points, and the handler, run on the waiting thread, may interrupt
// what the database is running.
class StopSignals {
public:
    // Create it first thing in main(), before any other thread starts: threads started later
    // inherit the blocked signals.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool requested() const { return m_signal.load() != 0; }
    // The first signal received; 0 while none arrived.
    int signal() const { return m_signal.load(); }

    // Called on the waiting thread with each signal that arrives. An empty function removes
    // it; either way, no call of the previous handler is running any more on return.
    void setHandler(std::function<void(int)> handler);

    // What happens when `signal` arrives: recorded, then handed to the handler.
    void deliver(int signal);

    // "SIGTERM", "SIGINT".
    static QString signalName(int signal);
    // The exit code of a program that stopped on `signal`: 128 plus its number, as shells
    // report a program the signal ended.
    static int exitCode(int signal) { return 128 + signal; }

private:
    void waitForSignals();

    std::atomic<int> m_signal{0};
    std::atomic<bool> m_quit{false};
    std::mutex m_handlerMutex;
    std::function<void(int)> m_handler;
    std::thread m_thread;
};

} // namespace qarvel::data
