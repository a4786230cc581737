/*
 * Tests the annex 17 module, which lists a month's payments with their commitment, liquidation and
 * creditor. It totals them as general, budget, extra-budget and restos a pagar. A MonthlyAnnex
 * wraps the module: each test asks it for a module by month, entity and group text, runs Imprimir
 * and reads the printed texts by report item name. writeScenario is the shared data set, and the
 * k-constants are its four March rows as listed() joins them.
 */
#include "annexes/in13/TDmAnexo17.h"
#include "dataset/Dataset.h"
#include "tests/annexes/MonthlyAnnexTest.h"

using namespace qarvel;

namespace {

// 2023, accounts 1001 (city hall) and 2001 (chamber).
// 1: ordinary of the city hall, liquidated and paid 400,00 on 1 January and 600,00 on the 2nd.
// 2: global commitment of the chamber; its sub-commitment 3 liquidated twice in March (5th
//    and 10th) and paid once, 1.200,00 on the 15th.
// 3: extra-budget, 250,00 paid on 20 March; 4: restos a pagar of 2022, 800,00 paid the same
//    day from the chamber's account; 5: ordinary, 99,99 the same day.
void writeScenario(fixture::Scenario& s) {
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    s.creditor(1, "JOÃO DA SILVA", "1");
    s.creditor(2, "MARIA SOUZA", "2");
    s.bankAccount("1001", 1, "001", "1", "111110000");
    s.bankAccount("2001", 2, "001", "2", "111110000");
    // One Allotment is reused and only the changed fields are set each time, so earlier values
    // carry over. Allotment 3 keeps project 2002 from allotment 2, and allotment 4 stays
    // extra-budget.
    fixture::Scenario::Allotment a;
    a.ficha = 1;
    a.catec = "3.3.90.30";
    a.projativ = "2001";
    s.allotment(a);
    a.ficha = 2;
    a.empresa = 2;
    a.vingrupo = "002";
    a.catec = "3.1.90.11";
    a.projativ = "2002";
    s.allotment(a);
    a.ficha = 3;
    a.empresa = 1;
    a.vingrupo = "001";
    a.extra = "S";
    a.balco = "218810000";
    a.catec = "";
    s.allotment(a);
    a.ficha = 4;
    // Allotments 3 and 4 differ in balco and project. The restos total filters on BALCO LIKE
    // '3211%', which matches only allotment 4.
    a.balco = "321110000";
    a.projativ = "9001";
    s.allotment(a);

    // Sets only the commitment fields these tests vary; the rest keep the Commitment defaults.
    const auto commit = [&s](int pkemp, int ficha, const char* tpem, const char* value, QDate date,
                             int codif) {
        fixture::Scenario::Commitment c;
        c.pkemp = pkemp;
        c.ficha = ficha;
        c.tpem = tpem;
        c.value = value;
        c.date = date;
        c.codif = codif;
        s.commitment(c);
    };
    commit(1, 1, "OR", "1000.00", QDate(2023, 1, 1), 1);
    s.liquidation(1, "1000.00", QDate(2023, 1, 1));
    // The commitment is paid in two parts, on the 1st and the 2nd. January's period starts on the
    // 2nd, so only the 600,00 counts as a January payment.
    s.payment(1, "400.00", QDate(2023, 1, 1), "1001");
    s.payment(1, "600.00", QDate(2023, 1, 2), "1001");
    commit(2, 2, "GL", "3000.00", QDate(2023, 3, 1), 2);
    // The liquidations of the 5th and the 10th name sub-commitment 3, and the one of the 11th
    // names 0. The payment of the 15th is for sub-commitment 3, so its single row shows the 10th
    // as the liquidation date.
    s.liquidation(2, "500.00", QDate(2023, 3, 5), 3);
    s.liquidation(2, "700.00", QDate(2023, 3, 10), 3);
    s.liquidation(2, "300.00", QDate(2023, 3, 11), 0);
    s.payment(2, "1200.00", QDate(2023, 3, 15), "2001", 1, 3);
    commit(3, 3, "OR", "250.00", QDate(2023, 3, 1), 2);
    s.liquidation(3, "250.00", QDate(2023, 3, 2));
    s.payment(3, "250.00", QDate(2023, 3, 20), "1001");
    commit(4, 4, "OR", "800.00", QDate(2022, 12, 15), 1);
    s.rows().execute("UPDATE DESPES SET CATEC_ANT = '3.3.90.39', CFPRO_ANT = '04.122.0002.2105' "
                     "WHERE PKEMP = 4");
    s.liquidation(4, "800.00", QDate(2022, 12, 31));
    // It is paid from the chamber's account but listed under entity 1, because the entity filter
    // follows the allotment through DESDIS.EMPRESA, not the account.
    s.payment(4, "800.00", QDate(2023, 3, 20), "2001");
    // Commitment 5 reuses allotment 1, so it counts as a budget payment.
    commit(5, 1, "OR", "99.99", QDate(2023, 3, 1), 1);
    s.liquidation(5, "99.99", QDate(2023, 3, 18));
    s.payment(5, "99.99", QDate(2023, 3, 20), "1001");
}

using Annex = test::MonthlyAnnex<annexes::TDmAnexo17>;

// "day | process | commitment | date | nature | project | account | liquidated | paid |
// creditor | value", as printed.
QStringList listed(const Annex& annex) {
    // Reads the eleven printed columns of each row, in print order, which is not the order of the
    // item numbers.
    return annex.rows({"ppDBText1", "ppDBText2", "ppDBText8", "ppDBText3", "ppDBText4", "ppDBText5",
                       "ppDBText6", "ppDBText7", "ppDBText9", "ppDBText10", "ppDBText11"});
}

// The sub-commitment prints as "GL - 2/3", with allotment 2's nature and project and the chamber's
// account.
const QString kSub = "15 | 2/2023 | GL - 2/3 | 01/03/2023 | 3.1.90.11 | 2002 | 2001 | 10/03/2023 | "
                     "15/03/2023 | MARIA SOUZA | 1.200,00";
// Allotment 3 has no nature, which leaves the column between its two separators empty.
const QString kExtra = "20 | 3/2023 | OR - 3 | 01/03/2023 |  | 2002 | 1001 | 02/03/2023 | "
                       "20/03/2023 | MARIA SOUZA | 250,00";
const QString kRestos = "20 | 4/2022 | RP - 4 | 15/12/2022 | 3.3.90.39 | 2105 | 2001 | "
                        "31/12/2022 | 20/03/2023 | JOÃO DA SILVA | 800,00";
const QString kOrdinary = "20 | 5/2023 | OR - 5 | 01/03/2023 | 3.3.90.30 | 2001 | 1001 | "
                          "18/03/2023 | 20/03/2023 | JOÃO DA SILVA | 99,99";

} // namespace

TEST(Anexo17, PaymentsOfTheMonthAndTheirTotals) {
    Annex annex(writeScenario);
    // Month 3 totals are: general 1200 + 250 + 800 + 99,99 = 2349,99; budget 1200 + 99,99 =
    // 1299,99; extra-budget 250; restos 800. Entity 2 and group 002 both keep only the chamber's
    // 1200,00.
    const struct {
        int month;
        const char* entity;
        const char* group;
        QStringList rows;
        QStringList totals; // general, budget, extra-budget, restos a pagar
    } cases[] = {
        // The sub-commitment liquidated twice is listed once, with its last liquidation up
        // to the payment.
        {3,
         "",
         "",
         {kSub, kExtra, kRestos, kOrdinary},
         {"2.349,99", "1.299,99", "250,00", "800,00"}},
        {3, "2", "", {kSub}, {"1.200,00", "1.200,00", "0,00", "0,00"}},
        {3, "1", "", {kExtra, kRestos, kOrdinary}, {"1.149,99", "99,99", "250,00", "800,00"}},
        {3, "", "002", {kSub}, {"1.200,00", "1.200,00", "0,00", "0,00"}},
        // January starts on the 2nd: the payment of the 1st is neither listed nor totalled.
        {1,
         "",
         "",
         {"02 | 1/2023 | OR - 1 | 01/01/2023 | 3.3.90.30 | 2001 | 1001 | 01/01/2023 | "
          "02/01/2023 | JOÃO DA SILVA | 600,00"},
         {"600,00", "600,00", "0,00", "0,00"}},
        // A month without payments prints its headers only.
        {2, "", "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("month %1 entity %2 group %3")
                         .arg(c.month)
                         .arg(c.entity, c.group)
                         .toStdString());
        auto module = annex.module(c.month, c.entity, c.group);
        module->Imprimir();
        EXPECT_EQ(listed(annex), c.rows);
        // A total that is not printed adds nothing to the list, so the month with no payments
        // expects an empty list.
        const QStringList totals = annex.printed("varTotal") + annex.printed("PPOR") +
                                   annex.printed("PPEX") + annex.printed("PPRP");
        EXPECT_EQ(totals, c.totals);
    }
}

TEST(Anexo17, StatementsOfTheMonth) {
    Annex annex(writeScenario);
    auto module = annex.module(1, "1", "001");
    const auto statements = module->statements();
    // The listing comes first, then the sums: statement 1 keeps EXTRA='N' and statement 3 keeps
    // the restos ledger prefix.
    ASSERT_EQ(statements.size(), 4);
    // The listing view takes bounds in yyyy.mm.dd form, while the sums compare DTPAG with
    // mm/dd/yyyy literals. In both, January runs from the 2nd to the 31st.
    EXPECT_TRUE(statements[0].second.contains(
        "FROM VIEWVAPAG_ORDPG('2023.01.02','2023.01.31') A INNER JOIN DESPES"));
    // The entity is compared as a quoted string, and the group becomes a prefix pattern matched
    // with LIKE.
    EXPECT_TRUE(statements[0].second.endsWith(
        " WHERE DESDIS.EMPRESA = '1'  AND DESPES.VINGRUPO LIKE '001%'ORDER BY 1, 2, 3, 4"));
    EXPECT_EQ(statements[1].second,
              "SELECT SUM(VAPAG) PAGO FROM VIEWVAPAG A INNER JOIN DESDIS ON "
              "DESDIS.FICHA=A.FICHA WHERE EXTRA='N' AND  DTPAG>='01/02/2023' AND "
              "DTPAG<='01/31/2023'  AND DESDIS.EMPRESA = '1'  AND A.VINGRUPO LIKE '001%'");
    EXPECT_TRUE(statements[3].second.contains("WHERE EXTRA='S' AND DESDIS.BALCO LIKE '3211%' AND"));
}

// A payment whose commitment names an allotment that no longer exists is still a payment of
// the month: it is listed and in the general total, and in none of the three class totals,
// which need the allotment's class. With an entity chosen it cannot be placed and is left out.
TEST(Anexo17, APaymentWhoseAllotmentIsMissingIsStillListed) {
    // The added commitment 6 names allotment 99, which no allotment in the scenario has.
    Annex annex([](fixture::Scenario& s) {
        writeScenario(s);
        fixture::Scenario::Commitment c;
        c.pkemp = 6;
        c.ficha = 99;
        c.tpem = "OR";
        c.value = "10.00";
        c.date = QDate(2023, 3, 1);
        c.codif = 1;
        s.commitment(c);
        s.liquidation(6, "10.00", QDate(2023, 3, 2));
        s.payment(6, "10.00", QDate(2023, 3, 21), "1001");
    });
    // Nature and project print empty, because no allotment supplies them.
    const QString orphan = "21 | 6/2023 | OR - 6 | 01/03/2023 |  |  | 1001 | 02/03/2023 | "
                           "21/03/2023 | JOÃO DA SILVA | 10,00";
    const struct {
        const char* entity;
        QStringList rows;
        QStringList totals; // general, budget, extra-budget, restos a pagar
    } cases[] = {
        {"",
         {kSub, kExtra, kRestos, kOrdinary, orphan},
         {"2.359,99", "1.299,99", "250,00", "800,00"}},
        {"1", {kExtra, kRestos, kOrdinary}, {"1.149,99", "99,99", "250,00", "800,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity);
        auto module = annex.module(3, c.entity);
        module->Imprimir();
        EXPECT_EQ(listed(annex), c.rows);
        EXPECT_EQ(annex.printed("varTotal") + annex.printed("PPOR") + annex.printed("PPEX") +
                      annex.printed("PPRP"),
                  c.totals);
    }
}

// The ordinator handed over prints above the signatures; without one nothing shows there.
TEST(Anexo17, OrdinatorPrintsWhenHandedOver) {
    Annex annex(writeScenario);
    auto module = annex.module(3);
    // The ordinator is set on the module before Imprimir, and a module built without it prints
    // none of the three labels.
    module->VarOrdenaDespesaNome = "MARIA DAS GRAÇAS FERREIRA";
    module->VarOrdenaDespesaCargo = "PREFEITA MUNICIPAL";
    module->Imprimir();
    EXPECT_EQ(annex.printed("pplbNomeOrdenador"), QStringList({"MARIA DAS GRAÇAS FERREIRA"}));
    EXPECT_EQ(annex.printed("pplbCargoOrdenador"), QStringList({"PREFEITA MUNICIPAL"}));
    EXPECT_EQ(annex.printed("lblOrdenador"), QStringList({"Ordenador da Despesa"}));

    auto without = annex.module(3);
    without->Imprimir();
    EXPECT_TRUE(annex.printed("lblOrdenador").isEmpty());
    EXPECT_TRUE(annex.printed("pplbNomeOrdenador").isEmpty());
}

TEST(Anexo17, HeaderAndColumns) {
    Annex annex(writeScenario);
    auto module = annex.module(3);
    module->Imprimir();
    const QStringList texts = annex.allTexts();
    for (const char* text : {"ANEXO TC-17",
                             "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS",
                             "Março/2023",
                             "DIA",
                             "PROCESSO",
                             "E M P E N H O",
                             "Tipo - No. / Sub",
                             "Data",
                             "Elem.Desp.",
                             "Proj./Ativ.",
                             "Fonte dos",
                             "Recursos",
                             "Liquidação",
                             "Pagamento",
                             "CREDOR",
                             "VALOR (R$)",
                             "TOTAL GERAL",
                             "Orçamentário . . . . . . . . . :",
                             "Extra Orçamentário. . . . . :",
                             "Restos a Pagar . . . . . . . . . :",
                             "Porto Velho",
                             "Obs do mês"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST(Anexo17, TypedSelectionsStayInsideTheirLiterals) {
    Annex annex(writeScenario);
    // The group text holds quotes and an OR. It must stay inside its literal and match nothing.
    auto module = annex.module(3, "", "0' OR '1'='1");
    module->Imprimir();
    EXPECT_TRUE(listed(annex).isEmpty());
    EXPECT_TRUE(annex.printed("PPOR").isEmpty());
    // DESPES still holds the scenario's five commitments.
    EXPECT_EQ(annex.dm.Conexao.select("SELECT COUNT(*) AS N FROM DESPES").value(0, "N").toInteger(),
              5);
}

TEST(Anexo17, LimitValuesAndLongNamesFitTheirBoxes) {
    Annex annex([](fixture::Scenario& s) {
        s.entity(1, "PREFEITURA", 1);
        s.creditor(1, test::longName("FORNECEDOR DE NOME MUITO COMPRIDO ", 50), "1");
        s.bankAccount("123456789012", 1, "001", "1", "111110000");
        fixture::Scenario::Allotment a;
        a.ficha = 1;
        a.catec = "3.3.90.39.99";
        s.allotment(a);
        a.ficha = 2;
        a.extra = "S";
        a.balco = "218810000";
        s.allotment(a);
        a.ficha = 3;
        a.balco = "321110000";
        s.allotment(a);
        for (int i = 1; i <= 80; ++i) {
            fixture::Scenario::Commitment c;
            // Commitments 1, 2 and 5 to 80 use budget allotment 1. Commitment 3 uses extra-budget
            // allotment 2, and commitment 4 uses allotment 3, whose balco matches the restos
            // prefix 3211.
            c.ficha = i <= 2 ? 1 : (i == 3 ? 2 : (i == 4 ? 3 : 1));
            c.date = QDate(2023, 3, 1);
            c.value = "9999999999.99";
            c.tpem = "GL";
            // Process numbers are zero-padded to seven digits, for example 0000001/2023.
            c.proc = QString("%1/2023").arg(i, 7, 10, QChar('0'));
            const int key = s.commitment(c);
            // Commitments 1 and 3 pay the maximum, 2 and 4 pay its negative, and the rest pay
            // 10,00. So the extra-budget total is 9999999999,99, restos is -9999999999,99, and the
            // budget nets to 76 × 10 = 760,00.
            const char* paid = i == 1 || i == 3   ? "9999999999.99"
                               : i == 2 || i == 4 ? "-9999999999.99"
                                                  : "10.00";
            s.liquidation(key, "9999999999.99", QDate(2023, 3, 2), 99);
            s.payment(key, paid, QDate(2023, 3, 28), "123456789012", 1, 99);
        }
    });
    auto module = annex.module(3);
    module->VarOrdenaDespesaNome = test::longName("ORDENADOR DE NOME COMPRIDO ", 60);
    module->VarOrdenaDespesaCargo = test::longName("SECRETÁRIO MUNICIPAL DE ", 60);
    module->Imprimir();
    ASSERT_GE(annex.pages.pageCount(), 2);
    annex.expectEveryTextFits({"ppDBText11", "varTotal", "PPOR", "PPEX", "PPRP"});
    for (const char* value : {"9.999.999.999,99", "-9.999.999.999,99"})
        EXPECT_TRUE(annex.printed("ppDBText11").contains(value)) << value;
    EXPECT_EQ(annex.printed("PPEX"), QStringList({"9.999.999.999,99"}));
    EXPECT_EQ(annex.printed("PPRP"), QStringList({"-9.999.999.999,99"}));
    // The creditor column title must repeat on every page.
    for (int page = 0; page < annex.pages.pageCount(); ++page)
        EXPECT_FALSE(annex.pages.byItem(page, "titCredor").empty()) << page;
}
