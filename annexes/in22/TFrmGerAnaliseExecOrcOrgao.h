#pragma once

#include "annexes/in22/BudgetExecutionAnalysis.h"

namespace qarvel::annexes {

// The budget-execution comparison by body: one page per body (branch and body codes), a line per
// programme.
class TFrmGerAnaliseExecOrcOrgao : public BudgetExecutionAnalysis {
public:
    explicit TFrmGerAnaliseExecOrcOrgao(ModuleContext& context);
    static AnnexDeclaration declaration();

private:
    // The group's key as printed: branch and body, each in two digits.
    void qrEmpenhosCalcFields(dataset::Dataset& row);
};

} // namespace qarvel::annexes
