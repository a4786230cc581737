#pragma once

#include <QString>
#include <QStringList>

namespace qarvel::fb {
class Transaction;
}

namespace qarvel::data {

// Splits a script into statements the way an interactive SQL tool does: statements end with
// the current terminator (";" at first), "SET TERM <t> <old>" changes it, and terminators
// inside quotes or comments do not count. Empty statements are dropped.
QStringList splitScript(const QString& script);

// Runs every statement of a script, in order, inside `transaction`. The first failing
// statement stops the run with its error; what ran before stays in the transaction.
void runScript(fb::Transaction& transaction, const QString& script);

} // namespace qarvel::data
