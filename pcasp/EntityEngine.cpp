/*
 * Reads CADCLI on the main connection and builds a TPCASP from the first row's EST and MEXER,
 * passing a TPCASPDataVORN over the same data module and -1 as its last argument.
 */
#include "pcasp/EntityEngine.h"

#include "data/Tdm.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVORN.h"

namespace qarvel::pcasp {

std::shared_ptr<IPCASP> entityEngine(data::Tdm& dm) {
    const fb::ResultSet client = dm.Conexao.select(QStringLiteral("select * from cadcli"));
    return std::make_shared<TPCASP>(client.value(0, QStringLiteral("EST")).toString(),
                                    client.value(0, QStringLiteral("MEXER")).toString(),
                                    std::make_shared<TPCASPDataVORN>(dm), -1);
}

} // namespace qarvel::pcasp
