#include "annexes/common/TDmCadastros.h"

#include "pcasp/EntityEngine.h"

namespace qarvel::annexes {

// Statements on Conexao read all their rows at once, so no open query needs closing first.
TDmCadastros::TDmCadastros(data::Tdm& dm) : PCASP_OBJ(pcasp::entityEngine(dm)) {}

} // namespace qarvel::annexes
