/*
 * Implements Money's conversions. Each one ends in a count of ten-thousandths. Scaled decimals are
 * scaled up exactly or divided with half-away-from-zero rounding, text is parsed into digits and a
 * scale before the same conversion, and the string forms print the magnitude and add the sign
 * separately.
 */
#include "data/format/Money.h"

#include <cmath>
#include <cstdlib>

namespace qarvel::format {

namespace {

// Any exponent of zero or less gives 1.
std::int64_t powerOfTen(int exponent) {
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// Divides rounding half away from zero.
std::int64_t divideRounded(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    std::int64_t remainder = value % divisor;
    // Division truncates toward zero and the remainder keeps the value's sign, so the magnitude
    // test covers both signs; this expects a positive divisor. Example: -12350 / 100 gives -123
    // rem -50, and 100 >= 100 moves it to -124.
    if (std::llabs(remainder) * 2 >= divisor)
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

} // namespace

Money Money::fromDecimal(std::int64_t digits, int scale) {
    // Example: 1234 at scale 2 is 1234 x 100 = 123400 units, 12.34.
    if (scale <= kScale)
        return Money(digits * powerOfTen(kScale - scale));
    // Example: 1234567 at scale 6 divided by 100 rounds to 12346 units, 1.2346.
    return Money(divideRounded(digits, powerOfTen(scale - kScale)));
}

std::optional<Money> Money::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    int pos = 0;
    bool negative = false;
    if (trimmed[0] == u'-' || trimmed[0] == u'+') {
        negative = trimmed[0] == u'-';
        pos = 1;
    }
    std::int64_t digits = 0;
    int scale = 0;
    bool seenSeparator = false;
    bool seenDigit = false;
    for (; pos < trimmed.size(); ++pos) {
        const QChar c = trimmed[pos];
        if (c == u'.' || c == u',') {
            if (seenSeparator)
                return std::nullopt;
            seenSeparator = true;
            continue;
        }
        if (!c.isDigit())
            return std::nullopt;
        seenDigit = true;
        // Rejects any digit that could push the accumulator past INT64_MAX.
        if (digits > (INT64_MAX - 9) / 10)
            return std::nullopt;
        digits = digits * 10 + c.digitValue();
        if (seenSeparator)
            ++scale;
    }
    if (!seenDigit)
        return std::nullopt;
    // Extra decimals are cut, not rounded, so powerOfTen in fromDecimal never goes above 10^14.
    while (scale > 18) {
        digits /= 10;
        --scale;
    }
    return fromDecimal(negative ? -digits : digits, scale);
}

Money Money::fromDouble(double value) {
    // llround rounds halves away from zero, so 0.00005 becomes 1 unit.
    return Money(static_cast<std::int64_t>(std::llround(value * kUnit)));
}

Money Money::rounded(int places) const {
    const std::int64_t step = powerOfTen(kScale - places);
    // Example: places 2 gives step 100, so 12345 units round to 12300.
    return Money(divideRounded(m_units, step) * step);
}

QString Money::toPlainString() const {
    // Same INT64_MIN-safe magnitude as in DecimalNumber; example: -12345 prints as "-1.2345".
    const std::uint64_t magnitude =
        m_units < 0 ? std::uint64_t(-(m_units + 1)) + 1 : std::uint64_t(m_units);
    QString text = QString::number(magnitude / kUnit) + u'.' +
                   QString::number(magnitude % kUnit).rightJustified(kScale, u'0');
    return m_units < 0 ? u'-' + text : text;
}

QString Money::toCentsString() const {
    // After rounding to two places the last two of the four decimals are "00", so chopping them
    // leaves cents: -12345678 gives "-1234.57".
    const QString full = rounded(2).toPlainString();
    return full.left(full.size() - 2);
}

} // namespace qarvel::format
