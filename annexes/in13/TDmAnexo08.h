#pragma once

#include "annexes/in13/MonthlyListModule.h"

namespace qarvel::annexes {

// Annex 08 of IN 013/2004, "ROL DE RESPONSÁVEIS POR DESVIOS, ALCANCES E PAGAMENTOS INDEVIDOS":
// the persons responsible for advances still to be accounted for at the end of the month, as
// the installed procedure SPX_RO_IN13_TC08 (or its entity form) computes them.
class TDmAnexo08 : public MonthlyListModule {
public:
    explicit TDmAnexo08(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
