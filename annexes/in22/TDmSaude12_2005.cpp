/*
 * Declares health Annex 12 through the shared revenue-base annex, passing true to the base
 * constructor along with the health listing and title.
 */
#include "annexes/in22/TDmSaude12_2005.h"

namespace qarvel::annexes {

TDmSaude12_2005::TDmSaude12_2005(ModuleContext& context)
    : RevenueBaseAnnex(context, declaration(), true) {}

AnnexDeclaration TDmSaude12_2005::declaration() {
    return revenueDeclaration("TDmSaude12_2005", "QARVEL_S12.RTM",
                              "Inst. Normativa 022/2007 - Saúde", "QARVEL - SAÚDE - ANEXO XII");
}

} // namespace qarvel::annexes
