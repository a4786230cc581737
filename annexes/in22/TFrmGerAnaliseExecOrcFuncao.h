#pragma once

#include "annexes/in22/BudgetExecutionAnalysis.h"

namespace qarvel::annexes {

// The budget-execution comparison by function: one page per function, a line per project or
// activity.
class TFrmGerAnaliseExecOrcFuncao : public BudgetExecutionAnalysis {
public:
    explicit TFrmGerAnaliseExecOrcFuncao(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
