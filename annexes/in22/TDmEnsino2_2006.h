#pragma once

#include "annexes/in22/PaidExpenseAnnex.h"

namespace qarvel::annexes {

// Annex 02 of IN 022/2007: expenses paid in the month on early-childhood education, FUNDEB
// excluded, from ordinary-budget allotments of the education sources whose links exist.
class TDmEnsino2_2006 : public PaidExpenseAnnex {
public:
    explicit TDmEnsino2_2006(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
