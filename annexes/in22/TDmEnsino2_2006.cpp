/*
 * Declares Annex 02 through the shared paid-expense base, passing false both to the base
 * constructor and to the declaration helper.
 */
#include "annexes/in22/TDmEnsino2_2006.h"

namespace qarvel::annexes {

TDmEnsino2_2006::TDmEnsino2_2006(ModuleContext& context)
    : PaidExpenseAnnex(context, declaration(), false) {}

AnnexDeclaration TDmEnsino2_2006::declaration() {
    return paidDeclaration("TDmEnsino2_2006", "QARVEL_E2_2006.RTM", "QARVEL ENSINO - ANEXO II",
                           false);
}

} // namespace qarvel::annexes
