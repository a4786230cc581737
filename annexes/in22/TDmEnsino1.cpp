/*
 * Declares Annex 01 as a revenue-base annex with byEntity false, so its line statements never take
 * an entity condition.
 */
#include "annexes/in22/TDmEnsino1.h"

namespace qarvel::annexes {

TDmEnsino1::TDmEnsino1(ModuleContext& context) : RevenueBaseAnnex(context, declaration(), false) {}

AnnexDeclaration TDmEnsino1::declaration() {
    return revenueDeclaration("TDmEnsino1", "QARVEL_E1.RTM", "Inst. Normativa 022/2007 - Educação",
                              "QARVEL - ENSINO - ANEXO I");
}

} // namespace qarvel::annexes
