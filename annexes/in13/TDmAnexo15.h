#pragma once

#include "annexes/in13/RegisterAnnex.h"

namespace qarvel::annexes {

// Annex 15 of IN 013/2004, "INVENTÁRIO FÍSICO-FINANCEIRO DOS BENS MÓVEIS": the movable assets
// (accounting code 1231...) with a value at the last day of the month.
class TDmAnexo15 : public RegisterAnnex {
public:
    explicit TDmAnexo15(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
