#pragma once

#include "pcasp/IPCASP.h"

#include <QStringList>

namespace qarvel::test {

// The start-up marking as first written: one update per kind, the professionals' kinds 4 to 6
// ('FM') first, then the other kinds 7 to 9 ('FO'), each reading every commitment through a
// self-join. The program runs one statement to the same end; this is what it is held against.
QString referenceUpdate(bool professionals, const QString& condition);
QStringList referenceStatements(pcasp::IPCASP& engine);

} // namespace qarvel::test
