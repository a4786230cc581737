#pragma once

#include "annexes/in13/YearEndAnnex.h"

namespace qarvel::annexes {

// Annex 13 of IN 013/2004, "INVENTÁRIO DO ESTOQUE EM ALMOXARIFADO": the warehouse items with a
// balance from 1 January to the month's end, with their average unit price and value.
class TDmAnexo13 : public YearEndAnnex {
public:
    explicit TDmAnexo13(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
