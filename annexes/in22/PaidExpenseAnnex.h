#pragma once

#include "annexes/in22/In22AnnexModule.h"

namespace qarvel::annexes {

// The paid-expense annexes of IN 022/2007 (education 02, 03A, 08, 09 and health 13A): one
// grouped statement "QREMPENHOS" over the payments apportioned by bank account in the month,
// one line per process, project/activity (or functional code), element, account and day, and
// the total. What counts is decided by each member's statement alone.
class PaidExpenseAnnex : public In22AnnexModule {
protected:
    // `byEntity`: the statement takes the selected entity's condition (Annex 03A only).
    PaidExpenseAnnex(ModuleContext& context, AnnexDeclaration declaration, bool byEntity);

    // The declaration the members share; `health` names the functional code and payment day
    // the health annex lists instead of the project/activity.
    static AnnexDeclaration paidDeclaration(const char* module, const char* templateFile,
                                            const char* model, bool health);

    void addStatementValues(StatementValues& values) const override;

private:
    bool m_byEntity;
};

} // namespace qarvel::annexes
