#pragma once

#include "annexes/in13/YearEndAnnex.h"

namespace qarvel::annexes {

// Annex 23 of IN 013/2004, "DEMONSTRATIVO SINTÉTICO DAS CONTAS DO ATIVO PERMANENTE": the
// permanent-asset accounts summed by five-digit group, and the accounts of 12381 by seven-digit
// group, with their inscriptions and write-offs resulting from the budget or independent of it.
class TDmAnexo23 : public YearEndAnnex {
public:
    explicit TDmAnexo23(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
