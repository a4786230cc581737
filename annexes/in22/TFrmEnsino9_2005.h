#pragma once

#include "annexes/in22/TFrmEnsino8_2005.h"

namespace qarvel::annexes {

// The layout of the refused education Annex 09A: FUNDEF expense on primary education other
// than the teaching staff's pay (40 %), as the layout of Annex 08A.
class TFrmEnsino9_2005 : public TFrmEnsino8_2005 {
public:
    explicit TFrmEnsino9_2005(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
