#pragma once

#include "annexes/in13/TDmAnexo10A.h"

namespace qarvel::annexes {

// Annex 10B of IN 013/2004, "RELAÇÃO DOS RESTOS A PAGAR NÃO PROCESSADOS EM 31/12": the
// committed and not yet liquidated amounts carried over, by budget unit.
class TDmAnexo10B : public TDmAnexo10A {
public:
    explicit TDmAnexo10B(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
