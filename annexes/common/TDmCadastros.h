#pragma once

#include "pcasp/IPCASP.h"

#include <memory>

namespace qarvel::data {
class Tdm;
}

namespace qarvel::annexes {

// The register data module of the councillors' window. It keeps the entity's
// chart-of-accounts engine for as long as it lives; creating it opens ConexaoPCASP and fails
// when the engine cannot be built.
class TDmCadastros {
public:
    explicit TDmCadastros(data::Tdm& dm);

    std::shared_ptr<pcasp::IPCASP> PCASP_OBJ;
};

} // namespace qarvel::annexes
