#pragma once

#include "annexes/common/GenerationFlow.h"

namespace qarvel::annexes {

// Every annex module of this version, by the class name the command table gives.
const ModuleRegistry& annexModules();

} // namespace qarvel::annexes
