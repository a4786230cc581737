/*
 * Checks the three asset annexes against one register written by writeAssets. Annex 14 sums each
 * asset's movements up to the last day of the chosen month, Annex 15 lists the movable inventory
 * of accounts starting 1231, and Annex 16 lists the immovable inventory, which ignores the month.
 * Each case builds a module from the Harness, prints it, and compares the main dataset, read by
 * rows() as "tag value" lines, with the expected lines before it looks for headings and totals
 * among the printed texts. The last test prints each annex over the extreme data of writeLimits
 * and fails for any text outside its box, any overlap, and any page without its column title.
 */
#include "annexes/in13/TDmAnexo14.h"
#include "annexes/in13/TDmAnexo15.h"
#include "annexes/in13/TDmAnexo16.h"
#include "report/core/LayoutCheck.h"
#include "tests/annexes/RegisterAnnexHarness.h"

#include <gtest/gtest.h>

using namespace qarvel;
using namespace qarvel::test::registers;

namespace {

// This value travels with the second incorporation of asset 6. Annex 14 counts that movement,
// giving 1600, while Annex 15 drops it, giving 800.
const char* const kExcludedHash = "1108407619920465616";

// Movable, immovable and intangible assets of entities 1, 2, 10 and 11 of 2023 with
// incorporations around the end of March, depreciation, write-offs before and after February
// 2019, an incorporation synchronised twice, a revaluation and a plot sold.
void writeAssets(fixture::Scenario& s) {
    // Entities 10 and 11 show that the entity filter "10" lists asset 4 alone, not asset 5 of
    // entity 11.
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    s.entity(10, "FUNDO DEZ", 3);
    s.entity(11, "FUNDO ONZE", 3);
    // Accounts starting 1231 are movable and feed Annex 15. Accounts starting 1232 are the
    // immovable ones Annex 16 lists, and asset 9's 124 account is the intangible licence.
    const auto movable = "123110301";
    // Each asset is id, entity, group, number, description, value, document and account. The
    // printed tag is group/number, here 0101/000001.
    asset(s, {1, 1, "0101", "000001", "CADEIRA GIRATÓRIA", 500.0, "NF 1", movable});
    movement(s, 1, "I", QDate(2020, 3, 10), "500.00");
    // The -50 depreciation leaves 500 - 50 = 450 in every month.
    movement(s, 1, "D", QDate(2022, 12, 31), "-50.00");
    asset(s, {2, 1, "0102", "000002", "MICROCOMPUTADOR", 3000.0, nullptr, "123110201"});
    movement(s, 2, "I", QDate(2017, 5, 5), "3000.00");
    // The 2018 write-off falls before February 2019, so Annex 14 shows it in its write-off column.
    // The 2023 write-off only lowers the value, to 3000 - 1000 - 2000 = 0 by March.
    movement(s, 2, "B", QDate(2018, 6, 30), "-1000.00");
    movement(s, 2, "B", QDate(2023, 2, 10), "-2000.00");
    asset(s, {3, 1, "0101", "000003", "MESA DE REUNIÃO", 1099.0, "NF 3", movable});
    // Three incorporations straddle the end of March: 700 + 300 = 1000 up to 31 March, and 1099
    // once 1 April counts.
    movement(s, 3, "I", QDate(2023, 3, 30), "700.00");
    movement(s, 3, "I", QDate(2023, 3, 31), "300.00");
    movement(s, 3, "I", QDate(2023, 4, 1), "99.00");
    asset(s, {4, 10, "0101", "000004", "ARMÁRIO", 250.0, "NF 4", movable});
    movement(s, 4, "I", QDate(2021, 1, 1), "250.00");
    asset(s, {5, 11, "0101", "000005", "ARQUIVO", 260.0, "NF 5", movable});
    movement(s, 5, "I", QDate(2021, 1, 1), "260.00");
    asset(s, {6, 1, "0104", "000006", "GERADOR", 800.0, "NF 6", "123110101"});
    movement(s, 6, "I", QDate(2022, 1, 1), "800.00");
    movement(s, 6, "I", QDate(2022, 1, 1), "800.00", kExcludedHash);
    asset(s, {7, 1, "0201", "000007", "ESCOLA MUNICIPAL", 100000.0, nullptr, "123210101"});
    movement(s, 7, "I", QDate(2015, 2, 1), "100000.00");
    // The June revaluation raises the school to 120000 in Annex 16 for every month, while Annex 14
    // shows 100000 in March and April.
    movement(s, 7, "R", QDate(2023, 6, 15), "20000.00");
    asset(s, {8, 2, "0202", "000008", "TERRENO VENDIDO", 5000.0, nullptr, "123210201"});
    movement(s, 8, "I", QDate(2010, 7, 1), "5000.00");
    // The plot sold in September stays at 5000 in Annex 14 and is absent from Annex 16, since its
    // movements net to zero.
    movement(s, 8, "B", QDate(2023, 9, 28), "-5000.00");
    asset(s, {9, 1, "0301", "000009", "LICENÇA DE SISTEMA", 900.0, "NF 9", "124110100"});
    movement(s, 9, "I", QDate(2022, 8, 8), "900.00");
    asset(s, {10, 1, "0201", "000010", "POSTO DE SAÚDE", 40000.0, "NF 10", "123210101"});
    // This asset is incorporated in late December, yet Annex 16 lists it for month 0 and January
    // too.
    movement(s, 10, "I", QDate(2023, 12, 20), "40000.00");
}

// The rows of the main dataset as "tag value" lines, in printing order.
QStringList rows(const annexes::AnnexModule& module, const char* valueField) {
    // Moving the cursor needs a non-const dataset, so the const one is cast. The lines keep the
    // dataset's order, which the expected lists follow.
    auto& data = const_cast<dataset::Dataset&>(*module.mainDataset());
    QStringList lines;
    for (data.first(); !data.eof(); data.next())
        lines << data.fieldByName("TOMBAMENTO").asString() + ' ' +
                     data.fieldByName(valueField).asMoney().toCentsString();
    return lines;
}

// Movements up to and including the last day of the month; the write-off column shows the
// first write-off dated before February 2019 and the transfer column is always zero.
TEST(Anexo14, MovementsUpToTheLastDayOfTheMonthToTheCent) {
    Harness h(writeAssets);
    const struct {
        int month;
        QStringList values;
    } cases[] = {
        {3,
         {"0101/000001 450.00", "0101/000003 1000.00", "0102/000002 0.00", "0104/000006 1600.00",
          "0201/000007 100000.00", "0301/000009 900.00", "0202/000008 5000.00",
          "0101/000004 250.00", "0101/000005 260.00"}},
        {4,
         {"0101/000001 450.00", "0101/000003 1099.00", "0102/000002 0.00", "0104/000006 1600.00",
          "0201/000007 100000.00", "0301/000009 900.00", "0202/000008 5000.00",
          "0101/000004 250.00", "0101/000005 260.00"}},
        {0, // without a month: the movements up to the last day of 2022
         {"0101/000001 450.00", "0102/000002 2000.00", "0104/000006 1600.00",
          "0201/000007 100000.00", "0301/000009 900.00", "0202/000008 5000.00",
          "0101/000004 250.00", "0101/000005 260.00"}},
    };
    // Rows come ordered by entity, then tag: entity 1's assets, then 0202/000008 of entity 2, then
    // entities 10 and 11. Asset 2 nets to 0 by March yet is still listed. At month 0 it holds 2000
    // and asset 3 is absent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        auto module = h.module<annexes::TDmAnexo14>(c.month);
        module->Imprimir();
        EXPECT_EQ(rows(*module, "VALOR_BEM"), c.values);
    }

    auto march = h.module<annexes::TDmAnexo14>(3);
    march->Imprimir();
    // Row 2 is asset 2: its 2018 write-off shows and its 2023 one does not, and the inscription
    // column holds the registered 3000.
    EXPECT_EQ(Harness::moneyAt(*march, 2, "VALOR_BAIXA"), "-1000.00");
    EXPECT_EQ(Harness::moneyAt(*march, 2, "VALOR_INSCRICAO"), "3000.00");
    EXPECT_EQ(Harness::moneyAt(*march, 6, "VALOR_BAIXA"), "0.00"); // sold in 2023
    EXPECT_EQ(Harness::moneyAt(*march, 1, "VALOR_CESSAO"), "0.00");
    // 111.809,00 is the sum of the nine registered values, 500 + 1099 + 3000 + 800 + 100000 + 900
    // + 5000 + 250 + 260. 109.460,00 is the sum of the March values above.
    const QStringList texts = h.printedTexts();
    for (const char* text :
         {"DEMONSTRATIVO DE  INCORPORAÇÕES , BAIXAS E CESSÕES DE BENS PERMANENTES", "ANEXO TC-14",
          "Março/2023", "MOVIMENTAÇÃO", "INSCRIÇÃO", "CESSÃO", "ATO OU PROCESSO ",
          "CADEIRA GIRATÓRIA", "NF 3", "-1.000,00", "1.099,00", "TOTAL", "111.809,00",
          "109.460,00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

// The movable inventory: accounting code 1231, movements up to the last day of the month
// without those synchronised twice, assets with a value only; an entity matches exactly.
TEST(Anexo15, MovableAssetsWithAValueAtTheEndOfTheMonth) {
    Harness h(writeAssets);
    const struct {
        int month;
        const char* entity;
        QStringList values;
    } cases[] = {
        {3,
         "",
         {"0101/000001 450.00", "0101/000003 1000.00", "0104/000006 800.00", "0101/000004 250.00",
          "0101/000005 260.00"}},
        {12,
         "",
         {"0101/000001 450.00", "0101/000003 1099.00", "0104/000006 800.00", "0101/000004 250.00",
          "0101/000005 260.00"}},
        {3, "1", {"0101/000001 450.00", "0101/000003 1000.00", "0104/000006 800.00"}},
        {3, "10", {"0101/000004 250.00"}},
        {3, "2", {}},
        {0,
         "",
         {"0101/000001 450.00", "0102/000002 2000.00", "0104/000006 800.00", "0101/000004 250.00",
          "0101/000005 260.00"}},
    };
    // Asset 2 is missing at months 3 and 12, where it nets to 0, and present at month 0 with 2000.
    // Asset 6 counts 800 only. Entity 2 owns only the immovable plot, so it lists nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << " '" << c.entity << "'");
        auto module = h.module<annexes::TDmAnexo15>(c.month, c.entity);
        module->Imprimir();
        EXPECT_EQ(rows(*module, "VALOR_BEM"), c.values);
    }
    auto march = h.module<annexes::TDmAnexo15>(3);
    march->Imprimir();
    // The total 2.760,00 is 450 + 1000 + 800 + 250 + 260, for March and all entities.
    const QStringList texts = h.printedTexts();
    for (const char* text : {"INVENTÁRIO FÍSICO-FINANCEIRO DOS BENS MÓVEIS", "ANEXO TC-15",
                             "EXÉRCICIO DE 2023", "ITEM", "Nº DO TOMBAMENTO", "DESCRIÇÃO",
                             "CONTABILIZADO (R$)", "MESA DE REUNIÃO", "TOTAL", "2.760,00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // The first statement's text puts the month's last day in as a dd.mm.yyyy literal.
    EXPECT_TRUE(march->statements().front().second.contains(
        "M.DATA_MOV <= '31.03.2023' AND P.CODIGO_CPL_PAT LIKE '1231%'"));
    auto entity = h.module<annexes::TDmAnexo15>(3, "010");
    // statements() is read without printing. Entity "010" enters as '10' with no wildcard, so LIKE
    // compares it as equality.
    EXPECT_TRUE(entity->statements().front().second.contains(" AND P.EMPRESA_PAT LIKE '10' "));
}

// The immovable inventory counts every movement whatever its date: the same for any month.
TEST(Anexo16, SameInventoryForAnyMonth) {
    Harness h(writeAssets);
    // Asset 7 is 100000 plus the 20000 revaluation and asset 10 is 40000, for a total of 160000.
    // Asset 8 nets to zero, and the movable and intangible assets are not listed.
    const QStringList expected{"0201/000007 120000.00", "0201/000010 40000.00"};
    // Months 0 and 1 fall before both the June revaluation and the December incorporation, yet the
    // values stay the same.
    for (int month : {0, 1, 3, 6, 12}) {
        SCOPED_TRACE(month);
        auto module = h.module<annexes::TDmAnexo16>(month);
        module->Imprimir();
        EXPECT_EQ(rows(*module, "VALOR_BEM"), expected);
        const QStringList texts = h.printedTexts();
        for (const char* text :
             {"INVENTÁRIO FÍSICO-FINANCEIRO DOS BENS IMÓVEIS", "EXÉRCICIO DE 2023", "IDENTIFICAÇÃO",
              "LOCALIZAÇÃO", "CARTÓRIO", "REGISTRO", "ESCOLA MUNICIPAL", "TOTAL", "160.000,00"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    auto chamber = h.module<annexes::TDmAnexo16>(12, "2");
    chamber->Imprimir();
    EXPECT_EQ(chamber->mainDataset()->recordCount(), 0) << "its only plot was sold";
    // An empty inventory prints its headers only.
    EXPECT_TRUE(h.printedTexts().contains(
        QString::fromUtf8("INVENTÁRIO FÍSICO-FINANCEIRO DOS BENS IMÓVEIS")));
    // The school printed by earlier runs is not among the texts of this empty print.
    EXPECT_FALSE(h.printedTexts().contains("ESCOLA MUNICIPAL"));
}

// Values at the limit, a negative write-off, the longest descriptions and tags, and pages
// enough to repeat the titles: nothing leaves its box in the three asset annexes. The assets
// carry `account`, so that each inventory has its own.
void writeLimits(fixture::Scenario& s, const char* account) {
    s.entity(1, "PREFEITURA", 1);
    QString longText;
    // The text grows past 255 characters and is then cut to exactly 255.
    while (longText.size() < 255)
        longText += QStringLiteral("EQUIPAMENTO DE INFORMÁTICA COM ACESSÓRIOS ");
    longText = longText.left(255);
    asset(s, {1, 1, "999999", "9999999999", longText, 9999999000.0, "9999999999", account});
    movement(s, 1, "I", QDate(2015, 1, 1), "9999999000.00");
    asset(s, {2, 1, "999998", "9999999998", longText, 0.0, "9999999998", account});
    movement(s, 2, "I", QDate(2010, 1, 1), "9999999999.99");
    movement(s, 2, "B", QDate(2018, 1, 1), "-9999999999.99");
    // Eighty assets of 10 fill more than one page and bring the total to 9999999000 + 0 + 800 =
    // 9999999800.
    for (int k = 3; k < 83; ++k) {
        asset(s, {k, 1, "000001", "0000000001", longText, 10.0, "NF", account});
        movement(s, k, "I", QDate(2020, 1, 1), "10.00");
    }
}

TEST(AssetAnnexes, LimitValuesAndLongDescriptionsFitTheirBoxes) {
    // Two registers are needed: movables (1231) feed Annexes 14 and 15, and immovables (1232) feed
    // Annex 16.
    Harness movables([](fixture::Scenario& s) { writeLimits(s, "123110101"); });
    Harness immovables([](fixture::Scenario& s) { writeLimits(s, "123210101"); });
    const struct {
        Harness* harness;
        // Each case holds a factory, so its module is built over the case's own harness inside the
        // loop.
        std::function<std::unique_ptr<annexes::AnnexModule>(Harness&)> make;
        const char* title;
        const char* shown; // a value at the limit
    } cases[] = {
        {&movables, [](Harness& h) { return h.module<annexes::TDmAnexo14>(12); }, "VALOR DO BEM",
         "-9.999.999.999,99"},
        {&movables, [](Harness& h) { return h.module<annexes::TDmAnexo15>(12); },
         "CONTABILIZADO (R$)", "9.999.999.000,00"},
        {&immovables, [](Harness& h) { return h.module<annexes::TDmAnexo16>(12); },
         "CONTABILIZADO (R$)", "9.999.999.000,00"},
    };
    for (const auto& c : cases) {
        auto module = c.make(*c.harness);
        SCOPED_TRACE(module->declaration().module.toStdString());
        module->Imprimir();
        // pages holds what this Imprimir wrote through the harness.
        const report::PageSet& pages = c.harness->pages;
        ASSERT_GE(pages.pageCount(), 2);
        // Each text that leaves its box, and each pair of overlapping texts, is reported as a
        // separate failure.
        for (const report::TextFitProblem& problem : report::textFitProblems(pages))
            ADD_FAILURE() << problem.describe().toStdString();
        for (const report::TextOverlap& overlap : report::overlappingTexts(pages))
            ADD_FAILURE() << overlap.describe().toStdString();
        // Every page must carry the column title, so the titles repeat after each page break.
        for (int page = 0; page < pages.pageCount(); ++page)
            EXPECT_TRUE(pages.texts(page).contains(c.title)) << "titles on page " << page + 1;
        const QStringList texts = c.harness->printedTexts();
        EXPECT_TRUE(texts.contains(c.shown));
        EXPECT_TRUE(texts.contains("9.999.999.800,00")) << "the total";
    }
}

} // namespace
