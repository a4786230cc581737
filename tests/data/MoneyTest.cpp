/*
 * Checks Money, an exact decimal held as whole units of one ten-thousandth: parsing either
 * separator, exact sums, rounding half away from zero, and text output at the extremes.
 */
#include "data/format/Money.h"

#include <gtest/gtest.h>

using qarvel::format::Money;

TEST(Money, ParsesEitherDecimalSeparatorExactly) {
    const struct {
        const char* text;
        std::int64_t units;
    } cases[] = {{"1234.56", 12345600}, {"1234,56", 12345600}, {"-0.01", -100}, {"  7 ", 70000},
                 {"0.00005", 1},        {"-0.00005", -1},      {"0.00004", 0},  {"+3", 30000}};
    for (const auto& c : cases) {
        const auto money = Money::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(money.has_value()) << c.text;
        EXPECT_EQ(money->units(), c.units) << c.text;
    }
}

TEST(Money, RejectsWhatIsNotANumber) {
    for (const char* text : {"", "abc", "1.2.3", "1,2,3", "-", "12a", "1 000"})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(text)).has_value()) << text;
}

TEST(Money, SumsOfTenthsStayExact) {
    Money total;
    for (int i = 0; i < 1000; ++i)
        total += Money::fromCents(10);
    EXPECT_EQ(total, Money::fromCents(10000));
    EXPECT_EQ(total.toCentsString(), QStringLiteral("100.00"));
}

TEST(Money, RoundsHalfAwayFromZero) {
    EXPECT_EQ(Money::fromDecimal(12345, 3).units(), 123450);
    EXPECT_EQ(Money::fromUnits(5).rounded(3).units(), 10);
    EXPECT_EQ(Money::fromUnits(-5).rounded(3).units(), -10);
    EXPECT_EQ(Money::fromUnits(150).toCentsString(), QStringLiteral("0.02"));
    EXPECT_EQ(Money::fromUnits(-150).toCentsString(), QStringLiteral("-0.02"));
    // 0.1234567 kept to four decimals becomes 0.1235, that is 1235 units, because the dropped 567
    // is over half.
    EXPECT_EQ(Money::fromDecimal(1234567, 7).units(), 1235);
}

TEST(Money, PlainTextOfExtremes) {
    // The smallest int64 has no positive counterpart, yet its text must come out whole.
    EXPECT_EQ(Money::fromUnits(INT64_MIN).toPlainString(), QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(Money::fromCents(-5).toPlainString(), QStringLiteral("-0.0500"));
}
