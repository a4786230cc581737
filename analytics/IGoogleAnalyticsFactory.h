/*
 * Declares the factory a client uses to turn each hit into a command: every method takes the
 * client the command will report through and previousHit, the last-hit time taken when the hit was
 * asked for, and returns a shared command ready for an invoker.
 */
#pragma once

#include "analytics/ICommand.h"
#include "analytics/IGoogleAnalytics.h"
#include "analytics/IGoogleAppInfo.h"

#include <memory>

namespace qarvel::analytics {

// Makes the hit commands of a client and its application information.
class IGoogleAnalyticsFactory {
public:
    virtual ~IGoogleAnalyticsFactory() = default;

    virtual std::shared_ptr<ICommand> PageView(IGoogleAnalytics& client, qint64 previousHit,
                                               const QString& page, const QString& title) const = 0;
    virtual std::shared_ptr<ICommand> FirstVisit(IGoogleAnalytics& client, qint64 previousHit,
                                                 const QString& page,
                                                 const QString& title) const = 0;
    virtual std::shared_ptr<ICommand> Event(IGoogleAnalytics& client, qint64 previousHit,
                                            const QString& name,
                                            const Params& eventParams) const = 0;
    // The application name is passed as a value; TGoogleAnalytics passes its AppInfo name at the
    // time of the call.
    virtual std::shared_ptr<ICommand> ScreenView(IGoogleAnalytics& client, qint64 previousHit,
                                                 const QString& appName,
                                                 const QString& screenName) const = 0;
    virtual std::shared_ptr<ICommand> Exception(IGoogleAnalytics& client, qint64 previousHit,
                                                const QString& description, bool fatal) const = 0;
    // Returned with unique ownership: the client keeps it for its own lifetime.
    virtual std::unique_ptr<IGoogleAppInfo> AppInfo() const = 0;
};

} // namespace qarvel::analytics
