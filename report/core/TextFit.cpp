#include "report/core/TextFit.h"

#include <algorithm>
#include <cmath>

namespace qarvel::report {

namespace {

constexpr double kFloorRatio = 0.7;
constexpr double kFloorPoints = 4.0;
constexpr double kStep = 0.1;       // points
constexpr double kTolerance = 1e-3; // millimetres

} // namespace

double fitFloor(double pointSize) {
    return std::max(std::min(pointSize, kFloorPoints), pointSize * kFloorRatio);
}

void fitToBox(TextMeasure& measure, Primitive& text) {
    const double box = text.rect.width();
    const double designed = measure.width(text.font, text.text);
    if (designed <= box + kTolerance)
        return;
    const int original = text.font;
    const double size = measure.fonts().at(std::size_t(original)).pointSize;
    const double floor = fitFloor(size);
    // Widths grow in proportion to the size (no hinting, no kerning): start from the size that
    // should just fit and step down while rounding leaves it too wide.
    double target = std::floor(size * box / designed / kStep) * kStep;
    int font = original;
    bool fits = false;
    for (target = std::max(std::min(target, size - kStep), floor); target >= floor - 1e-9;
         target -= kStep) {
        font = measure.resized(original, target);
        if (measure.width(font, text.text) <= box + kTolerance) {
            fits = true;
            break;
        }
    }
    if (!fits) {
        font = measure.resized(original, floor);
        text.text = measure.elided(font, text.text, box);
        text.fit = TextFit::Cut;
    } else {
        text.fit = TextFit::Shrunk;
    }
    const double drop = measure.ascent(original) - measure.ascent(font);
    text.rect.adjust(0, drop, 0, 0);
    text.font = font;
}

} // namespace qarvel::report
