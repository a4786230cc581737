#pragma once

#include "annexes/in22/PaidPayablesAnnex.h"

namespace qarvel::annexes {

// Annex 10A of IN 022/2007: restos a pagar of the FUNDEB shares paid in the month from any
// account but the FUNDEB one, the 60 % share first.
class TDmEnsino10A_2005 : public PaidPayablesAnnex {
public:
    explicit TDmEnsino10A_2005(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
