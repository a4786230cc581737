#pragma once

#include "annexes/in22/PaidPayablesAnnex.h"

namespace qarvel::annexes {

// Annex 05 of IN 022/2007: restos a pagar of early-childhood and primary education paid in the
// month from any account but the earmarked education one, with the following exercise's
// resources.
class TDmEnsino5_2005 : public PaidPayablesAnnex {
public:
    explicit TDmEnsino5_2005(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
