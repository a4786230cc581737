/*
 * Declares health Annex 15 through the shared paid-payables base. The health kind goes both to the
 * declaration helper and to the constructor.
 */
#include "annexes/in22/TDmSaude15_2005.h"

namespace qarvel::annexes {

TDmSaude15_2005::TDmSaude15_2005(ModuleContext& context)
    : PaidPayablesAnnex(context, declaration(), PayablesKind::Health) {}

AnnexDeclaration TDmSaude15_2005::declaration() {
    return payablesDeclaration("TDmSaude15_2005", "QARVEL_S15.RTM", "QARVEL SAÚDE - ANEXO 15",
                               PayablesKind::Health);
}

} // namespace qarvel::annexes
