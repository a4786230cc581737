/*
 * Declares Annex 05 like Annex 04. The two differ here only in module name, template and title,
 * and both use the education kind.
 */
#include "annexes/in22/TDmEnsino5_2005.h"

namespace qarvel::annexes {

TDmEnsino5_2005::TDmEnsino5_2005(ModuleContext& context)
    : PaidPayablesAnnex(context, declaration(), PayablesKind::Education) {}

AnnexDeclaration TDmEnsino5_2005::declaration() {
    return payablesDeclaration("TDmEnsino5_2005", "QARVEL_E5.RTM", "QARVEL ENSINO - ANEXO 05",
                               PayablesKind::Education);
}

} // namespace qarvel::annexes
