/*
 * Declares Annex 10 as a FUNDEB paid restos-a-pagar annex, with the same statement fields and
 * layout changes as Annex 10A.
 */
#include "annexes/in22/TDmEnsino10_2005.h"

namespace qarvel::annexes {

TDmEnsino10_2005::TDmEnsino10_2005(ModuleContext& context)
    : PaidPayablesAnnex(context, declaration(), PayablesKind::Fundeb) {}

AnnexDeclaration TDmEnsino10_2005::declaration() {
    return payablesDeclaration("TDmEnsino10_2005", "QARVEL_E10.RTM", "QARVEL ENSINO - ANEXO X",
                               PayablesKind::Fundeb);
}

} // namespace qarvel::annexes
