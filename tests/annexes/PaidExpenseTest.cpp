// Education Annexes 02, 03A, 08, 09 and health Annex 13A: expenses paid in the month.
#include "annexes/in22/TDmEnsino2_2006.h"
#include "annexes/in22/TDmEnsino3A_2006.h"
#include "annexes/in22/TDmEnsino8_2006.h"
#include "annexes/in22/TDmEnsino9_2006.h"
#include "annexes/in22/TDmSaude13_2005A.h"
#include "data/firebird/FirebirdError.h"
#include "tests/annexes/In22Session.h"

#include <gtest/gtest.h>

using namespace qarvel;
using test::In22Session;
using test::joinedRows;

namespace {

enum class Member { E02, E03A, E08, E09, S13A };

// Builds the module for `member` through the session, with the month and entity handed over, and
// prints it. The module is returned so callers can read its main dataset, statements and printed
// state afterwards. A `fb::FirebirdError` thrown by `Imprimir` leaves `print` without a module,
// which the hostile-entity test expects.
std::unique_ptr<annexes::AnnexModule> print(In22Session& session, Member member, int month,
                                            const QString& entity = QString()) {
    std::unique_ptr<annexes::AnnexModule> module;
    switch (member) {
    case Member::E02:
        module = session.module<annexes::TDmEnsino2_2006>(month, entity);
        break;
    case Member::E03A:
        module = session.module<annexes::TDmEnsino3A_2006>(month, entity);
        break;
    case Member::E08:
        module = session.module<annexes::TDmEnsino8_2006>(month, entity);
        break;
    case Member::E09:
        module = session.module<annexes::TDmEnsino9_2006>(month, entity);
        break;
    case Member::S13A:
        module = session.module<annexes::TDmSaude13_2005A>(month, entity);
        break;
    }
    module->Imprimir();
    return module;
}

struct Payer {
    fixture::Scenario& s;

    // An allotment of the kind given; the functional code follows function and sub-function.
    int allotment(int ficha, int empresa, const char* funcao, const char* subfuncao,
                  const char* fonte, const char* vingrupo, const char* vincodigo,
                  const char* tipo = "", int fonro = 0, const char* balco = "") {
        fixture::Scenario::Allotment a;
        a.ficha = ficha;
        a.empresa = empresa;
        a.funcao = funcao;
        a.subfuncao = subfuncao;
        a.projativ = QString::number(2000 + ficha);
        a.catec = QStringLiteral("3.3.90.%1").arg(30 + ficha);
        a.fonteStn = fonte;
        a.vingrupo = vingrupo;
        a.vincodigo = vincodigo;
        a.tipo = tipo;
        a.fonro = fonro;
        // Only a non-empty `balco` marks the allotment as extra. Allotments 6 and 12 pass
        // "323610000" and print as EXTRA lines in 03A and 13A.
        if (*balco) {
            a.extra = "S";
            a.balco = balco;
        }
        s.allotment(a);
        // Registers the action's name as "ACAO <ficha>" so the page and the lines read "2001 -
        // ACAO 1".
        s.rows().insert("TABPROJATIV",
                        {{"PROJATIV", fixture::text(a.projativ)},
                         {"NOME", fixture::text(QStringLiteral("ACAO %1").arg(ficha))}});
        return ficha;
    }

    // A commitment of process "P<key>" on the allotment.
    int commitment(int pkemp, int ficha) {
        // Every commitment is 100000.00, dated 1 February 2023, with process "P" plus its key: key
        // 14 gives "P14". The key that `s.commitment` returns is passed back.
        fixture::Scenario::Commitment e;
        e.pkemp = pkemp;
        e.ficha = ficha;
        e.value = "100000.00";
        e.date = QDate(2023, 2, 1);
        e.proc = QStringLiteral("P%1").arg(pkemp);
        return s.commitment(e);
    }
};

// Accounts of registered links and one ("X") whose link is not in the register; allotments
// of every member and of nearly every member (wrong source, function, state source, link);
// payments of March, one split over two accounts, two on one day from one account, and one
// of February.
void writeScenario(fixture::Scenario& s) {
    // Registers only these four links, so "009/009", used below, stays out of the register.
    for (const auto& [group, code] : std::initializer_list<std::pair<const char*, const char*>>{
             {"002", "001"}, {"002", "002"}, {"002", "003"}, {"003", "001"}})
        s.link(group, code, QStringLiteral("VINCULO %1/%2").arg(group, code));
    const struct {
        const char* conta;
        const char* group;
        const char* code;
    } accounts[] = {{"E1", "002", "001"},  {"E2", "002", "001"}, {"F60", "002", "002"},
                    {"F40", "002", "003"}, {"S1", "003", "001"}, {"X", "009", "009"}};
    // Each account gets a bank account and detail 1, both on its own link. "X" is therefore on the
    // unregistered link.
    for (const auto& a : accounts) {
        s.bankAccount(a.conta, 1, "001", "1", "111110000", a.group, a.code);
        s.accountDetail(a.conta, 1, "311101", "MOVIMENTO", a.group, a.code);
    }
    // A second detail of "S1" on the unregistered link. Payment 16 uses it and is left out of 13A.
    s.accountDetail("S1", 2, "312101", "APLICACAO", "009", "009");

    Payer p{s};
    // Allotment 1 is the one 02 lists; 10 differs only in link and 11 only in source. Allotments 2
    // (entity 2), 3 and 6 (the extra) feed 03A. Allotments 4 and 13 feed 08, and 5 feeds 09.
    // Allotments 7, 8 and 12 carry state sources 47 and 10020000 for 13A; 9 carries 99 and is left
    // out.
    p.allotment(1, 1, "12", "365", "1.111.0000", "002", "001", "EI");
    p.allotment(2, 2, "12", "361", "1.001.0000", "002", "001", "EF");
    p.allotment(3, 1, "12", "361", "1.111.0000", "002", "001", "EF");
    p.allotment(4, 1, "12", "361", "1.116.0060", "009", "009", "FM");
    p.allotment(5, 1, "12", "361", "1.116.0040", "002", "003", "FO");
    p.allotment(6, 1, "12", "361", "1.111.0000", "002", "001", "EF", 0, "323610000");
    p.allotment(7, 3, "10", "301", "1.500.1002", "003", "001", "SD", 47);
    p.allotment(8, 3, "10", "122", "1.500.1002", "003", "001", "", 10020000);
    p.allotment(9, 3, "10", "301", "1.500.1002", "003", "001", "SD", 99);
    p.allotment(10, 1, "12", "365", "1.111.0000", "009", "009", "EI");
    p.allotment(11, 1, "12", "365", "1.500.0000", "002", "001", "EI");
    p.allotment(12, 3, "10", "301", "1.500.1002", "003", "001", "SD", 47, "323610000");
    p.allotment(13, 1, "12", "361", "1.112.0000", "002", "002", "FM");

    // Commitments 1 to 13 each sit on the allotment of the same number, so the process number
    // matches the action number.
    for (int pkemp = 1; pkemp <= 13; ++pkemp)
        p.commitment(pkemp, pkemp);
    // Commitment 14 shares allotment 1, so its payments list under "2001 - ACAO 1" as P14.
    p.commitment(14, 1);
    p.commitment(15, 3);
    // Runs after the commitment is written, so P15 keeps allotment 3 but moves to the unregistered
    // link. Its 45.00 is then missing from 03A.
    s.rows().execute("UPDATE DESPES SET VINGRUPO = '009', VINCODIGO = '009' WHERE PKEMP = 15");
    p.commitment(16, 7);

    // Builds a date in 2023, March unless another month is given: `on(20, 2)` is 20 February.
    const auto on = [](int day, int month = 3) {
        return QDate(2023, month, day);
    };
    // One payment split over E1 and E2 on the same day gives two 02 lines, 300.00 and 200.00.
    s.payment(1, on(10), {{"E1", 1, "300.00"}, {"E2", 1, "200.00"}});
    // Two payments of 100.00 and 50.00 on 15/03 from E1 become one line of 150.00. The 40.00 on
    // 16/03 stays apart, so 02 totals 300 + 200 + 150 + 40 = 690.
    s.payment(14, "100.00", on(15), "E1");
    s.payment(14, "50.00", on(15), "E1");
    s.payment(14, "40.00", on(16), "E1");
    // February's payment falls outside March. The next one is paid from "X" on the unregistered
    // link, so 02 leaves it out.
    s.payment(1, "999.00", on(20, 2), "E1");
    s.payment(1, "35.00", on(21), "X");
    s.payment(10, "70.00", on(11), "E1");
    s.payment(11, "80.00", on(11), "E1");
    s.payment(3, "400.00", on(12), "E1");
    s.payment(2, "250.00", on(12), "E2");
    s.payment(6, "90.00", on(13), "E1");
    s.payment(15, "45.00", on(13), "E1");
    s.payment(4, "1000.00", on(14), "F60");
    s.payment(13, "650.00", on(14), "F60");
    s.payment(5, "600.00", on(14), "X");
    // Health lines: 800 + 120 + 60 = 980. Payment 9 (source 99) and payment 16 (detail 2) do not
    // count.
    s.payment(7, "800.00", on(15), "S1");
    s.payment(8, "120.00", on(16), "S1");
    s.payment(9, "50.00", on(16), "S1");
    s.payment(16, "25.00", on(17), "S1", 2);
    s.payment(12, "60.00", on(18), "S1");
}

// Field order for `joinedRows`, whose lines join the values with "|". Education reads the date
// from DTLAN, health from DTPAG.
const QStringList kEducationFields{"PROC", "PROJATIV", "CATEC", "CONTA", "DTLAN", "SUM"};
const QStringList kHealthFields{"PROC", "CFPRO", "CATEC", "CONTA", "DTPAG", "SUM"};

} // namespace

// One line per process, action, element, account and day of March, with the members'
// selections: a payment split over two accounts gives two lines, two on one day from one
// account give one; a link missing from the register leaves the payment out of 02, 03A and
// 13A but not of 08 and 09; only 03A follows the chosen entity.
TEST(PaidExpense, LinesOfEachMemberToTheCent) {
    const struct {
        const char* what;
        Member member;
        const char* entity;
        QStringList lines;
        const char* total;
    } cases[] = {
        {"02: the split payment and the day's two payments",
         Member::E02,
         "",
         {"P1|2001 - ACAO 1|3.3.90.31|E1|10/03|300.00",
          "P1|2001 - ACAO 1|3.3.90.31|E2|10/03|200.00",
          "P14|2001 - ACAO 1|3.3.90.31|E1|15/03|150.00",
          "P14|2001 - ACAO 1|3.3.90.31|E1|16/03|40.00"},
         "690,00"},
        {"02 with an entity chosen lists all the same",
         Member::E02,
         "2",
         {"P1|2001 - ACAO 1|3.3.90.31|E1|10/03|300.00",
          "P1|2001 - ACAO 1|3.3.90.31|E2|10/03|200.00",
          "P14|2001 - ACAO 1|3.3.90.31|E1|15/03|150.00",
          "P14|2001 - ACAO 1|3.3.90.31|E1|16/03|40.00"},
         "690,00"},
        {"03A of every entity, the employer's pension as an extra line",
         Member::E03A,
         "",
         {"P2|2002 - ACAO 2|3.3.90.32|E2|12/03|250.00",
          "P3|2003 - ACAO 3|3.3.90.33|E1|12/03|400.00",
          QString::fromUtf8("P6|EXTRA - Desp. Patr. Previdenciárias|3.3.90.36|E1|13/03|90.00")},
         "740,00"},
        {"03A of the city hall",
         Member::E03A,
         "1",
         {"P3|2003 - ACAO 3|3.3.90.33|E1|12/03|400.00",
          QString::fromUtf8("P6|EXTRA - Desp. Patr. Previdenciárias|3.3.90.36|E1|13/03|90.00")},
         "490,00"},
        {"08: the 60 % sources, the unregistered link included",
         Member::E08,
         "2",
         {"P13|2013 - ACAO 13|3.3.90.43|F60|14/03|650.00",
          "P4|2004 - ACAO 4|3.3.90.34|F60|14/03|1000.00"},
         "1.650,00"},
        {"09: the 40 % source, paid from the unregistered account",
         Member::E09,
         "",
         {"P5|2005 - ACAO 5|3.3.90.35|X|14/03|600.00"},
         "600,00"},
    };
    // One session serves every case, so each print reads the same scenario.
    In22Session session(writeScenario);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto module = print(session, c.member, 3, c.entity);
        QStringList lines = joinedRows(*module->mainDataset(), kEducationFields);
        // Both lists are sorted, so the dataset's row order is not part of the check.
        lines.sort();
        QStringList expected = c.lines;
        expected.sort();
        EXPECT_EQ(lines, expected);
        // The total prints in Brazilian format: 650 + 1000 gives "1.650,00".
        EXPECT_EQ(session.textsOf("TOTALPAGO"), QStringList{c.total});
    }
}

// Health 13A by functional code, the state sources 47 and 10020000 only, the employer's
// pension as EXTRA, a detail whose link is not registered left out; every entity listed.
TEST(PaidExpense, HealthLinesByFunctionalCode) {
    In22Session session(writeScenario);
    // The same three lines and total for no entity and for entity 1 show that 13A ignores the
    // entity.
    for (const char* entity : {"", "1"}) {
        SCOPED_TRACE(entity);
        auto module = print(session, Member::S13A, 3, entity);
        QStringList lines = joinedRows(*module->mainDataset(), kHealthFields);
        lines.sort();
        EXPECT_EQ(lines, QStringList({"P12|10.301.0001.2012|EXTRA|S1|18/03|60.00",
                                      "P7|10.301.0001.2007|3.3.90.37|S1|15/03|800.00",
                                      "P8|10.122.0001.2008|3.3.90.38|S1|16/03|120.00"}));
        EXPECT_EQ(session.textsOf("TOTALPAGO"), QStringList{"980,00"});
    }
}

// The page: titles, columns in order, money in Brazilian format, the total, the place line.
TEST(PaidExpense, PageShowsTitlesColumnsAndTotal) {
    In22Session session(writeScenario);
    const struct {
        Member member;
        QStringList texts;
    } cases[] = {
        {Member::E02,
         {"ANEXO II",
          "DEMONSTRATIVO DAS DESPESAS PAGAS COM EDUCAÇÃO INFANTIL, EXCLUÍDO O FUNDEB (Art. 13)",
          "I. ESPECIFICAÇÃO DAS DESPESAS PAGAS", "Projeto / Atividade", "Valor Pago", "Processo",
          "2001 - ACAO 1", "300,00", "10/03/2023", "TOTAIS", "690,00"}},
        {Member::E03A, {"ANEXO III A", "DO ENSINO FUNDAMENTAL - EXCLUÍDO O FUNDEB (Art. 13)"}},
        {Member::E08,
         {"ANEXO VIII",
          "REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO (60% DO FUNDEB) - (Art. 10 "
          "e 14, I))",
          "1.000,00"}},
        {Member::E09, {"ANEXO IX"}},
        {Member::S13A,
         {"ANEXO XIII A", "Funcional Programatica", "10.301.0001.2007", "EXTRA", "980,00"}},
    };
    for (const auto& c : cases) {
        auto module = print(session, c.member, 3);
        const QStringList texts = session.texts();
        for (const QString& text : c.texts)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        // The place line carries the last day of the month printed, here 31 March.
        EXPECT_TRUE(texts.contains(QString::fromUtf8("PORTO VELHO, 31 de março de 2023")));
        EXPECT_TRUE(texts.contains(QString::fromUtf8("Março/2023")));
    }
}

// A month without payments prints the headers and a total of 0,00.
TEST(PaidExpense, AMonthWithoutPaymentsPrintsAZeroTotal) {
    In22Session session(writeScenario);
    for (Member member : {Member::E02, Member::E03A, Member::E08, Member::E09, Member::S13A}) {
        // The scenario has no payment in July. The module must still print, with an empty dataset
        // and a total of 0,00.
        auto module = print(session, member, 7);
        EXPECT_TRUE(module->printed());
        EXPECT_EQ(module->mainDataset()->recordCount(), 0);
        EXPECT_EQ(session.textsOf("TOTALPAGO"), QStringList{"0,00"});
        EXPECT_TRUE(session.texts().contains("TOTAIS"));
    }
}

// The statement with the month's dates and, for 03A, the entity's condition before the
// grouping; listed once, with its header, after printing.
TEST(PaidExpense, StatementsAndTheirListing) {
    In22Session session(writeScenario);
    session.dmTce.SQL_TAG = 1;
    const struct {
        Member member;
        const char* model;
        const char* instruction;
    } cases[] = {
        {Member::E02, "QARVEL ENSINO - ANEXO II", "Inst. Normativa 022/2007 - Educação"},
        {Member::E03A, "QARVEL ENSINO - ANEXO III A", "Inst. Normativa 022/2007 - Educação"},
        {Member::E08, "QARVEL ENSINO - ANEXO VIII", "Inst. Normativa 022/2007 - Educação"},
        {Member::E09, "QARVEL ENSINO - ANEXO IX", "Inst. Normativa 022/2007 - Educação"},
        {Member::S13A, "QARVEL SAÚDE - ANEXO XIII A", "Inst. Normativa 022/2007 - Saúde"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Clears the session's `ui` before each print, and the next assertions then expect exactly
        // one listing.
        session.ui.clear();
        auto module = print(session, c.member, 2, "1");
        ASSERT_EQ(module->statementsRun().size(), 1);
        const QString sql = module->statementsRun()[0];
        // Month 2 of 2023 spans 01.02 to 28.02, since 2023 is not a leap year.
        EXPECT_TRUE(sql.contains("A.DTLAN BETWEEN '01.02.2023' AND '28.02.2023'"));
        EXPECT_TRUE(sql.endsWith(" GROUP BY 1, 2, 3, 4, 5"));
        // Only 03A adds the entity condition, and it sits just before the grouping, two spaces
        // included.
        EXPECT_EQ(sql.contains("DESDIS.EMPRESA = '1'  GROUP BY"), c.member == Member::E03A);
        const QStringList listings = session.listings();
        ASSERT_EQ(listings.size(), 1);
        EXPECT_TRUE(
            listings[0].contains(QString::fromUtf8("Modelo: ") + QString::fromUtf8(c.model)));
        EXPECT_TRUE(listings[0].contains(QString::fromUtf8(c.instruction)));
        EXPECT_TRUE(listings[0].contains(sql));
    }
}

// Quotes and statements typed as entity never reach the database as SQL.
TEST(PaidExpense, HostileEntitiesLeaveTheDatabaseAlone) {
    In22Session session(writeScenario);
    for (const char* entity : {"1' OR '1'='1", "1'; DELETE FROM RATEIO_PAGAMENTO; --"}) {
        SCOPED_TRACE(entity);
        // 03A puts the entity into its statement, so the quoted text makes the database raise an
        // error. 02 ignores the entity and still returns its four lines.
        EXPECT_THROW(print(session, Member::E03A, 3, entity), fb::FirebirdError);
        auto other = print(session, Member::E02, 3, entity);
        EXPECT_EQ(other->mainDataset()->recordCount(), 4);
    }
    // 21 rows are the split payment's two accounts plus the nineteen single payments. The count is
    // unchanged, so the DELETE typed as entity never ran.
    EXPECT_EQ(session.dm.Conexao.select("SELECT COUNT(*) AS N FROM RATEIO_PAGAMENTO")
                  .value(0, "N")
                  .toInteger(),
              21);
}

// Money at the limits of its box, negative included, and the longest action names, over
// several pages whose column titles open each one.
TEST(PaidExpense, LimitValuesAndLongNamesFitOnEveryPage) {
    In22Session session([](fixture::Scenario& s) {
        s.link("002", "001", "MDE");
        s.link("003", "001", "ASPS");
        // A twelve-character account name tests the width of the account column.
        s.bankAccount("123456789012", 1, "001", "1", "111110000", "002", "001");
        s.bankAccount("S1", 3, "001", "1", "111110000", "003", "001");
        s.accountDetail("S1", 1, "311101", "MOVIMENTO", "003", "001");
        Payer p{s};
        p.allotment(1, 1, "12", "365", "1.111.0000", "002", "001");
        p.allotment(2, 3, "10", "301", "1.500.1002", "003", "001", "SD", 47);
        // Stores the first 120 characters of a long action name, to test the widest action text.
        s.rows().execute(
            QString("UPDATE TABPROJATIV SET NOME = '%1' WHERE PROJATIV = '2001'")
                .arg(QString::fromUtf8(
                         "MANUTENÇÃO E DESENVOLVIMENTO DAS CRECHES E PRÉ-ESCOLAS DA REDE "
                         "MUNICIPAL DE ENSINO, COM AQUISIÇÃO DE MATERIAL PEDAGÓGICO E "
                         "EQUIPAMENTOS ESCOLARES")
                         .left(120)));
        s.rows().execute("UPDATE DESDIS SET CATEC = '3.3.90.39.99' WHERE FICHA = 1");
        fixture::Scenario::Commitment e;
        e.ficha = 1;
        e.value = "9999999999.99";
        e.date = QDate(2023, 3, 1);
        e.proc = "123456/2023";
        const int big = s.commitment(e);
        // The largest value and its negative fall on different days, so each prints on its own
        // line.
        s.payment(big, "9999999999.99", QDate(2023, 3, 2), "123456789012");
        s.payment(big, "-9999999999.99", QDate(2023, 3, 3), "123456789012");
        // Days 4 to 28, three payments a day, add 75 lines of 1000.00 so the page count reaches at
        // least two. Day 4, n 0 gives process "100040/2023".
        for (int day = 4; day <= 28; ++day)
            for (int n = 0; n < 3; ++n) {
                e.proc = QStringLiteral("%1/2023").arg(100000 + day * 10 + n);
                e.value = "1000.00";
                const int paid = s.commitment(e);
                s.payment(paid, "1000.00", QDate(2023, 3, day), "123456789012");
            }
        e.ficha = 2;
        e.proc = "654321/2023";
        e.value = "9999999999.99";
        const int health = s.commitment(e);
        // Health gets only the negative limit, so 13A's value column holds that single text.
        s.payment(health, "-9999999999.99", QDate(2023, 3, 2), "S1");
    });
    auto module = print(session, Member::E02, 3);
    ASSERT_GE(session.pages.pageCount(), 2);
    session.expectLayoutFits();
    const QStringList values = session.textsOf("ppDBText5");
    EXPECT_TRUE(values.contains("9.999.999.999,99"));
    EXPECT_TRUE(values.contains("-9.999.999.999,99"));
    // The column title must appear on every page, not only the first.
    for (int page = 0; page < session.pages.pageCount(); ++page)
        EXPECT_FALSE(session.pages.byItem(page, "titPROJATIVa").empty()) << page;

    print(session, Member::S13A, 3);
    session.expectLayoutFits();
    EXPECT_EQ(session.textsOf("ppDBText6"), QStringList{"-9.999.999.999,99"});
}
