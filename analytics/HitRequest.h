#pragma once

#include "analytics/Params.h"

#include <QNetworkRequest>
#include <QString>

namespace qarvel::analytics {

// The GET request of a hit: the endpoint's collection path with the parameters in their
// order, each name and value percent-encoded, and the headers the collector expects.
QNetworkRequest hitRequest(const QString& endpoint, const Params& params, const QString& appName,
                           const QString& appVersion);

} // namespace qarvel::analytics
