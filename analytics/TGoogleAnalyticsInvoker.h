#pragma once

#include "analytics/HitThreads.h"
#include "analytics/ICommand.h"

namespace qarvel::analytics {

// Runs each command on a thread of its own and returns at once.
class TGoogleAnalyticsInvoker final : public IInvoker {
public:
    explicit TGoogleAnalyticsInvoker(HitThreads& threads) : m_threads(threads) {}

    void Invoke(std::shared_ptr<ICommand> command) override;

private:
    HitThreads& m_threads;
};

} // namespace qarvel::analytics
