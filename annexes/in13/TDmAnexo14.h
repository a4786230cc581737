#pragma once

#include "annexes/in13/RegisterAnnex.h"

namespace qarvel::annexes {

// Annex 14 of IN 013/2004, "DEMONSTRATIVO DE  INCORPORAÇÕES , BAIXAS E CESSÕES DE BENS
// PERMANENTES": every asset with movements up to the last day of the month, with its
// acquisition value, its write-off and its value.
class TDmAnexo14 : public RegisterAnnex {
public:
    explicit TDmAnexo14(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
