#pragma once

#include "annexes/in13/YearEndAnnex.h"

namespace qarvel::annexes {

// Annex 22 of IN 013/2004, "DEMONSTRATIVO DAS CONTAS COMPONENTES DO ATIVO FINANCEIRO -
// REALIZÁVEL": the inscriptions and write-offs of the realisable accounts, with their dates and
// reasons.
class TDmAnexo22 : public YearEndAnnex {
public:
    explicit TDmAnexo22(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
