/*
 * Tests lookup fields, which fetch a value from another dataset by matching key fields on each
 * row, and calculated fields, which an onCalcFields handler fills. The AnnexDatasets fixture
 * builds two source datasets and a main dataset, contas, that looks up a value from each by FICHA
 * and derives Saldo from them. Most tests read contas through that fixture, changing its cursor,
 * edit state, index or filter, or changing a source. The fixture counts handler runs so caching
 * can be checked. The last two tests build their own datasets to cover keys with several fields
 * and an unknown key field.
 */
#include "tests/dataset/DatasetTestSupport.h"

namespace qarvel::dataset {
namespace {

using format::Money;
using test::column;
using test::createWithRows;
using test::errorOf;

// Parses exact decimal text into a Money and wraps it in a QVariant, so Currency cells get a Money
// value and not a double; the parse result is dereferenced directly, so the text must be valid.
QVariant money(const char* text) {
    return QVariant::fromValue(*parseExactMoney(QString::fromLatin1(text)));
}

// The shape of an annex module: a main list of allotments, grouped sums looked up by FICHA,
// and calculated columns that treat a missing sum as zero.
class AnnexDatasets : public ::testing::Test {
protected:
    // Fields are declared before each dataset is opened. createWithRows is then given
    // dataFieldDefs(), so each test row supplies values only for the data fields, in declaration
    // order, and the calculated and lookup columns stay for the dataset to fill.
    void SetUp() override {
        // empMes has sums for FICHA 10 (100.10) and 30 (0.05) but none for 20, which leaves one
        // contas row with no match.
        createWithRows(empMes,
                       {{QStringLiteral("FICHA"), FieldType::Integer},
                        {QStringLiteral("EmpMes"), FieldType::Currency}},
                       {{10, money("100.10")}, {30, money("0.05")}});
        // Reserved amount net of its commitments, itself a calculated field.
        reservas.addField({QStringLiteral("FICHA"), FieldType::Integer});
        reservas.addField({QStringLiteral("RESERVAMES"), FieldType::Currency});
        reservas.addField({QStringLiteral("EMPENHADORESMES"), FieldType::Currency});
        reservas.addCalculatedField({QStringLiteral("RESERVALIQMES"), FieldType::Currency});
        reservas.onCalcFields = [](Dataset& d) {
            d.fieldByName(QStringLiteral("RESERVALIQMES"))
                .setAsMoney(d.fieldByName(QStringLiteral("RESERVAMES")).asMoney() -
                            d.fieldByName(QStringLiteral("EMPENHADORESMES")).asMoney());
        };
        // The row's values follow FICHA, RESERVAMES, EMPENHADORESMES, so the calculated
        // RESERVALIQMES for FICHA 20 comes to 50 − 20.5 = 29.5.
        createWithRows(reservas, reservas.dataFieldDefs(), {{20, money("50"), money("20.5")}});

        contas.addField({QStringLiteral("FICHA"), FieldType::Integer});
        contas.addField({QStringLiteral("dotac"), FieldType::Float});
        // The lookup definition names the key field in contas, the source dataset, the key field
        // in the source, and the source field whose value is returned.
        contas.addLookupField(
            {QStringLiteral("EmpMes"), FieldType::Currency},
            {QStringLiteral("FICHA"), &empMes, QStringLiteral("FICHA"), QStringLiteral("EmpMes")});
        // This source field is itself calculated in reservas, so the lookup returns a value that
        // the source's own handler computes.
        contas.addLookupField({QStringLiteral("RESERVALIQMES"), FieldType::Currency},
                              {QStringLiteral("FICHA"), &reservas, QStringLiteral("FICHA"),
                               QStringLiteral("RESERVALIQMES")});
        contas.addCalculatedField({QStringLiteral("Saldo"), FieldType::Currency});
        // Null lookups read as zero through asMoney. The rows give 1000 − 100.10 − 0 = 899.9 for
        // FICHA 10, 500 − 0 − 29.5 = 470.5 for FICHA 20, and 0 − 0.05 − 0 = −0.05 for FICHA 30.
        contas.onCalcFields = [this](Dataset& d) {
            ++calculations;
            d.fieldByName(QStringLiteral("Saldo"))
                .setAsMoney(Money::fromDouble(d.fieldByName(QStringLiteral("dotac")).asFloat()) -
                            d.fieldByName(QStringLiteral("EmpMes")).asMoney() -
                            d.fieldByName(QStringLiteral("RESERVALIQMES")).asMoney());
        };
        // FICHA 20 has no empMes row, and FICHA 10 and 30 have no reservas row, so each row misses
        // at least one lookup.
        createWithRows(contas, contas.dataFieldDefs(), {{10, 1000.0}, {20, 500.0}, {30, 0.0}});
    }

    // The name given here prefixes errors about unknown fields, as "src: Field 'CHAVE' not found"
    // shows below.
    Dataset empMes{QStringLiteral("qrEmpMes")};
    Dataset reservas{QStringLiteral("QrReservaMes")};
    Dataset contas{QStringLiteral("qrContas")};
    int calculations = 0;
};

// A missing match reads as empty text through column(). On the field it reads as null, and through
// value() it is an invalid QVariant rather than zero.
TEST_F(AnnexDatasets, LookupsResolvePerRowAndMissingOnesAreEmpty) {
    // Money text drops trailing zeros, so the stored 100.10 reads as "100.1".
    EXPECT_EQ(column(contas, QStringLiteral("EmpMes")),
              QStringList({QStringLiteral("100.1"), QString(), QStringLiteral("0.05")}));
    EXPECT_EQ(column(contas, QStringLiteral("RESERVALIQMES")),
              QStringList({QString(), QStringLiteral("29.5"), QString()}));
    // Record numbers start at 1, so this is the FICHA 20 row, which has no empMes sum.
    contas.setRecNo(2);
    EXPECT_TRUE(contas.fieldByName(QStringLiteral("EmpMes")).isNull());
    EXPECT_FALSE(contas.value(QStringLiteral("EmpMes")).isValid());
}

TEST_F(AnnexDatasets, CalculatedFieldsUseLookupsWithEmptyAsZero) {
    EXPECT_EQ(
        column(contas, QStringLiteral("Saldo")),
        QStringList({QStringLiteral("899.9"), QStringLiteral("470.5"), QStringLiteral("-0.05")}));
    const QVariant saldo = contas.value(QStringLiteral("Saldo"));
    // Saldo comes out of value() as a Money and not a double, so currency sums stay exact.
    EXPECT_EQ(saldo.userType(), qMetaTypeId<Money>());
}

// A new empMes row for FICHA 20 shows on contas while its cursor stays on row 2. Saldo then
// becomes 500 − 7.00 − 29.5 = 463.50, which is 46350 cents. Filtering the source hides that row
// again, so the lookup reverts to null.
TEST_F(AnnexDatasets, ChangesInALookupSourceShowWithoutMovingTheMainCursor) {
    contas.setRecNo(2);
    EXPECT_TRUE(contas.fieldByName(QStringLiteral("EmpMes")).isNull());
    empMes.append();
    empMes.fieldByName(QStringLiteral("FICHA")).setAsInteger(20);
    empMes.fieldByName(QStringLiteral("EmpMes")).setAsMoney(Money::fromCents(700));
    empMes.post();
    EXPECT_EQ(contas.fieldByName(QStringLiteral("EmpMes")).asMoney(), Money::fromCents(700));
    EXPECT_EQ(contas.fieldByName(QStringLiteral("Saldo")).asMoney(), Money::fromCents(46350));

    empMes.setFilter(QStringLiteral("FICHA <> 20"));
    EXPECT_TRUE(contas.fieldByName(QStringLiteral("EmpMes")).isNull())
        << "a filtered lookup source hides its rows";
}

// Changing FICHA in the edit buffer re-resolves the lookup at once: 30 finds 0.05. With dotac set
// to 10, Saldo is 10 − 0.05 − 0 = 9.95. Cancel restores the stored row, and 899.9 comes back.
TEST_F(AnnexDatasets, CalculationsFollowTheRowBeingEdited) {
    contas.first();
    contas.edit();
    contas.fieldByName(QStringLiteral("FICHA")).setAsInteger(30);
    EXPECT_EQ(contas.fieldByName(QStringLiteral("EmpMes")).asMoney(), Money::fromCents(5));
    contas.fieldByName(QStringLiteral("dotac")).setAsFloat(10);
    EXPECT_EQ(contas.fieldByName(QStringLiteral("Saldo")).asString(), QStringLiteral("9.95"));
    contas.cancel();
    EXPECT_EQ(contas.fieldByName(QStringLiteral("Saldo")).asString(), QStringLiteral("899.9"));
}

// The counter is reset after first() because setup and positioning may already have run the
// handler. Five reads on one row cost one handler run, and moving to another row costs one more.
TEST_F(AnnexDatasets, ReadingARowTwiceCalculatesOnce) {
    contas.first();
    calculations = 0;
    for (int i = 0; i < 5; ++i)
        contas.fieldByName(QStringLiteral("Saldo")).asMoney();
    EXPECT_EQ(calculations, 1);
    contas.next();
    contas.fieldByName(QStringLiteral("Saldo")).asMoney();
    EXPECT_EQ(calculations, 2);
}

// Sorting by the calculated Saldo gives −0.05, 470.5, 899.9, which is FICHA 30, 20, 10. The filter
// on the lookup keeps only FICHA 10: its 100.1 is the only value above 1, since FICHA 20 is null
// and FICHA 30 has 0.05.
TEST_F(AnnexDatasets, IndexAndFilterReadCalculatedFields) {
    contas.setIndexFieldNames(QStringLiteral("Saldo"));
    EXPECT_EQ(column(contas, QStringLiteral("FICHA")),
              QStringList({QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("10")}));
    contas.setFilter(QStringLiteral("EmpMes > 1"));
    EXPECT_EQ(column(contas, QStringLiteral("FICHA")), QStringList({QStringLiteral("10")}));
}

// Outside the handler, even in Edit state, a calculated field rejects writes. A handler that
// writes a data field fails when a read triggers it in Browse state. The error reaches the caller
// of the read, and the dataset stays in Browse.
TEST_F(AnnexDatasets, OnlyTheHandlerWritesCalculatedFields) {
    contas.edit();
    EXPECT_EQ(errorOf([&] { contas.fieldByName(QStringLiteral("Saldo")).setAsInteger(1); }),
              QStringLiteral("Field 'Saldo' cannot be modified"));
    contas.cancel();

    Dataset bad(QStringLiteral("bad"));
    bad.addField({QStringLiteral("A"), FieldType::Integer});
    bad.addCalculatedField({QStringLiteral("B"), FieldType::Integer});
    bad.onCalcFields = [](Dataset& d) {
        d.fieldByName(QStringLiteral("A")).setAsInteger(1);
    };
    createWithRows(bad, bad.dataFieldDefs(), {{5}});
    EXPECT_EQ(errorOf([&] { bad.fieldByName(QStringLiteral("B")).asInteger(); }),
              QStringLiteral("Dataset not in edit or insert mode"));
    EXPECT_EQ(bad.state(), Dataset::State::Browse);
}

// "G;C" is matched pairwise against "VINGRUPO;VINCODIGO", and integer C = 2 equals the Currency
// value 2. Two source rows share (01, 2); the test expects the first, "Saúde". Key 3 and a null G
// find nothing.
TEST(Lookup, MatchesOnSeveralKeysAndAcrossNumberKinds) {
    Dataset grupos(QStringLiteral("qrVinculo"));
    createWithRows(grupos,
                   {{QStringLiteral("VINGRUPO"), FieldType::String, 3},
                    {QStringLiteral("VINCODIGO"), FieldType::Currency},
                    {QStringLiteral("DESCRICAO"), FieldType::String, 60}},
                   {{QStringLiteral("01"), money("1"), QStringLiteral("Educação")},
                    {QStringLiteral("01"), money("2"), QStringLiteral("Saúde")},
                    {QStringLiteral("01"), money("2"), QStringLiteral("repetida")}});
    Dataset lista(QStringLiteral("cdsLista"));
    lista.addField({QStringLiteral("G"), FieldType::String, 3});
    lista.addField({QStringLiteral("C"), FieldType::Integer});
    lista.addLookupField({QStringLiteral("NOME"), FieldType::String, 10},
                         {QStringLiteral("G;C"), &grupos, QStringLiteral("VINGRUPO;VINCODIGO"),
                          QStringLiteral("DESCRICAO")});
    createWithRows(lista, lista.dataFieldDefs(),
                   {{QStringLiteral("01"), 2}, {QStringLiteral("01"), 3}, {QVariant(), 1}});
    EXPECT_EQ(column(lista, QStringLiteral("NOME")),
              QStringList({QStringLiteral("Saúde"), QString(), QString()}));
}

// The misnamed source key field is reported on the first read of the lookup, not when it is
// declared, and the message carries the source dataset's name.
TEST(Lookup, UnknownKeyFieldIsReported) {
    Dataset source(QStringLiteral("src"));
    createWithRows(source, {{QStringLiteral("K"), FieldType::Integer}}, {{1}});
    Dataset main(QStringLiteral("main"));
    main.addField({QStringLiteral("K"), FieldType::Integer});
    main.addLookupField(
        {QStringLiteral("L"), FieldType::Integer},
        {QStringLiteral("K"), &source, QStringLiteral("CHAVE"), QStringLiteral("K")});
    createWithRows(main, main.dataFieldDefs(), {{1}});
    EXPECT_EQ(errorOf([&] { main.fieldByName(QStringLiteral("L")).asInteger(); }),
              QStringLiteral("src: Field 'CHAVE' not found"));
}

} // namespace
} // namespace qarvel::dataset
