/*
 * Starts from the identifier and endpoint the build was configured with, and lets each environment
 * variable replace its value whenever it is set, even to an empty string, which leaves the
 * identifier blank and so disables sending.
 */
#include "analytics/AnalyticsSettings.h"

#include <QtGlobal>

namespace qarvel::analytics {

AnalyticsSettings AnalyticsSettings::fromEnvironment() {
    AnalyticsSettings settings{QStringLiteral(QARVEL_DEFAULT_ANALYTICS_ID),
                               QStringLiteral(QARVEL_DEFAULT_ANALYTICS_ENDPOINT)};
    if (qEnvironmentVariableIsSet("QARVEL_ANALYTICS_ID"))
        settings.propertyId = qEnvironmentVariable("QARVEL_ANALYTICS_ID");
    if (qEnvironmentVariableIsSet("QARVEL_ANALYTICS_ENDPOINT"))
        settings.endpoint = qEnvironmentVariable("QARVEL_ANALYTICS_ENDPOINT");
    return settings;
}

} // namespace qarvel::analytics
