/*
 * Tests the Dataset cursor and its edit life cycle: navigation with bof, eof and 1-based record
 * numbers, edit, append, post, cancel and delete, and the exact error texts. Other tests cover
 * declared versus dynamic fields, loading rows mapped by name, locate, and use of a Dataset as a
 * report::DataSource. The Rows fixture opens three people for most tests. The rest build their own
 * datasets to cover empty, closed, required-field and loading cases.
 */
#include "tests/dataset/DatasetTestSupport.h"

#include "report/source/DataSource.h"

namespace qarvel::dataset {
namespace {

using test::column;
using test::createWithRows;
using test::errorOf;

// The third value of each string definition is its size. The fixture's rows put two people in UF
// "RO" and one in "AC", which the filter and locate tests rely on.
const std::vector<FieldDef> kPeople{{QStringLiteral("ID"), FieldType::Integer},
                                    {QStringLiteral("NOME"), FieldType::String, 40},
                                    {QStringLiteral("UF"), FieldType::String, 2}};

class Rows : public ::testing::Test {
protected:
    void SetUp() override {
        createWithRows(people, kPeople,
                       {{1, QStringLiteral("Ana"), QStringLiteral("RO")},
                        {2, QStringLiteral("Bruno"), QStringLiteral("AC")},
                        {3, QStringLiteral("Célia"), QStringLiteral("RO")}});
    }

    Dataset people{QStringLiteral("cdsPessoas")};
};

// Right after opening, bof is true on row 1. eof becomes true only after next() runs past the last
// row, and the cursor stays on that row. prior() at the first row sets bof, and last() is expected
// to report eof. Field names match without regard to case, so "id" finds ID.
TEST_F(Rows, NavigatesWithBofEofAndRecordNumbers) {
    EXPECT_TRUE(people.bof());
    EXPECT_FALSE(people.eof());
    EXPECT_EQ(people.recNo(), 1);
    people.next();
    people.next();
    EXPECT_EQ(people.recNo(), 3);
    EXPECT_FALSE(people.eof());
    people.next(); // past the last row: stays on it
    EXPECT_TRUE(people.eof());
    EXPECT_EQ(people.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Célia"));
    people.prior();
    EXPECT_EQ(people.recNo(), 2);
    people.first();
    people.prior();
    EXPECT_TRUE(people.bof());
    EXPECT_EQ(people.recNo(), 1);
    people.last();
    EXPECT_TRUE(people.eof());
    EXPECT_EQ(people.recNo(), 3);
    people.setRecNo(2);
    EXPECT_EQ(people.fieldByName(QStringLiteral("id")).asInteger(), 2);
}

// Cancel discards the edit, while moving the cursor posts it. Deleting keeps the same record
// number, which now holds the following row; deleting the last row steps back to the new last one.
// Delete while inserting only drops the unposted row.
TEST_F(Rows, EditPostCancelAndDelete) {
    people.setRecNo(2);
    people.edit();
    people.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Bruna"));
    EXPECT_EQ(people.state(), Dataset::State::Edit);
    people.cancel();
    EXPECT_EQ(people.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Bruno"));

    people.edit();
    people.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Bruna"));
    people.next(); // moving posts the edit
    EXPECT_EQ(people.state(), Dataset::State::Browse);
    EXPECT_EQ(
        column(people, QStringLiteral("NOME")),
        QStringList({QStringLiteral("Ana"), QStringLiteral("Bruna"), QStringLiteral("Célia")}));

    people.setRecNo(2);
    people.deleteRecord();
    EXPECT_EQ(people.recNo(), 2); // on the row that followed
    EXPECT_EQ(people.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    people.deleteRecord();
    EXPECT_EQ(people.recNo(), 1); // the last row went: back to the new last one
    EXPECT_EQ(people.recordCount(), 1);

    people.append();
    people.fieldByName(QStringLiteral("ID")).setAsInteger(9);
    people.deleteRecord(); // while inserting: drops the new row
    EXPECT_EQ(people.recordCount(), 1);
}

// An appended row has record number 0 until it is posted; it then sits at the end, here as row 4.
TEST_F(Rows, AppendedRowBecomesCurrentAtTheEnd) {
    people.append();
    EXPECT_EQ(people.recNo(), 0);
    people.fieldByName(QStringLiteral("ID")).setAsInteger(4);
    people.post();
    EXPECT_EQ(people.recNo(), 4);
    EXPECT_EQ(people.fieldByName(QStringLiteral("ID")).asInteger(), 4);
}

// The messages are compared word for word. Unknown-field errors carry the dataset name, while
// state errors do not. After emptyDataSet a delete reports an empty dataset, and after close()
// both navigation and append report a closed one.
TEST_F(Rows, ErrorsCarryTheTextsTheHandlerRecognises) {
    EXPECT_EQ(errorOf([&] { people.fieldByName(QStringLiteral("VLTOTAL")); }),
              QStringLiteral("cdsPessoas: Field 'VLTOTAL' not found"));
    EXPECT_EQ(errorOf([&] { people.field(1).setAsString(QStringLiteral("x")); }),
              QStringLiteral("Dataset not in edit or insert mode"));
    EXPECT_EQ(errorOf([&] { people.post(); }),
              QStringLiteral("Dataset not in edit or insert mode"));
    people.emptyDataSet();
    EXPECT_EQ(errorOf([&] { people.deleteRecord(); }),
              QStringLiteral("Cannot perform this operation on an empty dataset"));
    people.close();
    EXPECT_EQ(errorOf([&] { people.first(); }),
              QStringLiteral("Cannot perform this operation on a closed dataset"));
    EXPECT_EQ(errorOf([&] { people.append(); }),
              QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// The true flag in the first definition is what makes ANO required here. A post missing it throws
// and leaves the dataset in Insert, so the value can still be set and posted.
TEST(Dataset, RequiredFieldMustHaveAValue) {
    Dataset dataset;
    dataset.createDataSet({{QStringLiteral("ANO"), FieldType::SmallInt, 0, 0, true},
                           {QStringLiteral("MES"), FieldType::SmallInt}});
    dataset.append();
    dataset.fieldByName(QStringLiteral("MES")).setAsInteger(3);
    EXPECT_EQ(errorOf([&] { dataset.post(); }), QStringLiteral("Field 'ANO' must have a value"));
    EXPECT_EQ(dataset.state(), Dataset::State::Insert);
    dataset.fieldByName(QStringLiteral("ANO")).setAsInteger(2023);
    dataset.post();
    EXPECT_EQ(dataset.recordCount(), 1);
}

// With no rows, bof and eof are both true, and edit() starts an insert instead of failing.
TEST(Dataset, EditOnAnEmptyDatasetInserts) {
    Dataset dataset;
    dataset.createDataSet(kPeople);
    EXPECT_TRUE(dataset.eof());
    EXPECT_TRUE(dataset.bof());
    dataset.edit();
    EXPECT_EQ(dataset.state(), Dataset::State::Insert);
}

// A dataset that was only declared and never opened reads null and invalid values, is at eof, and
// has zero rows, without throwing.
TEST(Dataset, ClosedDatasetReadsNull) {
    Dataset dataset;
    dataset.addField({QStringLiteral("COD"), FieldType::String, 6});
    EXPECT_TRUE(dataset.fieldByName(QStringLiteral("COD")).isNull());
    EXPECT_FALSE(dataset.value(QStringLiteral("COD")).isValid());
    EXPECT_TRUE(dataset.eof());
    EXPECT_EQ(dataset.rowCount(), 0);
}

// Duplicate names are checked without regard to case and reported with the dataset name. Fields
// cannot be added once the dataset is open. When opening with definitions, a clashing name gets a
// suffix: "a" becomes a_1, and TOTAL becomes TOTAL_1 because the declared calculated TOTAL keeps
// its name and goes last. Close drops the generated fields and keeps the declared ones.
TEST(Dataset, DeclaredFieldsStayAndUndeclaredOnesGoAtClose) {
    Dataset dataset(QStringLiteral("cds"));
    dataset.addField({QStringLiteral("FICHA"), FieldType::Integer});
    dataset.addCalculatedField({QStringLiteral("DOBRO"), FieldType::Integer});
    EXPECT_EQ(errorOf([&] {
                  dataset.addField({QStringLiteral("ficha"), FieldType::Integer});
              }),
              QStringLiteral("cds: Duplicate field name 'ficha'"));
    dataset.createDataSet();
    EXPECT_EQ(errorOf([&] {
                  dataset.addField({QStringLiteral("X"), FieldType::Integer});
              }),
              QStringLiteral("Cannot perform this operation on an open dataset"));
    dataset.close();

    Dataset dynamic;
    dynamic.addCalculatedField({QStringLiteral("TOTAL"), FieldType::Currency});
    dynamic.createDataSet({{QStringLiteral("A"), FieldType::Integer},
                           {QStringLiteral("a"), FieldType::Integer},
                           {QStringLiteral("TOTAL"), FieldType::Integer}});
    EXPECT_EQ(dynamic.fieldNames(),
              QStringList({QStringLiteral("A"), QStringLiteral("a_1"), QStringLiteral("TOTAL_1"),
                           QStringLiteral("TOTAL")}));
    dynamic.close();
    EXPECT_EQ(dynamic.fieldNames(), QStringList({QStringLiteral("TOTAL")}));
}

// Incoming columns are matched to declared fields by name without regard to case and converted:
// the text "10.25" becomes 1025 cents, and LargeInt 7 becomes an Integer. The undeclared EXTRA is
// dropped. A declared field with no incoming column makes the whole load fail, naming the dataset.
TEST(Dataset, LoadingMapsColumnsOntoDeclaredFieldsByName) {
    Dataset contas(QStringLiteral("qrContas"));
    contas.addField({QStringLiteral("FICHA"), FieldType::Integer});
    contas.addField({QStringLiteral("dotac"), FieldType::Currency});
    contas.loadRows({{QStringLiteral("DOTAC"), FieldType::String, 20},
                     {QStringLiteral("EXTRA"), FieldType::String, 1},
                     {QStringLiteral("FICHA"), FieldType::LargeInt}},
                    {{QStringLiteral("10.25"), QStringLiteral("N"), qint64(7)}});
    EXPECT_EQ(contas.fieldNames(), QStringList({QStringLiteral("FICHA"), QStringLiteral("dotac")}));
    EXPECT_EQ(contas.fieldByName(QStringLiteral("FICHA")).asInteger(), 7);
    EXPECT_EQ(contas.fieldByName(QStringLiteral("DOTAC")).asMoney(),
              format::Money::fromCents(1025));

    const QString error = errorOf([&] {
        contas.loadRows({{QStringLiteral("FICHA"), FieldType::Integer}}, {{qint64(1)}});
    });
    EXPECT_EQ(error, QStringLiteral("qrContas: Field 'dotac' not found"));
}

// The second row fails to convert, yet the dataset stays open with its earlier single row of 5, so
// the rows from a failed load are not kept.
TEST(Dataset, FailedConversionOnLoadKeepsTheOldRows) {
    Dataset dataset(QStringLiteral("cds"));
    dataset.addField({QStringLiteral("N"), FieldType::Integer});
    dataset.loadRows({{QStringLiteral("N"), FieldType::Integer}}, {{qint64(5)}});
    const QString error = errorOf([&] {
        dataset.loadRows({{QStringLiteral("N"), FieldType::String}},
                         {{QStringLiteral("1")}, {QStringLiteral("x")}});
    });
    EXPECT_EQ(error, QStringLiteral("'x' is not a valid integer value"));
    ASSERT_TRUE(dataset.active());
    EXPECT_EQ(test::column(dataset, QStringLiteral("N")), QStringList({QStringLiteral("5")}));
}

// The field list is split at ';' and paired with the values in order. The options give
// case-insensitive and partial matching, so "Br" finds Bruno. The text "1" matches integer ID 1,
// and a failed locate leaves the cursor in place. Rows hidden by the filter are skipped, and more
// fields than values throws.
TEST_F(Rows, LocatesByOneOrMoreFields) {
    EXPECT_TRUE(
        people.locate(QStringLiteral("UF;NOME"), {QStringLiteral("RO"), QStringLiteral("Célia")}));
    EXPECT_EQ(people.recNo(), 3);
    EXPECT_FALSE(people.locate(QStringLiteral("NOME"), {QStringLiteral("célia")}));
    EXPECT_EQ(people.recNo(), 3) << "a failed locate does not move";
    EXPECT_TRUE(people.locate(QStringLiteral("NOME"), {QStringLiteral("célia")},
                              {/*caseInsensitive*/ true, false}));
    EXPECT_TRUE(people.locate(QStringLiteral("NOME"), {QStringLiteral("Br")}, {false, true}));
    EXPECT_EQ(people.recNo(), 2);
    EXPECT_TRUE(people.locate(QStringLiteral("ID"), {QStringLiteral("1")}));
    EXPECT_EQ(people.recNo(), 1);
    people.setFilter(QStringLiteral("UF = 'RO'"));
    EXPECT_FALSE(people.locate(QStringLiteral("ID"), {2})) << "hidden rows are not found";
    EXPECT_FALSE(errorOf([&] { people.locate(QStringLiteral("ID;UF"), {2}); }).isEmpty());
}

// Through the report::DataSource interface the filter applies: rowCount is 2 for RO. Names resolve
// without regard to case, and integers arrive as LongLong. An unknown field gives an invalid value
// rather than an error, and a filter that hides every row leaves first() at eof with invalid
// values.
TEST_F(Rows, ServesTheReportAsARowSource) {
    report::DataSource& source = people;
    EXPECT_EQ(source.fieldNames(),
              QStringList({QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("UF")}));
    people.setFilter(QStringLiteral("UF = 'RO'"));
    EXPECT_EQ(source.rowCount(), 2);
    QStringList seen;
    for (source.first(); !source.eof(); source.next())
        seen << source.value(QStringLiteral("nome")).toString();
    EXPECT_EQ(seen, QStringList({QStringLiteral("Ana"), QStringLiteral("Célia")}));
    EXPECT_EQ(source.value(QStringLiteral("ID")).typeId(), QMetaType::LongLong);
    EXPECT_FALSE(source.value(QStringLiteral("SEM_CAMPO")).isValid());

    people.setFilter(QStringLiteral("UF = 'SP'"));
    source.first();
    EXPECT_TRUE(source.eof());
    EXPECT_FALSE(source.value(QStringLiteral("NOME")).isValid());
}

} // namespace
} // namespace qarvel::dataset
