/*
 * Builds each hit command with std::make_shared, passing the client reference, previousHit and the
 * method's own arguments through unchanged. The const-reference strings and params are copied once
 * into the commands' by-value constructor parameters and then moved into their fields, leaving the
 * caller's values untouched. Hits are returned as shared_ptr, which the invoker's lambda keeps
 * alive on its thread; AppInfo returns a unique_ptr the caller owns alone.
 */
#include "analytics/TGoogleAnalyticsFactory.h"

#include "analytics/TGoogleAnalyticsCommand.h"
#include "analytics/TGoogleAppInfo.h"

namespace qarvel::analytics {

// Building a hit sends nothing; it acts only when its Execute runs, as the invoker arranges.
std::shared_ptr<ICommand> TGoogleAnalyticsFactory::PageView(IGoogleAnalytics& client,
                                                            qint64 previousHit, const QString& page,
                                                            const QString& title) const {
    return std::make_shared<TGoogleAnalyticsPageView>(client, previousHit, page, title);
}

std::shared_ptr<ICommand> TGoogleAnalyticsFactory::FirstVisit(IGoogleAnalytics& client,
                                                              qint64 previousHit,
                                                              const QString& page,
                                                              const QString& title) const {
    return std::make_shared<TGoogleAnalyticsFirstVisit>(client, previousHit, page, title);
}

std::shared_ptr<ICommand> TGoogleAnalyticsFactory::Event(IGoogleAnalytics& client,
                                                         qint64 previousHit, const QString& name,
                                                         const Params& eventParams) const {
    return std::make_shared<TGoogleAnalyticsEvent>(client, previousHit, name, eventParams);
}

std::shared_ptr<ICommand> TGoogleAnalyticsFactory::ScreenView(IGoogleAnalytics& client,
                                                              qint64 previousHit,
                                                              const QString& appName,
                                                              const QString& screenName) const {
    return std::make_shared<TGoogleAnalyticsScreenView>(client, previousHit, appName, screenName);
}

std::shared_ptr<ICommand> TGoogleAnalyticsFactory::Exception(IGoogleAnalytics& client,
                                                             qint64 previousHit,
                                                             const QString& description,
                                                             bool fatal) const {
    return std::make_shared<TGoogleAnalyticsException>(client, previousHit, description, fatal);
}

// A fresh TGoogleAppInfo with all six fields empty, to be filled through its setters.
std::unique_ptr<IGoogleAppInfo> TGoogleAnalyticsFactory::AppInfo() const {
    return std::make_unique<TGoogleAppInfo>();
}

} // namespace qarvel::analytics
