/*
 * Builds the analytics client lazily and keeps it for the object's lifetime. The first client()
 * call supplies a system network state if none was injected, takes city and state from the
 * entity-place callback, and passes them with the VORN.INI path and endpoint to a new
 * TGoogleAnalytics; later calls reuse that client.
 */
#include "analytics/AnalyticsAccess.h"

#include "analytics/SystemNetworkState.h"
#include "analytics/TGoogleAnalytics.h"
#include "data/CommonRoutines.h"
#include "data/Configuration.h"

namespace qarvel::analytics {

AnalyticsAccess::AnalyticsAccess(AnalyticsSettings settings,
                                 const data::Configuration& configuration, QString version,
                                 std::unique_ptr<NetworkState> network)
    : m_settings(std::move(settings)), m_configuration(configuration),
      m_version(std::move(version)), m_network(std::move(network)) {}

AnalyticsAccess::~AnalyticsAccess() = default;

bool AnalyticsAccess::enabled() const {
    // A whitespace-only identifier counts as missing; the endpoint is not checked.
    return !m_settings.propertyId.trimmed().isEmpty();
}

IGoogleAnalytics& AnalyticsAccess::client() {
    if (!m_client) {
        if (!m_network)
            m_network = std::make_unique<SystemNetworkState>();
        // With no callback set, city and state are empty.
        const EntityPlace place = m_place ? m_place() : EntityPlace{};
        ClientContext context;
        context.vornIniPath = m_configuration.vornIniPath();
        context.entityCity = place.city;
        context.entityState = place.state;
        context.endpoint = m_settings.endpoint;
        context.network = m_network.get();
        m_client = std::make_unique<TGoogleAnalytics>(m_settings.propertyId, QString(),
                                                      std::move(context));
    }
    m_client->AppInfo().setAppName(QStringLiteral("Contas"));
    m_client->AppInfo().setAppVersion(data::VersaoArquivo(QString(), m_version));
    m_client->setUserID(QString());
    return *m_client;
}

} // namespace qarvel::analytics
