#pragma once

#include "annexes/common/Command.h"

#include <vector>

namespace qarvel::annexes {

// Every command, in the order the tabs show them.
const std::vector<Command>& commandTable();
const Command* findCommand(const QString& checkBox);

} // namespace qarvel::annexes
