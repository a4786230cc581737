// The managerial analysis reports: the application rates month by month and the budget
// execution by body, function and programme.
#include "annexes/common/StartUp.h"
#include "annexes/in22/BarChart.h"
#include "annexes/in22/TFrmGerAnaliseAplicacao.h"
#include "annexes/in22/TFrmGerAnaliseExecOrcFuncao.h"
#include "annexes/in22/TFrmGerAnaliseExecOrcOrgao.h"
#include "annexes/in22/TFrmGerAnaliseExecOrcPrograma.h"
#include "sql/InstallationScript.h"
#include "tests/annexes/In22Session.h"

#include <gtest/gtest.h>

using namespace qarvel;
using test::In22Session;
using test::joinedRows;

namespace {

QDate day(int month, int d) {
    return QDate(2023, month, d);
}

// A session of 2023 over the scenario with the procedures the start-up installs.
std::unique_ptr<In22Session> installed(const std::function<void(fixture::Scenario&)>& rows) {
    auto session = std::make_unique<In22Session>(rows, 2023);
    annexes::StartUp startUp(session->dm, session->dmTce);
    startUp.ensureErroException();
    startUp.installProcedures(2023, {sql::installationScript(), sql::rules2020Script()});
    return session;
}

int revenue(fixture::Scenario& s, const char* codre, const char* tipo = "") {
    fixture::Scenario::RevenueAllotment r;
    r.codre = codre;
    const int ficha = s.revenueAllotment(r);
    if (*tipo)
        s.rows().execute("UPDATE RECDIS SET TIPO = ? WHERE FICHA = ?",
                         {fixture::text(tipo), fixture::integer(ficha)});
    return ficha;
}

// A commitment of `value` on a new allotment, paid in the parts given.
struct Paid {
    const char* value;
    QDate date;
    const char* conta;
};

int paidCommitment(fixture::Scenario& s, fixture::Scenario::Allotment a,
                   std::initializer_list<Paid> payments, const char* commitmentTipo = "",
                   const char* cfproAnt = "") {
    a.dotac = "100000.00";
    const int ficha = s.allotment(a);
    fixture::Scenario::Commitment c;
    c.ficha = ficha;
    c.value = "100000.00";
    c.date = day(1, 2);
    const int pkemp = s.commitment(c);
    if (*commitmentTipo || *cfproAnt)
        s.rows().execute(
            "UPDATE DESPES SET TIPO = ?, CFPRO_ANT = ? WHERE PKEMP = ?",
            {fixture::text(commitmentTipo), fixture::text(cfproAnt), fixture::integer(pkemp)});
    for (const Paid& p : payments)
        s.payment(pkemp, p.value, p.date, p.conta);
    return pkemp;
}

// Revenue and payments of the first four months of 2023 that the application report sorts into
// its columns, with the receipts and payments it must leave out next to each counted one.
void applicationScenario(fixture::Scenario& s) {
    s.link("001", "001", "RECURSOS PRÓPRIOS");
    // Accounts: education (kind EA) and general (no kind) on a registered link, the fund's
    // (FU) without link, health (SA) on the registered link, one on an unknown link.
    s.bankAccount("EDU", 1, "001", "1", "111", "001", "001");
    s.bankAccount("GER", 1, "001", "2", "111", "001", "001");
    s.bankAccount("FUN", 1, "001", "3", "111");
    s.bankAccount("SAU", 1, "001", "4", "111", "001", "001");
    s.bankAccount("NOL", 1, "001", "5", "111", "009", "009");
    s.rows().execute("UPDATE DESCON SET TIPO = 'EA' WHERE CONTA = 'EDU'");
    s.rows().execute("UPDATE DESCON SET TIPO = 'FU' WHERE CONTA = 'FUN'");
    s.rows().execute("UPDATE DESCON SET TIPO = 'SA' WHERE CONTA = 'SAU'");

    const int own = revenue(s, "1112.02.00.01");
    const int ownToo = revenue(s, "1721.01.02.00");
    const int notOwn = revenue(s, "1113.01.00.00");
    const int deduction = revenue(s, "9721.01.02.00");
    const int fundeb = revenue(s, "1724.01.00.00");
    const int fundebIncome = revenue(s, "1325.01.00.00", "FU");
    const int otherIncome = revenue(s, "1325.01.00.00", "OU");
    s.receipt(own, "2000.00", day(2, 10));
    s.receipt(own, "3000.00", day(3, 10));
    s.receipt(ownToo, "1000.00", day(3, 20));
    s.receipt(own, "500.00", day(4, 5)); // after March
    s.receipt(notOwn, "777.00", day(1, 10));
    s.receipt(deduction, "-100.00", day(3, 20));
    s.receipt(fundeb, "500.00", day(1, 15));
    s.receipt(fundebIncome, "1000.00", day(2, 15));
    s.receipt(otherIncome, "88.00", day(2, 15));

    fixture::Scenario::Allotment a;
    a.funcao = "12";
    a.tipo = "EI";
    paidCommitment(s, a, {{"100.00", day(1, 20), "EDU"}, {"40.00", day(2, 20), "NOL"}});
    a.tipo = "EF";
    paidCommitment(s, a, {{"200.00", day(3, 20), "EDU"}, {"999.00", day(4, 20), "EDU"}});
    a.tipo = "FM";
    paidCommitment(s, a, {{"300.00", day(2, 20), "FUN"}, {"30.00", day(3, 20), "EDU"}});
    a.tipo = "FO";
    paidCommitment(s, a, {{"70.00", day(3, 20), "FUN"}});
    a.tipo = "";
    a.funcao = "10";
    paidCommitment(s, a, {{"150.00", day(1, 20), "SAU"}});
    // Restos a pagar: the previous year's commitments on extra-budgetary allotments.
    fixture::Scenario::Allotment rp;
    rp.extra = "S";
    rp.balco = "321110000";
    rp.funcao = "28";
    paidCommitment(s, rp, {{"60.00", day(2, 25), "GER"}, {"25.00", day(3, 25), "EDU"}}, "EF");
    paidCommitment(s, rp, {{"80.00", day(3, 25), "GER"}, {"15.00", day(3, 26), "SAU"}}, "",
                   "10.301.0001.2001");
}

const QStringList kApplicationColumns{
    "MES",         "VLRECEITAPROPRIO", "VLRECEITADEDUCAO", "VLRECEITAFUNDEB",
    "VLDESPESAEI", "VLDESPESAEF",      "VLRESTOSPAGARED",  "VLDESPESAFM",
    "VLDESPESAFO", "VLDESPESASD",      "VLRESTOSPAGARSD"};

} // namespace

// Each month from January to the reference month gets its own receipts and payments: own
// revenue of the listed codes, deductions shown positive, the fund's revenue (1724, and 1325 of
// kind FU); education payments through accounts of a registered link, FUNDEB payments from the
// fund's accounts, health payments, and restos a pagar paid from accounts of other kinds. A
// month without own revenue prints 0,00 % in "Ensino" and "Saúde" although it spent.
TEST(ManagerialReports, ApplicationMonthByMonth) {
    auto installedSession = installed(applicationScenario);
    In22Session& session = *installedSession;
    const struct {
        int month;
        QStringList rows;
        QStringList rates; // Ensino, FUNDEB 60, FUNDEB 40, Saúde per row
        QStringList totals;
        QStringList totalRates;
    } cases[] = {
        {3,
         {"1|0.00|0.00|500.00|100.00|0.00|0.00|0.00|0.00|150.00|0.00",
          "2|2000.00|0.00|1000.00|0.00|0.00|60.00|300.00|0.00|0.00|0.00",
          "3|4000.00|100.00|0.00|0.00|200.00|0.00|0.00|70.00|0.00|80.00"},
         {"0,00%", "0,00%", "0,00%", "0,00%", "3,00%", "30,00%", "0,00%", "0,00%", "7,50%", "0,00%",
          "0,00%", "2,00%"},
         {"6.000,00", "100,00", "1.500,00", "100,00", "200,00", "60,00", "300,00", "70,00",
          "150,00", "80,00"},
         {"7,67%", "20,00%", "4,67%", "3,83%"}},
        {1,
         {"1|0.00|0.00|500.00|100.00|0.00|0.00|0.00|0.00|150.00|0.00"},
         {"0,00%", "0,00%", "0,00%", "0,00%"},
         {"0,00", "0,00", "500,00", "100,00", "0,00", "0,00", "0,00", "0,00", "150,00", "0,00"},
         {"0,00%", "0,00%", "0,00%", "0,00%"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        auto module = session.module<annexes::TFrmGerAnaliseAplicacao>(c.month);
        module->Imprimir();
        ASSERT_TRUE(module->printed());
        EXPECT_EQ(joinedRows(module->dataset("qrEmpenhos"), kApplicationColumns), c.rows);
        QStringList rates;
        for (int row = 0; row < c.rows.size(); ++row)
            for (const char* item : {"ppDBTextPCPROPRIOED", "ppDBTextPCFUNDEB60",
                                     "ppDBTextPCFUNDEB40", "ppDBTextPCPROPRIOSD"})
                rates << session.textsOf(item).value(row);
        EXPECT_EQ(rates, c.rates);
        QStringList totals;
        for (const QString& field : kApplicationColumns.mid(1))
            totals << session.textsOf("varTot" + field).value(0);
        EXPECT_EQ(totals, c.totals);
        QStringList totalRates;
        for (const char* item :
             {"ppLblPcProprioED", "ppLblPcFundeb60", "ppLblPcFundeb40", "ppLblPcProprioSD"})
            totalRates << session.textsOf(item).value(0);
        EXPECT_EQ(totalRates, c.totalRates);
        QStringList months;
        for (int m = 1; m <= c.month; ++m)
            months << QString("%1").arg(m, 2, 10, QChar('0'));
        EXPECT_EQ(session.textsOf("ppDBTextMES"), months);
        EXPECT_EQ(session.textsOf("ppGrafico_categoria" + QString::number(c.month + 1)),
                  QStringList{"Acumulado"});
        EXPECT_TRUE(module->statementsRun().join('\n').contains(
            QString("SPX_RO_GER_ANALISE_APLICACAO('01.01.2023', '31.0%1.2023')").arg(c.month)))
            << module->statementsRun().join('\n').toStdString();
        session.expectLayoutFits();
    }
}

namespace {

// Four allotments of the ordinary budget in two bodies, two functions and three programmes,
// and one of restos a pagar; changes, commitments, liquidations and payments inside and after
// the first quarter; a reservation commitment ('RD') with its annulment, liquidation and payment.
void executionScenario(fixture::Scenario& s) {
    const std::pair<const char*, const char*> bodies[] = {{"002", "SECRETARIA DE ADMINISTRAÇÃO"},
                                                          {"003", "SECRETARIA DE SAÚDE"}};
    for (const auto& [orgao, name] : bodies)
        s.rows().insert("TABORGAO", {{"PODER", fixture::text("01")},
                                     {"ORGAO", fixture::text(orgao)},
                                     {"NOME", fixture::text(QString::fromUtf8(name))}});
    for (const auto& [funcao, name] : {std::pair{"04", "ADMINISTRAÇÃO"}, std::pair{"10", "SAÚDE"}})
        s.rows().insert("TABFUNCAO", {{"FUNCAO", fixture::text(funcao)},
                                      {"NOME", fixture::text(QString::fromUtf8(name))}});
    for (const auto& [programa, name] :
         {std::pair{"0001", "GESTÃO"}, std::pair{"0002", "ATENÇÃO BÁSICA"},
          std::pair{"0003", "VIGILÂNCIA"}})
        s.rows().insert("TABPROGRAMA", {{"PROGRAMA", fixture::text(programa)},
                                        {"NOME", fixture::text(QString::fromUtf8(name))}});
    for (const auto& [projativ, name] :
         {std::pair{"2001", "MANUTENÇÃO DA ADMINISTRAÇÃO"}, std::pair{"2002", "FROTA"},
          std::pair{"2003", "POSTOS DE SAÚDE"}, std::pair{"2004", "CONTROLE DE ENDEMIAS"}})
        s.rows().insert("TABPROJATIV", {{"PROJATIV", fixture::text(projativ)},
                                        {"NOME", fixture::text(QString::fromUtf8(name))}});
    s.bankAccount("GER", 1, "001", "1", "111", "001", "001");

    const auto allot = [&s](const char* orgao, const char* funcao, const char* programa,
                            const char* projativ, const char* dotac, const char* extra = "N") {
        fixture::Scenario::Allotment a;
        a.orgao = orgao;
        a.funcao = funcao;
        a.programa = programa;
        a.projativ = projativ;
        a.dotac = dotac;
        a.extra = extra;
        return s.allotment(a);
    };
    const auto commit = [&s](int ficha, const char* value, QDate date, const char* tpem = "OR") {
        fixture::Scenario::Commitment c;
        c.ficha = ficha;
        c.value = value;
        c.date = date;
        c.tpem = tpem;
        return s.commitment(c);
    };
    const int a1 = allot("002", "04", "0001", "2001", "1000.00");
    const int a2 = allot("002", "04", "0001", "2002", "500.00");
    allot("003", "10", "0002", "2003", "0"); // nothing happens on it
    const int a4 = allot("003", "10", "0003", "2004", "100.00");
    const int restos = allot("002", "04", "0001", "2001", "999.00", "S");

    s.change(a1, "200.00", day(2, 1));
    s.change(a1, "1000.00", day(4, 1)); // after March
    s.change(a4, "-300.00", day(2, 1)); // the appropriation turns negative

    // An ordinary commitment refers to no other (PKEMPA null) and counts although the year
    // has a reservation commitment.
    const int ordinary = commit(a1, "600.00", day(1, 10));
    s.annulment(ordinary, a1, "100.00", day(2, 10));
    const int reservation = commit(a1, "300.00", day(1, 5), "RD");
    s.annulment(reservation, a1, "50.00", day(2, 5));
    commit(a1, "999.00", day(4, 10)); // after March
    s.liquidation(ordinary, "300.00", day(2, 15));
    s.liquidation(reservation, "200.00", day(2, 15));
    s.liquidation(ordinary, "50.00", day(4, 15));
    s.payment(ordinary, "240.00", day(3, 15), "GER");
    s.payment(reservation, "100.00", day(3, 15), "GER");

    const int second = commit(a2, "400.00", day(3, 1));
    s.liquidation(second, "100.00", day(3, 5));
    commit(a4, "50.00", day(2, 20));
    const int carried = commit(restos, "700.00", day(1, 2));
    s.payment(carried, "700.00", day(1, 20), "GER");
}

const QStringList kExecutionValues{"VLFIXADO",    "VLALTERADO",  "VLATUALIZADO",
                                   "VLEMPENHADO", "VLLIQUIDADO", "VLPAGO",
                                   "PCEMPENHADO", "PCLIQUIDADO", "PCPAGO"};

// The lines of a report's dataset: its key and name columns, then the nine values.
template <typename Module>
QStringList executionLines(In22Session& session, const QStringList& keys, QStringList* groupTotals,
                           QStringList* grandTotal) {
    auto module = session.module<Module>(3);
    module->Imprimir();
    EXPECT_TRUE(module->printed());
    *groupTotals = session.textsOf("varGrupoVLATUALIZADO");
    for (const QString& field : kExecutionValues.mid(0, 6))
        *grandTotal << session.textsOf("varTot" + field).value(0);
    session.expectLayoutFits();
    return joinedRows(module->dataset("qrEmpenhos"), keys + kExecutionValues);
}

} // namespace

// Up to March: the appropriation fixed and changed in the period, the commitments net of their
// annulments, the liquidations and payments, by group of the ordinary budget. The reservation
// commitment and everything on it count nowhere, the commitment that refers to no other counts;
// a group without execution prints zeros, and one whose updated appropriation is negative
// prints 0,00 % committed.
TEST(ManagerialReports, ExecutionByBodyFunctionAndProgramme) {
    auto installedSession = installed(executionScenario);
    In22Session& session = *installedSession;
    const QString a1 = "1000.00|200.00|1200.00|500.00|300.00|240.00|41.67|60.00|80.00";
    const QString a2 = "500.00|0.00|500.00|400.00|100.00|0.00|80.00|25.00|0.00";
    const QString a3 = "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00";
    const QString a4 = "100.00|-300.00|-200.00|50.00|0.00|0.00|0.00|0.00|0.00";
    const QStringList grand{"1.600,00", "-100,00", "1.500,00", "950,00", "400,00", "240,00"};
    QStringList groups, total;

    EXPECT_EQ(
        executionLines<annexes::TFrmGerAnaliseExecOrcOrgao>(
            session, {"ORGAOCODIGO", "ORGAONOME", "PROGRAMA", "PROGRAMANOME"}, &groups, &total),
        (QStringList{QString::fromUtf8("01.02|SECRETARIA DE ADMINISTRAÇÃO|0001|GESTÃO|") +
                         "1500.00|200.00|1700.00|900.00|400.00|240.00|52.94|44.44|60.00",
                     QString::fromUtf8("01.03|SECRETARIA DE SAÚDE|0002|ATENÇÃO BÁSICA|") + a3,
                     QString::fromUtf8("01.03|SECRETARIA DE SAÚDE|0003|VIGILÂNCIA|") + a4}));
    EXPECT_EQ(groups, (QStringList{"1.700,00", "-200,00"}));
    EXPECT_EQ(total, grand);
    EXPECT_EQ(session.textsOf("lblTotGrupo"), (QStringList{QString::fromUtf8("Total do Orgão"),
                                                           QString::fromUtf8("Total do Orgão")}));

    groups.clear();
    total.clear();
    EXPECT_EQ(
        executionLines<annexes::TFrmGerAnaliseExecOrcFuncao>(
            session, {"FUNCAO", "FUNCAONOME", "PROJATIV", "PROJATIVNOME"}, &groups, &total),
        (QStringList{QString::fromUtf8("04|ADMINISTRAÇÃO|2001|MANUTENÇÃO DA ADMINISTRAÇÃO|") + a1,
                     QString::fromUtf8("04|ADMINISTRAÇÃO|2002|FROTA|") + a2,
                     QString::fromUtf8("10|SAÚDE|2003|POSTOS DE SAÚDE|") + a3,
                     QString::fromUtf8("10|SAÚDE|2004|CONTROLE DE ENDEMIAS|") + a4}));
    EXPECT_EQ(groups, (QStringList{"1.700,00", "-200,00"}));
    EXPECT_EQ(total, grand);
    EXPECT_EQ(session.textsOf("ppDBTextPCEMPENHADO"),
              (QStringList{"41,67%", "80,00%", "0,00%", "0,00%"}));

    groups.clear();
    total.clear();
    EXPECT_EQ(executionLines<annexes::TFrmGerAnaliseExecOrcPrograma>(
                  session, {"PROGRAMA", "PROGRAMANOME", "PROJATIV"}, &groups, &total),
              (QStringList{QString::fromUtf8("0001|GESTÃO|2001|") + a1,
                           QString::fromUtf8("0001|GESTÃO|2002|") + a2,
                           QString::fromUtf8("0002|ATENÇÃO BÁSICA|2003|") + a3,
                           QString::fromUtf8("0003|VIGILÂNCIA|2004|") + a4}));
    EXPECT_EQ(groups, (QStringList{"1.700,00", "0,00", "-200,00"}));
    EXPECT_EQ(total, grand);
    // Each programme on a page of its own, its header on it.
    EXPECT_EQ(session.pages.pageCount(), 3);
    EXPECT_EQ(session.textsOf("ppDBTextGrupo"), (QStringList{"0001", "0002", "0003"}));
    EXPECT_EQ(session.textsOf("lblTotalGeral"), QStringList{"Total Geral"});
}

// A link group typed in the main window names the report; the figures stay the whole client's.
// Quotes and statement fragments typed there, or as the entity, never reach the statement.
TEST(ManagerialReports, LinkGroupNamesTheReportWithoutFilteringIt) {
    auto installedSession = installed(executionScenario);
    In22Session& session = *installedSession;
    const struct {
        const char* vingrupo;
        const char* lgrupo;
        const char* entity;
        const char* title;
    } cases[] = {
        {"", "", "", "PREFEITURA MUNICIPAL DE PORTO VELHO"},
        {"002", "RECURSOS DA SAÚDE", "", "RECURSOS DA SAÚDE"},
        {"1' OR '1'='1", "X'); DELETE FROM DESPES; --", "3' --", "X'); DELETE FROM DESPES; --"},
    };
    QStringList reference;
    QStringList referenceStatements;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vingrupo);
        auto module = session.module<annexes::TFrmGerAnaliseExecOrcOrgao>(3, c.entity);
        module->VINGRUPO = QString::fromUtf8(c.vingrupo);
        module->LGRUPO = QString::fromUtf8(c.lgrupo);
        module->Imprimir();
        EXPECT_EQ(session.textsOf("Nome").value(0), QString::fromUtf8(c.title));
        EXPECT_EQ(session.textsOf("MesRef").value(0), QString::fromUtf8("Março/2023"));
        const QStringList lines = joinedRows(module->dataset("qrEmpenhos"), kExecutionValues);
        if (reference.isEmpty()) {
            reference = lines;
            referenceStatements = module->statementsRun();
        }
        EXPECT_EQ(lines, reference);
        EXPECT_EQ(module->statementsRun(), referenceStatements);
    }
    EXPECT_EQ(
        session.dm.Conexao.select("SELECT COUNT(*) AS N FROM DESPES").value(0, "N").toInteger(), 8);
}

// Amounts near the largest a money box holds, long names and the charts stay inside their
// boxes.
TEST(ManagerialReports, LargestAmountsAndLongNamesFitTheirBoxes) {
    auto installedSession = installed([](fixture::Scenario& s) {
        s.rows().insert("TABORGAO", {{"PODER", fixture::text("01")},
                                     {"ORGAO", fixture::text("002")},
                                     {"NOME", fixture::text(QString(60, QChar(u'Ç')))}});
        s.rows().insert("TABPROJATIV", {{"PROJATIV", fixture::text("2001")},
                                        {"NOME", fixture::text(QString(120, QChar(u'M')))}});
        s.rows().insert("TABPROGRAMA", {{"PROGRAMA", fixture::text("0001")},
                                        {"NOME", fixture::text(QString(60, QChar(u'W')))}});
        s.bankAccount("GER", 1, "001", "1", "111", "001", "001");
        s.link("001", "001", "PRÓPRIOS");
        fixture::Scenario::Allotment a;
        a.dotac = "9999999999.99";
        a.tipo = "EF";
        const int ficha = s.allotment(a);
        s.change(ficha, "-9999999999.99", day(1, 3));
        fixture::Scenario::Commitment c;
        c.ficha = ficha;
        c.value = "9999999999.99";
        c.date = day(1, 5);
        const int pkemp = s.commitment(c);
        s.liquidation(pkemp, "9999999999.99", day(1, 6));
        s.payment(pkemp, "-9999999999.99", day(1, 7), "GER");
        fixture::Scenario::RevenueAllotment r;
        r.codre = "1112.02.00.01";
        s.receipt(s.revenueAllotment(r), "-9999999999.99", day(1, 2));
    });
    In22Session& session = *installedSession;
    session.module<annexes::TFrmGerAnaliseAplicacao>(1)->Imprimir();
    EXPECT_EQ(session.textsOf("ppDBTextVLDESPESAEF"), QStringList{"-9.999.999.999,99"});
    session.expectLayoutFits();
    session.module<annexes::TFrmGerAnaliseExecOrcOrgao>(1)->Imprimir();
    EXPECT_EQ(session.textsOf("ppDBTextVLALTERADO"), QStringList{"-9.999.999.999,99"});
    session.expectLayoutFits();
    session.module<annexes::TFrmGerAnaliseExecOrcFuncao>(1)->Imprimir();
    session.expectLayoutFits();
    session.module<annexes::TFrmGerAnaliseExecOrcPrograma>(1)->Imprimir();
    session.expectLayoutFits();
}

// The bars stand on the zero line in proportion to the scale, which reaches the next multiple of
// 50 % above the largest value up to the ceiling; a bar above it stops at the top, a negative
// or zero one is not drawn; labels too wide for their slot print on every other category.
TEST(ManagerialReports, BarChartScaleBarsAndLabels) {
    const struct {
        const char* what;
        std::vector<double> values;
        int scaleTop;
        std::vector<double> heights; // fraction of the plot's height, -1 for no bar
    } cases[] = {
        {"within 100 %", {50, 100, 0}, 100, {0.5, 1.0, -1}},
        {"up to 150 %", {120, -10, 30}, 150, {0.8, -1, 0.2}},
        {"beyond the ceiling", {600, 100}, 200, {1.0, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        report::Item region;
        region.kind = report::ItemKind::Region;
        region.name = "g";
        region.geometry = QRectF(0, 0, 200, 60);
        QStringList categories;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            categories << QString::number(i + 1);
        annexes::fillBarChart(region, categories, {{"Série", Qt::blue, c.values}});
        const auto find = [&region](const QString& name) -> const report::Item* {
            for (const report::Item& item : region.children)
                if (item.name == name)
                    return &item;
            return nullptr;
        };
        ASSERT_TRUE(find(QString("g_escala%1").arg(c.scaleTop)));
        EXPECT_FALSE(find(QString("g_escala%1").arg(c.scaleTop + 50)));
        const report::Item* zero = find("g_grade0");
        const report::Item* top = find(QString("g_grade%1").arg(c.scaleTop));
        ASSERT_TRUE(zero && top);
        const double plot = zero->geometry.top() - top->geometry.top();
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            const report::Item* bar = find(QString("g_barra%1_1").arg(i + 1));
            if (c.heights[i] < 0) {
                EXPECT_FALSE(bar) << i;
                continue;
            }
            ASSERT_TRUE(bar) << i;
            EXPECT_NEAR(bar->geometry.bottom(), zero->geometry.top(), 1e-9);
            EXPECT_NEAR(bar->geometry.height(), plot * c.heights[i], 1e-9);
            EXPECT_GE(bar->geometry.left(), 0);
            EXPECT_LE(bar->geometry.right(), 200);
        }
    }

    report::Item narrow;
    narrow.kind = report::ItemKind::Region;
    narrow.name = "g";
    narrow.geometry = QRectF(0, 0, 60, 40);
    QStringList long_;
    for (int i = 1; i <= 12; ++i)
        long_ << QString("%1.0000").arg(i, 2, 10, QChar('0'));
    annexes::fillBarChart(narrow, long_, {{"A", Qt::red, std::vector<double>(12, 10)}});
    QStringList printed;
    for (const report::Item& item : narrow.children)
        if (item.name.startsWith("g_categoria"))
            printed << item.text;
    EXPECT_LT(printed.size(), 12);
    EXPECT_GT(printed.size(), 1);
    EXPECT_EQ(printed.first(), "01.0000");
}
