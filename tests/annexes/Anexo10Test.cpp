// Annexes 10A and 10B: payables carried over at 31 December, processed and not processed.
#include "annexes/in13/TDmAnexo10A.h"
#include "annexes/in13/TDmAnexo10B.h"
#include "data/error/Errors.h"
#include "tests/annexes/YearEndDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Commitments of `year` on one allotment of the city hall and one of the chamber (link
// 001/001 both). Processed (liquidated - paid) / not processed (committed - liquidated):
//  1 ALFA 1 000 / 0;  2 BETA 100 / 300;  3 ALFA -50 (paid beyond what was liquidated) / 200;
//  4 BETA, chamber, 400 / 0;  5 paid in full.
// The city hall's account of the link holds 600, the chamber's 300.
void writePayables(Scenario& s, int year) {
    s.entity(2, "CÂMARA MUNICIPAL", 2);
    s.unit("01", "002", "01", "0100201", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO");
    s.unit("02", "001", "01", "0200101", "CÂMARA MUNICIPAL");
    s.creditor(1, "CONSTRUTORA ALFA LTDA", "11.111.111/0001-11");
    s.creditor(2, "PAPELARIA BETA", "22.222.222/0001-22");
    Scenario::Allotment a;
    a.ficha = 1;
    a.dotac = "10000";
    s.allotment(a);
    a.ficha = 2;
    a.empresa = 2;
    a.poder = "02";
    a.orgao = "001";
    s.allotment(a);
    s.bankAccount("1001", 1, "001", "1234-5", "111110000", "001", "001", "600");
    s.bankAccount("2001", 2, "104", "0001-9", "111110000", "001", "001", "300");

    const QDate march(year, 3, 1);
    auto commitment = [&](int ficha, const char* value, int codif) {
        Scenario::Commitment c;
        c.ficha = ficha;
        c.value = value;
        c.codif = codif;
        c.date = march;
        return s.commitment(c);
    };
    s.liquidation(commitment(1, "1000", 1), "1000", march);
    const int second = commitment(1, "500", 2);
    s.liquidation(second, "200", march);
    s.payment(second, "100", march.addDays(5), "1001");
    const int third = commitment(1, "300", 1);
    s.liquidation(third, "100", march);
    s.payment(third, "150", march.addDays(5), "1001");
    s.liquidation(commitment(2, "400", 2), "400", march);
    const int paid = commitment(1, "250", 2);
    s.liquidation(paid, "250", march);
    s.payment(paid, "250", march.addDays(5), "1001");
}

const QStringList kFields{"OUT_UNIDADE", "OUT_FORNECEDOR", "OUT_EMPENHO", "OUT_FONTERECURSO",
                          "OUT_VLINSCRITO"};
const QStringList kBankFields{"OUT_EMPENHO", "OUT_VLINSCRITO", "OUT_BANCO", "OUT_AGENCIA",
                              "OUT_CONTA"};
const QString kHall = "0100201 - SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO | ";
const QString kChamber = "0200101 - CÂMARA MUNICIPAL | ";

} // namespace

TEST(Anexo10, ProcessedAndNotProcessedListOnlyPositiveValuesByUnit) {
    test::YearEndDatabase db(2017, [](Scenario& s) { writePayables(s, 2017); });
    const struct {
        bool processed;
        QString entity;
        QStringList rows;
        QString total;
    } cases[] = {
        {true,
         "",
         {kHall + "CONSTRUTORA ALFA LTDA | 1/2017-OR | 10010000 | 1000.00",
          kHall + "PAPELARIA BETA | 2/2017-OR | 10010000 | 100.00",
          kChamber + "PAPELARIA BETA | 4/2017-OR | 10010000 | 400.00"},
         "1.500,00"},
        {true, "2", {kChamber + "PAPELARIA BETA | 4/2017-OR | 10010000 | 400.00"}, "400,00"},
        {false,
         "",
         {kHall + "CONSTRUTORA ALFA LTDA | 3/2017-OR | 10010000 | 200.00",
          kHall + "PAPELARIA BETA | 2/2017-OR | 10010000 | 300.00"},
         "500,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.processed ? "10A" : "10B");
        SCOPED_TRACE(c.entity.toStdString());
        std::unique_ptr<annexes::AnnexModule> module;
        if (c.processed)
            module = db.module<annexes::TDmAnexo10A>(c.entity);
        else
            module = db.module<annexes::TDmAnexo10B>(c.entity);
        module->Imprimir();
        EXPECT_EQ(test::yearEndRows(*module->mainDataset(), kFields), c.rows);
        EXPECT_EQ(db.printed("varTotalOUT_VLINSCRITO"), QStringList{c.total});
        const QString form = c.entity.isEmpty() ? "SPX_RO_IN13_TC10(" : "SPX_RO_IN13_TC10_ENT(2, ";
        EXPECT_TRUE(module->statementsRun().value(0).startsWith(
            "SELECT * FROM " + form + (c.processed ? "'A'" : "'B'") +
            ", '', '') WHERE "
            "OUT_VLINSCRITO > 0 ORDER BY OUT_UNIDADE, OUT_FORNECEDOR, OUT_EMPENHO"))
            << module->statementsRun().value(0).toStdString();
    }

    // Each unit's rows under its header with their total; the header and place line of the
    // year's end.
    auto processed = db.module<annexes::TDmAnexo10A>();
    processed->Imprimir();
    EXPECT_EQ(db.printed("ppDBText40"), QStringList({kHall.chopped(3), kChamber.chopped(3)}));
    EXPECT_EQ(db.printed("varGrupoOUT_VLINSCRITO"), QStringList({"1.100,00", "400,00"}));
    const QStringList texts = db.allTexts();
    for (const char* text : {"PREFEITURA MUNICIPAL DE PORTO VELHO", "Dezembro/2017",
                             "PORTO VELHO, 31 de dezembro de 2017", "ANEXO TC-10A",
                             "TOTAL PROCESSADO INSCRITO", "Observação do exercício"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

// The source column joins group, code and detail: a code under three digits takes leading
// zeros, a longer one stays whole, and an allotment without a source prints none.
TEST(Anexo10, SourceCodesArePaddedToThreeDigitsAndLongerOnesStayWhole) {
    const struct {
        int code;
        QString source;
    } cases[] = {
        {7, "10070000"}, {42, "10420000"}, {123, "11230000"}, {1234, "112340000"}, {0, "-"}};
    test::YearEndDatabase db(2017, [&cases](Scenario& s) {
        s.unit("01", "002", "01", "0100201", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO");
        s.creditor(1, "CONSTRUTORA ALFA LTDA", "11.111.111/0001-11");
        const QDate march(2017, 3, 1);
        int ficha = 0;
        for (const auto& c : cases) {
            Scenario::Allotment a;
            a.ficha = ++ficha;
            a.dotac = "10000";
            a.fonCodigo = c.code;
            s.allotment(a);
            Scenario::Commitment commitment;
            commitment.ficha = ficha;
            commitment.value = "100";
            commitment.codif = 1;
            commitment.date = march;
            s.liquidation(s.commitment(commitment), "100", march);
        }
    });
    auto module = db.module<annexes::TDmAnexo10A>();
    module->Imprimir();
    QStringList sources = test::yearEndRows(*module->mainDataset(), {"OUT_FONTERECURSO"});
    sources.sort();
    QStringList expected;
    for (const auto& c : cases)
        expected << c.source;
    expected.sort();
    EXPECT_EQ(sources, expected);
}

// In the last year of a term the processed payables are spread over the link's bank
// accounts; a commitment split over accounts ends with "*", what no account backs goes
// without bank data, and the entity form uses the entity's accounts only.
TEST(Anexo10, TheLastYearOfATermShowsTheBankAccountsThatBackThePayables) {
    test::YearEndDatabase db(2016, [](Scenario& s) { writePayables(s, 2016); });
    const struct {
        QString entity;
        QStringList rows;
    } cases[] = {
        {"",
         {"1/2016-OR* | 100.00 | - | - | -", "1/2016-OR* | 300.00 | 104 | 0001-9 | 2001",
          "1/2016-OR* | 600.00 | 001 | 1234-5 | 1001", "2/2016-OR | 100.00 | - | - | -",
          "4/2016-OR | 400.00 | - | - | -"}},
        {"1",
         {"1/2016-OR* | 400.00 | - | - | -", "1/2016-OR* | 600.00 | 001 | 1234-5 | 1001",
          "2/2016-OR | 100.00 | - | - | -"}},
        {"2", {"4/2016-OR* | 100.00 | - | - | -", "4/2016-OR* | 300.00 | 104 | 0001-9 | 2001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity.toStdString());
        auto module = db.module<annexes::TDmAnexo10A>(c.entity);
        module->Imprimir();
        QStringList rows = test::yearEndRows(*module->mainDataset(), kBankFields);
        rows.sort(); // the pieces of one commitment share the annex's sort keys
        EXPECT_EQ(rows, c.rows);
    }
    EXPECT_TRUE(db.allTexts().contains("0001-9"));
    EXPECT_TRUE(db.allTexts().contains(
        QString::fromUtf8("Obs. As colunas referentes a Vinculação Financeira de Recursos, "
                          "somente deverão ser preenchidas no último exercício de mandato do "
                          "titular do poder.")));
}

// Typed values reach the procedures as quoted texts or checked numbers: a quote stays inside
// its literal, a value the procedures cannot take is refused in Portuguese, and nothing in the
// database changes.
TEST(Anexo10, TypedSelectionIsCheckedBeforeItReachesTheStatement) {
    test::YearEndDatabase db(2017, [](Scenario& s) { writePayables(s, 2017); });
    auto quoted = db.module<annexes::TDmAnexo10B>("", "0'1", "'");
    quoted->Imprimir();
    EXPECT_EQ(quoted->mainDataset()->recordCount(), 0);
    EXPECT_TRUE(quoted->statementsRun().value(0).contains("'0''1', ''''"));

    const struct {
        const char* entity;
        const char* group;
        const char* code;
        const char* message;
    } refused[] = {
        {"1' OR '1'='1", "", "", "O código da entidade \"1' OR '1'='1\" não é um número."},
        {"99999999999", "", "", "O código da entidade \"99999999999\" não é um número."},
        {"", "0011", "", "O grupo de vínculo \"0011\" tem mais de 3 caracteres."},
        {"", "", "001; DELETE FROM DESPES",
         "O código de vínculo \"001; DELETE FROM DESPES\" tem "
         "mais de 3 caracteres."},
    };
    for (const auto& r : refused) {
        auto module = db.module<annexes::TDmAnexo10A>(r.entity, r.group, r.code);
        try {
            module->Imprimir();
            ADD_FAILURE() << "printed with " << r.entity << r.group << r.code;
        } catch (const data::AppError& error) {
            EXPECT_EQ(error.text(), QString::fromUtf8(r.message));
        }
        EXPECT_FALSE(module->printed());
    }
    EXPECT_EQ(db.count("SELECT COUNT(*) AS N FROM DESPES"), 5);
}

// The listing of SQL mode comes after printing, with the model's name and its statement.
TEST(Anexo10, SqlModeListsTheStatementAfterPrinting) {
    test::YearEndDatabase db(2017, [](Scenario& s) { writePayables(s, 2017); });
    db.dmTce.SQL_TAG = 1;
    auto module = db.module<annexes::TDmAnexo10B>("", "001");
    module->Imprimir();
    ASSERT_FALSE(db.ui.events().empty());
    const auto& listing = db.ui.events().back();
    EXPECT_EQ(listing.kind, data::ScriptedInteraction::Event::Kind::SqlListing);
    EXPECT_TRUE(listing.text.contains("QARVEL - Anexo 10B (Anual)"));
    EXPECT_TRUE(listing.text.contains(
        "SELECT * FROM SPX_RO_IN13_TC10('B', '001', '') WHERE OUT_VLINSCRITO > 0"));
}

// Values up to 9.999.999.999,99, the longest names of supplier and unit and a unit that runs
// over pages: every text fits its box and each page repeats the unit's header and titles.
TEST(Anexo10, LimitValuesAndLongNamesFitTheirBoxes) {
    test::YearEndDatabase db(2017, [](Scenario& s) {
        s.unit("01", "002", "01", "0100201",
               "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO, PLANEJAMENTO, ORÇAMENTO E OBRAS");
        s.creditor(1, "WWWWWWWWWW CONSTRUÇÕES E INCORPORAÇÕES MMMMMMMMMMM", "11.111.111/0001-11");
        Scenario::Allotment a;
        a.ficha = 1;
        a.dotac = "9999999999.99";
        a.fonGrupo = 9;
        a.fonCodigo = 9999;
        a.fonDetalhe = 9999;
        s.allotment(a);
        for (int n = 0; n < 90; ++n) {
            Scenario::Commitment c;
            c.ficha = 1;
            c.value = n == 0 ? "9999999000.00" : "10.00";
            c.date = QDate(2017, 2, 1);
            c.proc = "PROC.2017/12";
            const int pkemp = s.commitment(c);
            if (n == 0 || n % 9 != 0)
                s.liquidation(pkemp, c.value, QDate(2017, 3, 1));
        }
        s.rows().execute("UPDATE DESPES SET NEMPG = 9999900 + PKEMP");
    });
    for (bool processed : {true, false}) {
        std::unique_ptr<annexes::AnnexModule> module;
        if (processed)
            module = db.module<annexes::TDmAnexo10A>();
        else
            module = db.module<annexes::TDmAnexo10B>();
        module->Imprimir();
        if (processed) {
            ASSERT_GE(db.pages.pageCount(), 2);
            EXPECT_TRUE(db.allTexts().contains("9.999.999.000,00"));
            EXPECT_TRUE(db.allTexts().contains("9.999.999.800,00"));
        }
        db.expectEveryTextFits();
        for (int page = 0; page < db.pages.pageCount(); ++page) {
            if (db.pages.byItem(page, "ppDBText1").empty())
                continue;
            EXPECT_FALSE(db.pages.byItem(page, "ppDBText40").empty()) << "page " << page + 1;
            EXPECT_FALSE(db.pages.byItem(page, "titOUT_VLINSCRITOa").empty())
                << "page " << page + 1;
        }
    }
}
