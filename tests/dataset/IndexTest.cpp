/*
 * Checks ordering by setIndexFieldNames on a six-row fixture, and the text collation behind it. A
 * semicolon list of fields sorts with nulls first and keeps stored order among equal keys. The
 * order survives a reload and keeps the current row current, and posted rows move to their sorted
 * place. compareText is checked for Portuguese reading order and for being a total order.
 */
#include "tests/dataset/DatasetTestSupport.h"

#include "dataset/TextCollation.h"

namespace qarvel::dataset {
namespace {

using test::column;
using test::createWithRows;
using test::errorOf;

const std::vector<FieldDef> kLinks{{QStringLiteral("ID"), FieldType::Integer},
                                   {QStringLiteral("VINGRUPO"), FieldType::String, 3},
                                   {QStringLiteral("VINCODIGO"), FieldType::String, 3},
                                   {QStringLiteral("DTPAG"), FieldType::Date},
                                   {QStringLiteral("VALOR"), FieldType::Currency}};

class Links : public ::testing::Test {
protected:
    void SetUp() override {
        // ID 6 has a null VINGRUPO and ID 4 a null DTPAG. IDs 1, 3 and 5 share group '02' and code
        // '1', and IDs 1 and 5 share VALOR -5, so the ties show stored order.
        createWithRows(links, kLinks,
                       {{1, QStringLiteral("02"), QStringLiteral("1"), QDate(2023, 3, 2), -5},
                        {2, QStringLiteral("01"), QStringLiteral("9"), QDate(2023, 1, 5), 10},
                        {3, QStringLiteral("02"), QStringLiteral("1"), QDate(2023, 2, 1), 7},
                        {4, QStringLiteral("01"), QStringLiteral("2"), QVariant(), 0},
                        {5, QStringLiteral("02"), QStringLiteral("1"), QDate(2023, 1, 9), -5},
                        {6, QVariant(), QStringLiteral("1"), QDate(2023, 1, 1), 3}});
    }

    QStringList ids() { return column(links, QStringLiteral("ID")); }

    Dataset links{QStringLiteral("cdsVinculos")};
};

TEST_F(Links, SortsOnAFieldListKeepingStoredOrderForTies) {
    links.setIndexFieldNames(QStringLiteral("VINGRUPO;VINCODIGO"));
    // The null group comes first (6), then '01' with codes '2' (4) and '9' (2), then the three
    // '02'/'1' ties in stored order.
    EXPECT_EQ(ids().join(u','), QStringLiteral("6,4,2,1,3,5"));
    links.setIndexFieldNames(QStringLiteral("VALOR"));
    // VALOR -5 for IDs 1 and 5 in stored order, then 0, 3, 7 and 10.
    EXPECT_EQ(ids().join(u','), QStringLiteral("1,5,4,6,3,2"));
    links.setIndexFieldNames(QStringLiteral("DTPAG;VALOR"));
    EXPECT_EQ(ids().join(u','), QStringLiteral("4,6,2,5,3,1")) << "null dates first";
    links.setIndexFieldNames(QString());
    EXPECT_EQ(ids().join(u','), QStringLiteral("1,2,3,4,5,6"));
    // An unknown name anywhere in the list makes the whole call fail, and the index stays empty as
    // it was just before.
    EXPECT_EQ(errorOf([&] { links.setIndexFieldNames(QStringLiteral("VINGRUPO;NADA")); }),
              QStringLiteral("cdsVinculos: Field 'NADA' not found"));
    EXPECT_EQ(links.indexFieldNames(), QString());
}

TEST_F(Links, KeepsTheCurrentRowWhenTheOrderChanges) {
    links.setRecNo(3); // ID 3
    links.setIndexFieldNames(QStringLiteral("VALOR"));
    EXPECT_EQ(links.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    // recNo counts from 1 in the current order. In the VALOR order 1,5,4,6,3,2, ID 3 is fifth.
    EXPECT_EQ(links.recNo(), 5);
}

TEST_F(Links, PostedRowsTakeTheirPlaceInTheOrder) {
    links.setIndexFieldNames(QStringLiteral("VINGRUPO;VINCODIGO"));
    links.append();
    links.fieldByName(QStringLiteral("ID")).setAsInteger(7);
    links.fieldByName(QStringLiteral("VINGRUPO")).setAsString(QStringLiteral("01"));
    links.fieldByName(QStringLiteral("VINCODIGO")).setAsString(QStringLiteral("9"));
    links.post();
    EXPECT_EQ(links.fieldByName(QStringLiteral("ID")).asInteger(), 7);
    // ID 7 has the same key as ID 2 ('01', '9') and goes right after it, staying current.
    EXPECT_EQ(ids().join(u','), QStringLiteral("6,4,2,7,1,3,5")) << "after its equals";

    ASSERT_TRUE(links.locate(QStringLiteral("ID"), {1}));
    links.edit();
    links.fieldByName(QStringLiteral("VINGRUPO")).setAsString(QStringLiteral("00"));
    // '00' sorts after the null group and before '01', so ID 1 moves to position 2.
    links.post();
    EXPECT_EQ(links.recNo(), 2) << "the edited row moved and stayed current";
    EXPECT_EQ(ids().join(u','), QStringLiteral("6,1,4,2,7,3,5"));
}

TEST_F(Links, IndexIsKeptAcrossReloads) {
    links.setIndexFieldNames(QStringLiteral("VALOR"));
    const QByteArray packet = links.saveToBytes();
    links.close();
    // After close and a reload from the saved packet, the VALOR order still applies.
    links.loadFromBytes(packet);
    EXPECT_EQ(ids().join(u','), QStringLiteral("1,5,4,6,3,2"));
}

TEST(Index, TextsSortAsPortugueseReadersExpect) {
    Dataset names;
    createWithRows(names, {{QStringLiteral("NOME"), FieldType::String, 20}},
                   {{QStringLiteral("bento")},
                    {QStringLiteral("Ávila")},
                    {QStringLiteral("Zé")},
                    {QStringLiteral("Avila")},
                    {QStringLiteral("avila")},
                    {QStringLiteral("abel")},
                    {QStringLiteral("Élio")},
                    {QStringLiteral("ana maria")},
                    {QStringLiteral("10")},
                    {QStringLiteral("9")}});
    // Digits come before letters and compare as text, so '10' comes before '9'. Among words that
    // differ only in case or accent, lowercase comes before uppercase and plain letters before
    // accented ones. An accent never moves a word past a different letter: 'Élio' stays between
    // 'bento' and 'Zé'.
    names.setIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(column(names, QStringLiteral("NOME")).join(u'|'),
              QStringLiteral("10|9|abel|ana maria|avila|Avila|Ávila|bento|Élio|Zé"));
}

TEST(Index, CollationIsATotalOrder) {
    const QStringList texts{QStringLiteral("a"), QStringLiteral("A"),      QStringLiteral("á"),
                            QStringLiteral("Á"), QStringLiteral("ab"),     QStringLiteral("Ab"),
                            QStringLiteral("ç"), QStringLiteral("c"),      QStringLiteral(""),
                            QStringLiteral("ß"), QStringLiteral("\u4e2d"), QStringLiteral("a b")};
    // Every pair and triple is checked for reflexivity, antisymmetry, zero only for identical
    // strings, and transitivity. The set includes the empty string, ß and a CJK character.
    for (const QString& a : texts) {
        EXPECT_EQ(compareText(a, a), 0);
        for (const QString& b : texts) {
            EXPECT_EQ(compareText(a, b), -compareText(b, a))
                << a.toStdString() << " " << b.toStdString();
            EXPECT_EQ(compareText(a, b) == 0, a == b);
            for (const QString& c : texts) {
                if (compareText(a, b) < 0 && compareText(b, c) < 0) {
                    EXPECT_LT(compareText(a, c), 0);
                }
            }
        }
    }
}

} // namespace
} // namespace qarvel::dataset
