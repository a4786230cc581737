#pragma once

#include "annexes/in22/PaidPayablesAnnex.h"

namespace qarvel::annexes {

// Health Annex 14 of IN 022/2007: restos a pagar of health actions and services paid in the
// month from the earmarked health account, on commitments whose link is registered.
class TDMSaude14_2005 : public PaidPayablesAnnex {
public:
    explicit TDMSaude14_2005(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
