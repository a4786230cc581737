/*
 * Six app description strings behind getters and setters that all go through the private get and
 * set helpers, which take the shared mutex. PrepareParams uses only the name and version; the
 * other four fields are stored and returned but add no parameter here.
 */
#pragma once

#include "analytics/IGoogleAppInfo.h"

#include <mutex>

namespace qarvel::analytics {

// Read by hit threads while the main thread may set it, hence the lock.
class TGoogleAppInfo final : public IGoogleAppInfo {
public:
    QString AppName() const override { return get(m_name); }
    void setAppName(const QString& value) override { set(m_name, value); }
    QString AppVersion() const override { return get(m_version); }
    void setAppVersion(const QString& value) override { set(m_version, value); }
    QString AppID() const override { return get(m_id); }
    void setAppID(const QString& value) override { set(m_id, value); }
    QString AppInstalerID() const override { return get(m_installerId); }
    void setAppInstalerID(const QString& value) override { set(m_installerId, value); }
    QString AppLicense() const override { return get(m_license); }
    void setAppLicense(const QString& value) override { set(m_license, value); }
    QString AppEdition() const override { return get(m_edition); }
    void setAppEdition(const QString& value) override { set(m_edition, value); }

    void PrepareParams(Params& params) const override;

private:
    // Take the member by reference, so one pair of helpers serves all six fields.
    QString get(const QString& field) const;
    void set(QString& field, const QString& value);

    // mutable so the const getters and PrepareParams can lock it.
    mutable std::mutex m_mutex;
    QString m_name;
    QString m_version;
    QString m_id;
    QString m_installerId;
    QString m_license;
    QString m_edition;
};

} // namespace qarvel::analytics
