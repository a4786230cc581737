#pragma once

#include "annexes/in13/YearEndAnnex.h"

namespace qarvel::annexes {

// Annex 25 of IN 013/2004, "DEMONSTRATIVO DAS OBRAS REALIZADAS NÃO INCORPORÁVEIS AO
// PATRIMÔNIO": the commitments of works and installations (4.4.90.51) not incorporated into
// assets, each with the work's description and location taken from its product text,
// "work (street)".
class TDmAnexo25 : public YearEndAnnex {
public:
    explicit TDmAnexo25(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;

private:
    void QREMPENHOSCalcFields(dataset::Dataset& row);
};

} // namespace qarvel::annexes
