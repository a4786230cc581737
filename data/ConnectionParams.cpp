/*
 * Builds the attach parameters of the two connections, which differ only in character set, and the
 * transaction options they share.
 */
#include "data/ConnectionParams.h"

namespace qarvel::data {

fb::AttachParams conexaoParams(const QString& database, const ServiceAccount& account) {
    fb::AttachParams params;
    params.database = database;
    params.user = account.user;
    params.password = account.password;
    params.role = QStringLiteral("RoleName");
    params.charset = QStringLiteral("UTF8");
    return params;
}

fb::AttachParams conexaoPcaspParams(const QString& database, const ServiceAccount& account) {
    // Starting from conexaoParams keeps the database, account and role identical; only the
    // character set is replaced.
    fb::AttachParams params = conexaoParams(database, account);
    params.charset = QStringLiteral("WIN1252");
    return params;
}

fb::TransactionOptions readCommittedWait() {
    fb::TransactionOptions options;
    options.readCommitted = true;
    options.recordVersion = true;
    options.wait = true;
    options.readOnly = false;
    options.lockTimeoutSeconds = 0;
    return options;
}

} // namespace qarvel::data
