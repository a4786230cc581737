#pragma once

#include "annexes/in13/YearEndAnnex.h"

namespace qarvel::annexes {

// Annex 10A of IN 013/2004, "RELAÇÃO DOS RESTOS A PAGAR PROCESSADOS EM 31/12": the liquidated
// and unpaid commitments carried over, by budget unit, with the bank accounts that back them in
// the last year of a term of office.
class TDmAnexo10A : public YearEndAnnex {
public:
    explicit TDmAnexo10A(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    // For Annex 10B, which reads the same procedure.
    TDmAnexo10A(ModuleContext& context, AnnexDeclaration declaration);
    // The declaration both annexes share; `banks` adds the bank allocation's columns.
    static AnnexDeclaration payablesDeclaration(const char* module, const char* templateFile,
                                                const char* model, bool banks);
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
