/*
 * Tests that Firebird query results fill a Dataset with typed fields. Each test builds a fresh
 * accounting database in a temporary directory, attaches to it and opens a transaction. It then
 * runs a one-row select that casts literals to many column types. Rows are filled either from a
 * read-all ResultSet or straight from an executed Statement, and one shared checker holds both
 * paths to the same expected values. Other tests cover fields declared before the fill and a
 * result with no rows.
 */
#include "tests/dataset/DatasetTestSupport.h"

#include "data/ConnectionParams.h"
#include "data/ServiceAccount.h"
#include "data/firebird/Attachment.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "dataset/SqlFill.h"
#include "fixture/FixtureDatabase.h"
#include "tests/support/TempDir.h"

namespace qarvel::dataset {
namespace {

using format::Money;

// One row with one column per type the fill has to map; the two FICHA columns share a name so the
// test can check how a repeated column name is made unique.
const QString kTypes = QStringLiteral("select cast(12.34 as numeric(15,2)) as VALOR, "
                                      "cast(-99999999999999.9999 as numeric(18,4)) as LIMITE, "
                                      "cast(1.234567 as numeric(18,6)) as TAXA, "
                                      "cast('Conceição' as varchar(20)) as NOME, "
                                      "cast('AB' as char(4)) as SIGLA, "
                                      "cast(null as integer) as VAZIO, "
                                      "cast('2023-03-15' as date) as DATA, "
                                      "cast('2023-03-15 14:30:05.1230' as timestamp) as MOMENTO, "
                                      "cast('07:08:09' as time) as HORA, "
                                      "cast(5 as smallint) as S, cast(9000000000 as bigint) as B, "
                                      "cast(1.5 as double precision) as D, true as T, "
                                      "cast('Observação' as blob sub_type 1) as M, "
                                      "cast(1 as integer) as FICHA, cast(2 as integer) as FICHA "
                                      "from rdb$database");

// Members are destroyed in reverse order of declaration, so the transaction ends before the
// attachment and the temporary directory goes last.
class SqlFill : public ::testing::Test {
protected:
    // Order matters here: the database file must exist before the attachment opens it, and the
    // transaction needs the attachment.
    void SetUp() override {
        const QString path = dir.file(QStringLiteral("VORN2023.FDB"));
        fixture::createAccountingDatabase(path, data::ServiceAccount::fromEnvironment());
        attachment = std::make_unique<fb::Attachment>(
            data::conexaoParams(path, data::ServiceAccount::fromEnvironment()));
        transaction = std::make_unique<fb::Transaction>(*attachment);
    }

    // Reads every row into the ResultSet before the local Statement goes out of scope, so the
    // caller gets rows that do not depend on the statement.
    fb::ResultSet select(const QString& sql) {
        fb::Statement statement(*transaction, sql);
        statement.execute();
        return fb::ResultSet::readAll(statement);
    }

    qarvel::test::TempDir dir;
    std::unique_ptr<fb::Attachment> attachment;
    std::unique_ptr<fb::Transaction> transaction;
};

// Expected mapping: numeric with scale 2 becomes Currency with size 2 (12.34 is 1234 cents),
// numeric(18,6) becomes Float, char(4) keeps its padding ('AB' reads as 'AB  '), and a null
// integer still gets type Integer.
void expectTypedRow(Dataset& dataset) {
    const auto field = [&](const char* name) -> Field& {
        return dataset.fieldByName(QString::fromLatin1(name));
    };
    EXPECT_EQ(field("VALOR").type(), FieldType::Currency);
    EXPECT_EQ(field("VALOR").size(), 2);
    EXPECT_EQ(field("VALOR").asMoney(), Money::fromCents(1234));
    // The numeric(18,4) limit -99999999999999.9999 is expected as the same eighteen digits with
    // the point removed, so the money value keeps every digit.
    EXPECT_EQ(field("LIMITE").asMoney(), Money::fromUnits(-999999999999999999));
    EXPECT_EQ(field("TAXA").type(), FieldType::Float);
    EXPECT_DOUBLE_EQ(field("TAXA").asFloat(), 1.234567);
    EXPECT_EQ(field("NOME").type(), FieldType::String);
    EXPECT_EQ(field("NOME").size(), 20);
    EXPECT_EQ(field("NOME").asString(), QStringLiteral("Conceição"));
    EXPECT_EQ(field("SIGLA").asString(), QStringLiteral("AB  "));
    EXPECT_TRUE(field("VAZIO").isNull());
    EXPECT_EQ(field("VAZIO").type(), FieldType::Integer);
    EXPECT_EQ(field("DATA").asDate(), QDate(2023, 3, 15));
    EXPECT_EQ(field("MOMENTO").asDateTime(),
              QDateTime(QDate(2023, 3, 15), QTime(14, 30, 5, 123), Qt::UTC));
    // A TIME column carries no date, so it is expected on 1899-12-30 in UTC.
    EXPECT_EQ(field("HORA").asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(7, 8, 9), Qt::UTC));
    EXPECT_EQ(field("S").type(), FieldType::SmallInt);
    EXPECT_EQ(field("B").asInteger(), 9000000000);
    EXPECT_DOUBLE_EQ(field("D").asFloat(), 1.5);
    EXPECT_TRUE(field("T").asBoolean());
    EXPECT_EQ(field("M").type(), FieldType::Memo);
    EXPECT_EQ(field("M").asString(), QStringLiteral("Observação"));
    EXPECT_EQ(field("FICHA").asInteger(), 1);
    // The second column named FICHA is reached as FICHA_1, so a repeated name gets a numeric
    // suffix.
    EXPECT_EQ(field("FICHA_1").asInteger(), 2);
}

TEST_F(SqlFill, ResultColumnsBecomeTypedFieldsWithExactMoney) {
    Dataset dataset(QStringLiteral("qrTipos"));
    fillFromResult(dataset, select(kTypes));
    ASSERT_EQ(dataset.recordCount(), 1);
    expectTypedRow(dataset);
}

// Same checks as above, but the rows come straight from the executed statement, and the filled
// dataset is left in Browse state.
TEST_F(SqlFill, StatementRowsFillTheSameWay) {
    Dataset dataset(QStringLiteral("qrTipos"));
    fb::Statement statement(*transaction, kTypes);
    statement.execute();
    fillFromStatement(dataset, statement);
    ASSERT_EQ(dataset.recordCount(), 1);
    expectTypedRow(dataset);
    const Dataset::State state = dataset.state();
    EXPECT_EQ(state, Dataset::State::Browse);
}

// Declared fields keep their declared type and size: VALOR is read as Float although the column is
// numeric, and NOME declared with size 4 still returns all nine characters.
TEST_F(SqlFill, DeclaredFieldsReadTheirColumnsAndMissingOnesAreReported) {
    Dataset contas(QStringLiteral("qrContas"));
    contas.addField({QStringLiteral("VALOR"), FieldType::Float});
    contas.addField({QStringLiteral("NOME"), FieldType::String, 4});
    fillFromResult(contas, select(kTypes));
    EXPECT_DOUBLE_EQ(contas.fieldByName(QStringLiteral("VALOR")).asFloat(), 12.34);
    EXPECT_EQ(contas.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Conceição"));

    // After closing, a declared field with no matching column makes the fill raise an error naming
    // the dataset and the field.
    contas.close();
    contas.addField({QStringLiteral("VLTOTAL"), FieldType::Currency});
    EXPECT_EQ(test::errorOf([&] { fillFromResult(contas, select(kTypes)); }),
              QStringLiteral("qrContas: Field 'VLTOTAL' not found"));
}

// The where clause returns no rows, yet the dataset opens, sits at eof and takes its fields from
// the column metadata: NOMEARQUIVO with size 100 and ARQUIVO as Blob.
TEST_F(SqlFill, EmptyResultOpensAnEmptyDatasetWithItsFields) {
    Dataset dataset;
    fillFromResult(dataset, select(QStringLiteral(
                                "select NOMEARQUIVO, ARQUIVO from XMLFORFILES where 1 = 0")));
    EXPECT_TRUE(dataset.active());
    EXPECT_TRUE(dataset.eof());
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("NOMEARQUIVO")).size(), 100);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("ARQUIVO")).type(), FieldType::Blob);
}

} // namespace
} // namespace qarvel::dataset
