// Budget changes by decree (Annexes 18 and 18A).
#include "tests/sql/ProcedureDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Allotments: 1 ordinary ('OR'), 2 special ('ES'), 3 extraordinary ('EX', source without a
// tied mark), 4 on a tied source, 5 of entity 2, 6 on a link missing from the register;
// 7 to 9 without credit type (7 and 8 ordinary, 9 extra-budgetary).
// Decrees (changes written value@allotment/kind):
// 10 excess: +100@1/2 +50@6/2 +70@4/2 +30@2/2 -5@1/2
// 20 annulment, text "Remanejamento": -80@1/1 +80@2/1 -20@4/1 +20@3/1
// 30 reallocation 'T', no law: -50@1/9 +50@5/9
// 40 surplus and credit operation, one change an exception: +40@1/3 +10@1/5 +25@1/4
// 50 excess, one change an exception: +60@1/2 +40@1/2
// 60 holds a kind 7; 70 has no change
// 80 reallocation without movement type: -30@1/9 +30@2/9
// 90 first change without kind: +15@1/-; 100 reallocation 'R': -40@1/9 +40@4/9
void writeDecrees(Scenario& s) {
    // Entity 2 owns only ficha 5, the target of reallocation decree 30.
    s.entity(2, "CÂMARA MUNICIPAL", 2);
    s.link("001", "001", "RECURSOS LIVRES");
    s.link("002", "001", "SAÚDE");
    // The third argument marks a tied source. Source 2 ('S') feeds ORIGEM_VINCULADO, while source
    // 3 has an empty mark.
    s.source(1, "RECURSOS ORDINÁRIOS", "N");
    s.source(2, "RECURSOS VINCULADOS À SAÚDE", "S");
    s.source(3, "OUTROS RECURSOS", "");
    // Budget law 900 is what decree 30, written with law 0, reports under 'SIM'.
    s.budgetLaw(900, QDate(2022, 12, 20));
    auto allotment = [&s](int ficha, const char* dotac, int fonte) {
        Scenario::Allotment a;
        a.ficha = ficha;
        a.dotac = dotac;
        a.fonCodigo = fonte;
        return a;
    };
    s.allotment(allotment(1, "1000", 1));
    s.allotment(allotment(2, "0", 1));
    Scenario::Allotment extraordinary = allotment(3, "0", 3);
    extraordinary.credito = "EX";
    s.allotment(extraordinary);
    Scenario::Allotment tied = allotment(4, "1000", 2);
    tied.vingrupo = "002";
    s.allotment(tied);
    Scenario::Allotment chamber = allotment(5, "1000", 1);
    chamber.empresa = 2;
    s.allotment(chamber);
    // Ficha 6's link 009/009 is absent from the register. Its +50 in decree 10 adds to
    // DESTINO_SUPLEMENTAR but to no origin column.
    Scenario::Allotment unregistered = allotment(6, "1000", 1);
    unregistered.vingrupo = "009";
    unregistered.vincodigo = "009";
    s.allotment(unregistered);
    // Fichas 7 to 9 start without a credit type. The FillsTheMissingCreditTypes case shows which
    // type each one receives.
    for (const auto& [ficha, dotac, extra] :
         {std::tuple{7, "500", "N"}, std::tuple{8, "0", "N"}, std::tuple{9, "0", "S"}}) {
        Scenario::Allotment a = allotment(ficha, dotac, 1);
        a.credito = QString();
        a.extra = extra;
        s.allotment(a);
    }

    auto decree = [&s](int number, QDate date, int law, QDate lawDate, const char* movement,
                       const char* text = "") {
        s.decree({number, date, law, lawDate, movement, text});
    };
    // ie is the kind of change (2 excess, 1 annulment, 3 and 5 surplus, 4 credit operation, 9
    // reallocation), and exception flags the change as an exception.
    auto change = [&s](int decree, QDate date, int ficha, const char* value, int ie,
                       bool exception = false) {
        s.change({ficha, value, date, ie, decree, exception});
    };
    const QDate law(2023, 1, 15);
    decree(10, QDate(2023, 2, 1), 100, law, "");
    for (const auto& [ficha, value] : {std::pair{1, "100"},
                                       std::pair{6, "50"},
                                       std::pair{4, "70"},
                                       std::pair{2, "30"},
                                       {1, "-5"}})
        change(10, QDate(2023, 2, 1), ficha, value, 2);
    // The text holds "Remanejamento", which the entity form reports as REMANEJAMENTO=SIM.
    decree(20, QDate(2023, 3, 1), 200, law, "", "Remanejamento entre fichas da secretaria");
    for (const auto& [ficha, value] :
         {std::pair{1, "-80"}, std::pair{2, "80"}, std::pair{4, "-20"}, std::pair{3, "20"}})
        change(20, QDate(2023, 3, 1), ficha, value, 1);
    decree(30, QDate(2023, 4, 1), 0, {}, "T");
    change(30, QDate(2023, 4, 1), 1, "-50", 9);
    change(30, QDate(2023, 4, 1), 5, "50", 9);
    decree(40, QDate(2023, 4, 15), 400, law, "");
    change(40, QDate(2023, 4, 15), 1, "40", 3);
    change(40, QDate(2023, 4, 15), 1, "10", 5);
    // An exception change keeps decree 40 out of the 'NAO' listing. Under 'SIM' it gives
    // SUPLEMENTAR_EXCECAO=25 and ORIGEM_OPERACAO=25, while kinds 3 and 5 add to ORIGEM_SUPERAVIT
    // 40+10=50.
    change(40, QDate(2023, 4, 15), 1, "25", 4, true);
    decree(50, QDate(2023, 5, 1), 500, law, "");
    change(50, QDate(2023, 5, 1), 1, "60", 2, true);
    change(50, QDate(2023, 5, 1), 1, "40", 2);
    // The kind-7 change keeps decree 60 out of every listing, as does the lack of changes for
    // decree 70.
    decree(60, QDate(2023, 5, 10), 600, law, "");
    change(60, QDate(2023, 5, 10), 1, "10", 2);
    change(60, QDate(2023, 5, 10), 1, "5", 7);
    decree(70, QDate(2023, 6, 1), 700, law, "");
    // Decree 80 has no movement type, yet its kind-9 changes make it TIPO=R in Annex 18. It is
    // absent from 18A, which selects by movement type.
    decree(80, QDate(2023, 6, 1), 800, law, "");
    change(80, QDate(2023, 6, 1), 1, "-30", 9);
    change(80, QDate(2023, 6, 1), 2, "30", 9);
    decree(90, QDate(2023, 7, 1), 0, {}, "");
    change(90, QDate(2023, 7, 1), 1, "15", 2);
    // The kind is cleared after the insert. The +15 still appears as DESTINO_SUPLEMENTAR with
    // TIPO=S.
    s.rows().execute("UPDATE DESALD SET IE = NULL WHERE DECRETO = 90");
    decree(100, QDate(2023, 8, 1), 1000, QDate(2023, 7, 20), "R");
    change(100, QDate(2023, 8, 1), 1, "-40", 9);
    change(100, QDate(2023, 8, 1), 4, "40", 9);
}

const QString kHead10 = "NRDECRETO=10 DTDECRETO=2023-02-01 NRLEI=100 DTLEI=2023-01-15 ";
const QString kHead20 = "NRDECRETO=20 DTDECRETO=2023-03-01 NRLEI=200 DTLEI=2023-01-15 ";
const QString kHead30 = "NRDECRETO=30 DTDECRETO=2023-04-01 NRLEI=900 DTLEI=2022-12-20 ";
const QString kHead100 = "NRDECRETO=100 DTDECRETO=2023-08-01 NRLEI=1000 DTLEI=2023-07-20 ";
// DESTINO_SUPLEMENTAR 215 = 100+50+70-5. ORIGEM_EXCESSO 125 = 100+30-5, because the tied 70 goes
// to ORIGEM_VINCULADO and ficha 6's 50 counts only among destinations.
const QString kRow10 = kHead10 + "DESTINO_SUPLEMENTAR=215.00 DESTINO_ESPECIAL=30.00 "
                                 "ORIGEM_EXCESSO=125.00 ORIGEM_VINCULADO=70.00 TIPO=S";
const QString kRow90 = "NRDECRETO=90 DTDECRETO=2023-07-01 DESTINO_SUPLEMENTAR=15.00 TIPO=S";

// Rows are compared as NAME=value text. A column left out of an expected string is expected to be
// unfilled.
QStringList select(test::ProcedureDatabase& db, const QString& call) {
    return test::filledColumns(db.select("SELECT * FROM " + call));
}

} // namespace

TEST(Tc18, DecreesOfBudgetChanges) {
    test::ProcedureDatabase db;
    db.write(writeDecrees);
    const QStringList plain = {
        kRow10,
        kHead20 + "DESTINO_ESPECIAL=80.00 DESTINO_EXTRAORDINARIO=20.00 DESTINO_ANULACAO=100.00 "
                  "ORIGEM_ANULACAO=80.00 ORIGEM_ANULACAO_OR=80.00 ORIGEM_VINCULADO=20.00 TIPO=S",
        kRow90};
    // Without 'SIM' neither exceptions nor reallocations (30, 80, 100) are listed.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC18(NULL, '', '', 'NAO', 'NAO')"), plain);
    // All-NULL arguments give the same rows as empty filters with 'NAO'.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC18(NULL, NULL, NULL, NULL, NULL)"), plain);

    // With 'SIM' the special credits of allotment 2 changed again after decree 10 count as
    // supplements, reallocations move their destinations to the columns of their type and
    // a decree without law takes the budget's.
    EXPECT_EQ(
        select(db, "SPX_RO_IN13_TC18(999, '', '', 'SIM', 'SIM')"),
        (QStringList{
            kRow10,
            kHead20 + "DESTINO_SUPLEMENTAR=80.00 DESTINO_EXTRAORDINARIO=20.00 "
                      "DESTINO_ANULACAO=100.00 ORIGEM_ANULACAO=80.00 ORIGEM_ANULACAO_OR=80.00 "
                      "ORIGEM_VINCULADO=20.00 TIPO=S",
            kHead30 + "DESTINO_SUPLEMENTAR_T=50.00 TIPO=T",
            "NRDECRETO=40 DTDECRETO=2023-04-15 NRLEI=400 DTLEI=2023-01-15 "
            "DESTINO_SUPLEMENTAR=75.00 ORIGEM_SUPERAVIT=50.00 ORIGEM_OPERACAO=25.00 "
            "SUPLEMENTAR_EXCECAO=25.00 TIPO=S",
            "NRDECRETO=50 DTDECRETO=2023-05-01 NRLEI=500 DTLEI=2023-01-15 "
            "DESTINO_SUPLEMENTAR=100.00 ORIGEM_EXCESSO=100.00 SUPLEMENTAR_EXCECAO=60.00 TIPO=S",
            "NRDECRETO=80 DTDECRETO=2023-06-01 NRLEI=800 DTLEI=2023-01-15 "
            "DESTINO_SUPLEMENTAR_R=30.00 DESTINO_ANULACAO=30.00 ORIGEM_ANULACAO=30.00 "
            "ORIGEM_ANULACAO_OR=30.00 TIPO=R",
            kRow90, kHead100 + "DESTINO_SUPLEMENTAR_R=40.00 TIPO=R"}));

    // Entity and link filters act on the changes' allotments.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC18(2, '', '', 'SIM', 'SIM')"),
              QStringList{kHead30 + "DESTINO_SUPLEMENTAR_T=50.00 TIPO=T"});
    // Group 002 selects only tied ficha 4: its +70 in decree 10 and its -20 in decree 20.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC18(NULL, '002', '', 'NAO', 'NAO')"),
              (QStringList{kHead10 + "DESTINO_SUPLEMENTAR=70.00 ORIGEM_VINCULADO=70.00 TIPO=S",
                           kHead20 + "ORIGEM_VINCULADO=20.00 TIPO=S"}));
    // A partial group code matches nothing, so the filter compares whole codes.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC18(NULL, '00', '', 'NAO', 'NAO')"), QStringList());

    // The earlier form: one entity, no reallocations, the text test.
    EXPECT_EQ(
        select(db, "SPX_RO_IN13_TC18_ENT(1, '', '')"),
        (QStringList{kRow10.left(kRow10.indexOf(" TIPO")) + " REMANEJAMENTO=NAO",
                     kHead20 + "DESTINO_ESPECIAL=80.00 DESTINO_EXTRAORDINARIO=20.00 "
                               "ORIGEM_ANULACAO=80.00 ORIGEM_VINCULADO=20.00 REMANEJAMENTO=SIM",
                     kRow90.left(kRow90.indexOf(" TIPO")) + " REMANEJAMENTO=NAO"}));
    // Entity 2's only decree is reallocation 30, which this form never lists.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC18_ENT(2, '', '')"), QStringList());
}

TEST(Tc18, FillsTheMissingCreditTypesOfOrdinaryAllotments) {
    test::ProcedureDatabase db;
    db.write(writeDecrees);
    for (const char* call :
         {"SPX_RO_IN13_TC18(NULL, '', '', 'NAO', 'NAO')",
          "SPX_RO_IN13_TC18A(NULL, '', '', 'NAO', 'NAO')", "SPX_RO_IN13_TC18_ENT(5, '', '')"}) {
        // The credit types are cleared again before each call, so every procedure must fill them
        // itself.
        db.execute("UPDATE DESDIS SET CREDITO = NULL WHERE FICHA IN (7, 8, 9)");
        db.select(QStringLiteral("SELECT * FROM ") + call);
        // Ficha 7, with 500 budgeted, becomes OR and ficha 8, with 0 budgeted, becomes ES.
        // Extra-budgetary ficha 9 stays empty.
        EXPECT_EQ(test::rowsAsText(db.select("SELECT FICHA, CREDITO FROM DESDIS ORDER BY FICHA")),
                  (QStringList{"1 | OR", "2 | ES", "3 | EX", "4 | OR", "5 | OR", "6 | OR", "7 | OR",
                               "8 | ES", "9 | -"}))
            << call;
    }
}

TEST(Tc18, ReallocationsOfAnnex18A) {
    test::ProcedureDatabase db;
    db.write(writeDecrees);
    // Only decrees of movement type 'R', 'T' or 'F'; sources count whatever the movement type
    // and tied sources.
    const QString row30 = kHead30 + "DESTINO_SUPLEMENTAR_T=50.00 DESTINO_ANULACAO=50.00 "
                                    "ORIGEM_ANULACAO=50.00 ORIGEM_ANULACAO_OR=50.00 TIPO=T";
    // Decree 100 moves 40 from ficha 1 to tied ficha 4, so ORIGEM_VINCULADO also shows 40.
    const QString row100 = kHead100 + "DESTINO_SUPLEMENTAR_R=40.00 DESTINO_ANULACAO=40.00 "
                                      "ORIGEM_ANULACAO=40.00 ORIGEM_ANULACAO_OR=40.00 "
                                      "ORIGEM_VINCULADO=40.00 TIPO=R";
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC18A(NULL, '', '', 'SIM', 'SIM')"),
              (QStringList{row30, row100}));
    // Entity 999, absent from the scenario, gives the same rows as NULL.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC18A(999, '', '', 'NAO', 'NAO')"),
              (QStringList{row30, row100}));
    // One entity: what decree 30 annulled here supplemented another unit, and what it
    // supplemented in entity 2 came from an annulment of another unit.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC18A(1, '', '', 'SIM', 'SIM')"),
              (QStringList{kHead30 + "TIPO=T DESTINO_SUPL_OUTRA_UG=50.00", row100}));
    // In entity 2, decree 30's +50 on ficha 5 keeps its columns and adds ORIGEM_ANUL_OUTRA_UG,
    // since the annulled 50 sat on entity 1's ficha 1.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC18A(2, '', '', 'SIM', 'SIM')"),
              QStringList{kHead30 + "DESTINO_SUPLEMENTAR_T=50.00 DESTINO_ANULACAO=50.00 "
                                    "ORIGEM_ANULACAO=50.00 ORIGEM_ANULACAO_OR=50.00 TIPO=T "
                                    "ORIGEM_ANUL_OUTRA_UG=50.00"});
}
