/*
 * Computes part / whole x 100 in Money units. The division runs on 128-bit integers and the
 * remainder is rounded half away from zero.
 */
#include "annexes/in22/Percentage.h"

namespace qarvel::annexes {

format::Money percentage(format::Money part, format::Money whole) {
    // Ten-thousandths of part x 100 x 10 000 overflow 64 bits for amounts in the billions.
    const __int128 numerator = __int128(part.units()) * 100 * format::Money::kUnit;
    const __int128 denominator = whole.units();
    // Take part 2 and whole 3: the quotient 666666 leaves remainder 20000 of 30000. Twice the
    // remainder is at least the divisor, so the result rounds up to 66.6667.
    __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice >= (denominator < 0 ? -denominator : denominator))
        quotient += (numerator < 0) == (denominator < 0) ? 1 : -1;
    return format::Money::fromUnits(std::int64_t(quotient));
}

format::Money percentageOrZero(format::Money part, format::Money whole) {
    return whole.isZero() ? format::Money() : percentage(part, whole);
}

} // namespace qarvel::annexes
