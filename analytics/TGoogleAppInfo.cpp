/*
 * Every accessor holds the one mutex, so reads, writes and PrepareParams never overlap.
 */
#include "analytics/TGoogleAppInfo.h"

namespace qarvel::analytics {

QString TGoogleAppInfo::get(const QString& field) const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return field;
}

void TGoogleAppInfo::set(QString& field, const QString& value) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    field = value;
}

void TGoogleAppInfo::PrepareParams(Params& params) const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Adds one an pair: name, a space, version; with both empty it is a single space.
    params.emplace_back(QStringLiteral("an"), QStringLiteral("%1 %2").arg(m_name, m_version));
}

} // namespace qarvel::analytics
