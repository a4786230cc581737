/*
 * Checks annex TC-08, the list of advances still outstanding at the end of a month, against a
 * fixed scenario of three advances. Annex08 writes that scenario through writeAdvances, installs
 * the stored procedures the module selects from, and reads the rows of dataset qrEmpenhos back as
 * joined text. Each test builds a module for a month and an optional entity and link selection,
 * calls Imprimir, and compares rows, printed totals, statement text or page layout. One Annex08
 * serves many cases in turn, so each case must hold whatever modules were generated before it.
 */
#include "annexes/in13/TDmAnexo08.h"
#include "data/firebird/FirebirdError.h"
#include "dataset/Dataset.h"
#include "tests/annexes/MonthlyAnnexTest.h"

using namespace qarvel;

namespace {

// Advances of 2023: 10 of the city hall, granted in March, documented in April (300,00) and
// accounted in May; 20 of the chamber, granted in February, nothing documented, reimbursed
// on 20 March; 30, documented in full, never marked accounted.
void writeAdvances(fixture::Scenario& s) {
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    s.creditor(1, "JOÃO DA SILVA", "123.456.789-00");
    s.creditor(2, "MARIA SOUZA", "987.654.321-00");
    fixture::Scenario::Allotment a;
    a.ficha = 1;
    a.catec = "3.3.90.14";
    s.allotment(a);
    a.ficha = 2;
    a.empresa = 2;
    a.vingrupo = "002";
    a.catec = "3.3.90.39";
    s.allotment(a);
    // Writes one commitment of type AD and its payment on account 1001, five days after the grant;
    // the advance records written after each call decide how much of it stays outstanding.
    const auto advance = [&s](int pkemp, int ficha, QDate date, const char* value, int codif) {
        fixture::Scenario::Commitment c;
        c.pkemp = pkemp;
        c.ficha = ficha;
        c.date = date;
        c.value = value;
        c.codif = codif;
        c.tpem = "AD";
        s.commitment(c);
        s.payment(pkemp, value, date.addDays(5), "1001");
    };
    advance(10, 1, QDate(2023, 3, 10), "1000.00", 1);
    s.advance({10, {}, QDate(2023, 5, 2), {}, {}});
    s.advanceDocument(10, "300.00", QDate(2023, 4, 1));
    advance(20, 2, QDate(2023, 2, 1), "500.00", 2);
    s.advance({20, {}, {}, QDate(2023, 3, 20), "DEVOLUÇÃO"});
    advance(30, 1, QDate(2023, 1, 5), "200.00", 1);
    s.advance({30, "200.00", {}, {}, {}});
    s.advanceDocument(30, "200.00", QDate(2023, 1, 20));
}

using Annex = test::MonthlyAnnex<annexes::TDmAnexo08>;

struct Annex08 : Annex {
    explicit Annex08(const std::function<void(fixture::Scenario&)>& scenario = writeAdvances)
        : Annex(scenario) {
        // Done in the constructor so that every module built from this fixture finds the
        // procedures its statement calls, SPX_RO_IN13_TC08 or its _ENT form.
        installProcedures();
    }

    // "process | responsible | amount | reimbursement date | reimbursement" per listed row.
    QStringList rows(annexes::TDmAnexo08& module) {
        // Walked from its first record after Imprimir, so rows compare in the order the report
        // lists them.
        dataset::Dataset& rows = module.dataset("qrEmpenhos");
        QStringList lines;
        for (rows.first(); !rows.eof(); rows.next())
            lines << QStringList{rows.fieldByName("OUT_PROCESSO").asString(),
                                 rows.fieldByName("OUT_RESPONSAVEL").asString(),
                                 rows.fieldByName("OUT_INSCRITO").asMoney().toCentsString(),
                                 rows.fieldByName("OUT_DTRESSARCIMENTO").asString(),
                                 rows.fieldByName("OUT_NTRESSARCIMENTO").asString()}
                         .join(" | ");
        return lines;
    }
};

} // namespace

TEST(Anexo08, AdvancesOutstandingAtTheEndOfEachMonth) {
    Annex08 annex;
    // Advance 20 is never documented, so all of its 500,00 stays outstanding in every month from
    // February on.
    const QString chamber = "20/2023 | MARIA SOUZA | 500.00";
    const struct {
        int month;
        const char* entity;
        const char* group;
        QStringList rows;
        const char* total;
    } cases[] = {
        // At the end of March the reimbursement of the 20th shows; 10's documents are of April.
        {3,
         "",
         "",
         {chamber + " | 20/03/2023 | DEVOLUÇÃO", "10/2023 | JOÃO DA SILVA | 1000.00 |  | "},
         "1.500,00"},
        {4,
         "",
         "",
         {chamber + " | 20/03/2023 | DEVOLUÇÃO", "10/2023 | JOÃO DA SILVA | 700.00 |  | "},
         "1.200,00"},
        // Accounted in May: gone from then on, and from every month regenerated after it.
        {5, "", "", {chamber + " | 20/03/2023 | DEVOLUÇÃO"}, "500,00"},
        // Before its reimbursement the chamber's advance shows none.
        {2, "", "", {chamber + " |  | "}, "500,00"},
        {3, "1", "", {"10/2023 | JOÃO DA SILVA | 1000.00 |  | "}, "1.000,00"},
        {3, "", "002", {chamber + " | 20/03/2023 | DEVOLUÇÃO"}, "500,00"},
        // Nothing outstanding: the headers only.
        {1, "", "", {}, nullptr},
    };
    // All cases share one database and run in this order, so March is generated again after May
    // and must still list advance 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("month %1 entity %2 group %3")
                         .arg(c.month)
                         .arg(c.entity, c.group)
                         .toStdString());
        // Empty entity and group select everything; each total adds the listed amounts, e.g. April
        // gives 500,00 + (1.000,00 − 300,00) = 1.200,00.
        auto module = annex.module(c.month, c.entity, c.group);
        module->Imprimir();
        EXPECT_EQ(annex.rows(*module), c.rows);
        // With nothing outstanding no total is printed at all, so a null total expects an empty
        // list and not 0,00.
        EXPECT_EQ(annex.printed("varTotal"), c.total ? QStringList({c.total}) : QStringList());
    }
}

TEST(Anexo08, StatementCallsTheProcedureOfTheSelection) {
    Annex08 annex;
    // The fourth argument is the link code; group and code go before the last day of the month,
    // March 2023 giving '2023.03.31'.
    auto all = annex.module(3, "", "002", "001");
    EXPECT_EQ(all->statements().at(0).second,
              "SELECT * FROM SPX_RO_IN13_TC08('002','001','2023.03.31') ");
    // An entity switches to the _ENT procedure, which takes entity, group, code and date; February
    // 2023 ends on the 28th.
    auto entity = annex.module(2, "2");
    EXPECT_EQ(entity->statements().at(0).second,
              "SELECT * FROM SPX_RO_IN13_TC08_ENT('2','','','2023.02.28') ");
}

TEST(Anexo08, HeaderColumnsAndTotal) {
    Annex08 annex;
    // March lists both advances, so its grand total is 1.000,00 of advance 10 plus 500,00 of
    // advance 20.
    auto module = annex.module(3);
    module->Imprimir();
    const QStringList texts = annex.allTexts();
    for (const char* text :
         {"ANEXO TC-08", "ROL DE RESPONSÁVEIS POR DESVIOS, ALCANCES E PAGAMENTOS INDEVIDOS",
          "PREFEITURA MUNICIPAL DE PORTO VELHO", "Março/2023", "RESPONSÁVEL", "PROCESSO", "NÚMERO",
          "DATA", "NATUREZA DA", "RESPONSABILIDADE", "VALOR (R$)",
          "ÚLTIMAS MEDIDAS PARA RESSARCIMENTO", "NATUREZA", "TOTAL GERAL", "1.500,00",
          "Diaria - Pessoal Civil (10/2023)", "Adiantamento/Suprimento (20/2023)", "Porto Velho",
          "Obs do mês"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

// Quotes and statements typed as entity or link reach the procedure as text: the database
// refuses them as it would any text that is no entity code or is too long for a link, and
// nothing in it changes.
TEST(Anexo08, TypedSelectionsCannotChangeTheStatement) {
    Annex08 annex;
    for (const auto& [entity, group] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1') ; DELETE FROM DESPES; --", ""}, {"", "0' OR '1'='1"}}) {
        auto module = annex.module(3, entity, group);
        // The database rejects the text while the procedure runs, so Imprimir throws before
        // anything is printed.
        EXPECT_THROW(module->Imprimir(), fb::FirebirdError) << entity << group;
        EXPECT_FALSE(module->printed());
    }
    // DESPES still holds the three commitments written by writeAdvances.
    EXPECT_EQ(annex.dm.Conexao.select("SELECT COUNT(*) AS N FROM DESPES").value(0, "N").toInteger(),
              3);
}

TEST(Anexo08, LimitValuesAndLongNamesFitTheirBoxes) {
    // Sixty advances of one responsible, each reimbursed on 3 March with a long text, push the
    // listing past one page.
    Annex08 annex([](fixture::Scenario& s) {
        s.entity(1, "PREFEITURA", 1);
        s.creditor(1, test::longName("RESPONSÁVEL DE NOME COMPRIDO ", 50), "1");
        fixture::Scenario::Allotment a;
        a.ficha = 1;
        s.allotment(a);
        for (int i = 1; i <= 60; ++i) {
            fixture::Scenario::Commitment c;
            c.ficha = 1;
            c.date = QDate(2023, 3, 1);
            // The first advance takes the largest amount the value box has to hold.
            c.value = i == 1 ? "9999999999.99" : "10.00";
            c.tpem = "AD";
            c.proc = QString("%1/2023").arg(i, 7, 10, QChar('0'));
            const int key = s.commitment(c);
            s.payment(key, c.value, QDate(2023, 3, 2), "1001");
            s.advance({key, {}, {}, QDate(2023, 3, 3), test::longName("RESSARCIMENTO ", 30)});
            if (i == 2)
                s.advanceDocument(key, "9999999999.99", QDate(2023, 3, 4));
        }
    });
    auto module = annex.module(3);
    module->Imprimir();
    ASSERT_GE(annex.pages.pageCount(), 2);
    annex.expectEveryTextFits({"ppDBText5", "varTotal"});
    EXPECT_TRUE(annex.printed("ppDBText5").contains("9.999.999.999,99"));
    EXPECT_TRUE(annex.printed("ppDBText5").contains("-9.999.999.989,99"));
    // The column titles open every page.
    for (int page = 0; page < annex.pages.pageCount(); ++page)
        EXPECT_FALSE(annex.pages.byItem(page, "titResp").empty()) << page;
}
