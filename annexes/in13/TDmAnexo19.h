#pragma once

#include "annexes/in13/MonthlyListModule.h"

namespace qarvel::annexes {

// Annex 19 of IN 013/2004, "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS" per bank document: the
// month's payments by date and document, with the object and creditor of the commitment.
class TDmAnexo19 : public MonthlyListModule {
public:
    explicit TDmAnexo19(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
    bool beforePrint() override;

private:
    void QREMPENHOSCalcFields(dataset::Dataset& row);
};

} // namespace qarvel::annexes
