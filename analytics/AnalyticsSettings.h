#pragma once

#include <QString>

namespace qarvel::analytics {

// Where page views go. Both are deployment settings: the environment variables
// QARVEL_ANALYTICS_ID and QARVEL_ANALYTICS_ENDPOINT override the values the build was
// configured with. Our builds ship with an empty identifier, which sends nothing.
struct AnalyticsSettings {
    QString propertyId;
    QString endpoint; // scheme and host, such as https://collector.example

    static AnalyticsSettings fromEnvironment();
};

} // namespace qarvel::analytics
