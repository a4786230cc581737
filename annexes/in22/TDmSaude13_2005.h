#pragma once

#include "annexes/in22/ExpenseExecutionLayout.h"

namespace qarvel::annexes {

// The layout of the refused health Annex 13: expense on public health actions and services
// per functional code and element, read from the installed procedure ROS, with the month's
// payments totalled by a second statement. Its layout commands edit and restore it.
class TDmSaude13_2005 : public ExpenseExecutionLayout {
public:
    explicit TDmSaude13_2005(ModuleContext& context);
    static AnnexDeclaration declaration();

private:
    void ppSummaryBand1BeforePrint(report::BandContext& band);
};

} // namespace qarvel::annexes
