#pragma once

#include "annexes/in13/RegisterAnnex.h"

namespace qarvel::annexes {

// Annex 12 of IN 013/2004, "DEMONSTRATIVO DA DÍVIDA FUNDADA INTERNA E EXTERNA": each debt of
// the funded-debt register with its law, contract and creditor, and the sums of its
// instalments at the last day of the month.
class TDmAnexo12 : public RegisterAnnex {
public:
    explicit TDmAnexo12(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
