/*
 * Routes the engine's two kinds of select to data-module connections fixed in the constructor: the
 * given one, or else the module's Conexao or ConexaoPCASP.
 */
#include "pcasp/TPCASPDataVORN.h"

#include "data/Connection.h"
#include "data/Tdm.h"

namespace qarvel::pcasp {

// References bind here, so the module and any connection passed must outlive this object.
TPCASPDataVORN::TPCASPDataVORN(data::Tdm& dm, data::Connection* conexao,
                               data::Connection* conexaoPCASP)
    : _conexao(conexao ? *conexao : dm.Conexao),
      _conexaoPCASP(conexaoPCASP ? *conexaoPCASP : dm.ConexaoPCASP) {}

fb::ResultSet TPCASPDataVORN::openPCASP(const QString& sql) {
    return _conexaoPCASP.select(sql);
}

fb::ResultSet TPCASPDataVORN::openVORN(const QString& sql) {
    return _conexao.select(sql);
}

} // namespace qarvel::pcasp
