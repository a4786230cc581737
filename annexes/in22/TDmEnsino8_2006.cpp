/*
 * Declares Annex 08 through the shared paid-expense base. Its arguments match Annex 09's, so the
 * two differ here only in name, template and title.
 */
#include "annexes/in22/TDmEnsino8_2006.h"

namespace qarvel::annexes {

TDmEnsino8_2006::TDmEnsino8_2006(ModuleContext& context)
    : PaidExpenseAnnex(context, declaration(), false) {}

AnnexDeclaration TDmEnsino8_2006::declaration() {
    return paidDeclaration("TDmEnsino8_2006", "QARVEL_E8_2006.RTM", "QARVEL ENSINO - ANEXO VIII",
                           false);
}

} // namespace qarvel::annexes
