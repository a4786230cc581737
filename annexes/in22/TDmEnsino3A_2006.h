#pragma once

#include "annexes/in22/PaidExpenseAnnex.h"

namespace qarvel::annexes {

// Annex 03A of IN 022/2007: expenses paid in the month on primary education, FUNDEB
// excluded; the only paid-expense annex restricted to the selected entity.
class TDmEnsino3A_2006 : public PaidExpenseAnnex {
public:
    explicit TDmEnsino3A_2006(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
