#pragma once

#include "annexes/in13/RegisterAnnex.h"

namespace qarvel::annexes {

// Annex 16 of IN 013/2004, "INVENTÁRIO FÍSICO-FINANCEIRO DOS BENS IMÓVEIS": the immovable
// assets (accounting code 1232...) with a value, whatever the month.
class TDmAnexo16 : public RegisterAnnex {
public:
    explicit TDmAnexo16(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
