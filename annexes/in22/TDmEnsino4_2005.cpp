/*
 * Declares Annex 04 through the shared paid-payables base. The education kind goes both to the
 * declaration helper and to the constructor.
 */
#include "annexes/in22/TDmEnsino4_2005.h"

namespace qarvel::annexes {

TDmEnsino4_2005::TDmEnsino4_2005(ModuleContext& context)
    : PaidPayablesAnnex(context, declaration(), PayablesKind::Education) {}

AnnexDeclaration TDmEnsino4_2005::declaration() {
    return payablesDeclaration("TDmEnsino4_2005", "QARVEL_E4.RTM", "QARVEL ENSINO - ANEXO 04",
                               PayablesKind::Education);
}

} // namespace qarvel::annexes
