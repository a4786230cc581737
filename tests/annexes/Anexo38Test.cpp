// Annex 38: agreement funds not transferred, read from the procedure of the exercise's
// revenue layout.
#include "annexes/in13/TDMAnexo38.h"
#include "data/error/Errors.h"
#include "tests/annexes/YearEndDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Agreements: 1 school (city hall, link 005/001, 10 000), 2 ambulance (city hall, 005/002,
// 2 000, no allotment of its link), 3 of a kind the annex leaves out, 4 paving (chamber,
// 005/001, 800). Collected on 005/001: 3 000 coded 1718 and 250 coded 1761 by the city hall,
// 100 coded 2418 by the chamber; on 005/002: 500 coded 2418.
void writeAgreements(Scenario& s, int year) {
    // Entity 2 is the chamber, which owns agreement 4 and the receipt of 100 on 005/001.
    s.entity(2, "CÂMARA MUNICIPAL", 2);
    s.creditor(1, "GOVERNO DO ESTADO", "01.000.000/0001-01");
    s.creditor(2, "MINISTÉRIO DA SAÚDE", "02.000.000/0001-02");
    s.linkGroup("005", "CONVÊNIOS");
    s.link("005", "001", "CONVÊNIO ESCOLA");
    s.link("005", "002", "CONVÊNIO AMBULÂNCIA");
    Scenario::Allotment a;
    a.ficha = 1;
    a.vingrupo = "005";
    a.funcao = "12";
    a.subfuncao = "361";
    a.programa = "0012";
    a.projativ = "1001";
    s.allotment(a);
    a.ficha = 2;
    a.funcao = "15";
    a.subfuncao = "451";
    a.programa = "0015";
    a.projativ = "1002";
    s.allotment(a);
    // The fields run agreement, kind, object, value, creditor, entity, group and code. The
    // expected rows bear this out: agreement 2 names creditor 2, and agreement 4 belongs to entity
    // 2.
    s.agreement({1, "4", "CONSTRUÇÃO DE ESCOLA", "10000", 1, 1, "005", "001"});
    s.agreement({2, "5", "AQUISIÇÃO DE AMBULÂNCIA", "2000", 2, 1, "005", "002"});
    s.agreement({3, "1", "CONVÊNIO DE OUTRO TIPO", "700", 1, 1, "005", "001"});
    s.agreement({4, "6", "PAVIMENTAÇÃO", "800", 1, 2, "005", "001"});
    // Each receipt goes into its own revenue allotment of group 005 with the given revenue code,
    // dated in June of the exercise, within the December period.
    auto revenue = [&s, year](const char* codre, int empresa, const char* code, const char* value) {
        Scenario::RevenueAllotment r;
        r.codre = codre;
        r.empresa = empresa;
        r.vingrupo = "005";
        r.vincodigo = code;
        s.receipt(s.revenueAllotment(r), value, QDate(year, 6, 1));
    };
    revenue("1718.10.1.1.01", 1, "001", "3000");
    revenue("1761.01.0.1.01", 1, "001", "250");
    revenue("2418.01.1.1.01", 2, "001", "100");
    revenue("2418.01.1.1.01", 1, "002", "500");
}

const QStringList kFields{"OUT_FUNCIONAL", "OUT_OBJETO", "OUT_ENTERESPONSAVEL", "OUT_VLCONVENIO",
                          "OUT_VLNAOREPASSADO"};
// Both allotments carry group 005, so an agreement on 005/001 lists their two classifications
// joined by ", ".
const QString kClassifications = "12.361.0012.1001, 15.451.0015.1002 | ";
// Link 005/002 has no allotment, so its classification column holds this message instead.
const QString kNoAllotment = "005-002 - Nao Existe Nenhuma Dotacao Vinculada | ";

} // namespace

// From 2018 the transfers are coded 17_8 and 24_8, before that 176 and 247: the annex calls
// the procedure of its exercise, in the form of the selection.
TEST(Anexo38, TheExerciseAndTheEntityChooseTheProcedure) {
    // Not transferred is the agreement value minus the link's receipts with the exercise's codes.
    // For 2023 and all entities: school 10000 - 3000 (1718) - 100 (2418) = 6900; paving 800 - 3100
    // = -2300; ambulance 2000 - 500 = 1500; total 6100. Entity 1 drops the chamber's 100 and
    // agreement 4, giving 7000 + 1500 = 8500. In 2016 only the 250 coded 1761 counts: 9750, 550
    // and 2000, total 12300. The chamber in 2017 has no allotment and no counted receipt, so 800.
    const struct {
        int year;
        const char* entity;
        const char* statement;
        QStringList rows;
        const char* total;
    } cases[] = {
        {2023,
         "",
         "SELECT * FROM SPX_RO_IN13_TC38_2018('', '')",
         {kClassifications + "CONSTRUÇÃO DE ESCOLA | GOVERNO DO ESTADO | 10000.00 | 6900.00",
          kClassifications + "PAVIMENTAÇÃO | GOVERNO DO ESTADO | 800.00 | -2300.00",
          kNoAllotment + "AQUISIÇÃO DE AMBULÂNCIA | MINISTÉRIO DA SAÚDE | 2000.00 | 1500.00"},
         "6.100,00"},
        {2023,
         "1",
         "SELECT * FROM SPX_RO_IN13_TC38_ENT_2018(1,'', '')",
         {kClassifications + "CONSTRUÇÃO DE ESCOLA | GOVERNO DO ESTADO | 10000.00 | 7000.00",
          kNoAllotment + "AQUISIÇÃO DE AMBULÂNCIA | MINISTÉRIO DA SAÚDE | 2000.00 | 1500.00"},
         "8.500,00"},
        {2016,
         "",
         "SELECT * FROM SPX_RO_IN13_TC38('', '')",
         {kClassifications + "CONSTRUÇÃO DE ESCOLA | GOVERNO DO ESTADO | 10000.00 | 9750.00",
          kClassifications + "PAVIMENTAÇÃO | GOVERNO DO ESTADO | 800.00 | 550.00",
          kNoAllotment + "AQUISIÇÃO DE AMBULÂNCIA | MINISTÉRIO DA SAÚDE | 2000.00 | 2000.00"},
         "12.300,00"},
        {2017,
         "2",
         "SELECT * FROM SPX_RO_IN13_TC38_ENT(2,'', '')",
         {"005-001 - Nao Existe Nenhuma Dotacao Vinculada | PAVIMENTAÇÃO | GOVERNO DO ESTADO | "
          "800.00 | 800.00"},
         "800,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        // Each case builds its own database for its year, since the exercise picks the procedure.
        test::YearEndDatabase db(c.year, [&c](Scenario& s) { writeAgreements(s, c.year); });
        auto module = db.module<annexes::TDMAnexo38>(c.entity);
        module->Imprimir();
        // Exactly one statement runs: the chosen procedure, with the entity number first when an
        // entity is given, then group and code.
        EXPECT_EQ(module->statementsRun(), QStringList{c.statement});
        EXPECT_EQ(test::yearEndRows(*module->mainDataset(), kFields), c.rows);
        EXPECT_EQ(db.printed("varTotalOUT_VLNAOREPASSADO"), QStringList{c.total});
        // The period heading names December of the exercise.
        EXPECT_TRUE(db.allTexts().contains(QStringLiteral("Dezembro/%1").arg(c.year)));
    }
}

TEST(Anexo38, TypedSelectionIsQuotedOrRefused) {
    test::YearEndDatabase db(2023, [](Scenario& s) { writeAgreements(s, 2023); });
    // Group "'" and code "0'" reach the procedure with each quote doubled and match no link.
    auto quoted = db.module<annexes::TDMAnexo38>("", "'", "0'");
    quoted->Imprimir();
    EXPECT_EQ(quoted->statementsRun(),
              QStringList{"SELECT * FROM SPX_RO_IN13_TC38_2018('''', '0''')"});
    EXPECT_EQ(quoted->mainDataset()->recordCount(), 0);
    // An entity that is not a number and a four-digit group are both refused with AppError.
    EXPECT_THROW(db.module<annexes::TDMAnexo38>("1)--")->Imprimir(), data::AppError);
    EXPECT_THROW(db.module<annexes::TDMAnexo38>("", "0050")->Imprimir(), data::AppError);
    // The four agreements written by writeAgreements are all still in CADCONV.
    EXPECT_EQ(db.count("SELECT COUNT(*) AS N FROM CADCONV"), 4);
}

TEST(Anexo38, LimitValuesAndLongTextsFit) {
    test::YearEndDatabase db(2023, [](Scenario& s) {
        QString object;
        // The text is repeated past 254 characters and cut to 254 by left(254) below.
        while (object.size() < 254)
            object += QStringLiteral("CONSTRUÇÃO E EQUIPAGEM DE UNIDADE BÁSICA WWW ");
        // A 50-character creditor name fills the responsible-entity column.
        s.creditor(1, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", "1");
        s.link("005", "001", "CONVÊNIO");
        // Four allotments of group 005, each with its own project code from 1001 to 1004, are
        // written for the classification column.
        for (int n = 1; n <= 4; ++n) {
            Scenario::Allotment a;
            a.ficha = n;
            a.vingrupo = "005";
            a.projativ = QString::number(1000 + n);
            s.allotment(a);
        }
        s.agreement({1, "4", object.left(254), "9999999999.99", 1, 1, "005", "001"});
    });
    auto module = db.module<annexes::TDMAnexo38>();
    module->Imprimir();
    // No receipt is written, so the whole 9999999999.99 is left not transferred and becomes the
    // total.
    EXPECT_EQ(db.printed("varTotalOUT_VLNAOREPASSADO"), QStringList{"9.999.999.999,99"});
    db.expectEveryTextFits();
}
