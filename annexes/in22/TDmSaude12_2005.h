#pragma once

#include "annexes/in22/RevenueBaseAnnex.h"

namespace qarvel::annexes {

// Annex 12 of IN 022/2007, the revenue base of the applications in public health: the lines of
// ROS1, restricted to the selected entity's revenue allotments.
class TDmSaude12_2005 : public RevenueBaseAnnex {
public:
    explicit TDmSaude12_2005(ModuleContext& context);
    static AnnexDeclaration declaration();
};

} // namespace qarvel::annexes
