#pragma once

#include "data/format/Money.h"

#include <cstdint>
#include <string>

namespace qarvel::format {

// An exact decimal as sign, digits and the count of digits after the point; the common
// input of the number formatter whatever the value's type was.
struct DecimalNumber {
    bool negative = false;
    std::string digits = "0"; // no sign, no point, at least one digit
    int scale = 0;

    static DecimalNumber fromInteger(std::int64_t value);
    static DecimalNumber fromMoney(Money value);
    static DecimalNumber fromScaled(std::int64_t digits, int scale);
    // The shortest decimal that reads back as the same double.
    static DecimalNumber fromDouble(double value);

    // Rounded half away from zero to at most `places` decimals.
    DecimalNumber roundedTo(int places) const;
    bool isZero() const;
    std::string integerDigits() const; // without leading zeros; empty for zero
    std::string fractionDigits() const;
};

} // namespace qarvel::format
