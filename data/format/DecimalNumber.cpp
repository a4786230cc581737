/*
 * Builds DecimalNumber values from integers, Money, scaled integers and doubles, and takes them
 * apart again for the number formatter. Each factory produces a sign flag, an unsigned digit
 * string and a scale, so rounding and splitting work on text rather than on binary fractions. The
 * split methods cut the digit string at the scale position and pad with zeros when the scale
 * exceeds the digit count.
 */
#include "data/format/DecimalNumber.h"

#include <charconv>
#include <cmath>

namespace qarvel::format {

namespace {

std::string magnitudeDigits(std::int64_t value) {
    // Negating value + 1 before the cast keeps INT64_MIN from overflowing; the + 1 done in
    // unsigned arithmetic restores its magnitude.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t(-(value + 1)) + 1 : std::uint64_t(value);
    return std::to_string(magnitude);
}

} // namespace

DecimalNumber DecimalNumber::fromInteger(std::int64_t value) {
    return fromScaled(value, 0);
}

DecimalNumber DecimalNumber::fromMoney(Money value) {
    return fromScaled(value.units(), Money::kScale);
}

DecimalNumber DecimalNumber::fromScaled(std::int64_t digits, int scale) {
    DecimalNumber number;
    number.negative = digits < 0;
    number.digits = magnitudeDigits(digits);
    number.scale = scale;
    return number;
}

DecimalNumber DecimalNumber::fromDouble(double value) {
    DecimalNumber number;
    if (!std::isfinite(value))
        return number;
    // Fixed notation with no precision gives the shortest text that reads back as the same double;
    // the widest such text for a finite double, about 326 characters for the smallest subnormal,
    // fits in the buffer.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string text(buffer, result.ptr);
    const auto point = text.find('.');
    number.negative = value < 0;
    if (point == std::string::npos) {
        number.digits = text;
    } else {
        number.digits = text.substr(0, point) + text.substr(point + 1);
        number.scale = int(text.size() - point - 1);
    }
    return number;
}

DecimalNumber DecimalNumber::roundedTo(int places) const {
    if (scale <= places)
        return *this;
    DecimalNumber result = *this;
    const int drop = scale - places;
    std::string kept =
        drop >= int(digits.size()) ? std::string("0") : digits.substr(0, digits.size() - drop);
    // If drop equals the digit count, the first dropped digit is the leading one; beyond that,
    // every dropped digit is an implicit zero, so there is no carry.
    const int firstDropped = drop > int(digits.size()) ? 0 : digits[digits.size() - drop] - '0';
    // Example: 9.95 is digits 995 at scale 2; roundedTo(1) keeps 99, sees a 5, turns the nines
    // into 00 and prepends 1, giving 100 at scale 1, that is 10.0.
    if (firstDropped >= 5) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i];
    }
    result.digits = kept;
    result.scale = places;
    return result;
}

bool DecimalNumber::isZero() const {
    return digits.find_first_not_of('0') == std::string::npos;
}

std::string DecimalNumber::integerDigits() const {
    const std::string whole =
        scale >= int(digits.size()) ? std::string() : digits.substr(0, digits.size() - scale);
    const auto first = whole.find_first_not_of('0');
    return first == std::string::npos ? std::string() : whole.substr(first);
}

std::string DecimalNumber::fractionDigits() const {
    if (scale <= 0)
        return std::string();
    // Example: digits 5 at scale 3 gives 005, the fraction of 0.005.
    if (scale >= int(digits.size()))
        return std::string(scale - digits.size(), '0') + digits;
    return digits.substr(digits.size() - scale);
}

} // namespace qarvel::format
