#pragma once

#include "pcasp/IPCASP.h"

#include <memory>

namespace qarvel::data {
class Tdm;
}

namespace qarvel::pcasp {

// The rules engine of the entity in CADCLI (state EST, exercise MEXER) over the main data
// module's two connections, with no entity database number. Opens ConexaoPCASP.
std::shared_ptr<IPCASP> entityEngine(data::Tdm& dm);

} // namespace qarvel::pcasp
