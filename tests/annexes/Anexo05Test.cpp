/*
 * Builds budget scenarios in a test database and checks the annex 5 module from end to end: the
 * figures it computes for each allotment, the SQL it runs and lists, the pages it lays out, the
 * PDF export and the signature blocks. Each test constructs an Annex, which writes its scenario
 * before the connection opens. The test then asks it for a module set to one month of 2023, with
 * an optional entity or link group. Imprimir must run before mainDataset, statements or
 * Annex::pages are read, because pages is only assigned by the screen presenter that module()
 * installs.
 */
#include "annexes/CommandTable.h"
#include "annexes/common/ReferenceCheck.h"
#include "annexes/in13/TDmAnexo05.h"
#include "data/ScriptedInteraction.h"
#include "data/SignatureCheck.h"
#include "data/firebird/FirebirdError.h"
#include "report/core/LayoutCheck.h"
#include "report/core/ReportRoutines.h"
#include "tests/support/DataModules.h"
#include "tests/support/ToolOutput.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Three ordinary allotments and one extra-budgetary, with changes, a reservation, commitments
// of every kind, annulments, liquidations and payments up to April of 2023.
void writeScenario(fixture::Scenario& s) {
    s.client(2023, "Porto Velho", "RO", "PREFEITURA");
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    s.unit("01", "002", "01", "0100201", "GABINETE");
    s.unit("01", "003", "01", "0100301", "EDUCACAO");
    s.rows().insert("TABORGAO", {{"PODER", fixture::text("01")},
                                 {"ORGAO", fixture::text("002")},
                                 {"NOME", fixture::text("ADMINISTRACAO")}});
    s.bankAccount("1001", 1, "001", "1", "111110000");
    s.accountDetail("1001", 1, "311101", "MOVIMENTO");

    // One Allotment value is reused, so each allotment inherits every field set for the one before
    // it. Ficha 4 therefore keeps orgao 002, empresa 2, vingrupo 012 and funcao 01 from ficha 3,
    // and differs only in being extra-budgetary.
    fixture::Scenario::Allotment a;
    a.ficha = 1;
    a.dotac = "1000.00";
    s.allotment(a);
    a.ficha = 2;
    a.orgao = "003";
    a.vingrupo = "010";
    a.funcao = "12";
    a.dotac = "500.00";
    s.allotment(a);
    a.ficha = 3;
    a.orgao = "002";
    // Empresa 2 makes ficha 3 the only listed allotment of entity 2, which is the single row the
    // selection test expects.
    a.empresa = 2;
    a.vingrupo = "012";
    a.funcao = "01";
    a.dotac = "300.00";
    s.allotment(a);
    a.ficha = 4;
    a.extra = "S";
    a.dotac = "9999.00";
    s.allotment(a);

    // Ficha 1's changes fall one each in February, March and April. A March run sees -30 for the
    // month and 70 accumulated (100 - 30), and leaves out April's 20.
    s.change(1, "100.00", QDate(2023, 2, 10));
    s.change(1, "-30.00", QDate(2023, 3, 10));
    s.change(1, "20.00", QDate(2023, 4, 10));
    s.change(2, "50.00", QDate(2023, 3, 5));
    // The returned reservation key is passed as the reserva of the ES commitment below, so that
    // commitment draws on this reservation.
    const int r1 = s.reservation(1, "200.00", QDate(2023, 1, 5));

    // A fresh Commitment is filled on each call, so the default reserva of 0 means the commitment
    // has no reservation link.
    const auto commit = [&s](int pkemp, int ficha, const char* value, QDate date, const char* tpem,
                             int reserva = 0) {
        fixture::Scenario::Commitment e;
        e.pkemp = pkemp;
        e.ficha = ficha;
        e.value = value;
        e.date = date;
        e.tpem = tpem;
        e.reserva = reserva;
        s.commitment(e);
    };
    // On ficha 1 there is a January OR, a March ES drawn on r1, a March RD, and an April OR that a
    // March run must leave out. Commitment 8 is on the extra-budgetary ficha 4 and is paid in
    // full.
    commit(1, 1, "400.00", QDate(2023, 1, 15), "OR");
    commit(2, 1, "150.00", QDate(2023, 3, 2), "ES", r1);
    commit(3, 1, "80.00", QDate(2023, 3, 3), "RD");
    commit(6, 2, "300.00", QDate(2023, 2, 20), "OR");
    commit(7, 1, "999.00", QDate(2023, 4, 1), "OR");
    commit(8, 4, "777.00", QDate(2023, 3, 1), "OR");
    // Annulments name the commitment key and its ficha; the second one passes type RD to annul
    // part of reservation commitment 3.
    s.annulment(1, 1, "40.00", QDate(2023, 3, 20));
    s.annulment(3, 1, "10.00", QDate(2023, 3, 21), "RD");
    s.liquidation(1, "300.00", QDate(2023, 2, 25));
    s.liquidation(2, "150.00", QDate(2023, 3, 25));
    s.liquidation(6, "100.00", QDate(2023, 3, 26));
    s.payment(1, "250.00", QDate(2023, 3, 28), "1001");
    s.payment(6, "100.00", QDate(2023, 3, 29), "1001");
    s.payment(8, "777.00", QDate(2023, 3, 29), "1001");
}

// A name as long as its register holds.
QString longName(const char* start, int length) {
    QString name = QString::fromUtf8(start);
    // The name is padded with whole repeats of the 14-character filler and then cut. For example,
    // "PODER EXECUTIVO " has 16 characters, four repeats bring it to 72, and left(60) keeps
    // exactly 60.
    while (name.size() < length)
        name += QStringLiteral("ADMINISTRAÇÃO ");
    return name.left(length);
}

// What the layout must hold: values up to 9.999.999.999,99, negative ones and totals included,
// the longest names of branch, body and unit, and units that run over several pages.
void writeLimits(fixture::Scenario& s) {
    s.client(2023, "Porto Velho", "RO", "PREFEITURA");
    s.entity(1, "PREFEITURA", 1);
    s.rows().insert("TABPODER", {{"PODER", fixture::text("01")},
                                 {"NOME", fixture::text(longName("PODER EXECUTIVO ", 60))}});
    // Both bodies get the same 60-character name; the footer checks at the end of the limits test
    // look for it in full.
    for (const char* orgao : {"002", "003"})
        s.rows().insert("TABORGAO",
                        {{"PODER", fixture::text("01")},
                         {"ORGAO", fixture::text(orgao)},
                         {"NOME", fixture::text(longName("SECRETARIA MUNICIPAL DE ", 60))}});
    s.unit("01", "002", "01", "0100201", longName("FUNDO MUNICIPAL DE ", 70));
    s.unit("01", "002", "02", "0100202", longName("GABINETE DO SECRETÁRIO ", 70));
    s.unit("01", "003", "01", "0100301", longName("DEPARTAMENTO DE ", 70));
    s.bankAccount("1001", 1, "001", "1", "111110000");
    s.accountDetail("1001", 1, "311101", "MOVIMENTO");

    fixture::Scenario::Allotment a;
    a.catec = "3.3.90.39.99";
    // Unit 01 of body 002 gets 70 allotments so that it runs over several pages; the other two
    // units get 3 and 30, for 103 allotments in all.
    const struct {
        const char* orgao;
        const char* unidade;
        int count;
    } units[] = {{"002", "01", 70}, {"002", "02", 3}, {"003", "01", 30}};
    for (const auto& unit : units) {
        for (int i = 0; i < unit.count; ++i) {
            // Ficha keeps counting across units rather than restarting, and projativ 2000 + ficha
            // gives every allotment its own project code.
            a.ficha = a.ficha + 1;
            a.orgao = unit.orgao;
            a.unidade = unit.unidade;
            a.projativ = QString::number(2000 + a.ficha);
            a.dotac = a.ficha == 1 ? "9999998000.00" : "10.00";
            s.allotment(a);
        }
    }
    s.change(1, "-9999998000.00", QDate(2023, 3, 10));
    fixture::Scenario::Commitment e;
    e.ficha = 2;
    e.value = "4999999999.99";
    e.date = QDate(2023, 3, 2);
    // Ficha 2 is committed, liquidated and paid at 4999999999.99. Together with ficha 4's
    // 5000000000.00, the commitments sum to 9999999999.99, the largest value the layout must hold.
    const int paid = s.commitment(e);
    s.liquidation(paid, "4999999999.99", QDate(2023, 3, 3));
    s.payment(paid, "4999999999.99", QDate(2023, 3, 4), "1001");
    e.ficha = 4;
    e.value = "5000000000.00";
    e.date = QDate(2023, 2, 2);
    const int annulled = s.commitment(e);
    s.annulment(annulled, 4, "5000000000.00", QDate(2023, 3, 20));
    s.reservation(3, "4999999999.99", QDate(2023, 3, 5));
}

// The rows the grouped statements must treat exactly as the original ones do: commitments and
// annulments without a type, annulments without the commitment they annul, a reservation
// commitment annulled under another type, commitments drawn on reservations of other months,
// changes of zero, and dates, values and allotments with nothing at all.
void writeAwkwardRows(fixture::Scenario& s) {
    // Annex runs these rows after writeScenario, in the same write, so fichas 5 and 6 join fichas
    // 1 to 4. Ficha 6 has a zero appropriation.
    fixture::Scenario::Allotment a;
    a.ficha = 5;
    a.dotac = "70.00";
    s.allotment(a);
    a.ficha = 6;
    a.dotac = "0.00";
    s.allotment(a);

    const auto commit = [&s](int ficha, const char* value, QDate date, const char* tpem,
                             int pkempa = 0, int reserva = 0) {
        fixture::Scenario::Commitment e;
        e.ficha = ficha;
        e.value = value;
        e.date = date;
        e.tpem = tpem;
        e.pkempa = pkempa;
        e.reserva = reserva;
        return s.commitment(e);
    };
    // Each row is first written through the fixture, then one column is nulled by a parameterized
    // statement keyed on the value the fixture returned. This produces rows with a null type, date
    // or value.
    const auto update = [&s](const char* sql, int key) {
        s.rows().execute(QString::fromLatin1(sql), {fixture::integer(key)});
    };
    update("UPDATE DESPES SET TPEM = NULL WHERE PKEMP = ?",
           commit(1, "35.00", QDate(2023, 2, 3), "OR"));
    update("UPDATE DESPES SET TPEM = NULL WHERE PKEMP = ?",
           commit(1, "-5.00", QDate(2023, 3, 4), "OR", 1));
    commit(2, "-12.00", QDate(2023, 3, 6), "OR");    // annuls no commitment
    commit(5, "-7.00", QDate(2023, 6, 6), "AN");     // the same, on another allotment
    // This annulment points at commitment 3, the RD commitment of writeScenario, but under type
    // OR.
    commit(1, "-20.00", QDate(2023, 5, 2), "OR", 3); // annuls the reservation commitment
    commit(4, "60.00", QDate(2023, 3, 8), "RD");     // reservation commitment off the budget
    update("UPDATE DESPES SET DATAE = NULL WHERE PKEMP = ?",
           commit(1, "11.00", QDate(2023, 3, 9), "OR"));
    update("UPDATE DESPES SET VADEM = NULL WHERE PKEMP = ?",
           commit(2, "13.00", QDate(2023, 3, 9), "OR"));

    // This February reservation on ficha 2 is drawn on in July and August by the two commitments
    // below, so the draws fall in months other than the reservation's.
    const int r2 = s.reservation(2, "90.00", QDate(2023, 2, 14));
    s.reservation(2, "-15.00", QDate(2023, 5, 14));
    s.reservation(4, "500.00", QDate(2023, 3, 1));
    update("UPDATE RESERVA SET DATA = NULL WHERE RESERVA = ?",
           s.reservation(5, "8.00", QDate(2023, 3, 1)));
    commit(2, "40.00", QDate(2023, 7, 1), "ES", 0, r2);
    commit(2, "-10.00", QDate(2023, 8, 1), "OR", 0, r2);

    s.change(2, "0.00", QDate(2023, 3, 15));
    s.change(5, "-70.00", QDate(2023, 12, 28));
    // This nulls the value of the change row whose key is 1.
    update("UPDATE DESALD SET VALOR = NULL WHERE PKDESALD = ?", 1);
    // Commitment 7 is the April commitment of writeScenario. Its liquidation and partial payment
    // fall in June and July, so only the later months of the twelve-month loop reach them.
    s.liquidation(7, "999.00", QDate(2023, 6, 30));
    s.payment(7, "500.00", QDate(2023, 7, 30), "1001");
}

// Joins the database modules of test::DataModules to a ModuleContext. The scenario writes the base
// rows, and the optional extra function adds rows on top of them in the same write.
struct Annex : test::DataModules {
    explicit Annex(const std::function<void(fixture::Scenario&)>& more = {},
                   const std::function<void(fixture::Scenario&)>& scenario = writeScenario) {
        test.write([&more, &scenario](fixture::Scenario& s) {
            scenario(s);
            if (more)
                more(s);
        });
        // The connection opens only after the write. The year and client city set here match the
        // 2023 dates and the footer's "PORTO VELHO, 31 de março de 2023".
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
    }

    // Each call makes a fresh module. MES is zero-padded (3 becomes "03") and DTFIM is the month's
    // last day in 2023. An empty entity or group puts no restriction on the listing: the March run
    // without them lists allotments of both entities.
    std::unique_ptr<annexes::TDmAnexo05> module(int month, const QString& entity = QString(),
                                                const QString& group = QString()) {
        auto m = std::make_unique<annexes::TDmAnexo05>(context);
        m->Tag = month;
        m->MES = QString::number(month).rightJustified(2, '0');
        m->DTFIM = annexes::AnnexModule::lastDayOfMonth(month, 2023);
        m->ENTIDADE = entity;
        m->VINGRUPO = group;
        m->observation = "Obs de marco";
        // Every printed report replaces pages, so after several modules print, only the last one's
        // pages remain. The lambda captures this, so the module must not outlive its Annex.
        m->relatorio().setScreenPresenter(
            [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        return m;
    }

    // The money of a column for an allotment, as plain text with two decimals.
    static QString money(const dataset::Dataset& contas, int ficha, const char* field) {
        // locate moves the dataset's cursor, which is why constness is cast away. A missing ficha
        // yields "absent" instead of failing, which lets a test assert that an allotment was
        // filtered out.
        auto& rows = const_cast<dataset::Dataset&>(contas);
        if (!rows.locate("FICHA", {ficha}))
            return "absent";
        return rows.fieldByName(field).asMoney().toCentsString();
    }

    format::Formatter formatter;
    // Members initialize in declaration order, so formatter must stay above context, which binds
    // to it.
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    report::PageSet pages;
};

} // namespace

TEST(Anexo05, MarchFiguresToTheCent) {
    Annex annex;
    auto module = annex.module(3);
    module->Imprimir();
    const dataset::Dataset& contas = *module->mainDataset();
    ASSERT_EQ(contas.recordCount(), 3); // the extra-budgetary allotment is not listed

    // The expected figures tie together. SaldoDisponivel 440 is 1070 - 550 - (-40) - 120.
    // RestosPagar 260 is 550 - 40 - 250, split into apagarliq 200 (450 - 250) and apagarNliq 60.
    // EmpAcu 550 is January's 400 plus March's ES 150, with the RD 80 and April's 999 outside it.
    // RESACU 120 is 200 - 80.
    const struct {
        int ficha;
        const char* field;
        const char* value;
    } expected[] = {
        {1, "dotac", "1000.00"},          {1, "Suplementacao", "-30.00"},
        {1, "SuplementacaoAcu", "70.00"}, {1, "DotacaoAtu", "1070.00"},
        {1, "EmpMes", "150.00"},          {1, "EmpAcu", "550.00"},
        {1, "LIQMES", "150.00"},          {1, "LIQACU", "450.00"},
        {1, "PAGOMES", "250.00"},         {1, "PAGOACU", "250.00"},
        {1, "RESMES", "-80.00"},          {1, "RESACU", "120.00"},
        {1, "ANUMES", "-40.00"},          {1, "ANUACU", "-40.00"},
        {1, "SaldoDisponivel", "440.00"}, {1, "RestosPagar", "260.00"},
        {1, "apagarliq", "200.00"},       {1, "apagarNliq", "60.00"},
        {2, "DotacaoAtu", "550.00"},      {2, "EmpMes", "0.00"},
        {2, "EmpAcu", "300.00"},          {2, "SaldoDisponivel", "250.00"},
        {2, "RestosPagar", "200.00"},     {2, "apagarNliq", "200.00"},
        {3, "SaldoDisponivel", "300.00"}, {3, "RESACU", "0.00"},
    };
    // Each mismatch reports its ficha and field, and the loop goes on to check the rest.
    for (const auto& e : expected)
        EXPECT_EQ(Annex::money(contas, e.ficha, e.field), e.value) << e.ficha << " " << e.field;
    EXPECT_EQ(module->statements().size(), 6);

    // An empty lookup prints "0,00", and the totals are the sums of the printed columns.
    ASSERT_GE(annex.pages.pageCount(), 1);
    const QStringList texts = annex.pages.texts(annex.pages.pageCount() - 1);
    EXPECT_TRUE(texts.contains("TOTAL GERAL"));
    EXPECT_TRUE(texts.contains("1.920,00")); // updated appropriation 1070 + 550 + 300
    EXPECT_TRUE(texts.contains("990,00"));   // available 440 + 250 + 300
    EXPECT_TRUE(texts.contains("Obs de marco"));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("PORTO VELHO, 31 de março de 2023")));
    bool zeroShown = false;
    // Every page is scanned, because the item may print on any of them.
    for (int page = 0; page < annex.pages.pageCount(); ++page)
        for (const auto* text : annex.pages.byItem(page, "ppDBText16"))
            zeroShown = zeroShown || text->text == "0,00";
    EXPECT_TRUE(zeroShown);
}

TEST(Anexo05, JanuaryHasNothingBeforeIt) {
    Annex annex([](fixture::Scenario& s) { s.change(1, "5.00", QDate(2023, 1, 31)); });
    auto module = annex.module(1);
    module->Imprimir();
    const dataset::Dataset& contas = *module->mainDataset();
    EXPECT_EQ(Annex::money(contas, 1, "Suplementacao"), "5.00");
    EXPECT_EQ(Annex::money(contas, 1, "SuplementacaoAcu"), "5.00");
    EXPECT_EQ(Annex::money(contas, 1, "DotacaoAtu"), "1005.00");
    EXPECT_EQ(Annex::money(contas, 1, "EmpAcu"), "400.00");
    // In January nothing has been drawn on r1 yet, so the full 200 is still reserved.
    EXPECT_EQ(Annex::money(contas, 1, "RESACU"), "200.00"); // reserved, nothing drawn yet
}

TEST(Anexo05, TheSelectionRestrictsEveryAggregate) {
    Annex annex;
    auto chamber = annex.module(3, "2");
    chamber->Imprimir();
    ASSERT_EQ(chamber->mainDataset()->recordCount(), 1);
    EXPECT_EQ(Annex::money(*chamber->mainDataset(), 3, "SaldoDisponivel"), "300.00");
    // Every statement must carry the entity condition, not only the one behind the main dataset.
    for (const auto& [name, sql] : chamber->statements())
        EXPECT_TRUE(sql.contains("DESDIS.EMPRESA = '2'")) << name.toStdString();

    // A link group matches by prefix: "01" takes "010" and "012", not "001".
    auto links = annex.module(3, QString(), "01");
    links->Imprimir();
    EXPECT_EQ(links->mainDataset()->recordCount(), 2);
    EXPECT_EQ(Annex::money(*links->mainDataset(), 2, "EmpAcu"), "300.00");
    EXPECT_EQ(Annex::money(*links->mainDataset(), 1, "EmpAcu"), "absent");

    // A quote typed as entity or link stays inside its literal: the link matches nothing, the
    // entity code is no number and the database says so.
    auto hostileLink = annex.module(3, QString(), "0' OR '1'='1");
    hostileLink->Imprimir();
    EXPECT_EQ(hostileLink->mainDataset()->recordCount(), 0);
    auto hostileEntity = annex.module(3, "1' OR '1'='1");
    EXPECT_THROW(hostileEntity->Imprimir(), fb::FirebirdError);
    // DESDIS still holding its four allotments shows that the rejected statement changed no rows.
    EXPECT_EQ(annex.dm.Conexao.select("SELECT COUNT(*) AS N FROM DESDIS").value(0, "N").toInteger(),
              4);
}

TEST(Anexo05, TitleFollowsEntityOrLinkGroup) {
    Annex annex;
    auto module = annex.module(3, QString(), "01");
    module->LGRUPO = "GRUPO FUNDEB";
    module->Imprimir();
    EXPECT_TRUE(annex.pages.texts(0).contains("GRUPO FUNDEB"));
    EXPECT_TRUE(annex.pages.texts(0).contains("03/2023"));
    auto named = annex.module(3, "1");
    named->ENTIDADE_NOME = "PREFEITURA MUNICIPAL";
    named->Imprimir();
    EXPECT_TRUE(annex.pages.texts(0).contains("PREFEITURA MUNICIPAL"));
}

// The grouped statements give every figure of the original seventeen, month by month, for all
// entities, an entity and a link group, with and without reservation commitments in the year:
// an annulment without a pointer counts only when the year has none.
TEST(Anexo05, GroupedStatementsGiveTheOriginalFiguresOnAwkwardRows) {
    const struct {
        const char* name;
        std::function<void(fixture::Scenario&)> rows;
    } scenarios[] = {
        {"linhas difíceis", writeAwkwardRows},
        {"sem empenhos de reserva",
         [](fixture::Scenario& s) {
             writeAwkwardRows(s);
             s.rows().execute("DELETE FROM DESPES WHERE PKEMPA = 3 OR TPEM = 'RD'");
         }},
    };
    // The check runs the module found under CheckBox5. The configure lambda sets month, entity and
    // group on each module the check builds; an empty list of differences means every figure
    // matched.
    const annexes::Command& command = *annexes::findCommand("CheckBox5");
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // Each scenario gets its own database, so the DELETE of the second one cannot reach the
        // first.
        Annex annex(scenario.rows);
        for (int month = 1; month <= 12; ++month) {
            // The three selections are: all entities, entity 1, and link group 01.
            for (const auto& [entity, group] :
                 {std::pair<QString, QString>(), {"1", ""}, {"", "01"}}) {
                SCOPED_TRACE(std::to_string(month) + " " + entity.toStdString() + " " +
                             group.toStdString());
                const QStringList differences = annexes::referenceDifferences(
                    command, annex.context,
                    [month, entity = entity, group = group](annexes::AnnexModule& module) {
                        module.Tag = month;
                        module.ENTIDADE = entity;
                        module.VINGRUPO = group;
                    });
                EXPECT_EQ(differences, QStringList());
            }
        }
    }
    // The awkward rows do move the figures the two sets must agree on.
    Annex annex(writeAwkwardRows);
    auto module = annex.module(3);
    module->Imprimir();
    // These are March figures with the awkward rows present. Ficha 2's March annulments total 0.00
    // despite the -12.00 OR of March 6, and ficha 1's accumulated commitments stay at 550.
    EXPECT_EQ(Annex::money(*module->mainDataset(), 2, "ANUMES"), "0.00");
    EXPECT_EQ(Annex::money(*module->mainDataset(), 1, "EmpAcu"), "550.00");
}

TEST(Anexo05, SqlModeListsTheHeaderAndTheGroupedStatementsAfterPrinting) {
    Annex annex;
    // SQL_TAG 1 makes the module post a SQL listing as an event of the scripted interaction.
    annex.dmTce.SQL_TAG = 1;
    auto module = annex.module(3);
    module->Imprimir();
    QStringList listings;
    for (const auto& event : annex.ui.events())
        if (event.kind == data::ScriptedInteraction::Event::Kind::SqlListing)
            listings << event.text;
    ASSERT_EQ(listings.size(), 1);
    // The listing must be the last event, so it comes after printing.
    EXPECT_EQ(annex.ui.events().back().kind, data::ScriptedInteraction::Event::Kind::SqlListing);
    const QString listing = listings[0];
    EXPECT_TRUE(listing.contains("Modelo: QARVEL Anexo 5"));
    EXPECT_EQ(listing.count("SQL: "), 6);
    // Starting at -1 forces the first statement to be found at all. Each later statement must
    // appear further on, so the listing keeps the order of statements().
    int previous = -1;
    for (const auto& [name, sql] : module->statements()) {
        const int at = listing.indexOf(sql);
        EXPECT_GT(at, previous);
        previous = at;
    }
}

TEST(Anexo05, PdfHoldsTheTotalsInBrazilianFormat) {
    Annex annex;
    auto module = annex.module(3);
    module->Imprimir();
    const QString file = annex.test.root() + "anexo05.pdf";
    // The PDF is written under the test root and read back as text, to check the Brazilian number
    // format in the export itself.
    report::ExportaRelatorio(module->relatorio(), "PDF", file);
    const QString text = test::pdfText(file, true);
    EXPECT_TRUE(text.contains("TOTAL GERAL"));
    EXPECT_TRUE(text.contains("1.920,00"));
    EXPECT_TRUE(text.contains("990,00"));
    EXPECT_TRUE(
        text.contains(QString::fromUtf8("DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA")));
}

// The layout check on a year at the limits: no value or name leaves its box or is cut, money
// prints at its designed size, no two texts run into each other, and every page that lists
// allotments opens with the unit's header and the column titles.
TEST(Anexo05, LimitValuesAndLongNamesFitTheirBoxesOnEveryPage) {
    Annex annex({}, writeLimits);
    auto module = annex.module(3);
    module->Imprimir();
    const report::PageSet& pages = annex.pages;
    // Fewer than four pages would mean the 70-allotment unit did not run over several pages.
    ASSERT_GE(pages.pageCount(), 4);

    for (const report::TextFitProblem& problem : report::textFitProblems(pages))
        ADD_FAILURE() << problem.describe().toStdString();
    for (const report::TextOverlap& overlap : report::overlappingTexts(pages))
        ADD_FAILURE() << overlap.describe().toStdString();

    QStringList shown;
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const report::Primitive& p : pages.pages[std::size_t(page)].primitives) {
            if (p.kind != report::PrimitiveKind::Text)
                continue;
            shown << p.text;
            // Items named var..., or ppDBText12 to ppDBText34, are treated as money. mid(8) takes
            // the number after the eight characters of "ppDBText".
            const bool money = p.item.startsWith("var") ||
                               (p.item.startsWith("ppDBText") && p.item.mid(8).toInt() >= 12 &&
                                p.item.mid(8).toInt() <= 34);
            if (money) {
                EXPECT_EQ(p.fit, report::TextFit::AsDesigned) << p.item.toStdString();
            }
        }
        // Pages without any ppDBText1 item are skipped by the heading checks.
        const auto rows = pages.byItem(page, "ppDBText1");
        if (rows.empty())
            continue;
        for (const char* heading : {"ppDBText42", "titFICHAa", "titDotaca", "titPagar"}) {
            const auto found = pages.byItem(page, heading);
            ASSERT_FALSE(found.empty()) << heading << " missing on page " << page + 1;
            // The first instance of each heading must lie above the page's first row.
            EXPECT_LT(found[0]->rect.top(), rows[0]->rect.top()) << heading;
        }
        // No unit header is left at the foot of a page without its first row.
        for (const report::Primitive* header : pages.byItem(page, "ppDBText42"))
            EXPECT_GT(rows.back()->rect.top(), header->rect.top()) << "page " << page + 1;
    }
    // These are the change, the appropriation total (9999998000 + 1020), the two commitments
    // summed, the annulment, and the paid commitment.
    for (const char* value : {"-9.999.998.000,00", "9.999.999.020,00", "9.999.999.999,99",
                              "-5.000.000.000,00", "4.999.999.999,99"})
        EXPECT_TRUE(shown.contains(value)) << value;

    // The footers name the branch, the body and the unit in full.
    const auto textsOf = [&pages](const char* item) {
        QStringList texts;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, item))
                texts << p->text;
        return texts;
    };
    // ppDBText63 must hold the full 60-character branch name, exactly twice.
    EXPECT_EQ(textsOf("ppDBText63"),
              QStringList({longName("PODER EXECUTIVO ", 60), longName("PODER EXECUTIVO ", 60)}));
    EXPECT_EQ(textsOf("ppDBText62").value(0), longName("SECRETARIA MUNICIPAL DE ", 60));
    // ppDBText53 is expected three times, the first with the body's full 60-character name.
    EXPECT_EQ(textsOf("ppDBText53").size(), 3);
    EXPECT_EQ(textsOf("ppDBText53").value(0), longName("SECRETARIA MUNICIPAL DE ", 60));
    EXPECT_EQ(textsOf("ppDBText50"), QStringList({longName("FUNDO MUNICIPAL DE ", 70),
                                                  longName("GABINETE DO SECRETÁRIO ", 70),
                                                  longName("DEPARTAMENTO DE ", 70)}));
}

// The signature blocks of the entity print at the end of the last page, read from the
// document's row whatever leading zeros its code carries; without a row the annex still prints
// and the user is told.
TEST(Anexo05, SignaturesOfTheEntityEndTheLastPage) {
    Annex annex;
    auto unsigned05 = annex.module(3, "1");
    unsigned05->Imprimir();
    // With no signature document, exactly one notice names entity 1, and the annex still prints.
    EXPECT_EQ(annex.ui.notices(), QStringList({data::missingSignatureNotice("1")}));
    QStringList texts = annex.pages.texts(annex.pages.pageCount() - 1);
    EXPECT_TRUE(texts.contains("TOTAL GERAL")) << "printed all the same";

    // The document is placed at the path derived from the configuration, which the module reads on
    // its next run.
    const QString document = data::signatureDocumentPath(annex.dm.configuration());
    ASSERT_TRUE(QFile::copy(QStringLiteral(QARVEL_DATASET_TEST_DATA "/ASSINATURA_RELATORIO.XML"),
                            document));
    const struct {
        const char* entity;
        QStringList printed;
        QStringList absent;
    } cases[] = {
        {"1",
         {"João da Conceição", "Prefeito Municipal", "123.456.789-00", "Márcia Gonçalves",
          "Contadora - CRC/RO 1234"},
         {"Antônio Araújo"}},
        {"2",
         {"Zélia Côrtes", "Presidente da Câmara", "Ênio Müller", "Controlador Interno"},
         {"João da Conceição"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity);
        // The interaction is cleared for each case, so the empty notices check applies to that
        // case's module alone.
        annex.ui.clear();
        auto module = annex.module(3, c.entity);
        module->Imprimir();
        texts = annex.pages.texts(annex.pages.pageCount() - 1);
        for (const QString& text : c.printed)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        // The first signature text must come after TOTAL GERAL, at the end of the last page.
        EXPECT_GT(texts.indexOf(c.printed[0]), texts.indexOf("TOTAL GERAL"));
        EXPECT_TRUE(annex.ui.notices().isEmpty());
    }
}
