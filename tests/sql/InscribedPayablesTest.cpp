// Payables inscribed at 31 December with tied resources and the bank balances backing them
// (education excluding FUNDEB, FUNDEB, health).
#include "tests/sql/ProcedureDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Coding of one allotment as the procedures read it. The defaults place it on education (funcao
// 12, subfuncao 361) with source 1.111, and each builder changes only the fields its case turns
// on. A null pointer or a zero fonro is written as a default fb::Value.
struct AllotmentCoding {
    int ficha = 0;
    const char* group = "001";
    const char* code = "001";
    const char* funcao = "12";
    const char* subfuncao = "361";
    const char* fonte = "1.111";
    const char* tipo = "";
    const char* tipoVorn = nullptr;
    const char* tipoMsc = nullptr;
    int fonro = 0;
    bool restos = false; // a payable of an earlier year
    const char* extra = "N";
    const char* balco = "";
};

// Starts from the defaults, so callers set only what differs from an education allotment with
// source 1.111.
AllotmentCoding coding(int ficha, const char* group, const char* code = "001") {
    AllotmentCoding c;
    c.ficha = ficha;
    c.group = group;
    c.code = code;
    return c;
}

// Writes the allotment through the scenario, then sets TIPO_VORN, TIPO_MSC and FONRO with an
// UPDATE keyed by ficha. That UPDATE only finds the row because s.allotment runs first.
void codedAllotment(Scenario& s, const AllotmentCoding& c) {
    Scenario::Allotment a;
    a.ficha = c.ficha;
    a.vingrupo = c.group;
    a.vincodigo = c.code;
    a.funcao = c.funcao;
    a.subfuncao = c.subfuncao;
    a.fonteStn = c.fonte;
    a.tipo = c.tipo;
    a.dotac = "10000";
    // An earlier-year payable overrides extra and balco with 'S' and 321110000, whatever the
    // coding holds. FUNDEB case 25 has 'S' with another balco and is left out.
    a.extra = c.restos ? QStringLiteral("S") : QString::fromLatin1(c.extra);
    a.balco = c.restos ? QStringLiteral("321110000") : QString::fromLatin1(c.balco);
    s.allotment(a);
    s.rows().execute("UPDATE DESDIS SET TIPO_VORN = ?, TIPO_MSC = ?, FONRO = ? WHERE FICHA = ?",
                     {c.tipoVorn ? fb::Value::text(c.tipoVorn) : fb::Value(),
                      c.tipoMsc ? fb::Value::text(c.tipoMsc) : fb::Value(),
                      c.fonro ? fb::Value::integer(c.fonro) : fb::Value(),
                      fb::Value::integer(c.ficha)});
}

// Returns whatever Scenario::commitment returns; codif names one of the creditors 1 to 3 that
// people() registers.
int commit(Scenario& s, int pkemp, int ficha, const char* value, int codif, const QDate& date) {
    Scenario::Commitment c;
    c.pkemp = pkemp;
    c.ficha = ficha;
    c.value = value;
    c.codif = codif;
    c.date = date;
    return s.commitment(c);
}

// How a payable of an earlier year was coded in the exercise it was committed in.
void earlierCoding(Scenario& s, int pkemp, const char* cfpro, const char* tipoVorn,
                   const char* fonte, const char* tipoMsc = nullptr) {
    // Updates the DESPES row of pkemp, so it must follow the commit of that pkemp. A null tipoVorn
    // or tipoMsc writes a default fb::Value.
    s.rows().execute("UPDATE DESPES SET CFPRO_ANT = ?, TIPO_VORN = ?, FONTE_STN = ?, "
                     "TIPO_MSC = ? WHERE PKEMP = ?",
                     {fb::Value::text(cfpro), tipoVorn ? fb::Value::text(tipoVorn) : fb::Value(),
                      fb::Value::text(fonte), tipoMsc ? fb::Value::text(tipoMsc) : fb::Value(),
                      fb::Value::integer(pkemp)});
}

// Every account gets bank '001' and agency '1234-5', which kAccount expects before the account
// number. The UPDATE then replaces the type, so cases can mark 'EA', 'FA' or 'SA' instead of 'FU'.
void account(Scenario& s, const char* conta, const char* group, const char* code, const char* saldo,
             const char* tipo = "FU") {
    s.bankAccount(conta, 1, "001", "1234-5", "111110000", group, code, saldo);
    s.rows().execute("UPDATE DESCON SET TIPO = ? WHERE CONTA = ?",
                     {fb::Value::text(tipo), fb::Value::text(conta)});
}

void people(Scenario& s) {
    s.unit("01", "002", "01", "0100201", "SECRETARIA MUNICIPAL DE EDUCAÇÃO E CULTURA");
    s.creditor(1, "CONSTRUTORA ALFA LTDA", "11.111.111/0001-11");
    s.creditor(2, "PAPELARIA BETA", "22.222.222/0001-22");
    s.creditor(3, "GAMA SERVIÇOS", "33.333.333/0001-33");
}

// Education resources excluding FUNDEB. Inscribed (committed - paid) per link, in the order
// the accounts back them:
//  001/001 (one account of 600): 1 ALFA 1 000; 2 BETA 150 (paid 50)
//  001/002 (accounts of 400 and 1 000): 3 ALFA 300; 4 BETA 500; 5 GAMA -20 (paid more)
//  002/001 (earlier years; its account key sorts before the links above): 6 ALFA 300, 7 BETA 200
//  009/009 (not a registered link; its account does not count): 12 GAMA 100, no type at all
// Left out: 8 (earlier-year coding not education), 9 (crèche on an 'EF' stage), 10 (untied
// source), 11 (paid).
void writeEducation(Scenario& s, int year) {
    people(s);
    s.link("001", "001", "MDE - RECURSOS PRÓPRIOS");
    s.link("001", "002", "MDE - EDUCAÇÃO INFANTIL");
    s.link("002", "001", "MDE - EXERCÍCIOS ANTERIORES");
    // Ficha 1 (type EF on 001/001) carries commitments 1, 2 and 11.
    AllotmentCoding c = coding(1, "001");
    c.tipo = "EF";
    codedAllotment(s, c);
    // Ficha 2 on 001/002 is infant education (subfuncao 365, type EI) and carries commitments 3, 4
    // and 5.
    c = coding(2, "001", "002");
    c.subfuncao = "365";
    c.fonte = "1.001";
    c.tipo = "EI";
    c.tipoVorn = "CR";
    c.tipoMsc = "ED";
    codedAllotment(s, c);
    // Ficha 3 is the earlier-year allotment on 002/001; its commitments take their education
    // coding from earlierCoding.
    c = coding(3, "002");
    c.subfuncao = "122";
    c.fonte = "1.500";
    c.restos = true;
    codedAllotment(s, c);
    // Ficha 4 pairs subfuncao 365 with TIPO_VORN 'EF', the crèche-on-'EF' case that keeps
    // commitment 9 out.
    c = coding(4, "001");
    c.subfuncao = "365";
    c.tipoVorn = "EF";
    codedAllotment(s, c);
    // Ficha 5 differs from the defaults only by source 1.500, the untied source that keeps
    // commitment 10 out.
    c = coding(5, "001");
    c.fonte = "1.500";
    codedAllotment(s, c);
    // Ficha 6 sits on 009/009, which gets no s.link call.
    c = coding(6, "009", "009");
    c.subfuncao = "366";
    codedAllotment(s, c);

    const QDate may(year, 5, 2);
    commit(s, 1, 1, "1000", 1, may);
    commit(s, 2, 1, "200", 2, may);
    // Commitment 2 inscribes 200 - 50 = 150.
    s.payment(2, "50", may.addDays(5), "1001");
    commit(s, 3, 2, "300", 1, may);
    commit(s, 4, 2, "500", 2, may);
    commit(s, 5, 2, "100", 3, may);
    // Paying 120 on a commitment of 100 leaves -20, which the expected rows keep as a negative
    // line on account 2002.
    s.payment(5, "120", may.addDays(5), "2001");
    commit(s, 6, 3, "300", 1, QDate(year - 1, 11, 3));
    earlierCoding(s, 6, "12.361.0001.2001", nullptr, "1.111");
    commit(s, 7, 3, "200", 2, QDate(year - 1, 11, 3));
    earlierCoding(s, 7, "12.365.0001.2001", "PE", "1.001", "ED");
    // Earlier-year coding with TIPO_VORN 'EF' on subfuncao 365 drops commitment 8.
    commit(s, 8, 3, "400", 3, QDate(year - 1, 11, 3));
    earlierCoding(s, 8, "12.365.0001.2001", "EF", "1.111");
    commit(s, 9, 4, "100", 1, may);
    commit(s, 10, 5, "100", 1, may);
    // Commitment 11 is paid in full on its own date, so nothing is inscribed.
    commit(s, 11, 1, "80", 3, may);
    s.payment(11, "80", may, "1001");
    commit(s, 12, 6, "100", 3, may);
    // With TPEM cleared, the commitment prints as '12/2006-' with no suffix.
    s.rows().execute("UPDATE DESPES SET TPEM = NULL WHERE PKEMP = 12");

    // Within a link, accounts are used in key order. For 001/001 that is 1001 (600) then 1002 (0);
    // for 001/002 it is 2001 (400) then 2002 (1 000).
    account(s, "1001", "001", "001", "600");
    account(s, "1002", "001", "001", "0");
    account(s, "2001", "001", "002", "400");
    account(s, "2002", "001", "002", "1000");
    // 0500 backs 002/001. 9001 holds 500, but its link is not registered, so commitment 12 stays
    // unbacked.
    account(s, "0500", "002", "001", "700");
    account(s, "9001", "009", "009", "500");
}

// The columns that tell the allocation apart: commitment, source, amount, bank, agency,
// account.
QStringList allocation(test::ProcedureDatabase& db, const QString& call) {
    // Six columns are enough to see how each inscribed amount was split across accounts; call is
    // appended after FROM as given.
    return test::rowsAsText(db.select("SELECT OUT_EMPENHO, OUT_FONTERECURSO, OUT_VLINSCRITO, "
                                      "OUT_BANCO, OUT_AGENCIA, OUT_CONTA FROM " +
                                      call));
}

QStringList rows(test::ProcedureDatabase& db, const QString& call) {
    return test::rowsAsText(db.select("SELECT * FROM " + call));
}

// Bank and agency as account() writes them, followed by the account number.
const char* const kAccount = " | 001 | 1234-5 | ";
// Bank, agency and account all null, each printed as '-' by rowsAsText.
const char* const kUnbacked = " | - | - | -";

} // namespace

TEST(InscribedPayables, EducationSpreadsEachCommitmentOverItsLinksBalancesInAccountOrder) {
    // The exercise is 2006, so commitments dated in 2005 show year 2005 as earlier payables.
    test::ProcedureDatabase db(2006);
    db.write([](Scenario& s) { writeEducation(s, 2006); });
    const QString ef = " | EF - ENSINO FUNDAMENTAL | ";
    const QString ei = " | EI - ENSINO INFANTIL | ";
    const QString eo = " | EO - ENSINO OUTROS | ";
    // Commitment 1's 1 000 takes all 600 of account 1001, and account 1002 has 0, so 400 stays
    // unbacked. A commitment split over several rows carries '*'.
    const QStringList link001 = {"1/2006-OR*" + ef + "600.00" + kAccount + "1001",
                                 "1/2006-OR*" + ef + "400.00" + kUnbacked,
                                 // The link's accounts are used up.
                                 "2/2006-OR" + ef + "150.00" + kUnbacked};
    // Commitment 3 takes 300 of 2001's 400. Commitment 4 takes the other 100 plus 400 of 2002,
    // leaving 600 there for commitment 5's -20.
    const QStringList link002 = {"3/2006-OR" + ei + "300.00" + kAccount + "2001",
                                 "4/2006-OR*" + ei + "100.00" + kAccount + "2001",
                                 "4/2006-OR*" + ei + "400.00" + kAccount + "2002",
                                 "5/2006-OR" + ei + "-20.00" + kAccount + "2002"};
    // A new link starts again from its own first account.
    const QStringList earlier = {"6/2005-OR" + eo + "300.00" + kAccount + "0500",
                                 "7/2005-OR" + eo + "200.00" + kAccount + "0500"};
    // Commitment 12 falls under EO with no type at all, and 9001 does not back it.
    const QStringList unregistered = {"12/2006-" + eo + "100.00" + kUnbacked};

    // An empty filter and a NULL filter both select every link.
    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC06('', '')"),
              link001 + link002 + earlier + unregistered);
    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC06(NULL, NULL)"),
              link001 + link002 + earlier + unregistered);
    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC06('001', '')"), link001 + link002);
    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC06('001', '002')"), link002);
    // Code '001' alone matches 001/001 and 002/001 but not 001/002.
    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC06('', '001')"), link001 + earlier);
    // A group with no registered link yields no rows.
    EXPECT_TRUE(allocation(db, "SPX_RO_IN14_TC06('003', '')").isEmpty());

    // The full row holds document, creditor, commitment, commitment key, date, functional code,
    // type, unit, value, bank, agency and account.
    EXPECT_EQ(
        rows(db, "SPX_RO_IN14_TC06('001', '002')").first(),
        QString("11.111.111/0001-11 | CONSTRUTORA ALFA LTDA | 3/2006 | 3/2006-OR | 2006-05-02 | "
                "12.365.0001.2001 | EI - ENSINO INFANTIL | "
                "0100201 - SECRETARIA MUNICIPAL DE EDUCAÇÃO E CULTURA | 300.00 | 001 | 1234-5 | "
                "2001"));
}

TEST(InscribedPayables, EducationUpTo2005NamesTheLink) {
    test::ProcedureDatabase db(2005);
    db.write([](Scenario& s) { writeEducation(s, 2005); });
    // Up to 2005 the source column holds the link's description instead of the type.
    EXPECT_EQ(
        allocation(db, "SPX_RO_IN14_TC06('002', '001')"),
        (QStringList{
            "6/2004-OR | MDE - EXERCÍCIOS ANTERIORES | 300.00" + QString(kAccount) + "0500",
            "7/2004-OR | MDE - EXERCÍCIOS ANTERIORES | 200.00" + QString(kAccount) + "0500"}));
    // The unregistered link 009/009 has no description, so that column prints '-'.
    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC06('009', '')"),
              QStringList{"12/2005- | - | 100.00" + QString(kUnbacked)});
}

namespace {

// FUNDEB, by the commitment's type. Inscribed (committed + annulled - paid):
//  003/001 (a deposit account 'EA' first, then accounts of 500 and 100): 21 ALFA 'FM' 400
//  (800, 300 annulled, 100 paid); 22 BETA 'FO' 300
//  003/002 (earlier years): 24 GAMA 'FM' 250
// Left out: 23 (no type), 25 (extra-budgetary, not a payable of an earlier year).
void writeFundeb(Scenario& s, int year) {
    people(s);
    s.link("003", "001", "FUNDEB");
    s.link("003", "002", "FUNDEB - EXERCÍCIOS ANTERIORES");
    AllotmentCoding c = coding(1, "003");
    c.tipo = "FM";
    codedAllotment(s, c);
    c = coding(2, "003");
    c.tipo = "FO";
    codedAllotment(s, c);
    // Ficha 3 has no type, so commitment 23 gets none when types are copied and is left out.
    codedAllotment(s, coding(3, "003"));
    c = coding(4, "003", "002");
    c.tipo = "FM";
    c.restos = true;
    codedAllotment(s, c);
    // Ficha 5 is extra-budgetary with balco 218810000 rather than 321110000, which keeps
    // commitment 25 out.
    c = coding(5, "003");
    c.tipo = "FO";
    c.extra = "S";
    c.balco = "218810000";
    codedAllotment(s, c);

    const QDate june(year, 6, 10);
    // Commitment 21: 800 committed, 300 annulled and 100 paid leave 400 inscribed.
    commit(s, 21, 1, "800", 1, june);
    s.payment(21, "100", june.addDays(9), "4001");
    commit(s, 22, 2, "300", 2, june);
    commit(s, 23, 3, "100", 3, june);
    commit(s, 24, 4, "250", 3, QDate(year - 1, 10, 1));
    commit(s, 25, 5, "90", 3, june);
    s.annulment(21, 1, "300", june.addDays(3));
    // Copies each allotment's TIPO onto its commitments. It runs after every commit, so
    // commitments 21 to 25 all take their allotment's type.
    s.rows().execute("UPDATE DESPES D SET D.TIPO = "
                     "(SELECT B.TIPO FROM DESDIS B WHERE B.FICHA = D.FICHA)");

    // 4000 comes first by key and holds 5 000, yet the expected rows never draw on this 'EA'
    // deposit account.
    account(s, "4000", "003", "001", "5000", "EA");
    account(s, "4001", "003", "001", "500");
    // 4002 has type 'FA' and still backs commitment 22.
    account(s, "4002", "003", "001", "100", "FA");
    account(s, "4101", "003", "002", "1000");
}

} // namespace

TEST(InscribedPayables, FundebBacksTheNetOfAnnulmentsWithTheFundsAccounts) {
    test::ProcedureDatabase db(2006);
    db.write([](Scenario& s) { writeFundeb(s, 2006); });
    const QString fm = " | FM - FUNDEB MAGISTERIO (60%) | ";
    const QString fo = " | FO - FUNDEB OUTROS (40%) | ";
    // Commitment 21's 400 leaves 100 of 4001's 500. Commitment 22's 300 takes that 100 and all 100
    // of 4002, and leaves 100 unbacked.
    const QStringList current = {"21/2006-OR" + fm + "400.00" + kAccount + "4001",
                                 "22/2006-OR*" + fo + "100.00" + kAccount + "4001",
                                 "22/2006-OR*" + fo + "100.00" + kAccount + "4002",
                                 "22/2006-OR*" + fo + "100.00" + kUnbacked};
    const QStringList earlier = {"24/2005-OR" + fm + "250.00" + kAccount + "4101"};

    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC11('', '')"), current + earlier);
    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC11('003', NULL)"), current + earlier);
    // Code '002' selects only the earlier-years link.
    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC11('003', '002')"), earlier);
    EXPECT_TRUE(allocation(db, "SPX_RO_IN14_TC11('001', '')").isEmpty());
    // The source comes before the functional code here.
    EXPECT_EQ(rows(db, "SPX_RO_IN14_TC11('003', '002')"),
              QStringList{"33.333.333/0001-33 | GAMA SERVIÇOS | 24/2005 | 24/2005-OR | "
                          "2005-10-01 | FM - FUNDEB MAGISTERIO (60%) | 12.361.0001.2001 | "
                          "0100201 - SECRETARIA MUNICIPAL DE EDUCAÇÃO E CULTURA | 250.00 | 001 | "
                          "1234-5 | 4101"});

    // In an exercise of 2005 the column names the link, 'FUNDEB', where 2006 prints the type.
    test::ProcedureDatabase early(2005);
    early.write([](Scenario& s) { writeFundeb(s, 2005); });
    EXPECT_EQ(allocation(early, "SPX_RO_IN14_TC11('003', '001')").first(),
              "21/2005-OR | FUNDEB | 400.00" + QString(kAccount) + "4001");
}

namespace {

// Health resources of source 47 on a registered link. Inscribed:
//  005/001 (accounts 5001 numbered 99999-9 with 100, 5002 numbered 11111-1 with 1 000):
//  31 ALFA 300; 34 GAMA 500 (earlier year, coded as health when committed)
// Left out: 32 (another source), 33 (link not registered), 35 (not health).
void writeHealth(Scenario& s, int year) {
    people(s);
    s.link("005", "001", "SAÚDE - RECURSOS PRÓPRIOS");
    // Template coding for health (funcao 10, subfuncao 301, source 1.211, FONRO 47); its ficha 0
    // is replaced before each use.
    AllotmentCoding health = coding(0, "005");
    health.funcao = "10";
    health.subfuncao = "301";
    health.fonte = "1.211";
    health.fonro = 47;
    AllotmentCoding c = health;
    c.ficha = 1;
    codedAllotment(s, c);
    // Ficha 2 keeps ficha 1's coding but has FONRO 48, so commitment 32 is left out.
    c.ficha = 2;
    c.fonro = 48;
    codedAllotment(s, c);
    c = health;
    c.ficha = 3;
    // Code 009 under group 005 has no registered link, so commitment 33 is left out.
    c.code = "009";
    codedAllotment(s, c);
    // Ficha 4 is an earlier-year allotment; commitment 34's health coding from its own exercise
    // comes from earlierCoding.
    c = health;
    c.ficha = 4;
    c.subfuncao = "302";
    c.fonte = "1.500";
    c.restos = true;
    codedAllotment(s, c);
    c = health;
    c.ficha = 5;
    // Funcao 12 takes ficha 5 out of health, so commitment 35 is left out.
    c.funcao = "12";
    codedAllotment(s, c);

    const QDate april(year, 4, 20);
    commit(s, 31, 1, "300", 1, april);
    commit(s, 32, 2, "70", 2, april);
    commit(s, 33, 3, "80", 2, april);
    commit(s, 34, 4, "500", 3, QDate(year - 1, 9, 9));
    earlierCoding(s, 34, "10.302.0001.2001", nullptr, "1.001", "SD");
    commit(s, 35, 5, "60", 2, april);

    account(s, "5001", "005", "001", "100", "SA");
    account(s, "5002", "005", "001", "1000", "SA");
    // IIF gives 5001 the number 99999-9 and every other row (here only 5002) 11111-1, so number
    // order is the reverse of key order.
    s.rows().execute("UPDATE DESCON SET CONTAC = IIF(CONTA = '5001', '99999-9', '11111-1')");
}

} // namespace

TEST(InscribedPayables, HealthPrintsTheAccountNumberButFollowsTheAccountKeys) {
    test::ProcedureDatabase db(2006);
    db.write([](Scenario& s) { writeHealth(s, 2006); });
    const QString link = " | SAÚDE - RECURSOS PRÓPRIOS | ";
    // Keys order the accounts 5001 then 5002. Commitment 31's 300 takes 100 from 5001 and 200 from
    // 5002. Commitment 34's 500 comes from 5002's remaining 800. The rows print CONTAC, not the
    // key.
    const QStringList expected = {"31/2006-OR*" + link + "100.00" + kAccount + "99999-9",
                                  "31/2006-OR*" + link + "200.00" + kAccount + "11111-1",
                                  "34/2005-OR" + link + "500.00" + kAccount + "11111-1"};
    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC16('', '')"), expected);
    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC16('005', '')"), expected);
    EXPECT_EQ(allocation(db, "SPX_RO_IN14_TC16('005', '001')"), expected);
    // 005/009 is not a registered link.
    EXPECT_TRUE(allocation(db, "SPX_RO_IN14_TC16('005', '009')").isEmpty());
    EXPECT_EQ(
        rows(db, "SPX_RO_IN14_TC16('', '')").last(),
        QString("33.333.333/0001-33 | GAMA SERVIÇOS | 34/2005 | 34/2005-OR | 2005-09-09 | "
                "10.302.0001.2001 | SAÚDE - RECURSOS PRÓPRIOS | "
                "0100201 - SECRETARIA MUNICIPAL DE EDUCAÇÃO E CULTURA | 500.00 | 001 | 1234-5 | "
                "11111-1"));
}
