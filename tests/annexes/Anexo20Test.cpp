/*
 * Checks Annex TC-20, personnel expense by body, through the MonthlyAnnex harness. writeScenario
 * fills TABORGAO with five bodies, one allotment for each of them, and commitments, annulments and
 * payments. Each test prints a month for an entity and reads six columns for each body, then four
 * totals. The tests cover the sums per body, the SQL listing mode and its statement filters, the
 * header on a portrait page, and extreme values with long names.
 */
#include "annexes/in13/TDmAnexo20.h"
#include "tests/annexes/MonthlyAnnexTest.h"

using namespace qarvel;

namespace {

// Personnel allotments of 2023: body 01002 (commitments of February and March, one annulled
// in part, a reservation commitment and its annulment), 01003 (January only), 01005 (no
// commitment at all) and 02001 (employer's pension by its account 3236…). Body 01004 has no
// personnel allotment.
void writeScenario(fixture::Scenario& s) {
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    const std::tuple<const char*, const char*, const char*> bodies[] = {
        {"01", "002", "SECRETARIA DE ADMINISTRAÇÃO"},
        {"01", "003", "SECRETARIA DE EDUCAÇÃO"},
        {"01", "004", "SECRETARIA DE OBRAS"},
        {"01", "005", "FUNDO MUNICIPAL DE SAÚDE"},
        {"02", "001", "CÂMARA MUNICIPAL"}};
    for (const auto& [poder, orgao, nome] : bodies)
        s.rows().insert("TABORGAO", {{"PODER", fixture::text(poder)},
                                     {"ORGAO", fixture::text(orgao)},
                                     {"NOME", fixture::text(QString::fromUtf8(nome))}});
    // Power 02 places an allotment in entity 2 and group 002; every other power is entity 1 and
    // group 001.
    const auto allotment = [&s](int ficha, const char* poder, const char* orgao, const char* catec,
                                const char* balco = "") {
        fixture::Scenario::Allotment a;
        a.ficha = ficha;
        a.poder = poder;
        a.orgao = orgao;
        a.empresa = QString(poder) == "02" ? 2 : 1;
        a.vingrupo = QString(poder) == "02" ? "002" : "001";
        a.catec = catec;
        a.balco = balco;
        s.allotment(a);
    };
    allotment(1, "01", "002", "3.1.90.11");
    allotment(2, "01", "003", "3.1.90.13");
    allotment(3, "02", "001", "3.3.90.47", "323600000");
    allotment(4, "01", "004", "3.3.90.30");
    allotment(5, "01", "005", "3.1.90.11");
    const auto commit = [&s](int pkemp, int ficha, const char* value, QDate date,
                             const char* tpem = "OR") {
        fixture::Scenario::Commitment c;
        c.pkemp = pkemp;
        c.ficha = ficha;
        c.value = value;
        c.date = date;
        c.tpem = tpem;
        s.commitment(c);
    };
    commit(1, 1, "1000.00", QDate(2023, 2, 10));
    commit(2, 1, "500.00", QDate(2023, 3, 5));
    // Commitment 3 and its 50.00 annulment are reservations (RD), which the committed statement
    // excludes with NOT TPEM='RD'.
    commit(3, 1, "300.00", QDate(2023, 3, 6), "RD");
    commit(4, 2, "200.00", QDate(2023, 1, 15));
    commit(5, 3, "700.00", QDate(2023, 3, 10));
    commit(6, 4, "999.00", QDate(2023, 3, 1));
    s.annulment(2, 1, "100.00", QDate(2023, 3, 20));
    s.annulment(3, 1, "50.00", QDate(2023, 3, 7), "RD");
    s.payment(1, "1000.00", QDate(2023, 2, 20), "1001");
    s.payment(2, "400.00", QDate(2023, 3, 25), "1001");
    s.payment(4, "200.00", QDate(2023, 1, 20), "1001");
    s.payment(5, "700.00", QDate(2023, 3, 11), "2001");
    s.payment(6, "999.00", QDate(2023, 3, 2), "1001");
}

using Annex = test::MonthlyAnnex<annexes::TDmAnexo20>;

// "body | name | committed in | up to | paid in | up to", as printed.
QStringList listed(const Annex& annex) {
    return annex.rows(
        {"ppDBText5", "ppDBText6", "ppDBText7", "ppDBText8", "ppDBText9", "ppDBText10"});
}

} // namespace

TEST(Anexo20, PersonnelExpenseByBody) {
    Annex annex(writeScenario);
    // For body 01002 in March: committed is 500 - 100 = 400 and up to March 1 000 + 400 = 1 400;
    // paid is 400 and 1 000 + 400 = 1 400.
    const QString administration =
        "01002 | SECRETARIA DE ADMINISTRAÇÃO | 400,00 | 1.400,00 | 400,00 | 1.400,00";
    const QString chamber = "02001 | CÂMARA MUNICIPAL | 700,00 | 700,00 | 700,00 | 700,00";
    const struct {
        int month;
        const char* entity;
        QStringList rows;
        QStringList totals;
    } cases[] = {
        // A body without personnel expense in the month, or at all, is listed with blank
        // cells; reservation commitments and their annulments never count.
        {3,
         "",
         {administration, "01003 | SECRETARIA DE EDUCAÇÃO |  | 200,00 |  | 200,00",
          "01005 | FUNDO MUNICIPAL DE SAÚDE |  |  |  | ", chamber},
         {"1.100,00", "2.300,00", "1.100,00", "2.300,00"}},
        {3, "2", {chamber}, {"700,00", "700,00", "700,00", "700,00"}},
        // January starts on the 2nd.
        {1,
         "",
         {"01002 | SECRETARIA DE ADMINISTRAÇÃO |  |  |  | ",
          "01003 | SECRETARIA DE EDUCAÇÃO | 200,00 | 200,00 | 200,00 | 200,00",
          "01005 | FUNDO MUNICIPAL DE SAÚDE |  |  |  | ", "02001 | CÂMARA MUNICIPAL |  |  |  | "},
         {"200,00", "200,00", "200,00", "200,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("month %1 entity %2").arg(c.month).arg(c.entity).toStdString());
        auto module = annex.module(c.month, c.entity);
        module->Imprimir();
        EXPECT_EQ(listed(annex), c.rows);
        QStringList totals;
        for (const char* item :
             {"varTotalEmpenhado", "varTotalEmpenhadoAcu", "varTotalTotPago", "varTotalTotPagoAcu"})
            totals << annex.printed(item);
        EXPECT_EQ(totals, c.totals);
    }
}

TEST(Anexo20, SqlModeListsEveryStatementUnderItsComment) {
    Annex annex(writeScenario);
    // With SQL_TAG set, printing posts a SqlListing event; the last one seen is the listing that
    // is checked.
    annex.dmTce.SQL_TAG = 1;
    auto module = annex.module(3, "1", "001");
    module->Imprimir();
    QString listing;
    for (const auto& event : annex.ui.events())
        if (event.kind == data::ScriptedInteraction::Event::Kind::SqlListing)
            listing = event.text;
    EXPECT_TRUE(listing.contains("Modelo: QARVEL Anexo 20"));
    // Starting at -1 makes a missing comment fail, since indexOf returns -1, and each comment has
    // to appear after the one before it.
    int previous = -1;
    for (const char* comment : {"/* VALOR EMPENHADO */  select", "/* VALOR EMPENHADO ACUMULADO */",
                                "/* VALOR PAGO */  select", "/* VALOR PAGO ACUMULADO */",
                                "/* SQL PRINCIPAL */  select distinct"}) {
        const int at = int(listing.indexOf(comment));
        EXPECT_GT(at, previous) << comment;
        previous = at;
    }
    // The first statement is limited to March and excludes reservations; the fourth counts
    // payments up to 31.03.2023 by CATEC or BALCO and applies the entity and group filters.
    EXPECT_TRUE(module->statements().at(0).second.contains(
        "where despes.datae>= '01.03.2023' and datae<= '31.03.2023'  AND NOT TPEM='RD'"));
    EXPECT_TRUE(module->statements().at(3).second.contains(
        "viewvapag.dtpag<= '31.03.2023'and (DESDIS.CATEC LIKE '3.1.90%' OR DESDIS.BALCO LIKE "
        "'3236%')  AND DESDIS.EMPRESA = '1'  AND VIEWVAPAG.VINGRUPO LIKE '001%' group by"));
}

TEST(Anexo20, HeaderColumnsAndPortraitPage) {
    Annex annex(writeScenario);
    auto module = annex.module(3);
    module->Imprimir();
    // The page is portrait: its width is less than its height.
    EXPECT_LT(annex.pages.pages[0].size.width(), annex.pages.pages[0].size.height());
    const QStringList texts = annex.allTexts();
    for (const char* text : {"ANEXO TC-20", "QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL",
                             "Março/2023", " O R G Ã O", "EMPENHADO / CONTABILIZADO", "NO MÊS",
                             "ATÉ O MÊS", "P A G O", "TOTAL GERAL", "Porto Velho", "Obs do mês"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST(Anexo20, LimitValuesAndLongNamesFitTheirBoxes) {
    Annex annex([](fixture::Scenario& s) {
        s.entity(1, "PREFEITURA", 1);
        // Seventy bodies 001 to 070, each with a long name and one March commitment paid in full,
        // fill at least two pages.
        for (int b = 1; b <= 70; ++b) {
            const QString orgao = QString("%1").arg(b, 3, 10, QChar('0'));
            s.rows().insert(
                "TABORGAO",
                {{"PODER", fixture::text("01")},
                 {"ORGAO", fixture::text(orgao)},
                 {"NOME", fixture::text(test::longName("SECRETARIA MUNICIPAL DE ", 60))}});
            fixture::Scenario::Allotment a;
            a.ficha = b;
            a.orgao = orgao;
            a.catec = "3.1.90.11";
            s.allotment(a);
            fixture::Scenario::Commitment c;
            c.ficha = b;
            c.date = QDate(2023, 3, 1);
            // Body 1 carries the largest positive amount, body 2 the largest negative one, and
            // every other body 0.01, so both extremes reach the accumulated paid column.
            c.value = b == 1 ? "9999999999.99" : (b == 2 ? "-9999999999.99" : "0.01");
            const int key = s.commitment(c);
            s.payment(key, c.value, QDate(2023, 3, 2), "1001");
        }
    });
    auto module = annex.module(3);
    // A long name for the person who authorises expenses is also set before printing, to test how
    // it fits.
    module->VarOrdenaDespesaNome = test::longName("ORDENADOR DE NOME COMPRIDO ", 60);
    module->Imprimir();
    ASSERT_GE(annex.pages.pageCount(), 2);
    annex.expectEveryTextFits({"ppDBText7", "ppDBText8", "ppDBText9", "ppDBText10",
                               "varTotalEmpenhado", "varTotalTotPagoAcu"});
    for (const char* value : {"9.999.999.999,99", "-9.999.999.999,99"})
        EXPECT_TRUE(annex.printed("ppDBText10").contains(value)) << value;
    // The committed heading has to repeat on every page.
    for (int page = 0; page < annex.pages.pageCount(); ++page)
        EXPECT_FALSE(annex.pages.byItem(page, "titEmpenhado").empty()) << page;
}
