#pragma once

#include "report/core/PageSet.h"
#include "report/core/TextMeasure.h"

namespace qarvel::report {

// The fit rule of one-line texts: a text wider than its box prints in a smaller font, down to
// a floor (70 % of the designed size, never under 4 points unless designed smaller); what is
// still too wide at the floor is cut and ends with "…". A text never runs into its
// neighbours. A smaller font keeps the baseline of the designed one.
void fitToBox(TextMeasure& measure, Primitive& text);

// The smallest point size the fit rule gives a text designed at `pointSize`.
double fitFloor(double pointSize);

} // namespace qarvel::report
