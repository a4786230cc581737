#pragma once

#include "annexes/in22/PaidExpenseAnnex.h"

namespace qarvel::annexes {

// Annex 08 of IN 022/2007: payments of the month from the FUNDEB sources of the teaching
// staff's share (60 %), selected by the allotment's source code.
class TDmEnsino8_2006 : public PaidExpenseAnnex {
public:
    explicit TDmEnsino8_2006(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
