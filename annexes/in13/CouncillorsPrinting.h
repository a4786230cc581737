#pragma once

#include "annexes/common/AnnexWindows.h"
#include "annexes/common/ModuleContext.h"

namespace qarvel::annexes {

// The print button of the councillors' register: prints Annex 21 from the register file for
// the request's month, then asks whether to publish it as "21_IN13". `printed` gets the module
// after it printed, before publishing.
RunResult printCouncillorsAnnex(ModuleContext& context, const CouncillorsRequest& request,
                                const AnnexWindows::Printed& printed);

} // namespace qarvel::annexes
