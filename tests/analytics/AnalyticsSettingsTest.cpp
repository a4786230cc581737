/*
 * Checks that the two analytics environment variables override the build defaults, and that an
 * unset variable falls back to them.
 */
#include "analytics/AnalyticsSettings.h"

#include <gtest/gtest.h>

using namespace qarvel;

TEST(AnalyticsSettings, TheEnvironmentOverridesTheBuildDefaults) {
    // Both variables are unset first, so built holds the build defaults to compare against later.
    qunsetenv("QARVEL_ANALYTICS_ID");
    qunsetenv("QARVEL_ANALYTICS_ENDPOINT");
    const analytics::AnalyticsSettings built = analytics::AnalyticsSettings::fromEnvironment();

    qputenv("QARVEL_ANALYTICS_ID", "G-ENV");
    qputenv("QARVEL_ANALYTICS_ENDPOINT", "http://127.0.0.1:8080");
    analytics::AnalyticsSettings settings = analytics::AnalyticsSettings::fromEnvironment();
    EXPECT_EQ(settings.propertyId, "G-ENV");
    EXPECT_EQ(settings.endpoint, "http://127.0.0.1:8080");

    // Set but empty switches the page views off whatever the build says.
    qputenv("QARVEL_ANALYTICS_ID", "");
    qunsetenv("QARVEL_ANALYTICS_ENDPOINT");
    settings = analytics::AnalyticsSettings::fromEnvironment();
    EXPECT_EQ(settings.propertyId, "");
    EXPECT_EQ(settings.endpoint, built.endpoint);
    // Unset again so that later tests in the same process see the build defaults.
    qunsetenv("QARVEL_ANALYTICS_ID");
}
