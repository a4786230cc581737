#pragma once

#include "analytics/NetworkState.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace qarvel::test {

// A network state the test sets; `delay` holds up the hit that asks.
class FakeNetwork : public analytics::NetworkState {
public:
    bool connected() const override {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
        return up;
    }

    std::atomic<bool> up{true};
    std::atomic<int> delayMs{0};
};

} // namespace qarvel::test
