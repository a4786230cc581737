#pragma once

#include "annexes/in22/PaidExpenseAnnex.h"

namespace qarvel::annexes {

// Annex 09 of IN 022/2007: payments of the month from the FUNDEB sources of the other
// basic-education spending (40 %), selected by the allotment's source code.
class TDmEnsino9_2006 : public PaidExpenseAnnex {
public:
    explicit TDmEnsino9_2006(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
