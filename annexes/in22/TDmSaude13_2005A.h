#pragma once

#include "annexes/in22/PaidExpenseAnnex.h"

namespace qarvel::annexes {

// Annex 13A of IN 022/2007: expenses paid in the month on public health actions and services
// from the state sources 47 and 10020000, agreements and earmarked federal funds excluded.
class TDmSaude13_2005A : public PaidExpenseAnnex {
public:
    explicit TDmSaude13_2005A(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
