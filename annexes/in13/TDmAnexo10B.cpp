/*
 * Builds Annex 10B on Annex 10A's protected constructor and shared declaration, without the bank
 * columns or 10A's signatures setting.
 */
#include "annexes/in13/TDmAnexo10B.h"

namespace qarvel::annexes {

TDmAnexo10B::TDmAnexo10B(ModuleContext& context) : TDmAnexo10A(context, declaration()) {}

AnnexDeclaration TDmAnexo10B::declaration() {
    return payablesDeclaration("TDmAnexo10B", "QARVEL_10B.RTM", "QARVEL - Anexo 10B (Anual)",
                               false);
}

} // namespace qarvel::annexes
