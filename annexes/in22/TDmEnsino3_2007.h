#pragma once

#include "annexes/in22/ExpenseExecutionLayout.h"

namespace qarvel::annexes {

// The layout of the refused education Annex 03: expense on primary and secondary education
// from own resources, FUNDEB excluded, per project/activity and element, read from the
// installed procedure SPX_RO_IN22_TC03. Its layout commands edit and restore it.
class TDmEnsino3_2007 : public ExpenseExecutionLayout {
public:
    explicit TDmEnsino3_2007(ModuleContext& context);
    static AnnexDeclaration declaration();

private:
    void ppSummaryBand1BeforePrint(report::BandContext& band);
};

} // namespace qarvel::annexes
