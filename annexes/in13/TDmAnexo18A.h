#pragma once

#include "annexes/in13/YearEndAnnex.h"

namespace qarvel::annexes {

// Annex 18A of IN 013/2004, "QUADRO DEMONSTRATIVO DAS REFORMULAÇÕES ADMINISTRATIVAS": the
// reallocation decrees (remanejamento, transposição, transferência) and the annulments that
// fund them, always asked of the procedure whatever Annex 18 was told.
class TDmAnexo18A : public YearEndAnnex {
public:
    explicit TDmAnexo18A(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
