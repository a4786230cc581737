/*
 * Tests the annex 12 module, which sums each debt's instalments up to a cut-off day and prints
 * them with law, contract and creditor. Each test builds a Harness from a scenario writer and asks
 * it for a module with a month and an optional entity text. It then runs Imprimir and checks the
 * main dataset, the printed texts, the statements issued or the UI events. writeDebts is the
 * shared scenario. Month 0 means no month was given, so the cut-off falls on the eve of the
 * exercise.
 */
#include "annexes/in13/TDmAnexo12.h"
#include "report/core/LayoutCheck.h"
#include "tests/annexes/RegisterAnnexHarness.h"

#include <gtest/gtest.h>

using namespace qarvel;
using namespace qarvel::test::registers;

namespace {

// Two debts with instalments paid before, on and after the last day of March 2023, one
// cancelled, guarantee deposits drawn and held; a debt without instalments.
void writeDebts(fixture::Scenario& s) {
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    s.creditor(501, "BANCO DO BRASIL S.A.", "00.000.000/0001-91");
    s.creditor(502, "CAIXA ECONÔMICA FEDERAL", "00.360.305/0001-04");
    // Debt 3 belongs to entity 1 but gets no instalment below, so no listing may contain it.
    debt(s, {1, 1, 1234, QDate(2020, 5, 10), "015/20", 501});
    debt(s, {2, 2, 77, QDate(2019, 8, 1), "003/19", 502});
    debt(s, {3, 1, 90, QDate(2021, 1, 4), "001/21", 501});
    // Debt 1 has four instalments, each with 1000,00 principal and 10,00 charges, and with
    // interest of 5, 4, 3 and 2. This first one is paid on 10 January, and its 1000,00 deposit is
    // drawn that day, which gives BAIXA_DEPOSITO at month 3.
    instalment(s, {1,
                   "1000.00",
                   "10.00",
                   "5.00",
                   {},
                   QDate(2023, 1, 10),
                   "1000.00",
                   QDate(2022, 12, 1),
                   QDate(2023, 1, 10)});
    // It is paid on the cut-off day itself, so the March summary already counts it as paid: 1000 +
    // 1000 = 2000,00 principal and 5 + 4 = 9,00 interest.
    instalment(s, {1, "1000.00", "10.00", "4.00", {}, QDate(2023, 3, 31)});
    // It is paid the day after the March cut-off. At month 3 it is still owed: principal 1000,
    // charges 10 and interest 3 give SALDO_ATUAL 1013,00, and its deposit is still held. At month
    // 4 it is paid, so VLR_PRINC_PAGO reaches 3000,00 and SALDO_DEPOSITO falls to 0,00.
    instalment(s, {1,
                   "1000.00",
                   "10.00",
                   "3.00",
                   {},
                   QDate(2023, 4, 1),
                   "1000.00",
                   QDate(2023, 3, 1),
                   QDate(2023, 4, 1)});
    // It is cancelled in February, so it counts as cancelled at month 3 but is still owed on the
    // eve of the exercise. Then all four are owed: 4000 + 40 + 14 = 4054,00.
    instalment(s, {1, "1000.00", "10.00", "2.00", QDate(2023, 2, 15), {}});
    // Debt 2 belongs to entity 2 and is never paid, so its balance is 2500,50 + 0,25 = 2500,75.
    instalment(s, {2, "2500.50", "0.00", "0.25", {}, {}});
}

TEST(Anexo12, InstalmentSummaryAtTheLastDayOfTheMonthToTheCent) {
    Harness h(writeDebts);
    const struct {
        int month; // 0: the command runs without a month, at the eve of the exercise
        const char* entity;
        int pkdiv;
        const char* field;
        const char* value;
    } cases[] = {
        {3, "", 1, "VLR_PRINC", "4000.00"},        {3, "", 1, "VLR_PRINC_CANC", "1000.00"},
        {3, "", 1, "VLR_PRINC_PAGO", "2000.00"}, // paid on the 10th of January and on the 31st
        {3, "", 1, "VLR_PRINC_APAGAR", "1000.00"}, {3, "", 1, "VLR_ENCARGOS_APAGAR", "10.00"},
        {3, "", 1, "VLR_JUROS", "14.00"},          {3, "", 1, "VLR_JUROS_CANC", "2.00"},
        {3, "", 1, "VLR_JUROS_PAGO", "9.00"},      {3, "", 1, "SALDO_ATUAL", "1013.00"},
        {3, "", 1, "BAIXA_DEPOSITO", "1000.00"},   {3, "", 1, "SALDO_DEPOSITO", "1000.00"},
        {3, "", 2, "SALDO_ATUAL", "2500.75"},      {4, "", 1, "VLR_PRINC_PAGO", "3000.00"},
        {4, "", 1, "SALDO_DEPOSITO", "0.00"},      {0, "", 1, "VLR_PRINC_PAGO", "0.00"},
        {0, "", 1, "SALDO_ATUAL", "4054.00"},      {0, "", 1, "SALDO_DEPOSITO", "1000.00"},
        {3, "1", 1, "SALDO_ATUAL", "1013.00"},     {3, " 2 ", 2, "VLR_PRINC", "2500.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "month " << c.month << " entity '" << c.entity << "' " << c.field);
        auto module = h.module<annexes::TDmAnexo12>(c.month, c.entity);
        module->Imprimir();
        const dataset::Dataset& rows = *module->mainDataset();
        // Debts by key, the latest first; a debt without instalments is not listed.
        const int count = rows.recordCount();
        // An entity text narrows the listing to that entity's single debt, and the padded " 2 "
        // still selects the chamber.
        ASSERT_EQ(count, *c.entity ? 1 : 2);
        // With both entities, two debts are listed, highest key first, so pkdiv 2 is row 0 and
        // pkdiv 1 is row 1.
        const int row = count == 1 ? 0 : 2 - c.pkdiv;
        EXPECT_EQ(Harness::moneyAt(*module, row, c.field), c.value);
    }
}

TEST(Anexo12, PrintsLawContractCreditorAndTheMonth) {
    Harness h(writeDebts);
    auto module = h.module<annexes::TDmAnexo12>(3);
    module->Imprimir();
    const QStringList texts = h.printedTexts();
    // The totals add up both debts: principals 4000,00 + 2500,50 = 6.500,50 and balances 1013,00 +
    // 2500,75 = 3.513,75.
    for (const char* text :
         {"DEMONSTRATIVO DA DÍVIDA FUNDADA INTERNA E EXTERNA", "ANEXO TC-12", "Março/2023",
          "10/05/2020", "1234", "015/20", "BANCO DO BRASIL S.A.", "CAIXA ECONÔMICA FEDERAL",
          "4.000,00", "1.013,00", "2.500,50", "2.500,75", "CONTRADADA", "TOTAL", "6.500,50",
          "3.513,75", "Porto Velho", ", quinta-feira, 14 de dezembro de 2023"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(texts.count("4.000,00"), 5)
        << "authorised, value, issue in both currencies, redemption";
}

// Without a month (the command has no month check) the debt stands at the last day of the
// previous exercise and the header shows no month name.
TEST(Anexo12, WithoutAMonthStandsAtTheEveOfTheExercise) {
    Harness h(writeDebts);
    auto module = h.module<annexes::TDmAnexo12>(0);
    module->Imprimir();
    EXPECT_TRUE(
        module->statements().front().second.contains("divida_parcela_resumo('31.12.2022')"));
    EXPECT_TRUE(h.printedTexts().contains("/2023"));
    EXPECT_TRUE(h.printedTexts().contains("4.054,00"));
}

TEST(Anexo12, SqlModeListsTheStatementWithItsComment) {
    Harness h(writeDebts);
    // A non-zero SQL_TAG makes the run record its statement as an SqlListing event. The loop keeps
    // the text of the last such event, and that event must also be the final one.
    h.dmTce.SQL_TAG = 1;
    auto module = h.module<annexes::TDmAnexo12>(3, "1");
    module->Imprimir();
    QString listing;
    for (const auto& event : h.ui.events())
        if (event.kind == data::ScriptedInteraction::Event::Kind::SqlListing)
            listing = event.text;
    EXPECT_EQ(h.ui.events().back().kind, data::ScriptedInteraction::Event::Kind::SqlListing);
    EXPECT_TRUE(listing.contains("Modelo: QARVEL Anexo 12"));
    EXPECT_EQ(listing.count("SQL: "), 1);
    EXPECT_TRUE(listing.contains(
        "/* DIVIDA FUNDADA */  SELECT r.pkdiv, a.LEI, a.LEI_DATA, a.CONTRATO, b.nome as credor"));
    // Entity "1" reaches the statement as the bare literal 1, and month 3 becomes the cut-off
    // '31.03.2023'.
    EXPECT_TRUE(listing.contains("from divida_parcela_resumo('31.03.2023') r inner join divida a "
                                 "on a.pkdiv = r.pkdiv inner join desfor b on b.codif = a.codif  "
                                 "where a.EMPRESA = 1GROUP BY 1, 2, 3, 4, 5, 6 order by r.pkdiv "
                                 "desc"));
}

// Principal and balance at the limit, the longest creditor name, and enough debts to run
// over pages: nothing leaves its box and every page repeats the column titles.
TEST(Anexo12, LimitValuesAndLongNamesFitTheirBoxes) {
    Harness h([](fixture::Scenario& s) {
        s.entity(1, "PREFEITURA", 1);
        s.creditor(1, QString("BANCO NACIONAL DE DESENVOLVIMENTO ECONÔMICO E SOCIAL").left(50),
                   "33.657.248/0001-89");
        // Debt 1 sets the principal at the limit. Debts 2 to 80 add 10,00 each, so the principal
        // total is 9999999000 + 79 × 10 = 9999999790,00.
        debt(s, {1, 1, 999999, QDate(2023, 12, 31), "999/99X", 1});
        instalment(s, {1, "9999999000.00", "0.00", "0.00", {}, {}});
        for (int k = 2; k <= 80; ++k) {
            debt(s, {k, 1, k, QDate(2020, 1, 1), "001/20", 1});
            instalment(s, {k, "10.00", "0.00", "0.00", {}, {}});
        }
    });
    auto module = h.module<annexes::TDmAnexo12>(12);
    module->Imprimir();
    // Eighty debts must spill onto a second page, so the heading check below sees more than one
    // page.
    ASSERT_GE(h.pages.pageCount(), 2);
    // Each text that leaves its box and each overlap is reported as a separate failure, so every
    // one is listed.
    for (const report::TextFitProblem& problem : report::textFitProblems(h.pages))
        ADD_FAILURE() << problem.describe().toStdString();
    for (const report::TextOverlap& overlap : report::overlappingTexts(h.pages))
        ADD_FAILURE() << overlap.describe().toStdString();
    for (int page = 0; page < h.pages.pageCount(); ++page) {
        const QStringList texts = h.pages.texts(page);
        EXPECT_TRUE(texts.contains("CREDOR")) << "page " << page + 1;
        EXPECT_TRUE(texts.contains("MOVIMENTO DO EXERCÍCIO")) << "page " << page + 1;
    }
    const QStringList texts = h.printedTexts();
    EXPECT_TRUE(texts.contains("9.999.999.000,00"));
    EXPECT_TRUE(texts.contains("9.999.999.790,00")); // the total of every principal
}

} // namespace
