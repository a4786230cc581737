/*
 * Hands each command to HitThreads in a lambda that owns its shared pointer, so the command stays
 * alive through Execute.
 */
#include "analytics/TGoogleAnalyticsInvoker.h"

namespace qarvel::analytics {

void TGoogleAnalyticsInvoker::Invoke(std::shared_ptr<ICommand> command) {
    m_threads.start([command = std::move(command)] { command->Execute(); });
}

} // namespace qarvel::analytics
