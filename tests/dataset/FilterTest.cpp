/*
 * Checks the filter language of Dataset against a fixed five-row register. Each Filter case
 * applies one expression to freshly filled data and compares the visible IDs, in stored order,
 * with the expected list. Each InvalidFilter case first applies MES = 3, then tries a bad
 * expression; it expects the exact error text, and the old filter must stay in force with rows
 * 1,3,5. The FilterState tests cover a filter set before any data exists, a filter kept across a
 * save and reload, and filtering combined with an index and with posted edits and appends.
 */
#include "tests/dataset/DatasetTestSupport.h"

namespace qarvel::dataset {
namespace {

using test::column;
using test::createWithRows;
using test::errorOf;

// One column for each field type the filter compares; the number after a String type is its size.
// ID 1 holds VALOR '100.50' and ID 5 holds '100.5', so the currency cases can show that equal
// values with different text still match.
const std::vector<FieldDef> kRegister{{QStringLiteral("ID"), FieldType::Integer},
                                      {QStringLiteral("COD_EMPRESA"), FieldType::String, 6},
                                      {QStringLiteral("ANO"), FieldType::SmallInt},
                                      {QStringLiteral("MES"), FieldType::SmallInt},
                                      {QStringLiteral("NOME"), FieldType::String, 40},
                                      {QStringLiteral("VALOR"), FieldType::Currency},
                                      {QStringLiteral("subMesAnoReferencia"), FieldType::Date},
                                      {QStringLiteral("FAZ_ESQUERDA"), FieldType::Boolean},
                                      {QStringLiteral("DOTAC"), FieldType::Float}};

// Rows 3, 4 and 5 hold nulls in different columns. In the cases below, a null number, date or
// boolean fails every comparison, even <>: ANO <> 2023 keeps only ID 3 because ID 5 has no year.
// The null COD_EMPRESA of ID 4 does equal the empty string.
void fillRegister(Dataset& dataset) {
    createWithRows(
        dataset, kRegister,
        {{1, QStringLiteral("01"), 2023, 3, QStringLiteral("D'Ávila"), QStringLiteral("100.50"),
          QDate(2023, 3, 31), true, 1.5},
         {2, QStringLiteral("02"), 2023, 1, QStringLiteral("José"), QStringLiteral("-3"),
          QDate(2022, 3, 31), false, 2.0},
         {3, QStringLiteral("01"), 2022, 3, QStringLiteral("Jose"), QStringLiteral("0"),
          QDate(2023, 1, 31), QVariant(), QVariant()},
         {4, QVariant(), 2023, 12, QStringLiteral("Bruno"), QVariant(), QVariant(), true, 0.1},
         {5, QStringLiteral("010"), QVariant(), 3, QString::fromUtf8("O'Hara \"Jr\""),
          QStringLiteral("100.5"), QDate(2024, 3, 1), false, 100.5}});
}

// Expression to filter by, and the IDs expected to stay visible, comma-joined in stored order; an
// empty ids string means no row passes.
struct FilterCase {
    const char* expression;
    const char* ids;
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, SelectsTheRowsTheExpressionDescribes) {
    Dataset dataset(QStringLiteral("cds"));
    fillRegister(dataset);
    // Date text is read as dd/MM/yyyy or as yyyy-MM-dd. '01/03/2023' is 1 March, so > keeps ID 1
    // (31 March 2023) and ID 5 (1 March 2024), but not ID 3 (31 January 2023).
    dataset.setFilter(QString::fromUtf8(GetParam().expression));
    EXPECT_EQ(column(dataset, QStringLiteral("ID")).join(u','), QString::fromUtf8(GetParam().ids));
    // recordCount must equal the number of rows actually visited, so it counts filtered rows and
    // not the stored total.
    EXPECT_EQ(dataset.recordCount(), column(dataset, QStringLiteral("ID")).size());
}

// AND binds tighter than OR: 'MES = 1 OR MES = 3 AND ANO = 2022' keeps ID 2 (MES 1) and ID 3
// (March 2022), but not ID 1 (March 2023). Field and function names ignore case, but text values
// do not: nome = 'jose' finds nothing, because ID 3 holds 'Jose'. A number compared with a string
// field is compared as text, so COD_EMPRESA = 010 matches only '010'. The text '2023' compared
// with a SmallInt is read as a number, and 2 > 10 is false.
INSTANTIATE_TEST_SUITE_P(
    Dataset, Filter,
    ::testing::Values(
        FilterCase{" COD_EMPRESA = '01'", "1,3"}, FilterCase{"ANO = 2023 AND MES = 3", "1"},
        FilterCase{" month(subMesAnoReferencia) = 3 ", "1,2,5"},
        FilterCase{"MONTH(subMesAnoReferencia) = 3 and Year(subMesAnoReferencia) = 2023", "1"},
        FilterCase{"day(subMesAnoReferencia) < 31", "5"}, FilterCase{"NOME = 'D''Ávila'", "1"},
        FilterCase{"NOME = 'José'", "2"}, FilterCase{"NOME = 'O''Hara \"Jr\"'", "5"},
        FilterCase{"nome = 'jose'", ""}, FilterCase{"NOME > 'C'", "1,2,3,5"},
        FilterCase{"NOME < 'Jose'", "1,4"}, FilterCase{"NOME <= 'Jose'", "1,3,4"},
        FilterCase{"(MES = 1 OR MES = 12) AND ANO = 2023", "2,4"},
        FilterCase{"MES = 1 OR MES = 3 AND ANO = 2022", "2,3"}, FilterCase{"((ANO=2023))", "1,2,4"},
        FilterCase{"ANO <> 2023", "3"}, FilterCase{"ANO != 2023", "3"},
        FilterCase{"ANO = '2023'", "1,2,4"}, FilterCase{"VALOR >= 100.5", "1,5"},
        FilterCase{"VALOR = 100.50", "1,5"}, FilterCase{"VALOR < 0", "2"},
        FilterCase{"VALOR > -3.5", "1,2,3,5"}, FilterCase{"DOTAC = 100.5", "5"},
        FilterCase{"DOTAC = VALOR", "5"}, FilterCase{"DOTAC > 0.1", "1,2,5"},
        FilterCase{"subMesAnoReferencia > '01/03/2023'", "1,5"},
        FilterCase{"subMesAnoReferencia <= '2023-01-31'", "2,3"},
        FilterCase{"FAZ_ESQUERDA = 'True'", "1,4"}, FilterCase{"FAZ_ESQUERDA = 0", "2,5"},
        FilterCase{"COD_EMPRESA = ''", "4"}, FilterCase{"COD_EMPRESA = 1", ""},
        FilterCase{"COD_EMPRESA = 010", "5"}, FilterCase{"COD_EMPRESA > '01'", "2,5"},
        FilterCase{"'a' = 'a'", "1,2,3,4,5"}, FilterCase{"2 > 10", ""}));

// The error is the whole message. For syntax and type faults it ends with the expression exactly
// as given.
struct BadFilter {
    const char* expression;
    const char* error;
};

class InvalidFilter : public ::testing::TestWithParam<BadFilter> {};

TEST_P(InvalidFilter, IsRefusedAndTheOldFilterStays) {
    Dataset dataset(QStringLiteral("cdsRegistro"));
    fillRegister(dataset);
    // A working filter goes in first, so each case can show that a refused setFilter changes
    // neither filter() nor the visible rows.
    dataset.setFilter(QStringLiteral("MES = 3"));
    EXPECT_EQ(errorOf([&] { dataset.setFilter(QString::fromUtf8(GetParam().expression)); }),
              QString::fromUtf8(GetParam().error));
    EXPECT_EQ(dataset.filter(), QStringLiteral("MES = 3"));
    EXPECT_EQ(column(dataset, QStringLiteral("ID")).join(u','), QStringLiteral("1,3,5"));
}

INSTANTIATE_TEST_SUITE_P(
    Dataset, InvalidFilter,
    ::testing::Values(
        BadFilter{"VLTOTAL = 1", "cdsRegistro: Field 'VLTOTAL' not found"},
        BadFilter{"ANO = ", "Expressão de filtro inválida (expressão incompleta): ANO = "},
        BadFilter{"ANO == 1", "Expressão de filtro inválida (texto inesperado '='): ANO == 1"},
        BadFilter{"NOME = 'abc", "Expressão de filtro inválida (texto sem aspas de fechamento): "
                                 "NOME = 'abc"},
        BadFilter{"(ANO = 1", "Expressão de filtro inválida (falta ')'): (ANO = 1"},
        BadFilter{"ANO = 1)", "Expressão de filtro inválida (texto inesperado ')'): ANO = 1)"},
        BadFilter{"ANO = 1 AND",
                  "Expressão de filtro inválida (expressão incompleta): ANO = 1 AND"},
        BadFilter{"ANO 1", "Expressão de filtro inválida (falta o operador de comparação): ANO 1"},
        BadFilter{"ANO = 1 ; DROP", "Expressão de filtro inválida (caractere inesperado ';'): "
                                    "ANO = 1 ; DROP"},
        BadFilter{"month(NOME) = 1",
                  "Expressão de filtro inválida (month pede um campo de data): month(NOME) = 1"},
        BadFilter{"upper(NOME) = 'A'",
                  "Expressão de filtro inválida (função desconhecida 'upper'): upper(NOME) = 'A'"},
        BadFilter{"NOME = ANO",
                  "Expressão de filtro inválida (tipos diferentes na comparação): NOME = ANO"},
        BadFilter{"ANO = 'dois mil'", "'dois mil' is not a valid floating point value"},
        BadFilter{"subMesAnoReferencia = '31/02/2023'", "'31/02/2023' is not a valid date"}));

TEST(FilterState, SetWhileClosedAppliesOnOpenAndStaysAcrossReloads) {
    Dataset dataset(QStringLiteral("CdsAssinatura"));
    // A filter set while the dataset has no data is kept, and it takes effect once fillRegister
    // creates the rows.
    dataset.setFilter(QStringLiteral(" COD_EMPRESA = '02'"));
    fillRegister(dataset);
    EXPECT_EQ(column(dataset, QStringLiteral("ID")).join(u','), QStringLiteral("2"));
    const QByteArray packet = dataset.saveToBytes();
    dataset.setFilter(QStringLiteral(" COD_EMPRESA = '01'"));
    // The reloaded rows get the filter set after saving ('01'), giving IDs 1 and 3, and not the
    // one in force when the packet was written.
    dataset.loadFromBytes(packet);
    EXPECT_EQ(column(dataset, QStringLiteral("ID")).join(u','), QStringLiteral("1,3"));
    // An empty expression removes the filter and all five rows show again.
    dataset.setFilter(QString());
    EXPECT_EQ(dataset.recordCount(), 5);
}

TEST(FilterState, WorksWithTheIndexAndHidesPostedRowsThatDoNotMatch) {
    Dataset dataset(QStringLiteral("cds"));
    fillRegister(dataset);
    dataset.setIndexFieldNames(QStringLiteral("NOME"));
    dataset.setFilter(QStringLiteral("ANO = 2023"));
    // Only year 2023 passes (IDs 1, 2, 4), and these are ordered by NOME: Bruno, D'Ávila, José.
    EXPECT_EQ(column(dataset, QStringLiteral("ID")).join(u','), QStringLiteral("4,1,2"));
    dataset.first();
    dataset.edit();
    dataset.fieldByName(QStringLiteral("ANO")).setAsInteger(2021);
    // first() went to Bruno (ID 4). Posting year 2021 hides that row, leaving two visible rows,
    // and the next row in index order, ID 1, becomes current.
    dataset.post();
    EXPECT_EQ(dataset.recordCount(), 2);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    dataset.append();
    dataset.fieldByName(QStringLiteral("ID")).setAsInteger(6);
    dataset.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Aaron"));
    dataset.fieldByName(QStringLiteral("ANO")).setAsInteger(2023);
    // 'Aaron' passes the filter and sorts first. storedRowCount also counts the hidden row, so it
    // is six while three rows show.
    dataset.post();
    EXPECT_EQ(column(dataset, QStringLiteral("ID")).join(u','), QStringLiteral("6,1,2"));
    EXPECT_EQ(dataset.storedRowCount(), 6u);
}

} // namespace
} // namespace qarvel::dataset
