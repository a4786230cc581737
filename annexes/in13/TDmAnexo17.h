#pragma once

#include "annexes/in13/MonthlyListModule.h"

namespace qarvel::annexes {

// Annex 17 of IN 013/2004, "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS": every payment of the
// month per commitment, restos a pagar marked "RP" with the nature and project of the year
// they were committed, and the month's budget, extra-budget and restos a pagar totals.
class TDmAnexo17 : public MonthlyListModule {
public:
    explicit TDmAnexo17(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;

private:
    void ppDBText8GetText(QString& text, const report::PrintContext& row);
    void ppSummaryBand1BeforePrint(report::BandContext& band);
};

} // namespace qarvel::annexes
