/*
 * Implements the hook TrackedForm calls on each show: strip the namespace, skip excluded classes,
 * and send a page view using the bare class name as both page and title.
 */
#include "analytics/TrackedForm.h"

#include "analytics/AnalyticsAccess.h"

#include <QStringList>

namespace qarvel::analytics {

QString formClassName(const QMetaObject& metaObject) {
    const QString name = QString::fromLatin1(metaObject.className());
    const int separator = name.lastIndexOf(QStringLiteral("::"));
    // Example: a::b::TfrmX finds :: at 4, so mid(6) gives TfrmX.
    return separator < 0 ? name : name.mid(separator + 2);
}

bool isExcludedForm(const QString& className) {
    static const QStringList excluded{QStringLiteral("TfrmAguardeVista")};
    return excluded.contains(className, Qt::CaseSensitive);
}

void formShown(AnalyticsAccess* analytics, const QMetaObject& metaObject) {
    const QString name = formClassName(metaObject);
    if (isExcludedForm(name) || !analytics || !analytics->enabled())
        return;
    analytics->client().PageView(name, name);
}

} // namespace qarvel::analytics
