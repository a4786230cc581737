/*
 * Builds the login from the build-time defaults, then replaces user and password each on its own
 * when its environment variable is set, even when it is set to an empty value.
 */
#include "data/ServiceAccount.h"

#include <QtGlobal>

namespace qarvel::data {

ServiceAccount ServiceAccount::fromEnvironment() {
    ServiceAccount account{QStringLiteral(QARVEL_DEFAULT_SERVICE_USER),
                           QStringLiteral(QARVEL_DEFAULT_SERVICE_PASSWORD)};
    if (qEnvironmentVariableIsSet("QARVEL_FB_USER"))
        account.user = qEnvironmentVariable("QARVEL_FB_USER");
    if (qEnvironmentVariableIsSet("QARVEL_FB_PASSWORD"))
        account.password = qEnvironmentVariable("QARVEL_FB_PASSWORD");
    return account;
}

} // namespace qarvel::data
