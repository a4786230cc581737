#pragma once

#include <QPaintDevice>

namespace qarvel::report {

// Texts are measured and placed on one fixed high-resolution device, so line breaks, widths and
// positions do not depend on the screen or printer the program happens to run with.
constexpr int kLayoutDotsPerInch = 1200;
constexpr double kLayoutDotsPerMm = kLayoutDotsPerInch / 25.4;

// The device itself; fonts resolved on it measure at kLayoutDotsPerInch. Safe to share between
// threads: it is only read.
const QPaintDevice& layoutDevice();

} // namespace qarvel::report
