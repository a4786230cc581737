// Annex 23: the permanent assets summed by group, the accumulated depreciation (12381…) by its
// own, finer groups.
#include "annexes/in13/TDmAnexo23.h"
#include "data/error/Errors.h"
#include "tests/annexes/YearEndDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Previous balance, inscriptions resulting from the budget and independent of it, write-offs
// of both kinds, current balance:
//  vehicles (city hall)  1 000 | 300 | 200 | 100 | 50 | 1 350
//  machines (chamber)      500 |   0 |  70 |   0 | 20 |   550 (a posting without document year)
//  depreciation of vehicles (city hall)  -400 | 20 | 10 | 120 | 30 | -520
void writeAssets(Scenario& s) {
    s.entity(2, "CÂMARA MUNICIPAL", 2);
    // Accounts flagged P carry the postings. The unflagged ones are the groups whose rows the
    // annex prints: 123110000 for movables and 123810100 for their depreciation.
    s.courtAccount("123110000", "BENS MÓVEIS", "");
    s.courtAccount("123110101", "VEÍCULOS", "P");
    s.courtAccount("123110102", "MÁQUINAS E EQUIPAMENTOS", "P");
    s.courtAccount("123810100", "(-) DEPRECIAÇÃO ACUMULADA - BENS MÓVEIS", "");
    s.courtAccount("123810101", "(-) DEPRECIAÇÃO DE VEÍCULOS", "P");
    // The liability account posts 9999 in the year and must show in no row.
    s.courtAccount("211110100", "FORNECEDORES", "P");
    // An ie up to 2 dates the posting in January, the others in June. Traced through the table
    // above: ie 1 and 2 form the previous balance. ie 5 and 6 with the year's document year count
    // as resulting, while ie 5 with an earlier year and ie 4 without one count as independent. ie
    // 10 and 32 are independent write-offs.
    auto post = [&s](int ug, const char* balco, const char* debit, const char* credit, int ie,
                     int documentYear) {
        Scenario::CourtPosting p;
        p.ug = ug;
        p.balco = balco;
        p.date = QDate(2023, ie <= 2 ? 1 : 6, 1);
        p.debit = debit;
        p.credit = credit;
        p.ie = ie;
        p.documentYear = documentYear;
        s.courtPosting(p);
    };
    post(1, "123110101", "1000", "0", 1, 2022);
    post(1, "123110101", "300", "0", 5, 2023);
    post(1, "123110101", "200", "0", 5, 2021);
    post(1, "123110101", "0", "100", 6, 2023);
    post(1, "123110101", "0", "50", 10, 2023);
    post(2, "123110102", "500", "0", 2, 2022);
    // Document year 0 is independent in the whole-entity form and resulting in the chamber's
    // entity form.
    post(2, "123110102", "70", "0", 4, 0);
    post(2, "123110102", "0", "20", 32, 2023);
    post(1, "123810101", "0", "400", 1, 2022);
    post(1, "123810101", "0", "120", 5, 2023);
    post(1, "123810101", "0", "30", 32, 2023);
    // Debits on the depreciation account are inscriptions, 20 resulting and 10 independent, giving
    // -400 + 20 + 10 - 120 - 30 = -520.
    post(1, "123810101", "20", "0", 5, 2023);
    post(1, "123810101", "10", "0", 5, 2020);
    post(1, "211110100", "0", "9999", 5, 2023);
}

const QStringList kFields{"OUT_CONTA",
                          "OUT_SALDO_ANTERIOR",
                          "OUT_INSCRICAO_RESULTANTE",
                          "OUT_INSCRICAO_INDEPENDENTE",
                          "OUT_BAIXA_RESULTANTE",
                          "OUT_BAIXA_INDEPENDENTE",
                          "OUT_SALDO_ATUAL"};
// Only the group rows print, each with its code and title. The chamber's case has no depreciation
// row because nothing is posted to depreciation under ug 2.
const QString kMovables = "123110000     BENS MÓVEIS | ";
const QString kDepreciation = "123810100     (-) DEPRECIAÇÃO ACUMULADA - BENS MÓVEIS | "
                              "-400.00 | 20.00 | 10.00 | 120.00 | 30.00 | -520.00";

} // namespace

TEST(Anexo23, GroupsOfAssetsAndOfDepreciationEachUnderTheirHeadings) {
    test::YearEndDatabase db(2023, writeAssets);
    const struct {
        const char* entity;
        QStringList rows;
    } cases[] = {
        {"", {kMovables + "1500.00 | 300.00 | 270.00 | 100.00 | 70.00 | 1900.00", kDepreciation}},
        {"1", {kMovables + "1000.00 | 300.00 | 200.00 | 100.00 | 50.00 | 1350.00", kDepreciation}},
        // The entity form counts a posting without document year as resulting.
        {"2", {kMovables + "500.00 | 70.00 | 0.00 | 0.00 | 20.00 | 550.00"}},
    };
    // The whole-entity row sums both children: previous 1000 + 500, independent inscriptions 200 +
    // 70, current 1350 + 550 = 1900.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity);
        auto module = db.module<annexes::TDmAnexo23>(c.entity);
        module->Imprimir();
        EXPECT_EQ(test::yearEndRows(*module->mainDataset(), kFields), c.rows);
        const QString call = *c.entity ? QStringLiteral("SPX_RO_IN13_TC23_ENT(%1, '', '') A")
                                             .arg(QString::fromLatin1(c.entity))
                                       : QStringLiteral("SPX_RO_IN13_TC23('', '') A");
        // The procedure call, with alias A, appears twice in the first statement run.
        EXPECT_EQ(module->statementsRun().value(0).count(call), 2);
    }

    // Each value prints under the heading of its column, in the depreciation's line too.
    auto module = db.module<annexes::TDmAnexo23>();
    module->Imprimir();
    const struct {
        const char* heading;
        int column;
        QStringList values;
    } columns[] = {{"titOUT_SALDO_ANTERIORa", 2, {"1.500,00", "-400,00"}},
                   {"titOUT_INSCRICAO_RESULTANTEa", 3, {"300,00", "20,00"}},
                   {"titOUT_INSCRICAO_INDEPENDENTEa", 4, {"270,00", "10,00"}},
                   {"titOUT_BAIXA_RESULTANTEa", 5, {"100,00", "120,00"}},
                   {"titOUT_BAIXA_INDEPENDENTEa", 6, {"70,00", "30,00"}},
                   {"titOUT_SALDO_ATUALa", 7, {"1.900,00", "-520,00"}}};
    for (const auto& c : columns) {
        // Value column n prints as ppDBTextn. On page 0 the heading and the first value must
        // overlap horizontally.
        const QString item = QStringLiteral("ppDBText%1").arg(c.column);
        EXPECT_EQ(db.printed(item.toLatin1().constData()), c.values) << c.heading;
        const auto heading = db.pages.byItem(0, c.heading);
        const auto value = db.pages.byItem(0, item);
        ASSERT_FALSE(heading.empty());
        ASSERT_FALSE(value.empty());
        EXPECT_LE(heading[0]->rect.left(), value[0]->rect.right());
        EXPECT_GE(heading[0]->rect.right(), value[0]->rect.left());
    }
    // Totals add the asset and depreciation rows: 1900 - 520 = 1380 and 100 + 120 = 220.
    EXPECT_EQ(db.printed("varTotalOUT_SALDO_ATUAL"), QStringList{"1.380,00"});
    EXPECT_EQ(db.printed("varTotalOUT_BAIXA_RESULTANTE"), QStringList{"220,00"});

    // With link group 002 the dataset comes back empty and only the headings print, so no total
    // item appears.
    auto linked = db.module<annexes::TDmAnexo23>("", "002");
    linked->Imprimir();
    EXPECT_EQ(linked->mainDataset()->recordCount(), 0);
    EXPECT_TRUE(db.printed("varTotalOUT_SALDO_ATUAL").isEmpty()) << "headings only";
    // A link code of "1234" with no group makes Imprimir throw AppError.
    EXPECT_THROW(db.module<annexes::TDmAnexo23>("", "", "1234")->Imprimir(), data::AppError);
}

TEST(Anexo23, LimitValuesAndLongTitlesFit) {
    // Both postings use ie 1, so the opening balances reach the limits: 9999999999.99 for the
    // assets and its negative for the depreciation. p is reused, so the second posting keeps the
    // date and ie and swaps the debit for a credit.
    test::YearEndDatabase db(2023, [](Scenario& s) {
        QString title;
        while (title.size() < 90)
            title += QStringLiteral("EQUIPAMENTOS DE PROCESSAMENTO WWW ");
        s.courtAccount("123110000", title.left(90), "");
        s.courtAccount("123110101", "VEÍCULOS", "P");
        s.courtAccount("123810100", title.left(90), "");
        s.courtAccount("123810101", "DEPRECIAÇÃO", "P");
        Scenario::CourtPosting p;
        p.balco = "123110101";
        p.date = QDate(2023, 1, 1);
        p.debit = "9999999999.99";
        p.ie = 1;
        s.courtPosting(p);
        p.balco = "123810101";
        p.debit = "0";
        p.credit = "9999999999.99";
        s.courtPosting(p);
    });
    auto module = db.module<annexes::TDmAnexo23>();
    module->Imprimir();
    EXPECT_TRUE(db.allTexts().contains("-9.999.999.999,99"));
    db.expectEveryTextFits();
}
