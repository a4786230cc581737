#pragma once

#include "annexes/in22/PaidPayablesAnnex.h"

namespace qarvel::annexes {

// Health Annex 15 of IN 022/2007: restos a pagar of health actions and services paid in the
// month from any account but the earmarked health one, with the following exercise's
// resources.
class TDmSaude15_2005 : public PaidPayablesAnnex {
public:
    explicit TDmSaude15_2005(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
