#pragma once

#include "annexes/in22/BudgetExecutionAnalysis.h"

namespace qarvel::annexes {

// The budget-execution comparison by programme: one page per programme, a line per project or
// activity.
class TFrmGerAnaliseExecOrcPrograma : public BudgetExecutionAnalysis {
public:
    explicit TFrmGerAnaliseExecOrcPrograma(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
