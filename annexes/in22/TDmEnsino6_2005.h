#pragma once

#include "annexes/in22/InscribedPayablesAnnex.h"

namespace qarvel::annexes {

// Annex 06 of IN 022/2007: restos a pagar inscribed with the education resources tied to its
// maintenance and development, FUNDEB excluded, and the bank accounts backing them.
class TDmEnsino6_2005 : public InscribedPayablesAnnex {
public:
    explicit TDmEnsino6_2005(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
