// Education Annex 01 and health Annex 12: the revenue base of the minimum applications.
#include "annexes/common/StartUp.h"
#include "annexes/in22/TDmEnsino1.h"
#include "annexes/in22/TDmSaude12_2005.h"
#include "data/firebird/FirebirdError.h"
#include "sql/InstallationScript.h"
#include "tests/annexes/In22Session.h"

#include <gtest/gtest.h>

using namespace qarvel;
using test::In22Session;
using test::joinedRows;

namespace {

void rule(fixture::Scenario& s, const char* table, int ordem, const QString& nome,
          const char* filtro) {
    s.rows().insert(table, {{"ANEXO", fixture::text("1")},
                            {"ORDEM", fixture::integer(ordem)},
                            {"GRUPO", fixture::integer(1)},
                            {"NOME", fixture::text(nome)},
                            {"FILTRO", filtro ? fixture::text(filtro) : fb::Value()}});
}

int revenue(fixture::Scenario& s, const char* codre, int empresa) {
    fixture::Scenario::RevenueAllotment r;
    r.codre = codre;
    r.empresa = empresa;
    return s.revenueAllotment(r);
}

// Four education lines and four health lines (the health ones in the order the 2020 refresh
// writes them, its last line first); the rural-property line of health is written without
// brackets around its OR. Receipts of two entities from January to April of 2023, with a
// reversal in March; the fines on active debt come in only in April.
void writeScenario(fixture::Scenario& s) {
    rule(s, "ROE1", 1, "I.P.T.U.", " RECDIS.CODRE LIKE '1118.01.1.1%' ");
    rule(s, "ROE1", 5, "F.P.M.",
         " (RECDIS.CODRE LIKE '1718.01.2%' OR RECDIS.CODRE LIKE '1718.01.3%' OR RECDIS.CODRE "
         "LIKE '1718.01.4%')");
    rule(s, "ROE1", 7, "I.T.R.",
         " (RECDIS.CODRE LIKE '1112.01._.1%' OR RECDIS.CODRE LIKE '1718.01.5%')");
    rule(s, "ROE1", 15, "MULTAS E JUROS S/ IMPOSTOS DIV. ATIVA",
         " (RECDIS.CODRE LIKE '1118.__._.4%' OR RECDIS.CODRE LIKE '1113.03._.4%')");
    rule(s, "ROE1", 20, "SEM REGRA", nullptr);
    rule(s, "ROS1", 15, "MULTAS E JUROS S/ IMPOSTOS DIV. ATIVA",
         " (RECDIS.CODRE LIKE '1118.__._.4%' OR RECDIS.CODRE LIKE '1113.03._.4%')");
    rule(s, "ROS1", 1, "I.P.T.U.", " RECDIS.CODRE LIKE '1118.01.1.1%' ");
    rule(s, "ROS1", 5, "F.P.M.", "(RECDIS.CODRE LIKE '1718.01.2%')");
    rule(s, "ROS1", 7, "I.T.R.",
         " RECDIS.CODRE LIKE '1112.01._.1%' OR RECDIS.CODRE LIKE '1718.01.5%'");

    const int iptu = revenue(s, "1118.01.1.1.01", 1);
    const int iptuHealth = revenue(s, "1118.01.1.1.01", 3);
    const int fpm = revenue(s, "1718.01.2.1.01", 1);
    const int fpmDecember = revenue(s, "1718.01.3.1.01", 1);
    const int itr = revenue(s, "1718.01.5.1.01", 3);
    const int fines = revenue(s, "1118.01.1.4.01", 1);
    const struct {
        int ficha;
        const char* value;
        int month;
    } receipts[] = {
        {iptu, "1000.00", 1},       {iptu, "500.00", 2},  {iptu, "300.00", 3},
        {iptu, "-50.00", 3},        {iptu, "77.00", 4},   {iptuHealth, "200.00", 2},
        {iptuHealth, "100.00", 3},  {fpm, "10000.00", 1}, {fpm, "12000.00", 3},
        {fpmDecember, "800.00", 3}, {itr, "90.00", 1},    {itr, "30.00", 3},
        {fines, "70.00", 4},
    };
    for (const auto& r : receipts)
        s.receipt(r.ficha, r.value, QDate(2023, r.month, 10));
}

const QStringList kLineFields{"ORDEM", "NOMRE", "MES", "ANO", "PERCE"};

} // namespace

// The month's and the year's revenue of each line, in the table's order, and their ratio;
// education sums every entity and health only the chosen one.
TEST(RevenueBase, FiguresOfEachLineToTheCent) {
    const struct {
        const char* what;
        bool health;
        int month;
        const char* entity;
        QStringList lines;
        const char* totalRatio;
    } cases[] = {
        {"education, March",
         false,
         3,
         "",
         {"1|I.P.T.U.|350.00|2050.00|17.07", "5|F.P.M.|12800.00|22800.00|56.14",
          "7|I.T.R.|30.00|120.00|25.00", "15|MULTAS E JUROS S/ IMPOSTOS DIV. ATIVA|0.00|0.00|",
          "20|SEM REGRA|0.00|0.00|"},
         "52,78"},
        {"education with the health fund chosen still sums every entity",
         false,
         3,
         "3",
         {"1|I.P.T.U.|350.00|2050.00|17.07", "5|F.P.M.|12800.00|22800.00|56.14",
          "7|I.T.R.|30.00|120.00|25.00", "15|MULTAS E JUROS S/ IMPOSTOS DIV. ATIVA|0.00|0.00|",
          "20|SEM REGRA|0.00|0.00|"},
         "52,78"},
        {"education, January: every line with receipts at 100",
         false,
         1,
         "",
         {"1|I.P.T.U.|1000.00|1000.00|100.00", "5|F.P.M.|10000.00|10000.00|100.00",
          "7|I.T.R.|90.00|90.00|100.00", "15|MULTAS E JUROS S/ IMPOSTOS DIV. ATIVA|0.00|0.00|",
          "20|SEM REGRA|0.00|0.00|"},
         "100,00"},
        {"health of every entity, in the table's order, without the 1 % shares of F.P.M.",
         true,
         3,
         "",
         {"15|MULTAS E JUROS S/ IMPOSTOS DIV. ATIVA|0.00|0.00|", "1|I.P.T.U.|350.00|2050.00|17.07",
          "5|F.P.M.|12000.00|22000.00|54.55", "7|I.T.R.|30.00|120.00|25.00"},
         "51,22"},
        {"health of the fund only; its OR stays inside the month and the entity",
         true,
         3,
         "3",
         {"15|MULTAS E JUROS S/ IMPOSTOS DIV. ATIVA|0.00|0.00|", "1|I.P.T.U.|100.00|300.00|33.33",
          "5|F.P.M.|0.00|0.00|", "7|I.T.R.|30.00|120.00|25.00"},
         "30,95"},
        {"health of the city hall in April, a reversal-free month",
         true,
         4,
         "1",
         {"15|MULTAS E JUROS S/ IMPOSTOS DIV. ATIVA|70.00|70.00|100.00",
          "1|I.P.T.U.|77.00|1827.00|4.21", "5|F.P.M.|0.00|22000.00|0.00", "7|I.T.R.|0.00|0.00|"},
         "0,62"},
    };
    In22Session session(writeScenario);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<annexes::AnnexModule> module;
        if (c.health)
            module = session.module<annexes::TDmSaude12_2005>(c.month, c.entity);
        else
            module = session.module<annexes::TDmEnsino1>(c.month, c.entity);
        module->Imprimir();
        EXPECT_EQ(joinedRows(*module->mainDataset(), kLineFields), c.lines);
        EXPECT_EQ(session.textsOf("PERCETOTAL"), QStringList{c.totalRatio});
    }
}

// What the page shows: the blank ratio of a line without revenue, the totals, the header.
TEST(RevenueBase, PageShowsBlankRatiosTotalsAndHeader) {
    In22Session session(writeScenario);
    auto module = session.module<annexes::TDmEnsino1>(3, "3", "FUNDO MUNICIPAL DE SAÚDE");
    module->Imprimir();
    EXPECT_EQ(session.textsOf("ppDBText5"), QStringList({"17,07", "56,14", "25,00"}));
    EXPECT_EQ(session.textsOf("ppDBText3"),
              QStringList({"350,00", "12.800,00", "30,00", "0,00", "0,00"}));
    EXPECT_EQ(session.textsOf("TOTALMES"), QStringList{"13.180,00"});
    EXPECT_EQ(session.textsOf("TOTALANO"), QStringList{"24.970,00"});
    const QStringList texts = session.texts();
    for (const char* text :
         {"FUNDO MUNICIPAL DE SAÚDE", "Março/2023", "PORTO VELHO, 31 de março de 2023", "ANEXO I",
          "TOTAL GERAL", "A/B x 100", "Observação do mês"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

// A reversal larger than the month's receipts makes the month negative with a signed ratio.
TEST(RevenueBase, AReversalMakesTheMonthNegative) {
    In22Session session([](fixture::Scenario& s) {
        writeScenario(s);
        s.receipt(1, "-400.00", QDate(2023, 3, 20));
    });
    auto module = session.module<annexes::TDmEnsino1>(3);
    module->Imprimir();
    EXPECT_EQ(joinedRows(*module->mainDataset(), kLineFields).value(0),
              "1|I.P.T.U.|-50.00|1650.00|-3.03");
    EXPECT_EQ(session.textsOf("ppDBText3").value(0), "-50,00");
    EXPECT_EQ(session.textsOf("ppDBText5").value(0), "-3,03");
}

// An empty rule table prints the headers, zero totals and a total ratio of 0,00.
TEST(RevenueBase, AnEmptyRuleTablePrintsZeroTotals) {
    In22Session session([](fixture::Scenario&) {});
    auto module = session.module<annexes::TDmSaude12_2005>(5);
    module->Imprimir();
    EXPECT_TRUE(module->printed());
    EXPECT_EQ(module->mainDataset()->recordCount(), 0);
    EXPECT_EQ(session.textsOf("TOTALMES"), QStringList{"0,00"});
    EXPECT_EQ(session.textsOf("TOTALANO"), QStringList{"0,00"});
    EXPECT_EQ(session.textsOf("PERCETOTAL"), QStringList{"0,00"});
    EXPECT_TRUE(session.texts().contains("ANEXO XII"));
}

// With the exercise 2020 the start-up rewrites the rule tables: both annexes list exactly the
// thirteen lines, health with its line 15 first, whatever the tables held before.
TEST(RevenueBase, Exercise2020ListsTheThirteenLines) {
    In22Session session(
        [](fixture::Scenario& s) {
            rule(s, "ROE1", 77, "LINHA ANTIGA", " RECDIS.CODRE LIKE '1%' ");
            rule(s, "ROS1", 77, "LINHA ANTIGA", " RECDIS.CODRE LIKE '1%' ");
        },
        2020);
    annexes::StartUp startUp(session.dm, session.dmTce);
    startUp.ensureErroException();
    startUp.installProcedures(2020, {sql::installationScript(), sql::rules2020Script()});

    const QStringList names{"I.P.T.U.",
                            "I.S.S.Q.N.",
                            "I.T.B.I.",
                            "I.R.R.F.",
                            "F.P.M.",
                            QString::fromUtf8("I.P.I. S/ EXPORTAÇÕES"),
                            "I.T.R.",
                            "I.C.M.S.",
                            "I.P.V.A.",
                            "I.C.M.S. - DESONERAÇÃO - LC 87/96",
                            "MULTAS E JUROS S/ IMPOSTOS",
                            "DIVIDA ATIVA DE IMPOSTOS",
                            "MULTAS E JUROS S/ IMPOSTOS DIV. ATIVA"};
    auto education = session.module<annexes::TDmEnsino1>(6);
    education->Imprimir();
    EXPECT_EQ(joinedRows(*education->mainDataset(), {"NOMRE"}), names);
    EXPECT_EQ(joinedRows(*education->mainDataset(), {"ORDEM"}),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "9", "10", "11", "12", "13", "15"}));

    auto health = session.module<annexes::TDmSaude12_2005>(6);
    health->Imprimir();
    QStringList healthNames = names;
    healthNames.prepend(healthNames.takeLast());
    EXPECT_EQ(joinedRows(*health->mainDataset(), {"NOMRE"}), healthNames);
    EXPECT_EQ(session.textsOf("ppDBText2"), healthNames);
}

// SQL mode lists the header and each line's two sums as they run, not the rule rows' read,
// and shows the listing once after printing.
TEST(RevenueBase, SqlModeListsEachLinesSums) {
    In22Session session(writeScenario);
    session.dmTce.SQL_TAG = 1;
    auto module = session.module<annexes::TDmEnsino1>(3);
    module->Imprimir();
    const QStringList listings = session.listings();
    ASSERT_EQ(listings.size(), 1);
    EXPECT_TRUE(listings[0].contains("Modelo: QARVEL - ENSINO - ANEXO I"));
    EXPECT_TRUE(listings[0].contains(QString::fromUtf8("Inst. Normativa 022/2007 - Educação")));
    EXPECT_EQ(listings[0].count("SQL: "), 8); // four lines with a rule, the fifth without
    EXPECT_FALSE(listings[0].contains("FROM ROE1"));
    EXPECT_TRUE(listings[0].contains(
        "SELECT SUM(RECEIT.VAREC) AS MES FROM RECEIT INNER JOIN RECDIS ON "
        "RECDIS.FICHA=RECEIT.FICHA  WHERE EXTRACT(MONTH FROM RECEIT.DTLAN) = 3 AND  ( "
        "RECDIS.CODRE LIKE '1118.01.1.1%' )"));
    EXPECT_EQ(module->statementsRun().size(), 8);

    // The statements the benchmark runs bare are the rule rows' read and the same sums.
    const auto statements = module->statements();
    ASSERT_EQ(statements.size(), 9u);
    EXPECT_EQ(statements[0].second, "SELECT * FROM ROE1 where anexo=1 ");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(statements[std::size_t(i) + 1].second, module->statementsRun()[i]);
}

// A rule that is not a valid condition stops the annex with the database's error; a quote or
// a statement typed as entity stays inside its literal and never reaches the database as SQL.
TEST(RevenueBase, BadRulesAndHostileEntitiesPrintNothing) {
    In22Session broken([](fixture::Scenario& s) {
        writeScenario(s);
        rule(s, "ROS1", 99, "QUEBRADA", " RECDIS.CODRE LIKE ");
    });
    auto health = broken.module<annexes::TDmSaude12_2005>(3);
    EXPECT_THROW(health->Imprimir(), fb::FirebirdError);
    EXPECT_FALSE(health->printed());

    In22Session session(writeScenario);
    for (const char* entity : {"1' OR '1'='1", "1'); DELETE FROM RECEIT; --"}) {
        auto hostile = session.module<annexes::TDmSaude12_2005>(3, entity);
        EXPECT_THROW(hostile->Imprimir(), fb::FirebirdError) << entity;
        EXPECT_FALSE(hostile->printed());
    }
    EXPECT_EQ(
        session.dm.Conexao.select("SELECT COUNT(*) AS N FROM RECEIT").value(0, "N").toInteger(),
        13);
    // Education ignores the entity: the same text only titles it.
    const QString longName = QString(120, u'Ç');
    auto education = session.module<annexes::TDmEnsino1>(3, "1' OR '1'='1", longName);
    education->Imprimir();
    EXPECT_TRUE(education->printed());
    EXPECT_EQ(education->mainDataset()->recordCount(), 5);
}

// Values at the limit of the money boxes, negative ones included, and the longest captions fit
// their boxes; the column titles open every page.
TEST(RevenueBase, LimitValuesAndLongCaptionsFitTheirBoxes) {
    In22Session session([](fixture::Scenario& s) {
        const int big = revenue(s, "1118.01.1.1.01", 1);
        s.receipt(big, "19999999999.98", QDate(2023, 2, 1));
        s.receipt(big, "-9999999999.99", QDate(2023, 3, 1));
        rule(s, "ROE1", 1, QString::fromUtf8("MULTAS E JUROS S/ IMPOSTOS DA DÍVIDA ATIVA - IPTU "),
             " RECDIS.CODRE LIKE '1118%' ");
        for (int ordem = 2; ordem <= 90; ++ordem)
            rule(s, "ROE1", ordem,
                 QString::fromUtf8("MULTAS E JUROS S/ IMPOSTOS DIV. ATIVA - ÁÇÊ %1").arg(ordem),
                 " RECDIS.CODRE LIKE '2%' ");
    });
    auto module = session.module<annexes::TDmEnsino1>(
        3, QString(),
        QString::fromUtf8("FUNDO MUNICIPAL DE MANUTENÇÃO E DESENVOLVIMENTO DA EDUCAÇÃO"));
    module->Imprimir();
    ASSERT_GE(session.pages.pageCount(), 2);
    session.expectLayoutFits();
    EXPECT_EQ(session.textsOf("ppDBText3").value(0), "-9.999.999.999,99");
    EXPECT_EQ(session.textsOf("ppDBText4").value(0), "9.999.999.999,99");
    EXPECT_EQ(session.textsOf("ppDBText5").value(0), "-100,00");
    EXPECT_EQ(session.textsOf("TOTALMES"), QStringList{"-9.999.999.999,99"});
    for (int page = 0; page < session.pages.pageCount(); ++page)
        EXPECT_FALSE(session.pages.byItem(page, "lblNoMes").empty()) << page;
}
