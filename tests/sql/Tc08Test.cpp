// Advances not accounted for (Annex 08).
#include "tests/sql/ProcedureDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Advances of 2023, read at 30/06/2023:
// 10: per-diem advance of entity 1, paid 1 000 (and 50 after the end), one linked commitment
//     paid 300, documents 400 + 100 up to the end and 200 after it; accounted total wrong.
// 20: fully accounted by documents but never marked accounted: not listed.
// 30: reimbursed after the end date; 40: granted after the end; 50: marked accounted in
// February; 60: entity 2, no document at all; 70: not an advance; 80: documented and marked
// accounted in July.
void writeAdvances(Scenario& s) {
    s.entity(2, "CÂMARA MUNICIPAL", 2);
    s.creditor(1, "JOÃO DA SILVA", "123.456.789-00");
    s.creditor(2, "MARIA SOUZA", "987.654.321-00");
    auto allotment = [&s](int ficha, int empresa, const char* group, const char* code,
                          const char* catec) {
        Scenario::Allotment a;
        a.ficha = ficha;
        a.empresa = empresa;
        a.vingrupo = group;
        a.vincodigo = code;
        a.catec = catec;
        a.dotac = "10000";
        s.allotment(a);
    };
    allotment(1, 1, "001", "001", "3.3.90.14");
    allotment(2, 1, "002", "002", "3.3.90.30");
    allotment(3, 2, "001", "001", "3.3.90.39");
    auto commitment = [&s](int pkemp, int ficha, QDate date, const char* value, int codif,
                           const char* tpem = "AD", int pkempa = 0) {
        Scenario::Commitment c;
        c.pkemp = pkemp;
        c.ficha = ficha;
        c.date = date;
        c.value = value;
        c.codif = codif;
        c.tpem = tpem;
        c.pkempa = pkempa;
        if (pkemp == 10)
            c.proc = "P-10";
        s.commitment(c);
    };

    commitment(10, 1, QDate(2023, 3, 10), "1000", 1);
    s.payment(10, "1000", QDate(2023, 3, 15), "1001");
    s.payment(10, "50", QDate(2023, 7, 1), "1001");
    commitment(11, 1, QDate(2023, 4, 5), "300", 1, "GL", 10);
    s.payment(11, "300", QDate(2023, 4, 10), "1001");
    s.advance({10, "999.99", {}, QDate(2023, 6, 20), "DEVOLUÇÃO"});
    s.advanceDocument(10, "400", QDate(2023, 4, 1));
    s.advanceDocument(10, "200", QDate(2023, 7, 15));
    s.advanceDocument(11, "100", QDate(2023, 5, 1));

    commitment(20, 2, QDate(2023, 2, 1), "500", 2);
    s.payment(20, "500", QDate(2023, 2, 5), "1001");
    s.advance({20, "500", {}, {}, {}});
    s.advanceDocument(20, "500", QDate(2023, 3, 1));

    commitment(30, 2, QDate(2023, 5, 2), "700", 2);
    s.payment(30, "700", QDate(2023, 5, 3), "1001");
    s.advance({30, "100", {}, QDate(2023, 8, 10), "RESSARCIMENTO"});
    s.advanceDocument(30, "100", QDate(2023, 5, 20));
    s.advanceDocument(30, {}, QDate(2023, 5, 21));

    commitment(40, 2, QDate(2023, 7, 5), "100", 2);
    s.payment(40, "100", QDate(2023, 7, 6), "1001");
    s.advance({40, {}, {}, {}, {}});

    commitment(50, 2, QDate(2023, 1, 10), "100", 2);
    s.payment(50, "100", QDate(2023, 1, 11), "1001");
    s.advance({50, {}, QDate(2023, 2, 1), {}, {}});

    commitment(60, 3, QDate(2023, 4, 1), "250", 2);
    s.payment(60, "250", QDate(2023, 4, 2), "2001");
    s.advance({60, {}, {}, {}, {}});

    commitment(70, 2, QDate(2023, 4, 1), "90", 2, "GL");
    s.payment(70, "90", QDate(2023, 4, 2), "1001");
    s.advance({70, {}, {}, {}, {}});

    commitment(80, 2, QDate(2023, 5, 10), "400", 2);
    s.payment(80, "400", QDate(2023, 5, 12), "1001");
    s.advance({80, {}, QDate(2023, 7, 25), {}, {}});
    s.advanceDocument(80, "400", QDate(2023, 7, 20));
}

const QString kRow10 = "JOÃO DA SILVA | P-10 | 2023-03-10 | Diaria - Pessoal Civil (10/2023) | "
                       "1300.00 | 500.00 | 800.00 | 2023-06-20 | DEVOLUÇÃO";
const QString kRow60 = "MARIA SOUZA | 60/2023 | 2023-04-01 | Adiantamento/Suprimento (60/2023) | "
                       "250.00 | 0.00 | 250.00 | - | -";
const QString kRow30 = "MARIA SOUZA | 30/2023 | 2023-05-02 | Adiantamento/Suprimento (30/2023) | "
                       "700.00 | 100.00 | 600.00 | - | -";
const QString kRow80 = "MARIA SOUZA | 80/2023 | 2023-05-10 | Adiantamento/Suprimento (80/2023) | "
                       "400.00 | 0.00 | 400.00 | - | -";

} // namespace

TEST(Tc08, AdvancesStillToAccountForAtTheEndDate) {
    test::ProcedureDatabase db;
    db.write(writeAdvances);
    const struct {
        const char* call;
        QStringList rows;
    } cases[] = {
        {"SPX_RO_IN13_TC08('', '', '2023-06-30')", {kRow10, kRow60, kRow30, kRow80}},
        {"SPX_RO_IN13_TC08(NULL, NULL, '2023-06-30')", {kRow10, kRow60, kRow30, kRow80}},
        // Links match exactly: a group alone, a group and code, never a prefix.
        {"SPX_RO_IN13_TC08('002', '', '2023-06-30')", {kRow30, kRow80}},
        {"SPX_RO_IN13_TC08('', '001', '2023-06-30')", {kRow10, kRow60}},
        {"SPX_RO_IN13_TC08('002', '001', '2023-06-30')", {}},
        {"SPX_RO_IN13_TC08('00', '', '2023-06-30')", {}},
        {"SPX_RO_IN13_TC08_ENT(1, '', '', '2023-06-30')", {kRow10, kRow30, kRow80}},
        {"SPX_RO_IN13_TC08_ENT(2, '001', '001', '2023-06-30')", {kRow60}},
        {"SPX_RO_IN13_TC08_ENT(2, '002', '', '2023-06-30')", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::rowsAsText(db.select(QStringLiteral("SELECT * FROM ") + c.call)), c.rows)
            << c.call;
}

TEST(Tc08, ReimbursementAndDocumentsFollowTheEndDate) {
    test::ProcedureDatabase db;
    db.write(writeAdvances);
    // At the end of August the reimbursement of 30 and the later payment and document of 10
    // count, and 40 was granted.
    EXPECT_EQ(test::rowsAsText(db.select("SELECT OUT_PROCESSO, OUT_CONCEDIDO, OUT_PRESTADO, "
                                         "OUT_INSCRITO, OUT_DTRESSARCIMENTO FROM "
                                         "SPX_RO_IN13_TC08('', '', '2023-08-31')")),
              (QStringList{"P-10 | 1350.00 | 700.00 | 650.00 | 2023-06-20",
                           "60/2023 | 250.00 | 0.00 | 250.00 | -",
                           "30/2023 | 700.00 | 100.00 | 600.00 | 2023-08-10",
                           "40/2023 | 100.00 | 0.00 | 100.00 | -"}));
}

TEST(Tc08, CorrectsTheAccountedTotalOfEveryAdvance) {
    test::ProcedureDatabase db;
    db.write(writeAdvances);
    db.select("SELECT * FROM SPX_RO_IN13_TC08_ENT(2, '', '', '2023-01-31')");
    // Every record follows its documents, whatever the entity or date asked; a record
    // without documents keeps an empty total.
    EXPECT_EQ(
        test::rowsAsText(db.select("SELECT PKEMP, TOTALPRESTACAO FROM DESPESAD ORDER BY PKEMP")),
        (QStringList{"10 | 600.00", "20 | 500.00", "30 | 100.00", "40 | -", "50 | -", "60 | -",
                     "70 | -", "80 | 400.00"}));
}

// A past month regenerated lists what was outstanding at its end: an advance accounted later
// is listed with the documents dated up to that end, and one with no document yet is
// outstanding in full.
TEST(Tc08, APastMonthListsTheAdvancesOutstandingAtItsEnd) {
    test::ProcedureDatabase db;
    db.write(writeAdvances);
    const struct {
        const char* end;
        QStringList rows;
    } cases[] = {
        {"2023-01-31", {"50/2023 | 100.00 | 0.00 | 100.00"}},
        {"2023-02-28", {"20/2023 | 500.00 | 0.00 | 500.00"}}, // its document is of March
        {"2023-03-31", {"P-10 | 1000.00 | 0.00 | 1000.00"}},
        // 80's documents are of 20 July, its accounting of the 25th.
        {"2023-07-19",
         {"P-10 | 1350.00 | 700.00 | 650.00", "60/2023 | 250.00 | 0.00 | 250.00",
          "30/2023 | 700.00 | 100.00 | 600.00", "80/2023 | 400.00 | 0.00 | 400.00",
          "40/2023 | 100.00 | 0.00 | 100.00"}},
        {"2023-07-31",
         {"P-10 | 1350.00 | 700.00 | 650.00", "60/2023 | 250.00 | 0.00 | 250.00",
          "30/2023 | 700.00 | 100.00 | 600.00", "40/2023 | 100.00 | 0.00 | 100.00"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::rowsAsText(
                      db.select(QStringLiteral("SELECT OUT_PROCESSO, OUT_CONCEDIDO, OUT_PRESTADO, "
                                               "OUT_INSCRITO FROM SPX_RO_IN13_TC08('', '', '%1')")
                                    .arg(QString::fromLatin1(c.end)))),
                  c.rows)
            << c.end;
}
