#pragma once

#include "pcasp/IPCASPDataAccess.h"

namespace qarvel::data {
class Connection;
class Tdm;
} // namespace qarvel::data

namespace qarvel::pcasp {

// The engine's data access over the main data module's connections. A connection left out
// stands for the module's own (Conexao, ConexaoPCASP); a closed one opens on the first
// statement, with its before-connect checks.
class TPCASPDataVORN : public IPCASPDataAccess {
public:
    explicit TPCASPDataVORN(data::Tdm& dm, data::Connection* conexao = nullptr,
                            data::Connection* conexaoPCASP = nullptr);

    fb::ResultSet openPCASP(const QString& sql) override;
    fb::ResultSet openVORN(const QString& sql) override;

private:
    data::Connection& _conexao;
    data::Connection& _conexaoPCASP;
};

} // namespace qarvel::pcasp
