#pragma once

#include "annexes/in22/InscribedPayablesAnnex.h"

namespace qarvel::annexes {

// Annex 11 of IN 022/2007: restos a pagar inscribed with FUNDEB resources and the fund's bank
// accounts backing them.
class TDmEnsino11_2005 : public InscribedPayablesAnnex {
public:
    explicit TDmEnsino11_2005(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
