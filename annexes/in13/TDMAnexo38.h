#pragma once

#include "annexes/in13/YearEndAnnex.h"

namespace qarvel::annexes {

// Annex 38 of IN 013/2004, "DEMONSTRATIVO DOS RECURSOS FINANCEIROS DE CONVÊNIOS NÃO
// REPASSADOS CUJAS DESPESAS JÁ FORAM EMPENHADAS": the agreements whose value was not collected
// in full. From 2018 on the procedure reads the transfer codes of that year's revenue layout.
class TDMAnexo38 : public YearEndAnnex {
public:
    explicit TDMAnexo38(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
