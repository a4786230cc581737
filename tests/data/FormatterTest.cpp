/*
 * Checks the Formatter against Delphi-style number and date patterns with Brazilian output: dot
 * for thousands, comma for decimals, Portuguese day and month names. Number cases go through exact
 * Money values, so rounding is decided on decimal text rather than on binary floats.
 */
#include "data/format/Formatter.h"

#include <gtest/gtest.h>

using namespace qarvel::format;

namespace {

struct NumberCase {
    const char* pattern;
    const char* value; // exact decimal text
    const char* expected;
};

} // namespace

TEST(Formatter, DelphiNumberPatternsWithBrazilianSeparators) {
    // Among these, -0.001 rounds to zero and prints without a sign, 999.995 rounds half away from
    // zero to 1.000,00, # digits print nothing for zero, an empty third section falls back to the
    // first, the percent sign adds no scaling by 100, and quoted text is copied as it stands.
    const NumberCase cases[] = {
        {"#,0.00;-#,0.00", "1234567.891", "1.234.567,89"},
        {"#,0.00;-#,0.00", "-1234.5", "-1.234,50"},
        {"#,0.00;-#,0.00", "0", "0,00"},
        {"#,0.00;-#,0.00", "-0.001", "0,00"},
        {"#,0.00;-#,0.00", "999.995", "1.000,00"},
        {"#,##0.00", "12", "12,00"},
        {"#,##0.00", "-12", "-12,00"},
        {"00000", "42", "00042"},
        {"00000", "123456", "123456"},
        {"#####", "0", ""},
        {"#####", "17", "17"},
        {"#00", "1", "01"},
        {"#00", "123", "123"},
        {"#,0.00%;-#,0.00%", "12.345", "12,35%"},
        {"#,0.00%;-#,0.00%", "-3", "-3,00%"},
        {"0.00;-0.00", "-5.5", "-5,50"},
        {"#,0.00;(#,0.00);Zero", "0", "Zero"},
        {"#,0.00;(#,0.00);", "0", "0,00"},
        {"#,0.00;(#,0.00)", "-7", "(7,00)"},
        {"0.##", "1.5", "1,5"},
        {"0.##", "2", "2"},
        {"'R$ '#,0.00", "1000", "R$ 1.000,00"},
        {"00-00", "1234", "12-34"},
        {"", "1234.5", "1234,5"},
    };
    const Formatter formatter;
    for (const NumberCase& c : cases) {
        const auto money = Money::parse(QString::fromLatin1(c.value));
        ASSERT_TRUE(money) << c.value;
        EXPECT_EQ(formatter.formatMoney(QString::fromLatin1(c.pattern), *money),
                  QString::fromUtf8(c.expected))
            << c.pattern << " with " << c.value;
    }
}

TEST(Formatter, FloatsPrintTheirShortestDecimal) {
    const Formatter formatter;
    EXPECT_EQ(formatter.formatFloat(QStringLiteral("#,0.00"), 0.1 + 0.2), QStringLiteral("0,30"));
    // 1.005 as a double lies just below 1.005, yet it prints 1,01 because its shortest decimal
    // text is rounded, not its binary value.
    EXPECT_EQ(formatter.formatFloat(QStringLiteral("#,0.00"), 1.005), QStringLiteral("1,01"));
    EXPECT_EQ(formatter.formatFloat(QStringLiteral("#,0.00;-#,0.00"), -2.675),
              QStringLiteral("-2,68"));
    EXPECT_EQ(formatter.formatInteger(QStringLiteral("#00"), 7), QStringLiteral("07"));
}

TEST(Formatter, DatePatterns) {
    const Formatter formatter;
    const QDateTime when(QDate(2023, 3, 31), QTime(9, 5, 7));
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "31/03/2023"},
        {"d/m/yy", "31/3/23"},
        {"dddddd", "sexta-feira, 31 de março de 2023"},
        {"ddddd", "31/03/2023"},
        {"DD \"de\" MMMMM \"de\" YYYY", "31 de março de 2023"},
        {"h:mm:ss ", "9:05:07 "},
        {"hh:nn", "09:05"},
        {"ddd, mmm", "sex, mar"},
        {"'mm' mm", "mm 03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatter.formatDateTime(QString::fromUtf8(c.pattern), when),
                  QString::fromUtf8(c.expected))
            << c.pattern;
}

TEST(Formatter, ParsesShortDatesAndRejectsImpossibleOnes) {
    const Formatter formatter;
    EXPECT_EQ(formatter.parseShortDate(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    // 2023 has no February 29 and month 00 does not exist, so both must give an invalid QDate
    // rather than a rolled-over date.
    EXPECT_FALSE(formatter.parseShortDate(QStringLiteral("29/02/2023")).isValid());
    EXPECT_FALSE(formatter.parseShortDate(QStringLiteral("31/00/2027")).isValid());
    EXPECT_FALSE(formatter.parseShortDate(QStringLiteral("abc")).isValid());
}
