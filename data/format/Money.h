#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>

namespace qarvel::format {

// Fixed-point currency: a 64-bit count of ten-thousandths, as the accounting
// product's currency fields keep it. Money is never summed in binary floating point.
class Money {
public:
    static constexpr int kScale = 4;
    static constexpr std::int64_t kUnit = 10000;

    constexpr Money() = default;

    static constexpr Money fromUnits(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents * 100); }
    // An exact decimal `digits` x 10^-scale; places beyond the fourth are rounded half away
    // from zero.
    static Money fromDecimal(std::int64_t digits, int scale);
    // Parses "1234.56", "-0,5", "  12 " (either decimal separator, no thousands separator).
    static std::optional<Money> parse(const QString& text);
    // Nearest Money to a binary float, for float columns that meet currency arithmetic.
    static Money fromDouble(double value);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / kUnit; }
    // Rounded half away from zero to `places` decimals (0..4).
    Money rounded(int places) const;
    // Plain text with a point and four decimals, such as "-1234.5000".
    QString toPlainString() const;
    // Plain text with a point and two decimals, rounded, such as "-1234.50".
    QString toCentsString() const;

    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    constexpr Money operator-() const { return Money(-m_units); }
    Money& operator+=(Money other) {
        m_units += other.m_units;
        return *this;
    }
    Money& operator-=(Money other) {
        m_units -= other.m_units;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return Money(a.m_units + b.m_units); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.m_units - b.m_units); }
    friend constexpr Money operator*(Money a, std::int64_t factor) {
        return Money(a.m_units * factor);
    }
    friend constexpr bool operator==(Money a, Money b) { return a.m_units == b.m_units; }
    friend constexpr bool operator!=(Money a, Money b) { return a.m_units != b.m_units; }
    friend constexpr bool operator<(Money a, Money b) { return a.m_units < b.m_units; }
    friend constexpr bool operator<=(Money a, Money b) { return a.m_units <= b.m_units; }
    friend constexpr bool operator>(Money a, Money b) { return a.m_units > b.m_units; }
    friend constexpr bool operator>=(Money a, Money b) { return a.m_units >= b.m_units; }

private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

} // namespace qarvel::format

Q_DECLARE_METATYPE(qarvel::format::Money)
