// Agreement funds not transferred (Annex 38).
#include "tests/sql/ProcedureDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Agreements of kinds 4 to 7 on links 005/001 to 005/003 (and one of kind 1), the
// allotments of their links and the revenue collected on them. Link 005/001 has four
// classifications in entity 1 (one repeated after its first 16 characters) and one in
// entity 2; its revenue: 1718 4 000 and 1761 250 in entity 1, 2418 500 and 2471 125 in
// entity 2, 1321 (never counted) 9 999.
void writeAgreements(Scenario& s) {
    s.entity(2, "CÂMARA MUNICIPAL", 2);
    s.creditor(1, "GOVERNO DO ESTADO", "01.000.000/0001-01");
    s.creditor(2, "MINISTÉRIO DA SAÚDE", "02.000.000/0001-02");
    for (const auto& [code, name] :
         {std::pair{"001", "CONVÊNIO ESCOLA"}, std::pair{"002", "CONVÊNIO AMBULÂNCIA"},
          std::pair{"003", "CONVÊNIO PRAÇA"}})
        s.link("005", code, name);
    // Fichas are numbered 1 to 6 in call order, so ficha 5 is the second 12.361.0012.1001
    // allotment.
    int ficha = 1;
    auto allotment = [&](int empresa, const char* funcao, const char* subfuncao,
                         const char* projativ) {
        Scenario::Allotment a;
        a.ficha = ficha++;
        a.empresa = empresa;
        a.vingrupo = "005";
        a.vincodigo = "001";
        a.funcao = funcao;
        a.subfuncao = subfuncao;
        a.programa = "0012";
        a.projativ = projativ;
        s.allotment(a);
    };
    allotment(1, "15", "451", "1004");
    allotment(1, "12", "361", "1002");
    allotment(1, "12", "361", "1001");
    allotment(1, "12", "365", "1003");
    allotment(1, "12", "361", "1001");
    // Ficha 5's classification gets ".01" appended, differing from ficha 3 only after 16
    // characters. The expected lists show it once.
    s.rows().execute("UPDATE DESDIS SET CFPRO = CFPRO || '.01' WHERE FICHA = 5");
    allotment(2, "04", "122", "2001");

    // Fields are number, kind, text, value, creditor, entity, link group and link code. Kind "1"
    // is never listed, and paving belongs to entity 2.
    s.agreement({1, "4", "CONSTRUÇÃO DE ESCOLA", "10000", 1, 1, "005", "001"});
    s.agreement({2, "5", "AQUISIÇÃO DE AMBULÂNCIA", "2000", 2, 1, "005", "002"});
    s.agreement({3, "6", "REFORMA DA PRAÇA", "300", 1, 1, "005", "003"});
    s.agreement({4, "1", "CONVÊNIO DE OUTRO TIPO", "700", 1, 1, "005", "001"});
    s.agreement({5, "7", "PAVIMENTAÇÃO", "800", 1, 2, "005", "001"});

    auto revenue = [&s](const char* codre, int empresa, const char* code, const char* value) {
        Scenario::RevenueAllotment r;
        r.codre = codre;
        r.empresa = empresa;
        r.vingrupo = "005";
        r.vincodigo = code;
        s.receipt(s.revenueAllotment(r), value, QDate(2023, 6, 1));
    };
    revenue("1718.10.1.1.01", 1, "001", "3000");
    // A second receipt on revenue allotment 1 brings 1718 on 005/001 to 3000+1000=4000.
    s.receipt(1, "1000", QDate(2023, 9, 1));
    revenue("2418.01.1.1", 2, "001", "500");
    revenue("1321.00.1.1", 1, "001", "9999");
    revenue("1761.01.0.1", 1, "001", "250");
    revenue("2471.01.1", 2, "001", "125");
    revenue("1728.10.1", 1, "002", "500");
    revenue("1718.99.1", 1, "003", "300");
}

QStringList select(test::ProcedureDatabase& db, const QString& call) {
    return test::rowsAsText(db.select("SELECT * FROM " + call));
}

// The expected classification lists are ascending and hold at most three entries. All entities
// give 04.122 and two 12.361; entity 1 alone gives two 12.361 and 12.365.
const QString kAllClassifications = "04.122.0012.2001, 12.361.0012.1001, 12.361.0012.1002 | ";
const QString kEntity1Classifications = "12.361.0012.1001, 12.361.0012.1002, 12.365.0012.1003 | ";
// Link 005/002 has no allotment, so this text stands in for its classifications.
const QString kNoAllotment = "005-002 - Nao Existe Nenhuma Dotacao Vinculada | ";
const QString kSchool = "CONSTRUÇÃO DE ESCOLA | GOVERNO DO ESTADO | 10000.00 | ";
const QString kPaving = "PAVIMENTAÇÃO | GOVERNO DO ESTADO | 800.00 | ";
const QString kAmbulance = "AQUISIÇÃO DE AMBULÂNCIA | MINISTÉRIO DA SAÚDE | 2000.00 | ";

} // namespace

TEST(Tc38, AgreementValueLessTheRevenueCollectedOnItsLink) {
    test::ProcedureDatabase db;
    db.write(writeAgreements);
    // Revenue codes 17_8 and 24_8; the school's classifications come from both entities.
    const QStringList all = {kAllClassifications + kSchool + "4500.00 | 5500.00",
                             kAllClassifications + kPaving + "4500.00 | -3700.00",
                             kNoAllotment + kAmbulance + "500.00 | 1500.00"};
    // 005/001 collects 4000 (1718) + 500 (2418) = 4500: school 10000-4500=5500, paving
    // 800-4500=-3700. Ambulance: 2000-500 (1728) = 1500. The square, at 300-300=0, is absent.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC38_2018('', '')"), all);
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC38_2018(NULL, '001')"), all.mid(0, 2));
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC38_2018('005', '002')"), all.mid(2));
    // A partial group code matches no link.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC38_2018('05', '')"), QStringList());
    // Entity 1 alone counts 4000 on 005/001: the school is left 6000, and paving, of entity 2, is
    // absent.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC38_ENT_2018(1, '', '')"),
              (QStringList{kEntity1Classifications + kSchool + "4000.00 | 6000.00",
                           kNoAllotment + kAmbulance + "500.00 | 1500.00"}));
    // Entity 2's paving counts only its 500 of 2418: 800-500=300.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC38_ENT_2018(2, '005', '001')"),
              QStringList{"04.122.0012.2001 | " + kPaving + "500.00 | 300.00"});
}

// The older forms count 1761 and 2471: 250+125=375 on 005/001, giving 9625 and 425. Ambulance and
// square collect nothing here, so they keep 2000 and 300.
TEST(Tc38, TheEarlierFormsCountRevenueCodes176And247) {
    test::ProcedureDatabase db;
    db.write(writeAgreements);
    // The square's revenue (1718) does not count here, so it is listed.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC38('', '')"),
              (QStringList{kAllClassifications + kSchool + "375.00 | 9625.00",
                           kAllClassifications + kPaving + "375.00 | 425.00",
                           kNoAllotment + kAmbulance + "0.00 | 2000.00",
                           "005-003 - Nao Existe Nenhuma Dotacao Vinculada | REFORMA DA PRAÇA | "
                           "GOVERNO DO ESTADO | 300.00 | 0.00 | 300.00"}));
    // Entity 1 counts only its 1761 revenue, 250: 10000-250=9750.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC38_ENT(1, '005', '001')"),
              QStringList{kEntity1Classifications + kSchool + "250.00 | 9750.00"});
}
