#pragma once

#include "analytics/IGoogleAppInfo.h"
#include "analytics/Params.h"

#include <QString>
#include <QtGlobal>

namespace qarvel::analytics {

// The operating system as hits report it.
struct Platform {
    QString name;    // uap
    QString version; // uapv, the build number
};

// The process-wide analytics client. Hits go out on background threads; the only error a
// caller sees is a missing property identifier (data::AppError). Every operation may be
// called from any thread.
class IGoogleAnalytics {
public:
    virtual ~IGoogleAnalytics() = default;

    virtual QString GooglePropertyID() const = 0;
    virtual void setGooglePropertyID(const QString& value) = 0;
    virtual QString ClienteID() const = 0;
    virtual void setClienteID(const QString& value) = 0;
    virtual QString UserID() const = 0;
    virtual void setUserID(const QString& value) = 0;
    virtual Platform SystemPlatform() const = 0;
    virtual QString ScreenResolution() const = 0;
    // The endpoint's base address: scheme and host.
    virtual QString URL() const = 0;
    virtual void setURL(const QString& value) = 0;
    virtual IGoogleAppInfo& AppInfo() = 0;

    // Hits; each returns the client so that calls can be chained.
    virtual IGoogleAnalytics& Event(const QString& AAction, const Params& AParams) = 0;
    virtual IGoogleAnalytics& Exception(const QString& ADescription, bool AIsFatal) = 0;
    virtual IGoogleAnalytics& ScreenView(const QString& AScreenName) = 0;
    virtual IGoogleAnalytics& PageView(const QString& APage, const QString& ATitle) = 0;
    virtual IGoogleAnalytics& FirstVisit(const QString& APage, const QString& ATitle) = 0;
    virtual IGoogleAnalytics& FormOpen(const QString& pFormName) = 0;
    virtual IGoogleAnalytics& StartSession(const QString& APage, const QString& ATitle) = 0;
    virtual IGoogleAnalytics& EndSession() = 0;

    // Adds the parameters every hit carries, counting the hit. `previousHit` is the time of
    // the last hit (Unix seconds, 0 for none) when this hit was asked for.
    virtual void PrepareParams(Params& params, qint64 previousHit) = 0;
    // Sends a hit unless the machine is offline or the user is excluded; swallows failures.
    virtual void SendRequest(const Params& params) = 0;
};

} // namespace qarvel::analytics
