#pragma once

#include "annexes/in22/InscribedPayablesAnnex.h"

namespace qarvel::annexes {

// Health Annex 16 of IN 022/2007: restos a pagar inscribed with the resources tied to public
// health actions and services and the bank accounts backing them. From 2006 on the annex no
// longer shows the source and the commitment date.
class TDmSaude16_2005 : public InscribedPayablesAnnex {
public:
    explicit TDmSaude16_2005(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    bool beforePrint() override;
};

} // namespace qarvel::annexes
