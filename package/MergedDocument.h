#pragma once

#include "report/core/PageSet.h"

namespace qarvel::package {

// Appends the pages of `more` to `into`, their fonts mapped onto the fonts `into` holds.
void appendPages(report::PageSet& into, const report::PageSet& more);

} // namespace qarvel::package
