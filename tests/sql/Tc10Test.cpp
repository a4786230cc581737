// Payables carried over at 31 December (Annexes 10A and 10B).
#include "tests/sql/ProcedureDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Commitments of `year` (and two of the year before, on a restos a pagar allotment) and the
// bank accounts of their links. Inscribed as processed (liquidated - paid) / not processed
// (committed - liquidated):
//  1 link 001/001: 1 000 / 0;  2 link 001/002: 100 / 300;  7 and 11 link 002/001: 400 and
//  500 / 0;  9 entity 2, link 003/001: 200 / 0;  10 link 001/001: 0 / 250.
// Left out: 3 ('RD'), 4 ('DA'), 5 (annulled down to what was paid), 8 (extra-budgetary, not a
// resto a pagar), 12 (paid).
void writePayables(Scenario& s, int year) {
    // Entity 2 and unit 0200101 are the sources of the kChamber rows.
    s.entity(2, "CÂMARA MUNICIPAL", 2);
    s.unit("01", "002", "01", "0100201",
           "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO E PLANEJAMENTO URBANO");
    s.unit("02", "001", "01", "0200101", "CÂMARA MUNICIPAL");
    s.creditor(1, "CONSTRUTORA ALFA LTDA", "11.111.111/0001-11");
    s.creditor(2, "PAPELARIA BETA", "22.222.222/0001-22");
    // Allotments of entity 2 get power 02, body 001 and source 2/42/1. The expected rows show
    // these as unit 0200101 and source column 20420001: group digit, code padded to three digits,
    // detail padded to four.
    auto allotment = [&s](int ficha, int empresa, const char* group, const char* code) {
        Scenario::Allotment a;
        a.ficha = ficha;
        a.empresa = empresa;
        a.vingrupo = group;
        a.vincodigo = code;
        a.dotac = "10000";
        if (empresa == 2) {
            a.poder = "02";
            a.orgao = "001";
            a.fonGrupo = 2;
            a.fonCodigo = 42;
            a.fonDetalhe = 1;
        }
        return a;
    };
    s.allotment(allotment(1, 1, "001", "001"));
    s.allotment(allotment(2, 1, "001", "002"));
    // Ficha 3 carries the year-before commitments 7 and 11. Its source 2/20 shows as 10020020 in
    // their rows.
    Scenario::Allotment restos = allotment(3, 1, "002", "001");
    restos.extra = "S";
    restos.balco = "321110000";
    restos.fonCodigo = 2;
    restos.fonDetalhe = 20;
    s.allotment(restos);
    // Extra-budgetary ficha on link 001/001. Its commitment 8 is liquidated but never listed.
    Scenario::Allotment deposits = allotment(4, 1, "001", "001");
    deposits.extra = "S";
    deposits.balco = "218810000";
    s.allotment(deposits);
    s.allotment(allotment(5, 2, "003", "001"));

    const QDate march(year, 3, 1);
    // Only commitment 1 gets a process number. Its first column therefore reads PROC-1, while the
    // others show number/year, e.g. "2/2016".
    auto commitment = [&](int pkemp, int ficha, const char* value, int codif, QDate date,
                          const char* tpem = "OR") {
        Scenario::Commitment c;
        c.pkemp = pkemp;
        c.ficha = ficha;
        c.value = value;
        c.codif = codif;
        c.date = date;
        c.tpem = tpem;
        if (pkemp == 1)
            c.proc = "PROC-1";
        s.commitment(c);
    };
    // Liquidated in full and never paid: 1000 processed, 0 unprocessed.
    commitment(1, 1, "1000", 1, march);
    s.liquidation(1, "1000", march.addDays(9));
    // 500 committed, 200 liquidated, 100 paid: processed 200-100=100, unprocessed 500-200=300.
    commitment(2, 2, "500", 2, march.addMonths(1));
    s.liquidation(2, "200", march.addMonths(1));
    s.payment(2, "100", march.addMonths(2), "1001");
    commitment(3, 1, "300", 1, march, "RD");
    s.liquidation(3, "300", march);
    commitment(4, 1, "300", 1, march, "DA");
    s.liquidation(4, "300", march);
    // 800 less 300 annulled leaves 500, all of it liquidated and paid, so nothing is owed.
    commitment(5, 1, "800", 2, march);
    s.annulment(5, 1, "300", march.addMonths(2));
    s.liquidation(5, "500", march.addMonths(3));
    s.payment(5, "500", march.addMonths(3), "1001");
    commitment(7, 3, "400", 1, QDate(year - 1, 12, 10));
    s.liquidation(7, "400", QDate(year - 1, 12, 20));
    commitment(8, 4, "150", 1, march);
    s.liquidation(8, "150", march);
    commitment(9, 5, "200", 2, march);
    s.liquidation(9, "200", march);
    // Never liquidated: all 250 is unprocessed, and it appears only in the 'B' listing.
    commitment(10, 1, "250", 2, march);
    commitment(11, 3, "500", 2, QDate(year - 1, 11, 5));
    s.liquidation(11, "500", QDate(year - 1, 11, 6));
    commitment(12, 1, "90", 2, march);
    s.liquidation(12, "90", march);
    s.payment(12, "90", march, "1001");

    // The last argument is the balance the spreading draws on. Commitment 1 takes all 600 of 1001,
    // and its remaining 400 gets no account. Account 1002, at 0, never appears.
    s.bankAccount("1001", 1, "001", "1234-5", "111110000", "001", "001", "600");
    s.bankAccount("1002", 1, "001", "1234-5", "111110000", "001", "001", "0");
    // Link 002/001 has 300 and 1000. Commitment 7 takes 300 and then 100, leaving 900 of 2002 to
    // cover all 500 of commitment 11.
    s.bankAccount("2001", 1, "104", "0001-9", "111110000", "002", "001", "300");
    s.bankAccount("2002", 1, "104", "0001-9", "111110000", "002", "001", "1000");
    // Link 003/001 has an entity-1 account with 50 and an entity-2 account with 1000. Across
    // entities, 9's 200 splits 50/150; the entity-2 form takes all 200 from 3001.
    s.bankAccount("3000", 1, "001", "1111-1", "111110000", "003", "001", "50");
    s.bankAccount("3001", 2, "001", "2222-2", "111110000", "003", "001", "1000");
}

const QString kAlfa = "11.111.111/0001-11 | CONSTRUTORA ALFA LTDA | ";
const QString kBeta = "22.222.222/0001-22 | PAPELARIA BETA | ";
// The unit text is cut to 60 characters: "0100201 - " plus the first 50 characters of the name.
const QString kUnit = " | 0100201 - SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO E PLANEJAMEN | ";
const QString kChamber = " | 20420001 | 0200101 - CÂMARA MUNICIPAL | ";

QStringList select(test::ProcedureDatabase& db, const QString& call) {
    return test::rowsAsText(db.select("SELECT * FROM " + call));
}

} // namespace

TEST(Tc10, TheLastYearOfATermSpreadsProcessedPayablesOverTheLinksBankAccounts) {
    test::ProcedureDatabase db(2016);
    db.write([](Scenario& s) { writePayables(s, 2016); });
    // In these expected rows a trailing '*' on the commitment text marks a commitment split over
    // more than one row; 2/2016 and 11/2015 fit in one row and have none.
    const QStringList link001 = {
        kAlfa + "PROC-1 | 1/2016-OR*" + " | 10010000" + kUnit + "600.00 | 001 | 1234-5 | 1001",
        kAlfa + "PROC-1 | 1/2016-OR*" + " | 10010000" + kUnit + "400.00 | - | - | -"};
    const QStringList link002 = {kBeta + "2/2016 | 2/2016-OR" + " | 10010000" + kUnit +
                                 "100.00 | - | - | -"};
    // The second account's balance left by 7 serves 11.
    const QStringList restos = {
        kAlfa + "7/2015 | 7/2015-OR*" + " | 10020020" + kUnit + "300.00 | 104 | 0001-9 | 2001",
        kAlfa + "7/2015 | 7/2015-OR*" + " | 10020020" + kUnit + "100.00 | 104 | 0001-9 | 2002",
        kBeta + "11/2015 | 11/2015-OR" + " | 10020020" + kUnit + "500.00 | 104 | 0001-9 | 2002"};
    const QStringList chamber = {
        kBeta + "9/2016 | 9/2016-OR*" + kChamber + "50.00 | 001 | 1111-1 | 3000",
        kBeta + "9/2016 | 9/2016-OR*" + kChamber + "150.00 | 001 | 2222-2 | 3001"};
    const QStringList chamberAlone = {kBeta + "9/2016 | 9/2016-OR" + kChamber +
                                      "200.00 | 001 | 2222-2 | 3001"};

    // All entities and links: processed commitments grouped by link, 001/001 then 001/002, then
    // the year-before restos, then entity 2.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC10('A', '', '')"), link001 + link002 + restos + chamber);
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC10('A', '002', '001')"), restos);
    // A NULL group filters nothing, so code 002 matches link 001/002 alone.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC10('A', NULL, '002')"), link002);
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC10_ENT(1, 'A', '', '')"), link001 + link002 + restos);
    // The entity form only uses the entity's own accounts.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC10_ENT(2, 'A', '', '')"), chamberAlone);
    // Unprocessed payables are never allocated.
    EXPECT_EQ(
        select(db, "SPX_RO_IN13_TC10('B', '', '')"),
        (QStringList{kBeta + "10/2016 | 10/2016-OR | 10010000" + kUnit + "250.00 | - | - | -",
                     kBeta + "2/2016 | 2/2016-OR | 10010000" + kUnit + "300.00 | - | - | -"}));
}

// Outside the spreading year each commitment keeps its whole processed value in one row with no
// account. Commitment 1 shows 1000, and 9 shows 200 with no '*'.
TEST(Tc10, OtherYearsListOneRowPerCommitment) {
    test::ProcedureDatabase db(2017);
    db.write([](Scenario& s) { writePayables(s, 2017); });
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC10('A', '', '')"),
              (QStringList{kAlfa + "PROC-1 | 1/2017-OR | 10010000" + kUnit + "1000.00 | - | - | -",
                           kBeta + "2/2017 | 2/2017-OR | 10010000" + kUnit + "100.00 | - | - | -",
                           kAlfa + "7/2016 | 7/2016-OR | 10020020" + kUnit + "400.00 | - | - | -",
                           kBeta + "11/2016 | 11/2016-OR | 10020020" + kUnit + "500.00 | - | - | -",
                           kBeta + "9/2017 | 9/2017-OR" + kChamber + "200.00 | - | - | -"}));
    // Entity 2 with link 003/001 keeps only commitment 9.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC10_ENT(2, 'A', '003', '001')"),
              (QStringList{kBeta + "9/2017 | 9/2017-OR" + kChamber + "200.00 | - | - | -"}));
}

// A commitment without a type is neither a reservation nor a deposit: it is listed, its text
// keeps its number and year. A four-character source code is not cut to three.
TEST(Tc10, ACommitmentWithoutTypeAndALongSourceCodeAreListedWhole) {
    test::ProcedureDatabase db(2017);
    db.write([](Scenario& s) {
        s.unit("01", "002", "01", "0100201", "GABINETE");
        s.creditor(1, "CONSTRUTORA ALFA LTDA", "11.111.111/0001-11");
        Scenario::Allotment a;
        a.ficha = 1;
        a.dotac = "5000";
        // Source 1/1500/1070 must show as 115001070, the code keeping all four digits.
        a.fonCodigo = 1500;
        a.fonDetalhe = 1070;
        s.allotment(a);
        a.ficha = 2;
        a.fonCodigo = 7;
        a.fonDetalhe = 20;
        s.allotment(a);
        Scenario::Commitment c;
        c.ficha = 1;
        c.value = "700";
        c.date = QDate(2017, 5, 2);
        c.proc = "PROC-13";
        // The type is cleared after the insert through a direct UPDATE, so the procedures see a
        // NULL TPEM.
        const int untyped = s.commitment(c);
        s.rows().execute("UPDATE DESPES SET TPEM = NULL WHERE PKEMP = ?",
                         {fixture::integer(untyped)});
        // 300 of 700 liquidated: 300 processed in 'A', 400 unprocessed in 'B'. The text is plain
        // "1/2017", with no type suffix.
        s.liquidation(untyped, "300", QDate(2017, 6, 1));
        c.ficha = 2;
        c.proc = "PROC-14";
        s.liquidation(s.commitment(c), "700", QDate(2017, 6, 1));
    });
    const QString unit = " | 0100201 - GABINETE | ";
    const struct {
        const char* call;
        QStringList rows;
    } cases[] = {
        {"SPX_RO_IN13_TC10('A', '', '')",
         {kAlfa + "PROC-13 | 1/2017 | 115001070" + unit + "300.00 | - | - | -",
          kAlfa + "PROC-14 | 2/2017-OR | 10070020" + unit + "700.00 | - | - | -"}},
        {"SPX_RO_IN13_TC10('B', '', '')",
         {kAlfa + "PROC-13 | 1/2017 | 115001070" + unit + "400.00 | - | - | -"}},
        {"SPX_RO_IN13_TC10_ENT(1, 'A', '', '')",
         {kAlfa + "PROC-13 | 1/2017 | 115001070" + unit + "300.00 | - | - | -",
          kAlfa + "PROC-14 | 2/2017-OR | 10070020" + unit + "700.00 | - | - | -"}},
        {"SPX_RO_IN13_TC10_ENT(1, 'B', '', '')",
         {kAlfa + "PROC-13 | 1/2017 | 115001070" + unit + "400.00 | - | - | -"}},
    };
    // Each failure message names the call that produced it.
    for (const auto& c : cases)
        EXPECT_EQ(select(db, c.call), c.rows) << c.call;
}
