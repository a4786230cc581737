#pragma once

#include "annexes/in22/In22AnnexModule.h"

namespace qarvel::annexes {

// Annex 11A of IN 022/2007, "DEMONSTRATIVO CONSOLIDADO DAS RECEITAS DO FUNDEB": the year's
// fund transfers and federal complementation by revenue allotment, net of their deductions,
// the fund's financial income, the accounts that received them, and forecast against
// collection of the three sources.
class TDmEnsino11A : public In22AnnexModule {
public:
    explicit TDmEnsino11A(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    bool beforePrint() override;

private:
    void QryComparativoCalcFields(dataset::Dataset& row);
};

} // namespace qarvel::annexes
