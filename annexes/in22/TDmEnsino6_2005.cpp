/*
 * Declares Annex 06 through the inscribed-payables base with the flags false and false. Annex 11
 * passes false and true, and health Annex 16 passes true and false.
 */
#include "annexes/in22/TDmEnsino6_2005.h"

namespace qarvel::annexes {

TDmEnsino6_2005::TDmEnsino6_2005(ModuleContext& context)
    : InscribedPayablesAnnex(context, declaration()) {}

AnnexDeclaration TDmEnsino6_2005::declaration() {
    return inscribedDeclaration("TDmEnsino6_2005", "QARVEL_E6.RTM",
                                "QARVEL - IN-14 Anexo 06 (Anual)", false, false);
}

} // namespace qarvel::annexes
