#pragma once

#include "data/ServiceAccount.h"
#include "data/firebird/Attachment.h"
#include "data/firebird/Transaction.h"

#include <QString>

namespace qarvel::data {

// The accounting connection: service account, role "RoleName", dialect 3, texts through UTF-8
// (the server converts from the database's character set).
fb::AttachParams conexaoParams(const QString& database, const ServiceAccount& account);
// The chart-of-accounts connection, whose texts travel in WIN1252.
fb::AttachParams conexaoPcaspParams(const QString& database, const ServiceAccount& account);
// Read committed, record version, waiting on locks.
fb::TransactionOptions readCommittedWait();

} // namespace qarvel::data
