/*
 * Reuses the FUNDEF 08A table and settings through the protected constructor, changing only the
 * module name and the template.
 */
#include "annexes/in22/TFrmEnsino9_2005.h"

namespace qarvel::annexes {

TFrmEnsino9_2005::TFrmEnsino9_2005(ModuleContext& context)
    : TFrmEnsino8_2005(context, declaration()) {}

AnnexDeclaration TFrmEnsino9_2005::declaration() {
    return fundefDeclaration("TFrmEnsino9_2005", "QARVEL_E9.RTM");
}

} // namespace qarvel::annexes
