/*
 * Declares health Annex 13A through the shared paid-expense base. It is the one annex here that
 * passes true to the declaration helper.
 */
#include "annexes/in22/TDmSaude13_2005A.h"

namespace qarvel::annexes {

TDmSaude13_2005A::TDmSaude13_2005A(ModuleContext& context)
    : PaidExpenseAnnex(context, declaration(), false) {}

AnnexDeclaration TDmSaude13_2005A::declaration() {
    return paidDeclaration("TDmSaude13_2005A", "QARVEL_S13A.RTM", "QARVEL SAÚDE - ANEXO XIII A",
                           true);
}

} // namespace qarvel::annexes
