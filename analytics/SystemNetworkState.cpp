/*
 * Loads Qt's network information backend with reachability support and mirrors its reachability
 * into an atomic flag, updated by a signal connection tied to m_context.
 */
#include "analytics/SystemNetworkState.h"

#include <QNetworkInformation>

namespace qarvel::analytics {

namespace {

bool reachable(QNetworkInformation::Reachability reachability) {
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

} // namespace

SystemNetworkState::SystemNetworkState() {
    // With no such backend the flag keeps its default of true.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation* information = QNetworkInformation::instance();
    m_connected = reachable(information->reachability());
    QObject::connect(information, &QNetworkInformation::reachabilityChanged, &m_context,
                     [this](QNetworkInformation::Reachability reachability) {
                         m_connected = reachable(reachability);
                     });
}

} // namespace qarvel::analytics
