#pragma once

#include "annexes/common/GenerationFlow.h"

namespace qarvel::annexes {

// Every annex module of this version, by the class name the command table gives.
const ModuleRegistry& annexModules();

// Whether this version can run the command: a refusal or a box without a command always can,
// an annex only when its module is built.
bool isAvailable(const Command& command);

} // namespace qarvel::annexes
