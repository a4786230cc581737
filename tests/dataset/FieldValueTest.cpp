/*
 * Tests how fields convert values on write and on read for each FieldType. A table of Assignment
 * cases drives one parametrized test. Each case writes a value into a fresh one-field row, then
 * checks either the error text or the posted text. Separate tests cover empty text becoming null,
 * what null reads as, reads that convert between types, and a Money keeping its exact value
 * through QVariant.
 */
#include "tests/dataset/DatasetTestSupport.h"

#include "data/format/Money.h"

namespace qarvel::dataset {
namespace {

using format::Money;
using test::errorOf;

// One case of the table. A successful case leaves expectedError empty, and a failing one leaves
// expectedText empty.
struct Assignment {
    FieldDef field;
    QVariant input;
    QString expectedText;  // asString after the assignment, when it succeeds
    QString expectedError; // the error text, when it fails
};

class FieldAssignment : public ::testing::TestWithParam<Assignment> {};

// The error is checked before post(). Only a case without an error is posted and read back with
// asString.
TEST_P(FieldAssignment, ConvertsOrRejectsWithTheHandlersText) {
    const Assignment& c = GetParam();
    Dataset dataset(QStringLiteral("cds"));
    dataset.createDataSet({c.field});
    dataset.append();
    const QString error = errorOf([&] { dataset.field(0).setValue(c.input); });
    EXPECT_EQ(error, c.expectedError);
    if (c.expectedError.isEmpty()) {
        dataset.post();
        EXPECT_EQ(dataset.field(0).asString(), c.expectedText);
    }
}

// The field names appear only in range and boolean errors, which quote the field. Parse errors
// quote just the input.
const FieldDef kSmall{QStringLiteral("ANO"), FieldType::SmallInt};
const FieldDef kInteger{QStringLiteral("FICHA"), FieldType::Integer};
const FieldDef kLarge{QStringLiteral("PK"), FieldType::LargeInt};
const FieldDef kFloat{QStringLiteral("DOTAC"), FieldType::Float};
const FieldDef kMoney{QStringLiteral("VALOR"), FieldType::Currency};
const FieldDef kDate{QStringLiteral("DATAE"), FieldType::Date};
const FieldDef kDateTime{QStringLiteral("MOMENTO"), FieldType::DateTime};
const FieldDef kBoolean{QStringLiteral("FAZ_ESQUERDA"), FieldType::Boolean};
const FieldDef kString{QStringLiteral("COD"), FieldType::String, 3};
const FieldDef kMemo{QStringLiteral("OBS"), FieldType::Memo};

// Integer rounds 2.5 to 3, and a 3-character String truncates both "abcdef" and 12345 to three
// characters. Money keeps four decimals, so 1234.56785 rounds to 1234.5679, and its range is the
// 64-bit integer range in ten-thousandths. A comma is accepted as the decimal mark. Dates take
// dd/MM/yyyy or ISO input but always print dd/MM/yyyy, and invalid days or years beyond four
// digits are rejected. Boolean accepts the prefix "tr" and any case.
INSTANTIATE_TEST_SUITE_P(
    Dataset, FieldAssignment,
    ::testing::Values(
        Assignment{kSmall, QStringLiteral("2023"), QStringLiteral("2023"), {}},
        Assignment{kSmall,
                   70000,
                   {},
                   QStringLiteral("70000 is not a valid value for field 'ANO'. The allowed "
                                  "range is -32768 to 32767")},
        Assignment{kInteger,
                   QStringLiteral("12a"),
                   {},
                   QStringLiteral("'12a' is not a valid integer value")},
        Assignment{kInteger, 2.5, QStringLiteral("3"), {}},
        Assignment{kInteger,
                   qlonglong(3000000000),
                   {},
                   QStringLiteral("3000000000 is not a valid value for field 'FICHA'. The "
                                  "allowed range is -2147483648 to 2147483647")},
        Assignment{kLarge,
                   QStringLiteral("-9223372036854775808"),
                   QStringLiteral("-9223372036854775808"),
                   {}},
        Assignment{kFloat, QStringLiteral("1,5"), QStringLiteral("1.5"), {}},
        Assignment{kFloat,
                   QStringLiteral("um"),
                   {},
                   QStringLiteral("'um' is not a valid floating point value")},
        Assignment{kMoney, QStringLiteral("1234.56785"), QStringLiteral("1234.5679"), {}},
        Assignment{kMoney, QStringLiteral("-0,5"), QStringLiteral("-0.5"), {}},
        Assignment{
            kMoney, QVariant::fromValue(Money::fromCents(-1999)), QStringLiteral("-19.99"), {}},
        Assignment{kMoney,
                   1e16,
                   {},
                   QStringLiteral("1e+16 is not a valid value for field 'VALOR'. The allowed "
                                  "range is -922337203685477.5808 to 922337203685477.5807")},
        Assignment{kMoney,
                   QStringLiteral("1.2.3"),
                   {},
                   QStringLiteral("'1.2.3' is not a valid floating point value")},
        Assignment{kDate, QStringLiteral("15/03/2023"), QStringLiteral("15/03/2023"), {}},
        Assignment{kDate, QStringLiteral("2023-03-15"), QStringLiteral("15/03/2023"), {}},
        Assignment{kDate,
                   QStringLiteral("31/02/2023"),
                   {},
                   QStringLiteral("'31/02/2023' is not a valid date")},
        Assignment{
            kDate, QDate(12000, 1, 1), {}, QStringLiteral("'01/01/12000' is not a valid date")},
        Assignment{kDateTime,
                   QStringLiteral("15/03/2023 14:30"),
                   QStringLiteral("15/03/2023 14:30:00"),
                   {}},
        Assignment{kDateTime,
                   QStringLiteral("15/03/2023 25:00"),
                   {},
                   QStringLiteral("'15/03/2023 25:00' is not a valid date and time")},
        Assignment{kBoolean, QStringLiteral("tr"), QStringLiteral("True"), {}},
        Assignment{kBoolean, QStringLiteral("FALSE"), QStringLiteral("False"), {}},
        Assignment{kBoolean,
                   QStringLiteral("sim"),
                   {},
                   QStringLiteral("'sim' is not a valid boolean value for field "
                                  "'FAZ_ESQUERDA'")},
        Assignment{kString, QStringLiteral("abcdef"), QStringLiteral("abc"), {}},
        Assignment{kString, 12345, QStringLiteral("123"), {}},
        Assignment{kMemo,
                   QStringLiteral("linha 1\nlinha 2 é"),
                   QStringLiteral("linha 1\nlinha 2 é"),
                   {}}));

// Empty text stores null rather than zero, false or an empty string, for each listed type.
TEST(FieldValue, EmptyTextIsNullForEveryType) {
    for (const FieldDef& def :
         {kSmall, kInteger, kFloat, kMoney, kDate, kDateTime, kBoolean, kString, kMemo}) {
        Dataset dataset;
        dataset.createDataSet({def});
        dataset.append();
        dataset.field(0).setAsString(QString());
        dataset.post();
        EXPECT_TRUE(dataset.field(0).isNull()) << def.name.toStdString();
        EXPECT_FALSE(dataset.field(0).value().isValid()) << def.name.toStdString();
    }
}

// A posted row with no values set reads null as zero Money, false, an invalid date, integer 0 and
// empty text.
TEST(FieldValue, NullReadsAsZeroFalseAndInvalidDate) {
    Dataset dataset;
    dataset.createDataSet({kMoney, kBoolean, kDate, kInteger});
    dataset.append();
    dataset.post();
    EXPECT_EQ(dataset.field(0).asMoney(), Money());
    EXPECT_FALSE(dataset.field(1).asBoolean());
    EXPECT_FALSE(dataset.field(2).asDate().isValid());
    EXPECT_EQ(dataset.field(3).asInteger(), 0);
    EXPECT_EQ(dataset.field(3).asString(), QString());
}

// Money 2.5005 rounds to 3 as an integer and reads back exactly as a float. A DateTime read as a
// date keeps only its date. Text that does not parse throws with the value quoted in its display
// form.
TEST(FieldValue, ReadingConvertsBetweenTypes) {
    Dataset dataset;
    dataset.createDataSet({kString, kMoney, kDateTime});
    dataset.append();
    dataset.field(0).setAsString(QStringLiteral("x1"));
    dataset.field(1).setAsMoney(Money::fromUnits(25005)); // 2.5005
    dataset.field(2).setAsDateTime(QDateTime(QDate(2023, 3, 15), QTime(23, 30)));
    dataset.post();
    EXPECT_EQ(dataset.field(1).asInteger(), 3);
    EXPECT_DOUBLE_EQ(dataset.field(1).asFloat(), 2.5005);
    EXPECT_EQ(dataset.field(2).asDate(), QDate(2023, 3, 15));
    EXPECT_EQ(errorOf([&] { dataset.field(0).asInteger(); }),
              QStringLiteral("'x1' is not a valid integer value"));
    EXPECT_EQ(errorOf([&] { dataset.field(2).asFloat(); }),
              QStringLiteral("'15/03/2023 23:30:00' is not a valid floating point value"));
}

// The value is read back as a Money with the same unit count, not as a double. The name is looked
// up without regard to case.
TEST(FieldValue, MoneyTravelsExactlyThroughTheVariant) {
    Dataset dataset;
    dataset.createDataSet({kMoney});
    dataset.append();
    dataset.field(0).setValue(QVariant::fromValue(Money::fromUnits(123456789012345)));
    dataset.post();
    const QVariant value = dataset.value(QStringLiteral("valor"));
    ASSERT_EQ(value.userType(), qMetaTypeId<Money>());
    EXPECT_EQ(value.value<Money>(), Money::fromUnits(123456789012345));
}

} // namespace
} // namespace qarvel::dataset
