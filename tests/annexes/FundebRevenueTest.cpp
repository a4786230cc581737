// Education Annexes 07 and 11A: the revenue of the basic-education fund.
#include "annexes/in22/TDmEnsino11A.h"
#include "annexes/in22/TDmEnsino7_2005.h"
#include "tests/annexes/In22Session.h"

#include <gtest/gtest.h>

using namespace qarvel;
using test::In22Session;
using test::joinedRows;

namespace {

struct Allotments {
    int transfersA = 0; // 1758.01.1.1.01, the teaching staff's share
    int transfersB = 0; // the same code, the rest
    int complement = 0; // 1718.09, without forecast
    int income = 0;     // 1321.00.1.1.01.02 on a fund's source
    int cancelled = 0;  // 1758.01.1.1.02, whose receipts cancel out over the year
};

int revenue(fixture::Scenario& s, const char* codre, const char* forecast,
            const char* source = "1.112.0000") {
    fixture::Scenario::RevenueAllotment r;
    r.codre = codre;
    r.fonteStn = source;
    r.totor = forecast;
    return s.revenueAllotment(r);
}

void receive(fixture::Scenario& s, int ficha, const char* value, int month, int day,
             const char* conta = "", int deducts = 0) {
    s.receipt({ficha, value, QDate(2023, month, day), conta, 1, deducts});
}

// The fund's transfers on two allotments of one code, received on two accounts; deductions
// of codes starting 9, 95 and 97 against them; the federal complementation, the financial
// income, and a code whose year nets to zero. Up to April of 2023.
Allotments writeScenario(fixture::Scenario& s) {
    Allotments a;
    for (const auto& [code, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1758.01.1.1.01", "TRANSFERÊNCIAS DE RECURSOS DO FUNDEB"},
             {"1758.01.1.1.02", "TRANSFERÊNCIAS DO FUNDEB - EXERCÍCIO ANTERIOR"},
             {"1718.09.1.1.01", "COMPLEMENTAÇÃO DA UNIÃO AO FUNDEB"},
             {"1321.00.1.1.01.02", "REMUNERAÇÃO DE DEPÓSITOS DO FUNDEB"},
             {"91758.01.1.1.01", "DEDUÇÃO - RESTITUIÇÕES DO FUNDEB"},
             {"951758.01.1.1.01", "DEDUÇÃO - OUTRAS"},
             {"971758.01.1.1.01", "DEDUÇÃO PARA O FUNDEB"}})
        s.revenueCode(code, QString::fromUtf8(name));
    s.bankAccount("7001", 1, "001", "1234-5", "111110000", "002", "002");
    s.bankAccount("7002", 1, "104", "0987-1", "111110000", "002", "003");
    s.rows().insert("CONPLA", {{"BALCO", fixture::text("111110000")},
                               {"TITCO", fixture::text("BANCOS CONTA MOVIMENTO")}});
    s.rows().execute("UPDATE DESCON SET RECUR = 'FUNDEB', NOME_COMPLETO = 'FUNDEB 70% - BB' "
                     "WHERE CONTA = '7001'");

    a.transfersA = revenue(s, "1758.01.1.1.01", "10000.00");
    a.transfersB = revenue(s, "1758.01.1.1.01", "5000.00");
    a.complement = revenue(s, "1718.09.1.1.01", "0");
    a.income = revenue(s, "1321.00.1.1.01.02", "100.00");
    a.cancelled = revenue(s, "1758.01.1.1.02", "0");
    const int deduction = revenue(s, "91758.01.1.1.01", "0", "");
    const int other = revenue(s, "951758.01.1.1.01", "0", "");
    const int forFund = revenue(s, "971758.01.1.1.01", "0", "");

    receive(s, a.transfersA, "1000.00", 1, 10, "7001");
    receive(s, a.transfersA, "2000.00", 3, 10, "7001");
    receive(s, a.transfersA, "999.00", 4, 10, "7001");
    receive(s, a.transfersB, "400.00", 2, 10, "7002");
    receive(s, a.transfersB, "600.00", 3, 10, "7002");
    receive(s, deduction, "-20.00", 1, 20, "", a.transfersB);
    receive(s, deduction, "-100.00", 3, 20, "", a.transfersA);
    receive(s, other, "-70.00", 3, 20, "", a.transfersA);
    receive(s, forFund, "-30.00", 3, 20, "", a.transfersB);
    receive(s, a.complement, "500.00", 3, 15, "7001");
    receive(s, a.income, "10.00", 1, 31, "7001");
    receive(s, a.income, "5.00", 3, 31, "7001");
    receive(s, a.cancelled, "50.00", 2, 10, "7001");
    receive(s, a.cancelled, "-50.00", 2, 11, "7001");
    return a;
}

// Lines whose order the statement leaves to the database.
QStringList sorted(QStringList lines) {
    lines.sort();
    return lines;
}

} // namespace

// Each allotment's own receipts, net of the deductions of codes starting 9 (not 95 or 97)
// recorded against it: the code carried by two allotments prints two lines, each with its
// own amounts, so the sub-total counts every receipt once.
TEST(FundebRevenue, Annex07FiguresOfEachAllotment) {
    const struct {
        const char* what;
        int month;
        QStringList lines;
        QStringList income;
        const char* subRatio;
        const char* totMes;
        const char* totAno;
        const char* totRatio;
    } cases[] = {
        {"March",
         3,
         {"1758.01.1.1.01|1900.00|2900.00|65.52", "1758.01.1.1.01|600.00|980.00|61.22",
          "1758.01.1.1.02|0.00|0.00|0.00"},
         {"5.00|15.00|33.33"},
         "64,43",
         "2.505,00",
         "3.895,00",
         "64,31"},
        {"January: month and year agree",
         1,
         {"1758.01.1.1.01|1000.00|1000.00|100.00", "1758.01.1.1.01|-20.00|-20.00|100.00",
          "1758.01.1.1.02|0.00|0.00|0.00"},
         {"10.00|10.00|100.00"},
         "100,00",
         "990,00",
         "990,00",
         "100,00"},
    };
    In22Session session([](fixture::Scenario& s) { writeScenario(s); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto module = session.module<annexes::TDmEnsino7_2005>(c.month);
        module->Imprimir();
        EXPECT_EQ(sorted(joinedRows(*module->mainDataset(), {"CODRE", "MES", "ANO", "PERCE"})),
                  sorted(c.lines));
        EXPECT_EQ(joinedRows(module->dataset("Query1"), {"MES", "ANO", "PERCE"}), c.income);
        EXPECT_EQ(session.textsOf("ppLabel14"), QStringList{c.subRatio});
        EXPECT_EQ(session.textsOf("TOTMES"), QStringList{c.totMes});
        EXPECT_EQ(session.textsOf("TOTANO"), QStringList{c.totAno});
        EXPECT_EQ(session.textsOf("TOTPERCE"), QStringList{c.totRatio});
    }
}

// The page: the accounts that received the fund's money, the lines, the sub-total and the
// total with the financial income.
TEST(FundebRevenue, Annex07PageListsAccountsLinesAndTotals) {
    In22Session session([](fixture::Scenario& s) { writeScenario(s); });
    auto module = session.module<annexes::TDmEnsino7_2005>(3);
    module->Imprimir();
    EXPECT_EQ(sorted(joinedRows(module->dataset("QCONTA"),
                                {"BANCO", "AGENCIA", "CONTA", "NOME_COMPLETO"})),
              QStringList({"001|1234-5|7001|FUNDEB 70% - BB", "104|0987-1|7002|"}));
    // The constant row's title comes padded to its CHAR(50).
    QStringList texts;
    for (const QString& text : session.texts())
        texts << text.trimmed();
    for (const char* text :
         {"ANEXO VII", "I. ESPECIFICAÇÃO DAS RECEITAS DO FUNDEB", "FUNDEB 70% - BB",
          "TRANSFERÊNCIAS DE RECURSOS DO FUNDEB", "1.900,00", "2.900,00", "65,52", "SUB-TOTAL",
          "2.500,00", "3.880,00", "Rend. Aplicações Financeiras FUNDEB", "RECEITA TOTAL",
          "2.505,00", "Março/2023", "PORTO VELHO, 31 de março de 2023"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

// A year without the fund's receipts prints the headers, an empty revenue block and the
// financial income's constant row at zero.
TEST(FundebRevenue, Annex07WithoutReceiptsPrintsZeros) {
    In22Session session([](fixture::Scenario&) {});
    auto module = session.module<annexes::TDmEnsino7_2005>(5);
    module->Imprimir();
    EXPECT_TRUE(module->printed());
    EXPECT_EQ(module->mainDataset()->recordCount(), 0);
    EXPECT_EQ(session.textsOf("ppDBText11"), QStringList{"0,00"});
    EXPECT_EQ(session.textsOf("ppDBText12"), QStringList{"0,00"});
    EXPECT_EQ(session.textsOf("SUBMES"), QStringList{"0,00"});
    for (const char* label : {"ppLabel14", "TOTPERCE"})
        EXPECT_EQ(session.textsOf(label), QStringList{"0,00"}) << label;
    EXPECT_TRUE(session.texts().contains("RECEITA TOTAL"));
}

// The year's lines net of their deductions (a zero year left out), the income, and forecast
// against collection: the comparison's total agrees with the revenue total, a row without
// forecast prints 0,00, and the ratio's caption reads collected over forecast as its value.
TEST(FundebRevenue, Annex11AYearComparisonAgreesWithTheLines) {
    In22Session session([](fixture::Scenario& s) { writeScenario(s); });
    auto module = session.module<annexes::TDmEnsino11A>(12);
    module->Imprimir();
    EXPECT_EQ(
        sorted(joinedRows(*module->mainDataset(), {"CODRE", "ANO"})),
        QStringList({"1718.09.1.1.01|500.00", "1758.01.1.1.01|3899.00", "1758.01.1.1.01|980.00"}));
    EXPECT_EQ(joinedRows(module->dataset("Query1"), {"ANO"}), QStringList{"15.00"});
    EXPECT_EQ(joinedRows(module->dataset("QryComparativo"),
                         {"SEQ", "NOMRE", "PREVISAO", "ANO", "PERCENTUAL"}),
              QStringList(
                  {"1|Receita do FUNDEB|15000.00|4879.00|32.53",
                   QString::fromUtf8("2|Complementação do FUNDEB|0.00|500.00|0.00"),
                   QString::fromUtf8("3|Rend. Aplicações Financeiras FUNDEB|100.00|15.00|15.00")}));
    EXPECT_EQ(session.textsOf("SUBANO"), QStringList{"5.379,00"});
    EXPECT_EQ(session.textsOf("TOTANO"), QStringList{"5.394,00"});
    EXPECT_EQ(session.textsOf("TOTARRECADADO"), QStringList{"5.394,00"});
    EXPECT_EQ(session.textsOf("TOTPREVISAO"), QStringList{"15.100,00"});
    EXPECT_EQ(session.textsOf("ppDBText23"), QStringList({"32,53", "0,00", "15,00"}));
    const QStringList texts = session.texts();
    EXPECT_TRUE(texts.contains("(B/A)"));
    EXPECT_FALSE(texts.contains("(A/B)"));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("PREVISÃO (A)")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("ARRECADAÇÃO (B)")));
    EXPECT_EQ(sorted(joinedRows(module->dataset("QCONTA"), {"CONTA", "TITCO"})),
              QStringList({"7001|BANCOS CONTA MOVIMENTO", "7002|BANCOS CONTA MOVIMENTO"}));
}

// SQL mode, after printing: the main statement with the header in a window of its own, then
// the other statements in a second one.
TEST(FundebRevenue, SqlModeShowsTheMainStatementFirstThenTheOthers) {
    In22Session session([](fixture::Scenario& s) { writeScenario(s); });
    session.dmTce.SQL_TAG = 1;
    const struct {
        bool annual;
        const char* model;
        int others;
    } cases[] = {{false, "QARVEL ENSINO - ANEXO VII", 2}, {true, "QARVEL ENSINO - ANEXO XI A", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        session.ui.clear();
        std::unique_ptr<annexes::AnnexModule> module;
        if (c.annual)
            module = session.module<annexes::TDmEnsino11A>(12);
        else
            module = session.module<annexes::TDmEnsino7_2005>(3);
        module->Imprimir();
        const QStringList listings = session.listings();
        ASSERT_EQ(listings.size(), 2);
        EXPECT_TRUE(listings[0].contains(QStringLiteral("Modelo: ") + c.model));
        EXPECT_EQ(listings[0].count("SQL: "), 1);
        EXPECT_TRUE(listings[0].contains(module->statementsRun()[0]));
        EXPECT_FALSE(listings[1].contains("Modelo:"));
        EXPECT_EQ(listings[1].count("SQL: "), c.others);
        if (!c.annual) {
            EXPECT_TRUE(listings[0].contains("RECEIT.DTLAN >= '2023.03.01' AND RECEIT.DTLAN <= "
                                             "'2023.03.31'"));
        }
    }
}

// Neither annex applies the selection: an entity typed with quotes only titles the page.
TEST(FundebRevenue, TheSelectionOnlyTitlesThePage) {
    In22Session session([](fixture::Scenario& s) { writeScenario(s); });
    auto module = session.module<annexes::TDmEnsino7_2005>(3, "1' OR '1'='1", "ENTIDADE 'X'");
    module->Imprimir();
    EXPECT_EQ(module->mainDataset()->recordCount(), 3);
    EXPECT_TRUE(session.texts().contains("ENTIDADE 'X'"));
    for (const QString& sql : module->statementsRun())
        EXPECT_FALSE(sql.contains("OR '1'='1")) << sql.toStdString();
}

// The limits of the money boxes and long account and revenue titles, on both annexes.
TEST(FundebRevenue, LimitValuesAndLongTitlesFitTheirBoxes) {
    In22Session session([](fixture::Scenario& s) {
        const QString title = QString::fromUtf8(
            "TRANSFERÊNCIAS DE RECURSOS DO FUNDO DE MANUTENÇÃO E DESENVOLVIMENTO DA EDUC");
        s.revenueCode("1758.01.1.1.01", title.left(60));
        s.bankAccount("7001", 1, "001", "123456", "111110000", "002", "002");
        s.rows().insert("CONPLA", {{"BALCO", fixture::text("111110000")},
                                   {"TITCO", fixture::text(title.left(50))}});
        s.rows().execute(QString("UPDATE DESCON SET NOME_COMPLETO = '%1' WHERE CONTA = '7001'")
                             .arg(QString::fromUtf8("CONTA MOVIMENTO DO FUNDEB 70% - REMUNERAÇÃO "
                                                    "DOS PROFISSIONAIS DO MAGISTÉRIO - BANCO DO "
                                                    "BRASIL S.A.")));
        const int big = revenue(s, "1758.01.1.1.01", "9999999999.99");
        receive(s, big, "19999999999.98", 2, 1, "7001");
        receive(s, big, "-9999999999.99", 3, 1, "7001");
    });
    auto monthly = session.module<annexes::TDmEnsino7_2005>(
        3, QString(),
        QString::fromUtf8("FUNDO MUNICIPAL DE MANUTENÇÃO E DESENVOLVIMENTO DA EDUCAÇÃO"));
    monthly->Imprimir();
    session.expectLayoutFits();
    EXPECT_EQ(session.textsOf("ppDBText2"), QStringList{"-9.999.999.999,99"});
    EXPECT_EQ(session.textsOf("SUBANO"), QStringList{"9.999.999.999,99"});

    auto annual = session.module<annexes::TDmEnsino11A>(12);
    annual->Imprimir();
    session.expectLayoutFits();
    EXPECT_EQ(session.textsOf("ppDBText21"), QStringList({"9.999.999.999,99", "0,00", "0,00"}));
}
