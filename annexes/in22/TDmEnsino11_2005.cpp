/*
 * Annex 11 has no code of its own. The inscribed-payables base builds it from this template, this
 * title and the flags false and true.
 */
#include "annexes/in22/TDmEnsino11_2005.h"

namespace qarvel::annexes {

TDmEnsino11_2005::TDmEnsino11_2005(ModuleContext& context)
    : InscribedPayablesAnnex(context, declaration()) {}

AnnexDeclaration TDmEnsino11_2005::declaration() {
    return inscribedDeclaration("TDmEnsino11_2005", "QARVEL_E11.RTM",
                                "QARVEL - IN-14 Anexo 11 (Anual)", false, true);
}

} // namespace qarvel::annexes
