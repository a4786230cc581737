#pragma once

#include "analytics/NetworkState.h"

#include <QObject>

#include <atomic>

namespace qarvel::analytics {

// The operating system's report through Qt's network information backend, kept up to date on
// the thread that created this object. Only a report of no network at all counts as offline:
// without a backend the state is unknown and hits are tried.
class SystemNetworkState final : public NetworkState {
public:
    SystemNetworkState();

    bool connected() const override { return m_connected; }

private:
    QObject m_context;
    std::atomic<bool> m_connected{true};
};

} // namespace qarvel::analytics
