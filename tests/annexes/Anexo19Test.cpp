/*
 * Checks Annex TC-19, the month's list of bank payments, through the MonthlyAnnex harness.
 * writeScenario builds two entities, two creditors, two allotments and six payments, each with a
 * bank document number written onto its payment detail rows. Each test opens a module for a month,
 * an entity and a group, prints it, and compares the printed rows and the total. The tests cover
 * ordering by date and then document, a payment whose allotment is missing, the statement's
 * filters, a quote in a selection, and extreme values and long texts.
 */
#include "annexes/in13/TDmAnexo19.h"
#include "tests/annexes/MonthlyAnnexTest.h"

using namespace qarvel;

namespace {

// Payments of 2023 with their bank documents: on 10 March documents 1000, 999 and CX-7 (in
// that order of entry), the first spread over two details of its account; on 2 March
// document 5000 of the chamber; on 1 and 2 January one each.
void writeScenario(fixture::Scenario& s) {
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    s.creditor(1, "JOÃO DA SILVA", "1");
    s.creditor(2, "MARIA SOUZA", "2");
    // The same Allotment is reused for both allotments: ficha 1 keeps the defaults, and ficha 2 is
    // moved to entity 2 and group 002, so group 001 or entity 1 leaves out document 5000.
    fixture::Scenario::Allotment a;
    a.ficha = 1;
    s.allotment(a);
    a.ficha = 2;
    a.empresa = 2;
    a.vingrupo = "002";
    s.allotment(a);
    // Each payment needs a commitment first; the payment goes to account 1001 for ficha 1 and 2001
    // otherwise, and its order number is returned so that the document can be set on every detail
    // row of that order.
    const auto pay = [&s](int pkemp, int ficha, const char* value, QDate date, const char* document,
                          int codif) {
        fixture::Scenario::Commitment c;
        c.pkemp = pkemp;
        c.ficha = ficha;
        c.value = value;
        c.date = date;
        c.codif = codif;
        c.produ = QString("OBJETO DO EMPENHO %1").arg(pkemp);
        s.commitment(c);
        const int order = s.payment(pkemp, value, date, ficha == 1 ? "1001" : "2001");
        s.rows().execute("UPDATE RATEIO_PAGAMENTO SET CHEQN = ? WHERE ORDPG = ?",
                         {fixture::text(document), fixture::integer(order)});
        return order;
    };
    const int split = pay(1, 1, "300.00", QDate(2023, 3, 10), "1000", 1);
    // A second detail of 200 is added on the same order, account and document, so document 1000
    // prints once as 300 + 200 = 500,00.
    s.rows().insert("RATEIO_PAGAMENTO", {{"PKRATEIO", fixture::integer(100)},
                                         {"ORDPG", fixture::integer(split)},
                                         {"PKEMP", fixture::integer(1)},
                                         {"VALOR", fixture::money("200.00")},
                                         {"DTLAN", fb::Value::date(QDate(2023, 3, 10))},
                                         {"CONTA", fixture::text("1001")},
                                         {"CONTAD", fixture::integer(2)},
                                         {"CHEQN", fixture::text("1000")},
                                         {"NEMPG", fixture::integer(1)}});
    // Documents are entered as 1000, 999 and then CX-7, so the expected order 999, 1000, CX-7
    // cannot come from the order of entry.
    pay(2, 1, "150.00", QDate(2023, 3, 10), "999", 2);
    pay(3, 1, "75.50", QDate(2023, 3, 10), "CX-7", 1);
    pay(4, 2, "1200.00", QDate(2023, 3, 2), "5000", 2);
    // The 1 January payment never appears, because January's list starts on the 2nd.
    pay(5, 1, "40.00", QDate(2023, 1, 1), "11", 1);
    pay(6, 1, "60.00", QDate(2023, 1, 2), "12", 1);
}

using Annex = test::MonthlyAnnex<annexes::TDmAnexo19>;

// "date | account | document | object | creditor | process | order | value", as printed.
QStringList listed(const Annex& annex) {
    return annex.rows({"ppDBText1", "ppDBText2", "ppDBText3", "ppDBMemo2", "ppDBMemo3", "ppDBText4",
                       "ppDBText5", "ppDBText6"},
                      4);
}

// Expected rows carry the process as commitment number/2023 and the order number, with money in
// Brazilian format.
const QString k5000 = "02/03/2023 | 2001 | 5000 | OBJETO DO EMPENHO 4 | MARIA SOUZA | 4/2023 | 4 | "
                      "1.200,00";
const QString k999 = "10/03/2023 | 1001 | 999 | OBJETO DO EMPENHO 2 | MARIA SOUZA | 2/2023 | 2 | "
                     "150,00";
const QString k1000 = "10/03/2023 | 1001 | 1000 | OBJETO DO EMPENHO 1 | JOÃO DA SILVA | 1/2023 | "
                      "1 | 500,00";
const QString kCx7 = "10/03/2023 | 1001 | CX-7 | OBJETO DO EMPENHO 3 | JOÃO DA SILVA | 3/2023 | 3 "
                     "| 75,50";

} // namespace

TEST(Anexo19, PaymentsByDateAndAscendingDocument) {
    Annex annex(writeScenario);
    const struct {
        int month;
        const char* entity;
        const char* group;
        QStringList rows;
        const char* total;
    } cases[] = {
        // Document 999 before 1000, whatever the order they were entered in; the payment
        // spread over two details of one account is one line.
        {3, "", "", {k5000, k999, k1000, kCx7}, "1.925,50"},
        {3, "2", "", {k5000}, "1.200,00"},
        {3, "", "001", {k999, k1000, kCx7}, "725,50"},
        // January starts on the 2nd.
        {1,
         "",
         "",
         {"02/01/2023 | 1001 | 12 | OBJETO DO EMPENHO 6 | JOÃO DA SILVA | 6/2023 | 6 | 60,00"},
         "60,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("month %1 entity %2 group %3")
                         .arg(c.month)
                         .arg(c.entity, c.group)
                         .toStdString());
        auto module = annex.module(c.month, c.entity, c.group);
        module->Imprimir();
        EXPECT_EQ(listed(annex), c.rows);
        EXPECT_EQ(annex.printed("varTotal"), QStringList({c.total}));
    }
}

// A payment whose commitment names an allotment that no longer exists is still paid from the
// bank: it is listed and totalled; with an entity chosen it cannot be placed and is left out.
TEST(Anexo19, APaymentWhoseAllotmentIsMissingIsStillListed) {
    // Commitment 7 points at ficha 99, which no allotment has, and is paid on 20 March under
    // document 77.
    Annex annex([](fixture::Scenario& s) {
        writeScenario(s);
        fixture::Scenario::Commitment c;
        c.pkemp = 7;
        c.ficha = 99;
        c.value = "10.00";
        c.date = QDate(2023, 3, 20);
        c.codif = 1;
        c.produ = "OBJETO DO EMPENHO 7";
        s.commitment(c);
        const int order = s.payment(7, "10.00", QDate(2023, 3, 20), "1001");
        s.rows().execute("UPDATE RATEIO_PAGAMENTO SET CHEQN = '77' WHERE ORDPG = ?",
                         {fixture::integer(order)});
    });
    const QString orphan = "20/03/2023 | 1001 | 77 | OBJETO DO EMPENHO 7 | JOÃO DA SILVA | 7/2023 "
                           "| 7 | 10,00";
    const struct {
        const char* entity;
        QStringList rows;
        const char* total;
    } cases[] = {
        {"", {k5000, k999, k1000, kCx7, orphan}, "1.935,50"},
        {"1", {k999, k1000, kCx7}, "725,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity);
        auto module = annex.module(3, c.entity);
        module->Imprimir();
        EXPECT_EQ(listed(annex), c.rows);
        EXPECT_EQ(annex.printed("varTotal"), QStringList({c.total}));
    }
}

TEST(Anexo19, StatementAndHeader) {
    Annex annex(writeScenario);
    auto module = annex.module(2, "1", "001");
    // The statement is built when the module is created, before Imprimir: February's range runs
    // from 01.02.2023 to 28.02.2023, and the entity and group are written as quoted literals.
    EXPECT_TRUE(module->statements().at(0).second.contains(
        "WHERE A.DTLAN >= '01.02.2023' AND A.DTLAN <= '28.02.2023'  AND DESDIS.EMPRESA = '1'  "
        "AND DESPES.VINGRUPO LIKE '001%' GROUP BY 1,2,3,4,5,6,7"));
    auto march = annex.module(3);
    march->Imprimir();
    const QStringList texts = annex.allTexts();
    for (const char* text : {"ANEXO TC-19", "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS", "Março/2023",
                             "DIA", "Conta / Cheque", "O B J E T O", "CREDOR", "No. Processo/",
                             "Ordem Pg", "VALOR (R$)", "TOTAL GERAL", "Porto Velho", "Obs do mês"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST(Anexo19, TypedSelectionsStayInsideTheirLiterals) {
    Annex annex(writeScenario);
    // A group holding quotes must stay inside its literal: it matches nothing, and
    // RATEIO_PAGAMENTO keeps its 7 rows, six payments plus the extra detail of document 1000.
    auto module = annex.module(3, "", "' OR ''='");
    module->Imprimir();
    EXPECT_TRUE(listed(annex).isEmpty());
    EXPECT_EQ(annex.dm.Conexao.select("SELECT COUNT(*) AS N FROM RATEIO_PAGAMENTO")
                  .value(0, "N")
                  .toInteger(),
              7);
}

// Long objects and names wrap inside their columns and push the row down; money holds its
// widest value at its designed size.
TEST(Anexo19, LimitValuesAndLongTextsFitTheirBoxes) {
    Annex annex([](fixture::Scenario& s) {
        s.entity(1, "PREFEITURA", 1);
        s.creditor(1, test::longName("FORNECEDOR DE NOME MUITO COMPRIDO ", 50), "1");
        fixture::Scenario::Allotment a;
        a.ficha = 1;
        s.allotment(a);
        // Forty March payments with long objects, a long creditor name and 30-digit documents push
        // the list onto at least three pages.
        for (int i = 1; i <= 40; ++i) {
            fixture::Scenario::Commitment c;
            c.ficha = 1;
            c.value = "9999999999.99";
            c.date = QDate(2023, 3, 1);
            // Processes are zero-padded to seven digits, so i = 1 gives 0000001/2023.
            c.proc = QString("%1/2023").arg(i, 7, 10, QChar('0'));
            c.produ = test::longName("AQUISIÇÃO DE MATERIAL DE CONSUMO PARA A ", 400);
            const int key = s.commitment(c);
            // Payment 1 carries the largest positive amount and payment 2 the largest negative
            // one; every other payment is 10.00.
            const int order =
                s.payment(key, i == 1 ? "9999999999.99" : (i == 2 ? "-9999999999.99" : "10.00"),
                          QDate(2023, 3, 5), "123456789012");
            s.rows().execute("UPDATE RATEIO_PAGAMENTO SET CHEQN = ? WHERE ORDPG = ?",
                             {fixture::text(QString(30, QChar('9'))), fixture::integer(order)});
        }
    });
    auto module = annex.module(3);
    module->Imprimir();
    ASSERT_GE(annex.pages.pageCount(), 3);
    annex.expectEveryTextFits({"ppDBText6", "varTotal"});
    for (const char* value : {"9.999.999.999,99", "-9.999.999.999,99"})
        EXPECT_TRUE(annex.printed("ppDBText6").contains(value)) << value;
    // The object column heading has to repeat on every page.
    for (int page = 0; page < annex.pages.pageCount(); ++page)
        EXPECT_FALSE(annex.pages.byItem(page, "titObjeto").empty()) << page;
}
