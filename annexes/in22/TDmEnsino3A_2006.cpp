/*
 * Declares Annex 03A through the shared paid-expense base. Of the paid-expense annexes here, it is
 * the one that passes true to the base constructor.
 */
#include "annexes/in22/TDmEnsino3A_2006.h"

namespace qarvel::annexes {

TDmEnsino3A_2006::TDmEnsino3A_2006(ModuleContext& context)
    : PaidExpenseAnnex(context, declaration(), true) {}

AnnexDeclaration TDmEnsino3A_2006::declaration() {
    return paidDeclaration("TDmEnsino3A_2006", "QARVEL_E3A.RTM", "QARVEL ENSINO - ANEXO III A",
                           false);
}

} // namespace qarvel::annexes
