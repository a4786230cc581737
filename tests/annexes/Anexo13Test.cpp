// Annex 13: the warehouse stock from 1 January to the month's end.
#include "annexes/in13/TDmAnexo13.h"
#include "data/error/Errors.h"
#include "tests/annexes/YearEndDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// A Movement is one stock movement row. The expected balances show that E and TE add to stock and
// S and TS take from it. The defaults put a movement in entity 1, link group 001 and destination
// 1.
struct Movement {
    const char* item;
    QDate date;
    const char* kind; // E, S, TE, TS
    const char* quantity;
    const char* value;
    int empresa = 1;
    const char* vingrupo = "001";
    int destino = 1;
};

// Inserts a catalogue item in group 001 and subgroup 001. The description is read as UTF-8, so
// accented names print as written.
void writeItem(Scenario& s, const char* code, const char* description, const char* unit) {
    s.rows().insert("CADEST", {{"CADPRO", fixture::text(code)},
                               {"DISC1", fixture::text(QString::fromUtf8(description))},
                               {"UNID1", fixture::text(unit)},
                               {"GRUPO", fixture::text("001")},
                               {"SUBGRUPO", fixture::text("001")}});
}

// Writes the movements in the order given, with keys 1, 2, 3 and so on, all in warehouse "01".
// Quantities and values are decimal strings passed through fixture::money.
void writeMovements(Scenario& s, std::initializer_list<Movement> movements) {
    int key = 0;
    for (const Movement& m : movements)
        s.rows().insert("ESTOQUE_MOVIMENTO", {{"PKMOV", fixture::integer(++key)},
                                              {"EMPRESA", fixture::integer(m.empresa)},
                                              {"ALMOXARIFADO", fixture::text("01")},
                                              {"CADPRO", fixture::text(m.item)},
                                              {"DESTINO", fixture::integer(m.destino)},
                                              {"VINGRUPO", fixture::text(m.vingrupo)},
                                              {"DATA", fb::Value::date(m.date)},
                                              {"TIPO", fixture::text(m.kind)},
                                              {"QTDE", fixture::money(m.quantity)},
                                              {"VALOR", fixture::money(m.value)}});
}

// Balances at 31 March (quantity, value): paper 10 + 5 + 2 - 3 - 2 = 12 for 144,00 (its
// April entry comes later); pens 3 for 10,00; paper clips of the chamber 7 for 70,00;
// detergent on link group 002, 1 for 5,00; stapler -2 (given out beyond its stock); the toner
// arrives in May and the folders are used up.
void writeStock(Scenario& s) {
    // The chamber is entity 2 and owns only the paper clips; every other movement keeps the
    // default entity 1.
    s.entity(2, "CÂMARA MUNICIPAL", 2);
    s.rows().insert("CADGRUPO",
                    {{"GRUPO", fixture::text("001")}, {"NOME", fixture::text("EXPEDIENTE")}});
    s.rows().insert("DESTINO",
                    {{"COD", fixture::integer(1)}, {"NOME", fixture::text("ALMOXARIFADO")}});
    writeItem(s, "A", "PAPEL SULFITE A4", "RESMA");
    writeItem(s, "B", "CANETA ESFEROGRÁFICA AZUL", "CX");
    writeItem(s, "C", "PASTA SUSPENSA", "UN");
    writeItem(s, "D", "GRAMPEADOR", "UN");
    writeItem(s, "E", "CLIPES", "CX");
    writeItem(s, "F", "DETERGENTE", "L");
    writeItem(s, "G", "TONER", "UN");
    const QDate lastYear(2022, 12, 31);
    writeMovements(s, {{"A", lastYear, "E", "10", "100.00"},
                       {"A", QDate(2023, 2, 10), "E", "5", "80.00"},
                       {"A", QDate(2023, 3, 10), "S", "3", "36.00"},
                       {"A", QDate(2023, 3, 12), "TS", "2", "24.00"},
                       {"A", QDate(2023, 3, 12), "TE", "2", "24.00", 1, "001", 2},
                       {"A", QDate(2023, 4, 1), "E", "100", "1000.00"},
                       {"B", lastYear, "E", "3", "10.00"},
                       {"C", lastYear, "E", "5", "50.00"},
                       {"C", QDate(2023, 3, 31), "S", "5", "50.00"},
                       {"D", QDate(2023, 1, 5), "E", "2", "20.00"},
                       {"D", QDate(2023, 3, 5), "S", "4", "40.00"},
                       {"E", QDate(2023, 1, 9), "E", "7", "70.00", 2},
                       {"F", QDate(2023, 1, 9), "E", "1", "5.00", 1, "002"},
                       {"G", QDate(2023, 5, 2), "E", "4", "400.00"}});
}

// These are the columns compared for each listed item: description, unit, balance quantity, unit
// price and balance value.
const QStringList kFields{"OUT_DESCRICAO", "OUT_UNIDMEDIDA", "OUT_QTSALDOATUAL", "OUT_VLUNITARIO",
                          "OUT_VLSALDOATUAL"};

} // namespace

TEST(Anexo13, BalancesFromJanuaryToTheMonthsEnd) {
    test::YearEndDatabase db(2023, writeStock);
    // Pens are worth 10,00 for 3 units, so the unit price prints rounded to 3.33.
    const QString pens = "CANETA ESFEROGRÁFICA AZUL | CX | 3.00 | 3.33 | 10.00";
    const QString clips = "CLIPES | CX | 7.00 | 10.00 | 70.00";
    const QString detergent = "DETERGENTE | L | 1.00 | 5.00 | 5.00";
    // The stapler's 2 units in and 4 out leave -2. For that negative balance the test expects both
    // price and value to be zero.
    const QString stapler = "GRAMPEADOR | UN | -2.00 | 0.00 | 0.00";
    const QString paper = "PAPEL SULFITE A4 | RESMA | 12.00 | 12.00 | 144.00";
    // Totals by case. March is 10 + 70 + 5 + 0 + 144 = 229. Entity 1 drops the chamber's clips,
    // giving 159. Group 002 keeps only the detergent, 5. December adds the April paper and the May
    // toner: 10 + 70 + 5 + 0 + 1144 + 400 = 1629.
    const struct {
        int month;
        const char* entity;
        const char* group;
        QStringList rows;
        const char* total;
    } cases[] = {
        {3, "", "", {pens, clips, detergent, stapler, paper}, "229,00"},
        {3, "1", "", {pens, detergent, stapler, paper}, "159,00"},
        {3, "", "002", {detergent}, "5,00"},
        {12,
         "",
         "",
         {pens, clips, detergent, stapler, "PAPEL SULFITE A4 | RESMA | 112.00 | 10.21 | 1144.00",
          "TONER | UN | 4.00 | 100.00 | 400.00"},
         "1.629,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        SCOPED_TRACE(c.entity);
        SCOPED_TRACE(c.group);
        // The third argument stays empty in every case. The month sets the period from 1 January
        // to that month's last day.
        auto module = db.module<annexes::TDmAnexo13>(c.entity, c.group, "", c.month);
        module->Imprimir();
        EXPECT_EQ(test::yearEndRows(*module->mainDataset(), kFields), c.rows);
        EXPECT_EQ(db.printed("varTotalOUT_VLSALDOATUAL"), QStringList{c.total});
    }

    auto march = db.module<annexes::TDmAnexo13>("", "", "", 3);
    // A fixed print time keeps the printed weekday text the same from run to run.
    march->relatorio().setPrintTime(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    march->Imprimir();
    // An empty entity is passed as -1, and empty filters are passed as '%', the pattern that
    // matches everything.
    EXPECT_TRUE(march->statementsRun().value(0).contains(
        "BALANCETE_COMPRAS_ANALITICO(-1,'%','%','01.01.2023','31.03.2023') X"));
    EXPECT_EQ(db.printed("ppDBText4"),
              QStringList({"3,33", "10,00", "5,00", "0,00", "12,00"})); // unit prices
    const QStringList texts = db.allTexts();
    for (const char* text : {"Março/2023", "Porto Velho", "segunda-feira, 14 de dezembro de 2026",
                             "INVENTÁRIO DO ESTOQUE EM ALMOXARIFADO", "PREÇO MÉDIO (R$)"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;

    auto chamber = db.module<annexes::TDmAnexo13>("2", "001", "", 3);
    chamber->Imprimir();
    // The chosen group goes into the third parameter, after the '%' of the filter that stays
    // empty.
    EXPECT_TRUE(chamber->statementsRun().value(0).contains(
        "BALANCETE_COMPRAS_ANALITICO(2,'%','001','01.01.2023','31.03.2023') X"));
}

// An empty warehouse prints the headings only; typed values that are not an
// entity or a link group are refused before any statement runs.
TEST(Anexo13, EmptyMonthAndBadSelection) {
    test::YearEndDatabase db(2023, [](Scenario&) {});
    // With no movements at all, the dataset is empty, the headings still print and no total is
    // printed.
    auto empty = db.module<annexes::TDmAnexo13>("", "", "", 1);
    empty->Imprimir();
    EXPECT_EQ(empty->mainDataset()->recordCount(), 0);
    EXPECT_TRUE(db.allTexts().contains(QString::fromUtf8("INVENTÁRIO DO ESTOQUE EM ALMOXARIFADO")));
    EXPECT_TRUE(db.printed("varTotalOUT_VLSALDOATUAL").isEmpty());

    // The quote in the group text is doubled inside its literal, so the text stays part of the
    // group pattern.
    auto quoted = db.module<annexes::TDmAnexo13>("", "'--", "", 3);
    quoted->Imprimir();
    EXPECT_TRUE(quoted->statementsRun().value(0).contains("'%','''--','01.01.2023'"));
    // An entity that is not a number, and a 35-digit group, both make Imprimir throw AppError.
    for (const auto& [entity, group] : {std::pair{"-1); DROP TABLE CADEST; --", ""},
                                        std::pair{"", "00000000000000000000000000000000001"}}) {
        auto module = db.module<annexes::TDmAnexo13>(entity, group, "", 3);
        EXPECT_THROW(module->Imprimir(), data::AppError);
    }
    // CADEST still exists, so the rejected entity text never ran against the database.
    EXPECT_EQ(db.count("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                       "'CADEST'"),
              1);
}

// A warehouse worth 9.999.999.999,99 in one item of a million units, with the longest
// description, fits its boxes; a value that large does not overflow the arithmetic either.
TEST(Anexo13, LimitValuesAndLongDescriptionsFit) {
    test::YearEndDatabase db(2023, [](Scenario& s) {
        QString description;
        // The loop repeats the phrase until it has at least 255 characters, then cuts it to
        // exactly 255, the longest description used here.
        while (description.size() < 255)
            description += QStringLiteral("CARTUCHO DE TONER PARA IMPRESSORA LASER WWW ");
        writeItem(s, "H", description.left(255).toUtf8().constData(), "UNIDADE");
        writeItem(s, "I", "MMMMMMMMMM", "UN");
        writeMovements(s, {{"H", QDate(2022, 12, 31), "E", "1000000", "9999999999.99"},
                           {"I", QDate(2023, 1, 3), "E", "2", "1.00"},
                           {"I", QDate(2023, 1, 4), "S", "999999", "0.00"}});
    });
    auto module = db.module<annexes::TDmAnexo13>();
    module->Imprimir();
    const QStringList texts = db.allTexts();
    for (const char* text : {"9.999.999.999,99", "1.000.000,00", "-999.997,00", "10.000,00"})
        EXPECT_TRUE(texts.contains(text)) << text;
    // Checks every printed text against its own box on all pages.
    db.expectEveryTextFits();
}
