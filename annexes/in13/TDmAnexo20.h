#pragma once

#include "annexes/in13/MonthlyListModule.h"

namespace qarvel::annexes {

// Annex 20 of IN 013/2004, "QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL": per body with
// personnel allotments, the personnel expense committed and paid in and up to the month. Four
// grouped statements feed lookups of the list of bodies.
class TDmAnexo20 : public MonthlyListModule {
public:
    explicit TDmAnexo20(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;

private:
    void ppDBText5GetText(QString& text, const report::PrintContext& row);
};

} // namespace qarvel::annexes
