#pragma once

#include "annexes/in13/RegisterAnnex.h"

namespace qarvel::annexes {

// Annex 27 of IN 013/2004, "RELAÇÃO DOS REPASSES RECEBIDOS DO PODER EXECUTIVO": the month's
// transfers sent by entities of type 1, to the selected entity or to any.
class TDmAnexo27 : public RegisterAnnex {
public:
    explicit TDmAnexo27(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    void addStatementValues(StatementValues& values) const override;
};

} // namespace qarvel::annexes
