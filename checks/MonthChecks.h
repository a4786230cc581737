#pragma once

#include "annexes/common/GenerationFlow.h"
#include "checks/CheckResult.h"
#include "data/RunContext.h"

#include <vector>

namespace qarvel::checks {

// Runs every check of the month for the selection (month, entity, link) over the annexes' own
// datasets, opened as they are for printing; nothing is printed, listed or asked. Database
// errors propagate.
std::vector<CheckResult> runMonthChecks(annexes::ModuleContext& context,
                                        const data::RunContext& run,
                                        const annexes::Selection& selection);

// True when some check failed (one that does not apply is not a failure).
bool anyFailed(const std::vector<CheckResult>& results);

} // namespace qarvel::checks
