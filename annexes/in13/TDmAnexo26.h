#pragma once

#include "annexes/in13/RegisterAnnex.h"

namespace qarvel::annexes {

// Annex 26 of IN 013/2004, "RELAÇÃO DOS REPASSES DE QUALQUER NATUREZA EFETUADOS PELO PODER
// EXECUTIVO ÀS EMPRESAS PÚB. E SOC. DE ECONOMIA MISTA": the month's transfers to entities of
// types 6, 7 and 9, from the selected entity or from any.
class TDmAnexo26 : public RegisterAnnex {
public:
    explicit TDmAnexo26(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
