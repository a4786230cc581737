#pragma once

#include "checks/CheckResult.h"
#include "package/FrontMatter.h"

#include <functional>
#include <vector>

namespace qarvel::package {

// The month's checks as the package's cover prints them: a check the selection makes
// incomparable is listed with its status and no figures, and does not count as failed.
std::vector<CheckLine> coverChecks(const std::vector<checks::CheckResult>& results);

// Runs the checks for the cover. When they cannot run (a database error), the package is still
// made: the cover says why in one failed line, so the package never passes unchecked.
std::vector<CheckLine> coverChecks(const std::function<std::vector<checks::CheckResult>()>& run);

} // namespace qarvel::package
