/*
 * Declares Annex 09 through the shared paid-expense base. Its arguments match Annex 08's, so the
 * two differ here only in name, template and title.
 */
#include "annexes/in22/TDmEnsino9_2006.h"

namespace qarvel::annexes {

TDmEnsino9_2006::TDmEnsino9_2006(ModuleContext& context)
    : PaidExpenseAnnex(context, declaration(), false) {}

AnnexDeclaration TDmEnsino9_2006::declaration() {
    return paidDeclaration("TDmEnsino9_2006", "QARVEL_E9_2006.RTM", "QARVEL ENSINO - ANEXO IX",
                           false);
}

} // namespace qarvel::annexes
