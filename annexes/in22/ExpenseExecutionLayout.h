#pragma once

#include "annexes/in22/In22AnnexModule.h"

namespace qarvel::annexes {

// The layouts kept for the refused education Annex 03 and health Annex 13: one dataset
// "QREMPENHOS" from an installed procedure of the month, a summary row per group followed by
// the group's payments per bank account and day. Summary rows (no account) are highlighted by
// the shape "grifa".
class ExpenseExecutionLayout : public In22AnnexModule {
protected:
    ExpenseExecutionLayout(ModuleContext& context, AnnexDeclaration declaration);

    // The declaration both share: the dataset's fields after the group keys, the pipeline and
    // the highlight of the detail band.
    static AnnexDeclaration executionDeclaration(const char* module, const char* templateFile,
                                                 const char* listingInstruction,
                                                 const char* listingModel,
                                                 std::initializer_list<dataset::FieldDef> keys);

    void addStatementValues(StatementValues& values) const override;

private:
    void ppDetailBand1BeforePrint(report::BandContext& band);
};

} // namespace qarvel::annexes
