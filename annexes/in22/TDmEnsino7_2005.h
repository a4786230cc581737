#pragma once

#include "annexes/in22/In22AnnexModule.h"

namespace qarvel::annexes {

// Annex 07 of IN 022/2007, "DEMONSTRATIVO DAS RECEITAS DO FUNDEB": the fund's transfers by
// revenue allotment, net of the deductions recorded against them, in the month and up to it,
// the fund's financial income and the bank accounts that received them.
class TDmEnsino7_2005 : public In22AnnexModule {
public:
    explicit TDmEnsino7_2005(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
    bool beforePrint() override;

private:
    void QREMPENHOSCalcFields(dataset::Dataset& row);
};

} // namespace qarvel::annexes
