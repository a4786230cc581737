/*
 * Declares the concrete factory for IGoogleAnalyticsFactory: one const method per hit kind plus
 * one for the app information object. Each hit method takes the client and previousHit first, so
 * the command it returns is ready to hand to an invoker.
 */
#pragma once

#include "analytics/IGoogleAnalyticsFactory.h"

namespace qarvel::analytics {

// Holds no state, so every call depends only on its arguments.
class TGoogleAnalyticsFactory final : public IGoogleAnalyticsFactory {
public:
    std::shared_ptr<ICommand> PageView(IGoogleAnalytics& client, qint64 previousHit,
                                       const QString& page, const QString& title) const override;
    std::shared_ptr<ICommand> FirstVisit(IGoogleAnalytics& client, qint64 previousHit,
                                         const QString& page, const QString& title) const override;
    std::shared_ptr<ICommand> Event(IGoogleAnalytics& client, qint64 previousHit,
                                    const QString& name, const Params& eventParams) const override;
    std::shared_ptr<ICommand> ScreenView(IGoogleAnalytics& client, qint64 previousHit,
                                         const QString& appName,
                                         const QString& screenName) const override;
    std::shared_ptr<ICommand> Exception(IGoogleAnalytics& client, qint64 previousHit,
                                        const QString& description, bool fatal) const override;
    std::unique_ptr<IGoogleAppInfo> AppInfo() const override;
};

} // namespace qarvel::analytics
