#pragma once

#include "analytics/AnalyticsSettings.h"
#include "analytics/IGoogleAnalytics.h"
#include "analytics/NetworkState.h"

#include <functional>
#include <memory>

namespace qarvel::data {
class Configuration;
}

namespace qarvel::analytics {

class TGoogleAnalytics;

// The entity register's cached city and state.
struct EntityPlace {
    QString city;
    QString state;
};

// The program's way to the analytics client: made by the program entry, handed to the
// windows, it creates the client on first use and releases it when destroyed.
class AnalyticsAccess {
public:
    // Without a network state the operating system's is used, set up with the client.
    AnalyticsAccess(AnalyticsSettings settings, const data::Configuration& configuration,
                    QString version, std::unique_ptr<NetworkState> network = nullptr);
    ~AnalyticsAccess();

    // Where the city and state written to VORN.INI come from; empty without it.
    void setEntityPlace(std::function<EntityPlace()> place) { m_place = std::move(place); }

    // False when no measurement identifier was configured: windows then send nothing.
    bool enabled() const;
    // The client, created on the first call; every call sets the application name "Contas",
    // the version and the (empty) user identifier.
    IGoogleAnalytics& client();

private:
    AnalyticsSettings m_settings;
    const data::Configuration& m_configuration;
    QString m_version;
    std::unique_ptr<NetworkState> m_network;
    std::function<EntityPlace()> m_place;
    std::unique_ptr<TGoogleAnalytics> m_client;
};

} // namespace qarvel::analytics
