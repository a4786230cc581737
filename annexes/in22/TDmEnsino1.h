#pragma once

#include "annexes/in22/RevenueBaseAnnex.h"

namespace qarvel::annexes {

// Annex 01 of IN 022/2007, "DEMONSTRATIVO DAS RECEITAS DE IMPOSTOS E TRANSFERENCIAS" for the
// 25 % of education: the lines of ROE1, summed over every entity whatever entity is selected
// (its name still titles the annex).
class TDmEnsino1 : public RevenueBaseAnnex {
public:
    explicit TDmEnsino1(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
