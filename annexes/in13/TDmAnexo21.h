#pragma once

#include "annexes/common/AnnexModule.h"

namespace qarvel::annexes {

// Annex 21 of IN 013/2004, "QUADRO DEMONSTRATIVO DOS SUBSÍDIOS DOS VEREADORES" ("ANEXO TC-21"):
// the councillors' subsidies of the register file "VEREADOR_RO.XML" whose reference date
// falls in the month (every row without a month), with the signatures of the chamber.
class TDmAnexo21 : public AnnexModule {
public:
    explicit TDmAnexo21(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    bool beforePrint() override;
    void fillHeader() override;

private:
    void CdsVereadorCalcFields(dataset::Dataset& row);
    void fillSignatures(const fb::ResultSet& client);
};

} // namespace qarvel::annexes
