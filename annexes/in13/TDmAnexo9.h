#pragma once

#include "annexes/in13/MonthlyListModule.h"

namespace qarvel::annexes {

// Annex 09 of IN 013/2004, "RELAÇÃO DOS ADIANTAMENTOS E DIÁRIAS CONCEDIDAS": the advances
// granted in the month and the per-diem allowances liquidated in it, grouped by kind.
class TDmAnexo9 : public MonthlyListModule {
public:
    explicit TDmAnexo9(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
