// Education Annexes 11B and 11C: how the basic-education fund's money was applied and moved in
// the exercise.
#include "annexes/in22/TDmEnsino11B.h"
#include "annexes/in22/TDmEnsino11C.h"
#include "tests/annexes/In22Session.h"
#include "tests/support/InstalledProcedures.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;
using test::In22Session;
using test::joinedRows;

namespace {

// A null pointer becomes a default fb::Value, which the UPDATEs below bind to leave the column
// null. Any other text is read as UTF-8.
fb::Value optionalText(const char* value) {
    return value ? fixture::text(QString::fromUtf8(value)) : fb::Value();
}

// An account detail with its source (null when none), opening and closing balance.
void detail(Scenario& s, const char* conta, int contad, const char* fonte, const char* opening,
            const char* closing) {
    // accountDetail takes no source or balances, so the UPDATE that follows sets them on the row
    // just made. It matches that row by conta and contad.
    s.accountDetail(conta, contad, "311101", QString("DETALHE %1/%2").arg(conta).arg(contad));
    s.rows().execute("UPDATE DESCON_DETALHE SET FONTE_STN = ?, SALDOINICIAL = ?, SALDO = ? "
                     "WHERE CONTA = ? AND CONTAD = ?",
                     {optionalText(fonte), fixture::money(opening), fixture::money(closing),
                      fixture::text(conta), fixture::integer(contad)});
}

// A transfer between two account details with its two cash entries.
void transfer(Scenario& s, int number, const char* from, int fromDetail, const char* to,
              int toDetail, const char* value) {
    // One TRANSFERENCIA row per number. Both cash entries below carry the same NTRANSF.
    s.rows().insert("TRANSFERENCIA", {{"NTRANSF", fixture::integer(number)},
                                      {"CONTAORIGEM", fixture::text(from)},
                                      {"CONTADORIGEM", fixture::integer(fromDetail)},
                                      {"CONTADESTINO", fixture::text(to)},
                                      {"CONTADDESTINO", fixture::integer(toDetail)}});
    // Each cash entry is dated 2023-05-<number>, so number must be a valid day of May. Transfer 9
    // is dated 9 May.
    const auto entry = [&](int key, const char* conta, int contad, const char* credit,
                           const char* debit) {
        s.rows().insert("ORDCAI", {{"PKORDCAI", fixture::integer(key)},
                                   {"CONTA", fixture::text(conta)},
                                   {"CONTAD", fixture::integer(contad)},
                                   {"DTLAN", fixture::date(2023, 5, number)},
                                   {"CREDI", fixture::money(credit)},
                                   {"DEBIT", fixture::money(debit)},
                                   {"NTRANSF", fixture::integer(number)}});
    };
    // Keys 2n-1 and 2n keep each transfer's pair distinct: transfer 1 uses 1 and 2, and transfer 9
    // uses 17 and 18. The origin detail gets the value as DEBIT and the destination as CREDI.
    entry(2 * number - 1, from, fromDetail, "0", value);
    entry(2 * number, to, toDetail, value, "0");
}

// Returns the ficha of a new revenue allotment that has only its code and source set, for
// receive() to use.
int revenue(Scenario& s, const char* codre, const char* fonte) {
    Scenario::RevenueAllotment r;
    r.codre = codre;
    r.fonteStn = fonte;
    return s.revenueAllotment(r);
}

// Every receipt is dated 2023-04-10 and goes to detail 1 of conta unless contad says otherwise.
void receive(Scenario& s, int ficha, const char* value, const char* conta, int contad = 1) {
    s.receipt({ficha, value, QDate(2023, 4, 10), conta, contad, 0});
}

// One allotment of function 12. The scenario marks teaching-staff incidence with inci "I", and
// marks fichas 11 and 12 as extra-budget with extra "S" and a balco.
struct Expense {
    int ficha;
    const char* subfuncao;
    const char* projativ;
    const char* fonte;
    const char* dotac;
    const char* inci; // nullptr leaves it null
    const char* extra = "N";
    const char* balco = "";
};

// funcao is 12 for every allotment here. INCI is written by a separate UPDATE on DESDIS after
// s.allotment, and it stays null when inci is nullptr.
void allotment(Scenario& s, const Expense& e) {
    Scenario::Allotment a;
    a.ficha = e.ficha;
    a.funcao = "12";
    a.subfuncao = e.subfuncao;
    a.projativ = e.projativ;
    a.fonteStn = e.fonte;
    a.dotac = e.dotac;
    a.extra = e.extra;
    a.balco = e.balco;
    s.allotment(a);
    s.rows().execute("UPDATE DESDIS SET INCI = ? WHERE FICHA = ?",
                     {optionalText(e.inci), fixture::integer(e.ficha)});
}

// A commitment with its source (null when none), liquidated and paid in full from one detail.
int paid(Scenario& s, int ficha, const char* value, const char* conta, int contad,
         const char* fonte = nullptr, int year = 2023) {
    Scenario::Commitment c;
    c.ficha = ficha;
    c.value = value;
    // 2023 gives 1 March 2023. Any other year gives 1 December of that year, so 2022 gives
    // 2022-12-01, a commitment of an earlier exercise. Liquidation follows a day later, and the
    // full value is always paid on 1 June 2023.
    c.date = QDate(year, year == 2023 ? 3 : 12, 1);
    const int pkemp = s.commitment(c);
    // The commitment's own source can differ from its allotment's. Ficha 9 is own, but with
    // 1.113.0000 its 60 counts as the fund's.
    s.rows().execute("UPDATE DESPES SET FONTE_STN = ? WHERE PKEMP = ?",
                     {optionalText(fonte), fixture::integer(pkemp)});
    s.liquidation(pkemp, value, c.date.addDays(1));
    s.payment(pkemp, value, QDate(2023, 6, 1), conta, contad);
    return pkemp;
}

// The fund's details: 7001/1 of the exercise, 7001/2 of earlier exercises, 7002/1 a second
// account; 8001/1 own resources, 8002/1 without a source. Their closing balances leave the
// difference at zero.
//
// Receipts: the fund's transfers 10 000 (line 4.1), the complementation 2 000 on the fund's
// detail (4.3) and 300 on an own one, the income 50 on a fund's revenue source (4.2); left out
// the income 40 on another source, the fund's code on an extra-budget allotment and another
// code. Line 4 = 12 350.
//
// Transfers: own into the fund 3 000, fund to fund 700 (nothing), fund out to own 400, an
// account without source into the fund 250. Line 5 = 2 850.
//
// Payments from the fund's details: 361 with teaching-staff incidence 6 000, 365 3 000, 362
// 100, 367 200, 366 300, 122 400 (no ledger account, no incidence), an own allotment with a
// commitment on the fund's source 60, restos a pagar 800 from 7001/2 and 150 from 7001/1.
// Left out: an own allotment and commitment 999, a fund's allotment paid from an own detail
// 500, a fund's extra-budget allotment that is not restos a pagar 70. Line 7 = 11 010.
void writeScenario(Scenario& s) {
    // Fund accounts 7001 and 7002 use links 002 and 003; own accounts 8001 and 8002 use 001.
    for (const auto& [conta, link] : std::initializer_list<std::pair<const char*, const char*>>{
             {"7001", "002"}, {"7002", "003"}, {"8001", "001"}, {"8002", "001"}})
        s.bankAccount(conta, 1, "001", "1234-5", "111110000", "002", link);
    // Fund openings 1 000 + 500 + 0 give item 3 = 1 500. Fund closings 4 000 + 1 000 + 690 give
    // item 9 = 5 690. The balances of 8001 and 8002 stay out of both.
    detail(s, "7001", 1, "1.112.0000", "1000.00", "4000.00");
    detail(s, "7001", 2, "2.112.0000", "500.00", "1000.00");
    detail(s, "7002", 1, "1.113.0000", "0", "690.00");
    detail(s, "8001", 1, "1.500.0000", "7777.00", "99999.00");
    detail(s, "8002", 1, nullptr, "0", "0");

    // Item 4 = 10 000 + 2 000 + 300 + 50 = 12 350. The 300 received on own detail 8001 counts in
    // item 4, although 4.3 shows only the 2 000 received on 7001.
    receive(s, revenue(s, "1758.01.1.1.01", "1.112.0000"), "10000.00", "7001");
    const int complement = revenue(s, "1718.09.1.1.01", "1.112.0000");
    receive(s, complement, "2000.00", "7001");
    receive(s, complement, "300.00", "8001");
    receive(s, revenue(s, "1321.00.1.1.01.02", "1.112.0000"), "50.00", "7001");
    // Same code as the 50 above, but on source 1.500.0000, so this 40 is left out.
    receive(s, revenue(s, "1321.00.1.1.01.02", "1.500.0000"), "40.00", "8001");
    // EXTRA = 'S' on this revenue allotment keeps its 999 out of item 4, although its code and
    // source are the fund's.
    const int extraBudget = revenue(s, "1758.01.1.1.02", "1.112.0000");
    s.rows().execute("UPDATE RECDIS SET EXTRA = 'S' WHERE FICHA = ?",
                     {fixture::integer(extraBudget)});
    receive(s, extraBudget, "999.00", "7001");
    // Another code on an own source, so this 5 000 is left out.
    receive(s, revenue(s, "1112.01.1.1.01", "1.500.0000"), "5000.00", "8001");

    // Item 5 = 3 000 − 400 + 250 = 2 850, and the 700 between 7001 and 7002 stays inside the fund.
    // Item 6 = 1 500 + 12 350 + 2 850 = 16 700.
    transfer(s, 1, "8001", 1, "7001", 1, "3000.00");
    transfer(s, 2, "7001", 1, "7002", 1, "700.00");
    transfer(s, 3, "7002", 1, "8001", 1, "400.00");
    transfer(s, 4, "8002", 1, "7002", 1, "250.00");

    // Sub-function names that 11B prints as "code - name", e.g. "361 - ENSINO FUNDAMENTAL".
    for (const auto& [code, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"122", "ADMINISTRAÇÃO GERAL"},
             {"361", "ENSINO FUNDAMENTAL"},
             {"362", "ENSINO MÉDIO"},
             {"365", "EDUCAÇÃO INFANTIL"},
             {"366", "EDUCAÇÃO DE JOVENS E ADULTOS"},
             {"367", "EDUCAÇÃO ESPECIAL"}})
        s.rows().insert("TABSUBFUNCAO", {{"SUBFUNCAO", fixture::text(code)},
                                         {"NOME", fixture::text(QString::fromUtf8(name))}});
    // Actions 2001 to 2012, one per allotment, printed as e.g. "2001 - AÇÃO 2001".
    for (int action = 2001; action <= 2012; ++action)
        s.rows().insert("TABPROJATIV", {{"PROJATIV", fixture::text(QString::number(action))},
                                        {"NOME", fixture::text(QString("AÇÃO %1").arg(action))}});

    // Fichas 8 and 9 are own (1.500.0000) and fichas 11 and 12 are extra-budget. 11B therefore
    // lists the remaining eight.
    const Expense expenses[] = {
        {1, "361", "2001", "1.112.0000", "50000.00", "I"},
        {2, "365", "2004", "1.113.0000", "20000.00", nullptr},
        {3, "362", "2005", "1.112.0000", "1000.00", nullptr},
        {4, "367", "2006", "1.112.0000", "1000.00", nullptr},
        {5, "366", "2007", "1.112.0000", "1000.00", nullptr},
        {6, "122", "2008", "1.112.0000", "1000.00", nullptr},
        {7, "361", "2002", "1.112.0000", "1234.56", "I"},
        {8, "361", "2009", "1.500.0000", "1000.00", nullptr},
        {9, "361", "2010", "1.500.0000", "1000.00", nullptr},
        {10, "361", "2003", "1.112.0000", "10000.00", "I"},
        {11, "361", "2011", "1.112.0000", "0", nullptr, "S", "321110000"},
        {12, "361", "2012", "1.112.0000", "0", nullptr, "S", "218810000"},
    };
    // Each allotment, then its INCI, written in array order.
    for (const Expense& e : expenses)
        allotment(s, e);
    // Ficha 7 is authorised 1 234.56 + 100 = 1 334.56 and has no commitment, so its 11B row prints
    // 1 334.56 and zeros.
    s.change(7, "100.00", QDate(2023, 2, 1));

    // 361 with incidence: 10 000 committed, 500 of it annulled, 8 000 liquidated, 6 000 paid;
    // a reservation of 5 000 and its annulment of 1 000 are not committed.
    Scenario::Commitment c;
    c.ficha = 1;
    c.value = "10000.00";
    c.date = QDate(2023, 3, 1);
    // Ficha 1 is committed 10 000 − 500 = 9 500, liquidated 8 000 and paid 6 000 from 7001. These
    // 6 000 feed items 7.4 and 11.
    const int main = s.commitment(c);
    s.annulment(main, 1, "500.00", QDate(2023, 3, 5));
    s.liquidation(main, "8000.00", QDate(2023, 3, 10));
    s.payment(main, "6000.00", QDate(2023, 4, 1), "7001");
    // The copy keeps ficha 1 and the date. tpem "RD" keeps both the 5 000 and its 1 000 annulment
    // out of the 9 500 committed.
    Scenario::Commitment reservation = c;
    reservation.tpem = "RD";
    reservation.value = "5000.00";
    const int reserved = s.commitment(reservation);
    s.annulment(reserved, 1, "1000.00", QDate(2023, 4, 1));

    // Payments: 3 000 from 7002 on 365 (item 7.3), then 100, 200, 300 and 400 from 7001 on 362,
    // 367, 366 and 122 (items 7.5 to 7.8). Item 7 = 6 000 + 3 000 + 100 + 200 + 300 + 400 + 60 +
    // 800 + 150 = 11 010. Item 8 = 16 700 − 11 010 = 5 690, which equals item 9.
    paid(s, 2, "3000.00", "7002", 1);
    paid(s, 3, "100.00", "7001", 1);
    paid(s, 4, "200.00", "7001", 1);
    paid(s, 5, "300.00", "7001", 1);
    paid(s, 6, "400.00", "7001", 1);
    // Own allotment with no commitment source: the 999 stays out of both annexes.
    paid(s, 8, "999.00", "7001", 1);
    // Own allotment, but the commitment's fund source brings 60 into item 7. It stays out of every
    // stage and out of 11B.
    paid(s, 9, "60.00", "7001", 1, "1.113.0000");
    // Fund allotment paid from own detail 8001. The 500 is out of 11C, yet 11B's 2003 row shows it
    // as committed, liquidated and paid.
    paid(s, 10, "500.00", "8001", 1);
    // Both commitments are dated 2022-12-01 on extra-budget ficha 11. The 800 paid from 7001/2
    // lands in item 7.1 and the 150 from 7001/1 in item 7.2.
    paid(s, 11, "800.00", "7001", 2, "1.112.0000", 2022);
    paid(s, 11, "150.00", "7001", 1, "1.112.0000", 2022);
    // Extra-budget ficha 12 committed in the exercise, so it is not restos a pagar and its 70 is
    // left out.
    paid(s, 12, "70.00", "7001", 1);
}

// The session with the installed procedures, as the start-up leaves the database.
struct Session : In22Session {
    // The procedures are installed only after In22Session has written the scenario.
    explicit Session(const std::function<void(Scenario&)>& scenario) : In22Session(scenario) {
        qarvel::test::installProcedures(*test.attachAccounting());
    }
};

// Each row as sequence, description and value, joined the way the expected strings show.
QStringList lines(annexes::AnnexModule& module, const char* section) {
    return joinedRows(module.dataset(section), {"OUT_SEQUENCIA", "OUT_DESCRICAO", "OUT_VALOR"});
}

// Column order of the joined 11B rows.
const QStringList kFields = {"SUBFUNCAO", "PROJATIV",  "AUTORIZADO",
                             "EMPENHADO", "LIQUIDADO", "PAGO"};

} // namespace

// Every line of the three statements, worked out by hand from the scenario above.
TEST(FundebApplication, Annex11CLinesOfTheThreeSections) {
    Session session(writeScenario);
    auto module = session.module<annexes::TDmEnsino11C>(12);
    module->Imprimir();
    // Section 1's nineteen items, each traced in writeScenario's comments.
    EXPECT_EQ(lines(*module, "qrySecao1"),
              QStringList({
                  "1|3. SALDO DO EXERCICIO ANTERIOR|1500.00",
                  "2|4. RECEBIMENTO DO FUNDEB|12350.00",
                  "3|4.1. ARRECADACAO ORDINARIA|10000.00",
                  "4|4.2. RENDIMENTOS DE APLICACAO FINANCEIRA|50.00",
                  "5|4.3. COMPLEMENTACAO DO FUNDEB|2000.00",
                  "6|5. TRANSFERENCIAS DO RECURSO PROPRIO PARA CONTAS DO FUNDEB|2850.00",
                  "7|6. TOTAL (3 + 4 + 5)|16700.00",
                  "8|7. PAGAMENTO EFETUADOS|11010.00",
                  "9|7.1. RESTOS A PAGAR COM RECURSOS VINCULADOS|800.00",
                  "10|7.2. RESTOS A PAGAR SEM A VINCULACAO DE RECURSOS|150.00",
                  "11|7.3. ENSINO INFANTIL|3000.00",
                  "12|7.4. ENSINO FUNDAMENTAL|6000.00",
                  "13|7.5. ENSINO MEDIO|100.00",
                  "14|7.6. EDUCACAO ESPECIAL|200.00",
                  "15|7.7. EDUCACAO DE JOVENS E ADULTOS|300.00",
                  "16|7.8. OUTROS|400.00",
                  "17|8. SUB-TOTAL - SALDO FINANCEIRO A EXISTIR (6 - 7)|5690.00",
                  "18|9. SALDO FINANCEIRO EXISTENTE NAS CONTAS DO FUNDEB|5690.00",
                  "19|10. DIFERENCA (8 - 9)|0.00",
              }));
    // Item 11 = 6 000 paid on 361 with incidence. Item 12 = 3 000 + 100 + 200 + 300 + 400 = 4 000.
    // The 60 and the restos a pagar are in neither.
    EXPECT_EQ(lines(*module, "qrySecao2"),
              QStringList({QString::fromUtf8("1|11. REMUNERACAO DOS PROFISSIONAIS DO MAGISTÉRIO - "
                                             "(MINIMO DE 60% DO ITEM 4)|6000.00"),
                           "2|12. DESPESAS DIVERSAS COM RECURSOS DO FUNDEB - (MAXIMO DE 40% DO "
                           "ITEM 4)|4000.00",
                           "3|13. TOTAL (11 + 12)|10000.00"}));
    // Only sub-function 366's 300 counts here.
    EXPECT_EQ(lines(*module, "qrySecao3"),
              QStringList{"1|14. DESPESAS COM EDUCACAO DE JOVENS E ADULTOS - (MAXIMO DE 10% DO "
                          "FUNDEB)|300.00"});

    // Printed values use Brazilian format. The first printed value is item 3's 1 500, and index 18
    // is item 10, the zero difference.
    EXPECT_EQ(session.textsOf("ppValor1").value(0), "1.500,00");
    EXPECT_EQ(session.textsOf("ppValor1").value(18), "0,00");
    EXPECT_EQ(session.textsOf("ppValor3"), QStringList{"300,00"});
    const QStringList texts = session.texts();
    for (const char* text :
         {"ANEXO XI C", "DEMONSTRATIVO DA MOVIMENTAÇÃO FINANCEIRA DO FUNDEB (Art. 14, II)",
          "I. MOVIMENTAÇÃO FINANCEIRA",
          "II. APLICAÇÃO DE RECURSOS COM PROFISSIONAIS DO MAGISTÉRIO E OUTRAS DESPESAS",
          "III. GASTOS COM EDUCAÇÃO DE JOVENS E ADULTOS", "Descrição", "Valor (R$ 1,00)",
          "Dezembro/2023", "PORTO VELHO, 31 de dezembro de 2023", "Observação do mês"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // One "Valor (R$ 1,00)" column heading per section.
    EXPECT_EQ(texts.count("Valor (R$ 1,00)"), 3);
    session.expectLayoutFits();
}

// Each edge of the movement, on its own: one change to the scenario and the lines it moves.
TEST(FundebApplication, Annex11CEdgesOfTheMovement) {
    // Each case lists only the items its change moves. Own into fund 10: 2 860, 16 710, item 8 5
    // 700, difference 10. Fund out 20: 2 830, 5 670, difference −20. A restos a pagar of 5 from
    // 7001/1 goes to items 7 and 7.2 only.
    const struct {
        const char* what;
        std::function<void(Scenario&)> change;
        QStringList lines; // "seq=value" of section 1
    } cases[] = {
        {"a transfer between two fund accounts moves nothing",
         [](Scenario& s) { transfer(s, 9, "7002", 1, "7001", 2, "123.45"); },
         {"6=2850.00", "18=5690.00", "19=0.00"}},
        {"own resources into the fund add the fund's credit",
         [](Scenario& s) { transfer(s, 9, "8001", 1, "7002", 1, "10.00"); },
         {"6=2860.00", "7=16710.00", "17=5700.00", "19=10.00"}},
        {"out of the fund to own resources takes the fund's debit",
         [](Scenario& s) { transfer(s, 9, "7001", 2, "8002", 1, "20.00"); },
         {"6=2830.00", "17=5670.00", "19=-20.00"}},
        {"a balance short of what the movement leaves shows the difference",
         [](Scenario& s) {
             // 7001/1 closes at 3 750 instead of 4 000. Item 9 = 3 750 + 1 000 + 690 = 5 440, and
             // the difference is 5 690 − 5 440 = 250.
             s.rows().execute("UPDATE DESCON_DETALHE SET SALDO = 3750.00 WHERE CONTA = '7001' "
                              "AND CONTAD = 1");
         },
         {"18=5440.00", "19=250.00"}},
        {"a restos a pagar payment counts in 7 and 7.2, in no stage",
         [](Scenario& s) { paid(s, 11, "5.00", "7001", 1, "1.113.0000", 2022); },
         {"8=11015.00", "9=800.00", "10=155.00", "11=3000.00", "12=6000.00", "16=400.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh session per case, so one change never carries into the next.
        Session session([&c](Scenario& s) {
            writeScenario(s);
            c.change(s);
        });
        auto module = session.module<annexes::TDmEnsino11C>(12);
        module->Imprimir();
        QStringList values;
        // Drops the description, keeping e.g. "6=2850.00".
        for (const QString& line : lines(*module, "qrySecao1"))
            values << line.section(u'|', 0, 0) + u'=' + line.section(u'|', 2, 2);
        // Only the listed items are checked; the others are not compared.
        for (const QString& expected : c.lines)
            EXPECT_TRUE(values.contains(expected))
                << expected.toStdString() << " in " << values.join(", ").toStdString();
    }
}

// Authorised, committed, liquidated and paid per allotment, by sub-function: reservations and
// their annulments are not committed (a commitment pointing at nothing still is), an allotment
// without commitments prints zeros, own and extra-budget allotments are left out.
TEST(FundebApplication, Annex11BAllotmentsBySubFunction) {
    Session session(writeScenario);
    auto module = session.module<annexes::TDmEnsino11B>(12);
    module->Imprimir();
    // Eight rows, one per fund allotment, ordered by sub-function then action.
    EXPECT_EQ(joinedRows(*module->mainDataset(), kFields),
              QStringList({
                  QString::fromUtf8("122 - ADMINISTRAÇÃO GERAL|2008 - AÇÃO 2008|1000.00|400.00|"
                                    "400.00|400.00"),
                  QString::fromUtf8("361 - ENSINO FUNDAMENTAL|2001 - AÇÃO 2001|50000.00|9500.00|"
                                    "8000.00|6000.00"),
                  QString::fromUtf8("361 - ENSINO FUNDAMENTAL|2002 - AÇÃO 2002|1334.56|0.00|0.00|"
                                    "0.00"),
                  QString::fromUtf8("361 - ENSINO FUNDAMENTAL|2003 - AÇÃO 2003|10000.00|500.00|"
                                    "500.00|500.00"),
                  QString::fromUtf8("362 - ENSINO MÉDIO|2005 - AÇÃO 2005|1000.00|100.00|100.00|"
                                    "100.00"),
                  QString::fromUtf8("365 - EDUCAÇÃO INFANTIL|2004 - AÇÃO 2004|20000.00|3000.00|"
                                    "3000.00|3000.00"),
                  QString::fromUtf8("366 - EDUCAÇÃO DE JOVENS E ADULTOS|2007 - AÇÃO 2007|1000.00|"
                                    "300.00|300.00|300.00"),
                  QString::fromUtf8("367 - EDUCAÇÃO ESPECIAL|2006 - AÇÃO 2006|1000.00|200.00|"
                                    "200.00|200.00"),
              }));
    // Sub-function subtotals in group order; 361 = 9 500 + 0 + 500 = 10 000.
    EXPECT_EQ(session.textsOf("SUBEMPENHADO"),
              QStringList({"400,00", "10.000,00", "100,00", "3.000,00", "300,00", "200,00"}));
    // Sub-function 361 is authorised 50 000 + 1 334.56 + 10 000 = 61 334.56.
    EXPECT_EQ(session.textsOf("SUBAUTORIZADO").value(1), "61.334,56");
    EXPECT_EQ(session.textsOf("ppDBText8").value(1), QString::fromUtf8("361 - ENSINO FUNDAMENTAL"));
    // Totals: authorised 1 000 + 61 334.56 + 1 000 + 20 000 + 1 000 + 1 000 = 85 334.56. Committed
    // is 14 000, liquidated 12 500 (ficha 1 adds 8 000) and paid 10 500 (ficha 1 adds 6 000).
    EXPECT_EQ(session.textsOf("TOTAUTORIZADO"), QStringList{"85.334,56"});
    EXPECT_EQ(session.textsOf("TOTEMPENHADO"), QStringList{"14.000,00"});
    EXPECT_EQ(session.textsOf("TOTLIQUIDADO"), QStringList{"12.500,00"});
    EXPECT_EQ(session.textsOf("TOTPAGO"), QStringList{"10.500,00"});
    // The third printed row is action 2002's, which has no commitment.
    EXPECT_EQ(session.textsOf("ppDBText5").value(2), "0,00");
    const QStringList texts = session.texts();
    for (const char* text :
         {"ANEXO XI B",
          "DEMONSTRATIVO CONSOLIDADO DA APLICAÇÃO DOS RECURSOS DO FUNDEB – (Art. 14, II)",
          "I. ESPECIFICAÇÃO DAS DESPESAS", "Projeto / Atividade", "Elemento", "de Despesa",
          "Valor Autorizado", "Valor Empenhado", "Valor Liquidado", "Valor Pago", "TOTAIS ",
          "TOTAIS GERAL", "Dezembro/2023", "PORTO VELHO, 31 de dezembro de 2023"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // The heading repeats once per sub-function group: 122, 361, 362, 365, 366 and 367.
    EXPECT_EQ(texts.count("I. ESPECIFICAÇÃO DAS DESPESAS"), 6);
    session.expectLayoutFits();
}

// A database without the fund: every line of 11C at zero, 11B with its headers and zero
// totals.
TEST(FundebApplication, WithoutTheFundEverythingIsZero) {
    // An empty scenario, with no accounts, receipts or allotments.
    Session session([](Scenario&) {});
    auto movement = session.module<annexes::TDmEnsino11C>(12);
    movement->Imprimir();
    EXPECT_TRUE(movement->printed());
    const QStringList values =
        session.textsOf("ppValor1") + session.textsOf("ppValor2") + session.textsOf("ppValor3");
    // 19 + 3 + 1 = 23 values across the three sections, all printed as zero.
    EXPECT_EQ(values, QStringList(23, "0,00"));

    auto application = session.module<annexes::TDmEnsino11B>(12);
    application->Imprimir();
    EXPECT_TRUE(application->printed());
    // No rows, yet the general totals still print.
    EXPECT_EQ(application->mainDataset()->recordCount(), 0);
    for (const char* total : {"TOTAUTORIZADO", "TOTEMPENHADO", "TOTLIQUIDADO", "TOTPAGO"})
        EXPECT_EQ(session.textsOf(total), QStringList{"0,00"}) << total;
    EXPECT_TRUE(session.texts().contains("TOTAIS GERAL"));
    EXPECT_TRUE(session.texts().contains("ANEXO XI B"));
}

// SQL mode, after printing: 11B lists its statement with the header in one window, 11C the
// header and its three statements in another.
TEST(FundebApplication, SqlModeListsTheStatementsAfterPrinting) {
    Session session(writeScenario);
    session.dmTce.SQL_TAG = 1;
    const struct {
        const char* model;
        int statements;
        std::function<std::unique_ptr<annexes::AnnexModule>()> create;
    } cases[] = {
        {"QARVEL ENSINO - ANEXO XI B", 1,
         [&session] {
             return session.module<annexes::TDmEnsino11B>(12);
         }},
        {"QARVEL ENSINO - ANEXO XI C", 3,
         [&session] {
             return session.module<annexes::TDmEnsino11C>(12);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Clears the earlier listings so each case sees only its own window.
        session.ui.clear();
        auto module = c.create();
        module->Imprimir();
        const QStringList listings = session.listings();
        ASSERT_EQ(listings.size(), 1);
        EXPECT_TRUE(listings[0].contains(QStringLiteral("Modelo: ") + c.model));
        EXPECT_TRUE(listings[0].contains(QString::fromUtf8("Inst. Normativa 022/2007 - Educação")));
        // One "SQL: " per statement: one for 11B, three for 11C.
        EXPECT_EQ(listings[0].count("SQL: "), c.statements);
        for (const QString& sql : module->statementsRun())
            EXPECT_TRUE(listings[0].contains(sql));
    }
    // The last case run is 11C, so this listing holds its section 3 statement.
    EXPECT_TRUE(session.listings()[0].contains("SELECT * FROM SPX_RO_IN22_TC11C(3)\nORDER BY "
                                               "OUT_SEQUENCIA"));
}

// Neither annex applies the selection: an entity typed with quotes and SQL only titles the
// page, and the statements stay as they are.
TEST(FundebApplication, TheSelectionOnlyTitlesThePage) {
    Session session(writeScenario);
    const QString name = QString::fromUtf8("ENTIDADE 'X'; DROP TABLE DESDIS; --");
    // The selection holds quotes and SQL text, and the entity name is printed as given.
    auto module = session.module<annexes::TDmEnsino11B>(12, "1' OR '1'='1", name);
    module->Imprimir();
    // The same eight rows as the run without this selection.
    EXPECT_EQ(module->mainDataset()->recordCount(), 8);
    EXPECT_TRUE(session.texts().contains(name));
    for (const QString& sql : module->statementsRun())
        EXPECT_FALSE(sql.contains("OR '1'='1") || sql.contains("DROP")) << sql.toStdString();
    auto movement = session.module<annexes::TDmEnsino11C>(12, "1' OR '1'='1", name);
    movement->Imprimir();
    // 11C's statements differ only by section number, whatever the selection.
    EXPECT_EQ(movement->statementsRun(),
              QStringList({"SELECT * FROM SPX_RO_IN22_TC11C(1)\nORDER BY OUT_SEQUENCIA",
                           "SELECT * FROM SPX_RO_IN22_TC11C(2)\nORDER BY OUT_SEQUENCIA",
                           "SELECT * FROM SPX_RO_IN22_TC11C(3)\nORDER BY OUT_SEQUENCIA"}));
}

// Values near the largest the boxes hold, long action, sub-function and entity names, and
// enough allotments in one sub-function to run over a page: its header repeats there.
TEST(FundebApplication, LimitValuesAndLongNamesFitTheirBoxes) {
    Session session([](Scenario& s) {
        // One fund detail whose opening is the largest value and whose closing is its negative.
        s.bankAccount("7001", 1, "001", "1234-5", "111110000", "002", "002");
        detail(s, "7001", 1, "1.112.0000", "9999999999.99", "-9999999999.99");
        // A sub-function name cut to 60 characters.
        s.rows().insert(
            "TABSUBFUNCAO",
            {{"SUBFUNCAO", fixture::text("361")},
             {"NOME", fixture::text(QString::fromUtf8("ENSINO FUNDAMENTAL E EDUCAÇÃO BÁSICA DE "
                                                      "TEMPO INTEGRAL DA REDE MUNICIPAL")
                                        .left(60))}});
        const QString longName =
            QString::fromUtf8("MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO FUNDAMENTAL ").repeated(3);
        // Sixty allotments in 361, each with a 120-character action name, push the group onto a
        // second page.
        for (int n = 0; n < 60; ++n) {
            const QString action = QString::number(3000 + n);
            s.rows().insert("TABPROJATIV", {{"PROJATIV", fixture::text(action)},
                                            {"NOME", fixture::text(longName.left(120))}});
            Scenario::Allotment a;
            a.ficha = n + 1;
            a.funcao = "12";
            a.subfuncao = "361";
            a.projativ = action;
            a.catec = "3.3.90.39.99";
            a.fonteStn = "1.112.0000";
            a.dotac = "9999999999.99";
            s.allotment(a);
        }
        // 9 999 999 999.99 − 19 999 999 999.98 = −9 999 999 999.99 becomes ficha 1's authorised
        // value, the first in ppDBText4.
        s.change(1, "-19999999999.98", QDate(2023, 2, 1));
        Scenario::Commitment c;
        c.ficha = 2;
        c.value = "9999999999.99";
        c.date = QDate(2023, 3, 1);
        const int pkemp = s.commitment(c);
        s.liquidation(pkemp, "9999999999.99", QDate(2023, 3, 2));
        // Ficha 2 is committed, liquidated and paid at the limit, giving the second value in
        // ppDBText5.
        s.payment(pkemp, "9999999999.99", QDate(2023, 3, 3), "7001");
    });
    auto application = session.module<annexes::TDmEnsino11B>(
        12, "1",
        QString::fromUtf8("FUNDO MUNICIPAL DE MANUTENÇÃO E DESENVOLVIMENTO DA EDUCAÇÃO "
                          "BÁSICA E DE VALORIZAÇÃO DOS PROFISSIONAIS"));
    application->Imprimir();
    session.expectLayoutFits();
    // Proves the 361 group did run past the first page.
    ASSERT_GE(session.pages.pageCount(), 2);
    EXPECT_EQ(session.textsOf("ppDBText4").value(0), "-9.999.999.999,99");
    EXPECT_EQ(session.textsOf("ppDBText5").value(1), "9.999.999.999,99");
    // The group's header on the first page and again where it continues.
    EXPECT_GE(session.textsOf("ppDBText1").size(), 2);

    auto movement = session.module<annexes::TDmEnsino11C>(12);
    movement->Imprimir();
    session.expectLayoutFits();
    // Item 3 shows the opening balance, and index 17 is item 9, the negative closing, compared
    // with surrounding spaces trimmed.
    EXPECT_EQ(session.textsOf("ppValor1").value(0), "9.999.999.999,99");
    EXPECT_EQ(session.textsOf("ppValor1").value(17).trimmed(), "-9.999.999.999,99");
}
