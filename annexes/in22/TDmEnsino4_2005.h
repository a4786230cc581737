#pragma once

#include "annexes/in22/PaidPayablesAnnex.h"

namespace qarvel::annexes {

// Annex 04 of IN 022/2007: restos a pagar of early-childhood and primary education paid in the
// month from the earmarked education account.
class TDmEnsino4_2005 : public PaidPayablesAnnex {
public:
    explicit TDmEnsino4_2005(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
