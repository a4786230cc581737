#pragma once

#include "annexes/in22/In22AnnexModule.h"

namespace qarvel::annexes {

// Annex 11C of IN 022/2007, "DEMONSTRATIVO DA MOVIMENTAÇÃO FINANCEIRA DO FUNDEB": the fund's
// financial movement of the exercise, the split of its payments between teaching-staff pay and
// other spending, and its spending on youth and adult education, as the installed procedure
// computes them.
class TDmEnsino11C : public In22AnnexModule {
public:
    explicit TDmEnsino11C(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
