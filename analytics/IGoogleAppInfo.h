#pragma once

#include "analytics/Params.h"

#include <QString>

namespace qarvel::analytics {

// What a hit says about the program.
class IGoogleAppInfo {
public:
    virtual ~IGoogleAppInfo() = default;

    virtual QString AppName() const = 0;
    virtual void setAppName(const QString& value) = 0;
    virtual QString AppVersion() const = 0;
    virtual void setAppVersion(const QString& value) = 0;
    virtual QString AppID() const = 0;
    virtual void setAppID(const QString& value) = 0;
    virtual QString AppInstalerID() const = 0;
    virtual void setAppInstalerID(const QString& value) = 0;
    virtual QString AppLicense() const = 0;
    virtual void setAppLicense(const QString& value) = 0;
    virtual QString AppEdition() const = 0;
    virtual void setAppEdition(const QString& value) = 0;

    // Adds `an`: the name and the version joined by a blank.
    virtual void PrepareParams(Params& params) const = 0;
};

} // namespace qarvel::analytics
