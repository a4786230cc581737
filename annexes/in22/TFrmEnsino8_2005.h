#pragma once

#include "annexes/common/AnnexModule.h"

namespace qarvel::annexes {

// The layout of the refused education Annex 08A: FUNDEF expense on the teaching staff's pay
// (60 %), one line per kind of expense from an in-memory table the layout commands edit and
// restore. Nothing fills the table: the annex itself is never generated.
class TFrmEnsino8_2005 : public AnnexModule {
public:
    explicit TFrmEnsino8_2005(ModuleContext& context);
    static AnnexDeclaration declaration();

protected:
    TFrmEnsino8_2005(ModuleContext& context, AnnexDeclaration declaration);
    // The table and report both FUNDEF layouts share, on a template of their own.
    static AnnexDeclaration fundefDeclaration(const char* module, const char* templateFile);
};

} // namespace qarvel::annexes
