#pragma once

#include "annexes/common/AnnexModule.h"

namespace qarvel::annexes {

// Annex 01 of IN 013/2004, "B A L A N C E T E": the debits and credits of every account of
// the court's chart with postings, before, in and up to the end of the month; one line per
// entity and account, or all entities consolidated under UG 0. A month without postings
// prints nothing and says so.
class TdmAnexo01_2013 : public AnnexModule {
public:
    explicit TdmAnexo01_2013(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
    bool beforePrint() override;
    void fillHeader() override;
};

} // namespace qarvel::annexes
