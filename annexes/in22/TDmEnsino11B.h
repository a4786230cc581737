#pragma once

#include "annexes/in22/In22AnnexModule.h"

namespace qarvel::annexes {

// Annex 11B of IN 022/2007, "DEMONSTRATIVO CONSOLIDADO DA APLICAÇÃO DOS RECURSOS DO FUNDEB":
// every ordinary-budget allotment on the fund's sources with what was authorised, committed,
// liquidated and paid in the exercise, grouped by sub-function.
class TDmEnsino11B : public In22AnnexModule {
public:
    explicit TDmEnsino11B(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
