#pragma once

#include "data/firebird/ResultSet.h"

#include <QString>

namespace qarvel::pcasp {

// How the rules engine reaches its two databases, so that it does not depend on a particular
// connection technology. Each call runs one select and returns all of its rows.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;

    // A select on the chart-of-accounts database.
    virtual fb::ResultSet openPCASP(const QString& sql) = 0;
    // A select on the accounting database.
    virtual fb::ResultSet openVORN(const QString& sql) = 0;
};

} // namespace qarvel::pcasp
