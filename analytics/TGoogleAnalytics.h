#pragma once

#include "analytics/HitThreads.h"
#include "analytics/IGoogleAnalytics.h"
#include "analytics/NetworkState.h"
#include "analytics/TGoogleAnalyticsFactory.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace qarvel::analytics {

// What the client takes from its surroundings.
struct ClientContext {
    QString vornIniPath;
    // The entity register's cached city and state, written to VORN.INI when missing there.
    QString entityCity;
    QString entityState;
    QString endpoint;
    const NetworkState* network = nullptr;
    // Unix seconds.
    std::function<qint64()> now = defaultClock;

    static qint64 defaultClock();
};

// The analytics client. Creating it settles the analytics section of VORN.INI and notes the
// screen, so create it on the thread of the windows; destroying it gives the hits still in
// flight up to 500 ms and then stops them.
class TGoogleAnalytics final : public IGoogleAnalytics {
public:
    TGoogleAnalytics(const QString& AGooglePropertyID, const QString& AUserID,
                     ClientContext context);
    ~TGoogleAnalytics() override;

    QString GooglePropertyID() const override;
    void setGooglePropertyID(const QString& value) override;
    QString ClienteID() const override;
    void setClienteID(const QString& value) override;
    QString UserID() const override;
    void setUserID(const QString& value) override;
    Platform SystemPlatform() const override { return m_platform; }
    QString ScreenResolution() const override { return m_screenResolution; }
    QString URL() const override;
    void setURL(const QString& value) override;
    IGoogleAppInfo& AppInfo() override { return *m_appInfo; }

    IGoogleAnalytics& Event(const QString& AAction, const Params& AParams) override;
    IGoogleAnalytics& Exception(const QString& ADescription, bool AIsFatal) override;
    IGoogleAnalytics& ScreenView(const QString& AScreenName) override;
    IGoogleAnalytics& PageView(const QString& APage, const QString& ATitle) override;
    IGoogleAnalytics& FirstVisit(const QString& APage, const QString& ATitle) override;
    IGoogleAnalytics& FormOpen(const QString& pFormName) override;
    IGoogleAnalytics& StartSession(const QString& APage, const QString& ATitle) override;
    IGoogleAnalytics& EndSession() override;

    void PrepareParams(Params& params, qint64 previousHit) override;
    void SendRequest(const Params& params) override;

    qint64 SessionID() const { return m_sessionId; }
    QString ColourDepth() const { return m_colourDepth; }
    QString Location() const { return m_location; }
    bool FirstOpen() const { return m_firstOpen; }
    qint64 HitCount() const { return m_hitCount; }
    qint64 LastHitTime() const { return m_lastHit; }

    // Ten digits, the first from 1 to 7 and the others from 0 to 8, a point and `time`.
    static QString makeClientId(qint64 time);

private:
    using CommandMaker = std::function<std::shared_ptr<ICommand>(qint64 previousHit)>;
    IGoogleAnalytics& hit(const CommandMaker& make);

    QString read(const QString& field) const;
    void write(QString& field, const QString& value);

    std::function<qint64()> m_now;
    const NetworkState& m_network;
    TGoogleAnalyticsFactory m_factory;
    std::unique_ptr<IGoogleAppInfo> m_appInfo;

    mutable std::mutex m_mutex; // guards the texts that setters change
    QString m_propertyId;
    QString m_clientId;
    QString m_userId;
    QString m_url;

    const qint64 m_sessionId;
    Platform m_platform;
    QString m_screenResolution;
    QString m_colourDepth;
    QString m_city;
    QString m_region;
    QString m_country;
    QString m_location;

    std::atomic<qint64> m_hitCount{0};
    std::atomic<qint64> m_lastHit{0};
    std::atomic<bool> m_firstOpen{true};

    HitThreads m_threads;
};

} // namespace qarvel::analytics
