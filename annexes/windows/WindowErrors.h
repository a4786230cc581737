#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace qarvel::annexes {

// Where a register window sends an error of its work: the main window's one handler. Qt's
// event loop must never see an exception, so every slot runs its work through run().
class WindowErrors {
public:
    explicit WindowErrors(std::function<void(std::exception_ptr)> report)
        : m_report(std::move(report)) {}

    void run(const std::function<void()>& work) const {
        try {
            work();
        } catch (...) {
            if (m_report)
                m_report(std::current_exception());
        }
    }

private:
    std::function<void(std::exception_ptr)> m_report;
};

} // namespace qarvel::annexes
