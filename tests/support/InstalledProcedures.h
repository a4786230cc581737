#pragma once

#include "data/ScriptRunner.h"
#include "data/firebird/Attachment.h"
#include "data/firebird/Transaction.h"
#include "sql/InstallationScript.h"

namespace qarvel::test {

// What the start-up installs into an accounting database: the product's ERRO exception, which
// our procedures raise, and our procedures, which some annexes and the checks read.
inline void installProcedures(fb::Attachment& attachment) {
    fb::Transaction transaction(attachment);
    transaction.executeImmediate(QStringLiteral("CREATE EXCEPTION ERRO ''"));
    data::runScript(transaction, sql::installationScript());
    transaction.commit();
}

} // namespace qarvel::test
