#pragma once

#include "data/format/Money.h"

namespace qarvel::annexes {

// part / whole x 100 in currency precision (four decimals, rounded half away from zero), as
// the ratio columns of the revenue annexes compute it; `whole` must not be zero.
format::Money percentage(format::Money part, format::Money whole);
// The same, 0 when `whole` is zero.
format::Money percentageOrZero(format::Money part, format::Money whole);

} // namespace qarvel::annexes
