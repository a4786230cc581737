/*
 * Declares Annex 10A as a FUNDEB paid restos-a-pagar annex, whose layout hides the resource title
 * whatever the year.
 */
#include "annexes/in22/TDmEnsino10A_2005.h"

namespace qarvel::annexes {

TDmEnsino10A_2005::TDmEnsino10A_2005(ModuleContext& context)
    : PaidPayablesAnnex(context, declaration(), PayablesKind::Fundeb) {}

AnnexDeclaration TDmEnsino10A_2005::declaration() {
    return payablesDeclaration("TDmEnsino10A_2005", "QARVEL_E10A.RTM", "QARVEL ENSINO - ANEXO X-A",
                               PayablesKind::Fundeb);
}

} // namespace qarvel::annexes
