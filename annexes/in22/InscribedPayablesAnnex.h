#pragma once

#include "annexes/in22/In22AnnexModule.h"

namespace qarvel::annexes {

// The restos-a-pagar inscribed annexes of IN 022/2007 (education 06 and 11, health 16): the
// commitments left unpaid at year end on tied resources, each spread by the installed
// allocation procedure over the balances of its link's bank accounts. The module only calls the
// procedure for the typed link group and code and prints its rows by supplier and commitment.
class InscribedPayablesAnnex : public In22AnnexModule {
protected:
    using In22AnnexModule::In22AnnexModule;

    // `health`: the health annex, whose unit text is longer and whose listing is the health
    // instruction's; `sourceFirst`: the procedure gives the source before the functional code.
    static AnnexDeclaration inscribedDeclaration(const char* module, const char* templateFile,
                                                 const char* model, bool health, bool sourceFirst);

    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
