/*
 * Builds the GET request for one hit: the parameters become a percent-encoded query on endpoint
 * plus /g/collect, and fixed headers are added.
 */
#include "analytics/HitRequest.h"

#include <QUrl>

namespace qarvel::analytics {

QNetworkRequest hitRequest(const QString& endpoint, const Params& params, const QString& appName,
                           const QString& appVersion) {
    // Encoding each name and value on its own keeps a "&" or "=" in a title from splitting
    // the parameter list.
    QByteArrayList pairs;
    for (const auto& [name, value] : params)
        pairs << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);

    QString base = endpoint.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    QUrl url(base + QStringLiteral("/g/collect"));
    // The encoded pairs are pure ASCII, so Latin-1 decoding keeps them intact.
    url.setQuery(QString::fromLatin1(pairs.join('&')));

    QNetworkRequest request(url);
    request.setRawHeader("authority", url.host().toUtf8());
    request.setRawHeader("accept", "*/*");
    request.setRawHeader("accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7");
    request.setRawHeader("content-length", "0");
    // Name and version go in unescaped, e.g. Contas and 1.2 give "Contas";v="1.2".
    request.setRawHeader("sec-ch-ua",
                         QStringLiteral("\"%1\";v=\"%2\"").arg(appName, appVersion).toUtf8());
    request.setRawHeader("sec-ch-ua-mobile", "?0");
    request.setRawHeader("sec-ch-ua-platform", "\"Windows\"");
    request.setRawHeader("sec-fetch-mode", "no-cors");
    request.setRawHeader("sec-fetch-site", "cross-site");
    return request;
}

} // namespace qarvel::analytics
