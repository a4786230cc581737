/*
 * Checks how valueText renders report values through format patterns and how addToSum builds
 * totals. The first test runs a table of value, pattern and blank-when-zero cases through one
 * Formatter. The second adds Money many times and mixes integer, double, empty and Money operands.
 */
#include "report/core/ValueText.h"
#include "report/core/VariableMath.h"
#include "tests/report/ReportBuilders.h"

#include <gtest/gtest.h>

using namespace qarvel::report;

// The expected strings use a dot to group thousands and a comma before decimals. A pattern with
// ";" gives negatives their own section. Blank-when-zero empties zero money, integers and doubles.
// A string passes through unchanged whatever the pattern, and an invalid value prints as empty.
TEST(ValueText, ValuesPrintThroughTheirPatterns) {
    const qarvel::format::Formatter formatter;
    const struct {
        QVariant value;
        const char* pattern;
        bool blankWhenZero;
        const char* expected;
    } cases[] = {
        {qarvel::test::money("1234567.891"), "#,0.00;-#,0.00", false, "1.234.567,89"},
        {qarvel::test::money("-0.5"), "#,0.00;-#,0.00", false, "-0,50"},
        {qarvel::test::money("0"), "#,0.00;-#,0.00", true, ""},
        {qarvel::test::money("0"), "#,0.00;-#,0.00", false, "0,00"},
        {QVariant(42), "00000", false, "00042"},
        {QVariant(qlonglong(0)), "#,0.00", true, ""},
        {QVariant(12.345), "#,0.00%;-#,0.00%", false, "12,35%"},
        {QVariant(0.0), "#,0.00", true, ""},
        {QVariant(QDate(2023, 3, 31)), "", false, "31/03/2023"},
        {QVariant(QDate(2023, 3, 31)), "DD \"de\" MMMMM \"de\" YYYY", false, "31 de março de 2023"},
        {QVariant(QStringLiteral("texto")), "#,0.00", false, "texto"},
        {QVariant(), "#,0.00", false, ""},
        {QVariant(true), "", false, "Sim"},
    };
    for (const auto& c : cases) {
        // The streamed pattern and value name the failing case.
        EXPECT_EQ(valueText(formatter, c.value, QString::fromLatin1(c.pattern), c.blankWhenZero),
                  QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value.toString().toStdString();
    }
}

TEST(ValueText, SumsKeepMoneyExact) {
    using qarvel::format::Money;
    QVariant sum = QVariant(qlonglong(0));
    // A thousand additions of 10 cents must come to exactly 10 000 cents. The sum starts as a
    // qlonglong zero and must turn into Money.
    for (int i = 0; i < 1000; ++i)
        sum = addToSum(sum, QVariant::fromValue(Money::fromCents(10)));
    ASSERT_EQ(sum.userType(), qMetaTypeId<Money>());
    EXPECT_EQ(sum.value<Money>(), Money::fromCents(10000));

    EXPECT_EQ(addToSum(QVariant(qlonglong(2)), QVariant(3)).toLongLong(), 5);
    // An empty string or an invalid value leaves the sum at 2.
    EXPECT_EQ(addToSum(QVariant(qlonglong(2)), QVariant(QString())).toLongLong(), 2);
    EXPECT_EQ(addToSum(QVariant(qlonglong(2)), QVariant()).toLongLong(), 2);
    EXPECT_DOUBLE_EQ(addToSum(QVariant(1.5), QVariant(2)).toDouble(), 3.5);
    // A double plus Money yields Money: 0.1 plus 20 cents gives 30 cents.
    const QVariant mixed = addToSum(QVariant(0.1), QVariant::fromValue(Money::fromCents(20)));
    EXPECT_EQ(mixed.value<Money>(), Money::fromCents(30));
}
