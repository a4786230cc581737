// The accounting product's situation of each commitment at a date, as the test databases
// give it: with its annulments netted, and with them apart.
#include "tests/sql/ProcedureDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Commitment 1: 1 000 committed, 200 annulled, 700 liquidated (100 of it later undone), 500
// paid, and after 30 June another 100 annulled, liquidated and paid. Commitment 2 comes after
// 30 June. Commitment 3 belongs to link 002/001, with its own type.
void writeCommitments(Scenario& s) {
    s.creditor(7, "FORNECEDOR SETE", "77.777.777/0001-77");
    Scenario::Allotment a;
    a.ficha = 1;
    a.tipo = QStringLiteral("EF");
    s.allotment(a);
    a.ficha = 2;
    a.vingrupo = QStringLiteral("002");
    a.tipo = QStringLiteral("FM");
    s.allotment(a);
    auto commit = [&s](int pkemp, int ficha, const char* value, const QDate& date) {
        Scenario::Commitment c;
        c.pkemp = pkemp;
        c.ficha = ficha;
        c.value = value;
        c.codif = 7;
        c.date = date;
        s.commitment(c);
    };
    commit(1, 1, "1000", QDate(2023, 2, 1));
    commit(2, 1, "400", QDate(2023, 7, 1));
    commit(3, 2, "300", QDate(2023, 3, 1));
    s.annulment(1, 1, "200", QDate(2023, 3, 1));
    s.annulment(1, 1, "100", QDate(2023, 8, 1));
    s.liquidation(1, "700", QDate(2023, 4, 1));
    s.liquidation(1, "-100", QDate(2023, 5, 1));
    s.liquidation(1, "100", QDate(2023, 9, 1));
    s.payment(1, "500", QDate(2023, 6, 30), "1001");
    s.payment(1, "100", QDate(2023, 9, 2), "1001");
    s.rows().execute(QStringLiteral("UPDATE DESPES D SET D.TIPO = "
                                    "(SELECT B.TIPO FROM DESDIS B WHERE B.FICHA = D.FICHA)"));
}

} // namespace

TEST(Situation, CommittedLiquidatedAndPaidPerCommitmentAtTheDate) {
    test::ProcedureDatabase db;
    db.write(writeCommitments);
    EXPECT_EQ(
        test::rowsAsText(
            db.select("SELECT FICHA, PKEMP, CODIF, VINGRUPO, VINCODIGO, TIPO, VADEM, VALIQ, VAPAG, "
                      "DATAE, TPEM FROM CALCULA_SITUACAO('30.06.2023') ORDER BY PKEMP")),
        (QStringList{"1 | 1 | 7 | 001 | 001 | EF | 800.00 | 600.00 | 500.00 | 2023-02-01 | OR",
                     "2 | 3 | 7 | 002 | 001 | FM | 300.00 | 0.00 | 0.00 | 2023-03-01 | OR"}));
    EXPECT_EQ(test::rowsAsText(
                  db.select("SELECT PKEMP, VADEM, VADEMANULA, VALIQ, VALIQANULA, VAPAG, VAPAGANULA "
                            "FROM CALCULA_SITUACAO_COM_ANULACAO('30.06.2023') ORDER BY PKEMP")),
              (QStringList{"1 | 1000.00 | -200.00 | 700.00 | -100.00 | 500.00 | 0.00",
                           "3 | 300.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00"}));
    // Both forms agree on every commitment at the year's end.
    EXPECT_EQ(test::rowsAsText(db.select(
                  "SELECT S.PKEMP, S.VADEM, S.VALIQ, S.VAPAG FROM CALCULA_SITUACAO('31.12.2023') S "
                  "ORDER BY S.PKEMP")),
              (QStringList{"1 | 700.00 | 700.00 | 600.00", "2 | 400.00 | 0.00 | 0.00",
                           "3 | 300.00 | 0.00 | 0.00"}));
    EXPECT_EQ(test::rowsAsText(db.select(
                  "SELECT A.PKEMP, A.VADEM + A.VADEMANULA, A.VALIQ + A.VALIQANULA, "
                  "A.VAPAG + A.VAPAGANULA FROM CALCULA_SITUACAO_COM_ANULACAO('31.12.2023') A "
                  "ORDER BY A.PKEMP")),
              (QStringList{"1 | 700.00 | 700.00 | 600.00", "2 | 400.00 | 0.00 | 0.00",
                           "3 | 300.00 | 0.00 | 0.00"}));
}
