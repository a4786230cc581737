/*
 * Declares health Annex 14 as a health paid restos-a-pagar annex, so its resource text comes from
 * the account lookup.
 */
#include "annexes/in22/TDMSaude14_2005.h"

namespace qarvel::annexes {

TDMSaude14_2005::TDMSaude14_2005(ModuleContext& context)
    : PaidPayablesAnnex(context, declaration(), PayablesKind::Health) {}

AnnexDeclaration TDMSaude14_2005::declaration() {
    return payablesDeclaration("TDMSaude14_2005", "QARVEL_S14.RTM", "QARVEL SAÚDE - ANEXO 14",
                               PayablesKind::Health);
}

} // namespace qarvel::annexes
