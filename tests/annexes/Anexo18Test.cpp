// Annexes 18 and 18A: budget changes by decree, and the reallocations among them.
#include "annexes/in13/TDmAnexo18.h"
#include "annexes/in13/TDmAnexo18A.h"
#include "data/error/Errors.h"
#include "tests/annexes/YearEndDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Allotments: 1 and 2 ordinary, 3 a special credit and 4 an extraordinary one opened by
// decree, 5 ordinary on a tied source, 6 and 8 special and extraordinary credits a
// reallocation opens, 7 ordinary of the chamber. Decrees in date order:
//  1 excess collection +1 000 on 1;   2 surplus opens 3 with 500;   3 surplus opens 4 with 700;
//  4 excess +200 reinforces 3;        5 credit operation +600 on 2;
//  6 annulment: 2 -250, 1 +250;       7 remanejamento (no law): 1 -300, 2 +300;
//  8 transposição: 5 -400, 6 +400;    9 excess +900 on 7;
// 10 transferência: 3 -150, 8 +150.
void writeDecrees(Scenario& s) {
    // The chamber is entity 2, and only allotment 7 belongs to it, so decree 9 is the only decree
    // entity 2 selects and the only one entity 1 loses.
    s.entity(2, "CÂMARA MUNICIPAL", 2);
    s.source(1, "RECURSOS ORDINÁRIOS", "N");
    // Source 2 is flagged "S" and carries allotment 5, so the 400 that decree 8 takes from that
    // allotment is what Annex 18 prints under its tied column.
    s.source(2, "RECURSOS VINCULADOS", "S");
    s.linkGroup("001", "RECURSOS ORDINÁRIOS");
    s.link("001", "001", "RECURSOS LIVRES");
    // Budget law 100 is what decree 7 prints, since it has no law of its own: d7 shows 100 and
    // 2022-12-15.
    s.budgetLaw(100, QDate(2022, 12, 15));
    // dotac is given as decimal text, 0 for the credits that decrees open; credito is the credit
    // type code, read as Latin-1.
    const struct {
        int ficha;
        const char* dotac;
        const char* credito;
        int source;
        int empresa;
    } allotments[] = {{1, "10000", "OR", 1, 1}, {2, "5000", "OR", 1, 1}, {3, "0", "ES", 1, 1},
                      {4, "0", "EX", 1, 1},     {5, "8000", "OR", 2, 1}, {6, "0", "ES", 1, 1},
                      {7, "3000", "OR", 1, 2},  {8, "0", "EX", 1, 1}};
    for (const auto& a : allotments) {
        Scenario::Allotment row;
        row.ficha = a.ficha;
        row.dotac = a.dotac;
        row.credito = QString::fromLatin1(a.credito);
        row.fonCodigo = a.source;
        row.empresa = a.empresa;
        s.allotment(row);
    }
    // Each decree lists its changes as pairs of allotment and signed amount; a law of 0 marks a
    // decree without a law, and movement is empty for additional credits and R, T or F for
    // reallocations.
    const struct {
        int number;
        QDate date;
        int law;
        const char* movement;
        int ie;
        std::vector<std::pair<int, const char*>> changes;
    } decrees[] = {
        {1, QDate(2023, 2, 10), 101, "", 2, {{1, "1000"}}},
        {2, QDate(2023, 2, 15), 102, "", 3, {{3, "500"}}},
        {3, QDate(2023, 3, 20), 103, "", 3, {{4, "700"}}},
        {4, QDate(2023, 4, 10), 104, "", 2, {{3, "200"}}},
        {5, QDate(2023, 5, 5), 105, "", 4, {{2, "600"}}},
        {6, QDate(2023, 6, 12), 106, "", 1, {{2, "-250"}, {1, "250"}}},
        {7, QDate(2023, 7, 10), 0, "R", 9, {{1, "-300"}, {2, "300"}}},
        {8, QDate(2023, 8, 10), 108, "T", 9, {{5, "-400"}, {6, "400"}}},
        {9, QDate(2023, 8, 20), 109, "", 2, {{7, "900"}}},
        {10, QDate(2023, 9, 10), 110, "F", 9, {{3, "-150"}, {8, "150"}}},
    };
    for (const auto& d : decrees) {
        // A decree with a law gets a law date five days before its own, so decree 1 of 2023-02-10
        // prints 2023-02-05 and decree 5 of 2023-05-05 prints 2023-04-30; with law 0 the law date
        // is an invalid QDate.
        s.decree({d.number, d.date, d.law, d.law ? d.date.addDays(-5) : QDate(),
                  QString::fromLatin1(d.movement), "Decreto"});
        // Every change carries its decree's date and number, so each amount is summed only under
        // that decree's row.
        for (const auto& [ficha, value] : d.changes)
            s.change({ficha, value, d.date, d.ie, d.number, false});
    }
}

// Decree, law and its date, then the printed money columns of Annex 18 in order:
// supplementary, special, extraordinary, surplus, excess, annulment, credit operation, tied.
const QStringList k18{"OUT_NRDECRETO",
                      "OUT_NRLEI",
                      "OUT_DTLEI",
                      "OUT_DESTINO_SUPLEMENTAR",
                      "OUT_DESTINO_ESPECIAL",
                      "OUT_DESTINO_EXTRAORDINARIO",
                      "OUT_ORIGEM_SUPERAVIT",
                      "OUT_ORIGEM_EXCESSO",
                      "OUT_ORIGEM_ANULACAO",
                      "OUT_ORIGEM_OPERACAO",
                      "OUT_ORIGEM_VINCULADO"};
// Decree 1 adds 1 000 to ordinary allotment 1 from excess collection, so the same amount shows as
// supplementary and as excess.
const QString d1 =
    "1 | 101 | 2023-02-05 | 1000.00 | 0.00 | 0.00 | 0.00 | 1000.00 | 0.00 | 0.00 | 0.00";
const QString d2 =
    "2 | 102 | 2023-02-10 | 0.00 | 500.00 | 0.00 | 500.00 | 0.00 | 0.00 | 0.00 | 0.00";
const QString d3 =
    "3 | 103 | 2023-03-15 | 0.00 | 0.00 | 700.00 | 700.00 | 0.00 | 0.00 | 0.00 | 0.00";
// With "Sim", decree 4's 200 for special credit 3, already opened by decree 2, counts as
// supplementary; d4No puts the same 200 under special.
const QString d4Yes =
    "4 | 104 | 2023-04-05 | 200.00 | 0.00 | 0.00 | 0.00 | 200.00 | 0.00 | 0.00 | 0.00";
const QString d4No =
    "4 | 104 | 2023-04-05 | 0.00 | 200.00 | 0.00 | 0.00 | 200.00 | 0.00 | 0.00 | 0.00";
const QString d5 =
    "5 | 105 | 2023-04-30 | 600.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 600.00 | 0.00";
const QString d6 =
    "6 | 106 | 2023-06-07 | 250.00 | 0.00 | 0.00 | 0.00 | 0.00 | 250.00 | 0.00 | 0.00";
// Decree 7 has no law, so its row falls back to budget law 100 and its date, and every money
// column is zero.
const QString d7 = "7 | 100 | 2022-12-15 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00";
// For decree 8 only the origin shows: the 400 taken from allotment 5, on tied source 2, lands in
// the tied column.
const QString d8 = "8 | 108 | 2023-08-05 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 400.00";
const QString d9 =
    "9 | 109 | 2023-08-15 | 900.00 | 0.00 | 0.00 | 0.00 | 900.00 | 0.00 | 0.00 | 0.00";
// Decree 10 moves 150 between allotments on ordinary source 1, so no column of Annex 18 takes it.
const QString d10 = "10 | 110 | 2023-09-05 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00";

} // namespace

// "Sim" lists every decree: the reallocations with their decree, law and resources (their
// destinations are Annex 18A's), and a special credit reinforced after it was opened counts
// as supplementary. "Não" lists the decrees of additional credits only, each amount under its
// credit type.
TEST(Anexo18, EachAnswerSelectsItsDecrees) {
    // One database serves every case, so each case scripts its answer again before the module
    // asks.
    test::YearEndDatabase db(2023, writeDecrees);
    // With "Sim", supplementary is 1 000 + 200 + 600 + 250 + 900 = 2 950; with "Não", decree 4
    // moves to special, giving 2 750 and 500 + 200 = 700; entity 1 then drops decree 9's 900,
    // leaving 1 850.
    const struct {
        data::MessageButton answer;
        const char* entity;
        QStringList rows;
        const char* statement;
        QStringList totals; // supplementary, special, tied
    } cases[] = {
        {data::MessageButton::Yes,
         "",
         {d1, d2, d3, d4Yes, d5, d6, d7, d8, d9, d10},
         "SELECT * FROM SPX_RO_IN13_TC18(NULL,'', '' ,'SIM', NULL)",
         {"2.950,00", "500,00", "400,00"}},
        {data::MessageButton::No,
         "",
         {d1, d2, d3, d4No, d5, d6, d9},
         "SELECT * FROM SPX_RO_IN13_TC18(NULL,'', '' ,'NAO', NULL) WHERE OUT_TIPO = 'S' ",
         {"2.750,00", "700,00", "0,00"}},
        {data::MessageButton::No,
         "1",
         {d1, d2, d3, d4No, d5, d6},
         "SELECT * FROM SPX_RO_IN13_TC18(1,'', '' ,'NAO', NULL ) WHERE OUT_TIPO = 'S' ",
         {"1.850,00", "700,00", "0,00"}},
        {data::MessageButton::Yes,
         "2",
         {d9},
         "SELECT * FROM SPX_RO_IN13_TC18(2,'', '' ,'SIM', NULL )",
         {"900,00", "0,00", "0,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        // The scripted answer is what askQuestions receives for the reallocations question.
        db.ui.answer(data::question::Reallocations, c.answer);
        // The entity becomes the procedure's first argument, NULL when it is empty; "Não" also
        // filters on OUT_TIPO = 'S'.
        auto module = db.module<annexes::TDmAnexo18>(c.entity);
        module->askQuestions(db.ui, data::RunContext());
        EXPECT_EQ(module->ImpRemanejamento,
                  c.answer == data::MessageButton::Yes ? "Sim" : QString::fromUtf8("Não"));
        module->Imprimir();
        // Exactly one statement runs for each print.
        EXPECT_EQ(module->statementsRun(), QStringList{c.statement});
        EXPECT_EQ(test::yearEndRows(*module->mainDataset(), k18), c.rows);
        // value(0) takes the first printed text of each total, and an empty string if the item
        // printed nothing.
        EXPECT_EQ((QStringList{db.printed("varTotalOUT_DESTINO_SUPLEMENTAR").value(0),
                               db.printed("varTotalOUT_DESTINO_ESPECIAL").value(0),
                               db.printed("varTotalOUT_ORIGEM_VINCULADO").value(0)}),
                  c.totals);
    }
    // The last message is the confirmation Annex 18 showed for the question.
    const data::Message asked = db.ui.messages().back();
    EXPECT_EQ(asked.caption, QString::fromUtf8("CONFIRMAÇÃO"));
    EXPECT_EQ(asked.text, "Deseja imprimir os remanejamentos?");
    EXPECT_EQ(asked.icon, data::MessageIcon::Question);
}

// Annex 18A asks for the reallocation decrees whatever Annex 18 was told, and lists only them.
TEST(Anexo18, ReallocationsAreAlwaysAskedFor) {
    // A fresh database, so any message recorded in it could only come from Annex 18A.
    test::YearEndDatabase db(2023, writeDecrees);
    const QStringList fields{"OUT_NRDECRETO",
                             "OUT_NRLEI",
                             "OUT_DESTINO_SUPLEMENTAR_R",
                             "OUT_DESTINO_ESPECIAL_T",
                             "OUT_DESTINO_EXTRAORDINARIO_F",
                             "OUT_ORIGEM_ANULACAO_OR",
                             "OUT_ORIGEM_ANULACAO_ES_EX"};
    // Each reallocation shows its destination under its kind and its origin by credit type:
    // decrees 7 and 8 take from ordinary allotments 1 and 5, and decree 10 from special credit 3.
    const QStringList rows{"7 | 100 | 300.00 | 0.00 | 0.00 | 300.00 | 0.00",
                           "8 | 108 | 0.00 | 400.00 | 0.00 | 400.00 | 0.00",
                           "10 | 110 | 0.00 | 0.00 | 150.00 | 0.00 | 150.00"};
    // Entity 1 gives the same three rows as no entity, because every allotment these decrees touch
    // belongs to entity 1.
    for (const char* entity : {"", "1"}) {
        auto module = db.module<annexes::TDmAnexo18A>(entity);
        module->askQuestions(db.ui, data::RunContext());
        module->Imprimir();
        EXPECT_EQ(test::yearEndRows(*module->mainDataset(), fields), rows);
        EXPECT_TRUE(module->statementsRun().value(0).contains(",'', '' ,'SIM', NULL"));
    }
    EXPECT_TRUE(db.ui.messages().empty()) << "18A asks nothing";
    // The ordinary annulment total is 300 + 400 = 700.
    EXPECT_EQ(db.printed("varTotalOUT_ORIGEM_ANULACAO_OR"), QStringList{"700,00"});
    const QStringList texts = db.allTexts();
    for (const char* text : {"EXERCICIO DE 2023", "Porto Velho", "domingo, 31 de dezembro de 2023",
                             "REMANEJAMENTO", "TRANSPOSIÇÃO", "TRANSFERÊNCIA", "ANUL. (ES + EX)"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;

    // Entity 2 with both selections set to 001 reaches no decree, so the report keeps its headings
    // and prints no total.
    auto chamber = db.module<annexes::TDmAnexo18A>("2", "001", "001");
    chamber->Imprimir();
    EXPECT_EQ(chamber->statementsRun(),
              QStringList{"SELECT * FROM SPX_RO_IN13_TC18A(2,'001', '001' ,'SIM', NULL )"});
    EXPECT_EQ(chamber->mainDataset()->recordCount(), 0);
    EXPECT_TRUE(db.printed("varTotalOUT_ORIGEM_ANULACAO_OR").isEmpty()) << "headings only";
}

TEST(Anexo18, BadSelectionIsRefusedBeforeAnyStatement) {
    test::YearEndDatabase db(2023, writeDecrees);
    const struct {
        const char* entity;
        const char* group;
    } refused[] = {{"NULL", ""}, {"1,'',''); --", ""}, {"", "'); DELETE FROM DESALD; --"}};
    for (const auto& r : refused) {
        auto annex18 = db.module<annexes::TDmAnexo18>(r.entity, r.group);
        // Both annexes throw AppError from Imprimir for each refused selection.
        EXPECT_THROW(annex18->Imprimir(), data::AppError) << r.entity << r.group;
        auto annex18A = db.module<annexes::TDmAnexo18A>(r.entity, r.group);
        EXPECT_THROW(annex18A->Imprimir(), data::AppError) << r.entity << r.group;
    }
    // DESALD still holds 14 rows, the 1+1+1+1+1+2+2+2+1+2 changes that writeDecrees records, so
    // nothing was removed.
    EXPECT_EQ(db.count("SELECT COUNT(*) AS N FROM DESALD"), 14);
}

TEST(Anexo18, LimitValuesFitTheirBoxes) {
    // Decree and law numbers take six digits and amounts reach 9 999 999 999,99 in both signs;
    // decree 123458 is a reallocation that moves the full amount from allotment 1 to allotment 2.
    test::YearEndDatabase db(2023, [](Scenario& s) {
        s.source(1, "RECURSOS ORDINÁRIOS", "N");
        s.linkGroup("001", "RECURSOS ORDINÁRIOS");
        s.link("001", "001", "RECURSOS LIVRES");
        for (int ficha : {1, 2}) {
            Scenario::Allotment a;
            a.ficha = ficha;
            a.dotac = "1000";
            s.allotment(a);
        }
        const QDate date(2023, 12, 30);
        s.decree({123456, date, 654321, date, "", "Decreto"});
        s.change({1, "9999999999.99", date, 2, 123456, false});
        s.decree({123457, date, 654322, date, "", "Decreto"});
        s.change({1, "-9999999999.99", date, 2, 123457, false});
        s.decree({123458, date, 654323, date, "R", "Decreto"});
        s.change({1, "-9999999999.99", date, 9, 123458, false});
        s.change({2, "9999999999.99", date, 9, 123458, false});
    });
    db.ui.answer(data::question::Reallocations, data::MessageButton::Yes);
    auto annex18 = db.module<annexes::TDmAnexo18>();
    annex18->askQuestions(db.ui, data::RunContext());
    annex18->Imprimir();
    // The negative extreme has to print in full, with all its separators.
    EXPECT_TRUE(db.allTexts().contains("-9.999.999.999,99"));
    db.expectEveryTextFits();
    auto annex18A = db.module<annexes::TDmAnexo18A>();
    annex18A->Imprimir();
    // Annex 18A totals decree 123458's destination, the full 9 999 999 999,99, under its
    // supplementary reallocation column.
    EXPECT_EQ(db.printed("varTotalOUT_DESTINO_SUPLEMENTAR_R"), QStringList{"9.999.999.999,99"});
    db.expectEveryTextFits();
}
