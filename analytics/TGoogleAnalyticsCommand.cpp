/*
 * Each command's Execute asks the client for the shared parameters, lets the subclass append its
 * own through addHitParams, and has the client send the result. Subclass parameters come after the
 * shared ones, and event parameters gain an ep. prefix.
 */
#include "analytics/TGoogleAnalyticsCommand.h"

namespace qarvel::analytics {

namespace {

void addEventParam(Params& params, const QString& name, const QString& value) {
    params.emplace_back(QStringLiteral("ep.") + name, value);
}

} // namespace

void TGoogleAnalyticsCommand::Execute() {
    Params params;
    // m_previousHit is the time fixed when the hit was asked for, not the client's current last
    // hit.
    m_client.PrepareParams(params, m_previousHit);
    addHitParams(params);
    m_client.SendRequest(params);
}

void TGoogleAnalyticsPageHit::addHitParams(Params& params) const {
    params.emplace_back(QStringLiteral("en"), m_eventName);
    params.emplace_back(QStringLiteral("dl"), m_page);
    params.emplace_back(QStringLiteral("dt"), m_title);
}

void TGoogleAnalyticsEvent::addHitParams(Params& params) const {
    params.emplace_back(QStringLiteral("en"), m_name);
    // Event parameters keep the caller's order, e.g. user_city becomes ep.user_city.
    for (const auto& [name, value] : m_eventParams)
        addEventParam(params, name, value);
}

void TGoogleAnalyticsScreenView::addHitParams(Params& params) const {
    params.emplace_back(QStringLiteral("en"), QStringLiteral("screen_view"));
    addEventParam(params, QStringLiteral("app_name"), m_appName);
    addEventParam(params, QStringLiteral("screen_name"), m_screenName);
}

void TGoogleAnalyticsException::addHitParams(Params& params) const {
    params.emplace_back(QStringLiteral("en"), QStringLiteral("error"));
    addEventParam(params, QStringLiteral("description"), m_description);
    // The flag goes out as the text true or false.
    addEventParam(params, QStringLiteral("fatal"),
                  m_fatal ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace qarvel::analytics
