// Realisable financial assets (Annex 22) and permanent assets (Annex 23) from the postings
// on the court's chart of accounts.
#include "tests/sql/ProcedureDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Prefixes the procedure call with SELECT * FROM and turns each row into text, so whole result
// lists are compared in order.
QStringList select(test::ProcedureDatabase& db, const QString& call) {
    return test::rowsAsText(db.select("SELECT * FROM " + call));
}

// Fills a court posting. By default it has ie 3, no text, no document year (0) and group "001".
Scenario::CourtPosting posting(int ug, const char* balco, QDate date, const char* debit,
                               const char* credit, int ie = 3, const char* text = "",
                               int documentYear = 0, const char* group = "001") {
    Scenario::CourtPosting p;
    p.ug = ug;
    p.balco = balco;
    p.date = date;
    p.debit = debit;
    p.credit = credit;
    p.ie = ie;
    p.text = text;
    p.documentYear = documentYear;
    p.vingrupo = group;
    return p;
}

} // namespace

// Postings with the same account, entity, date and text are merged: 500 + 200 debit becomes one
// 700.00 row. 112110100 never appears in the expected rows. Neither does entity 2's posting with
// zero debit and credit.
TEST(Tc22, RealisableAssetsByPostingDateAndDescription) {
    test::ProcedureDatabase db;
    db.write([](Scenario& s) {
        s.entity(2, "CÂMARA MUNICIPAL", 2);
        s.courtAccount("113810100", "ADIANTAMENTOS CONCEDIDOS", "F");
        s.courtAccount("113810200", "CRÉDITOS A RECEBER", "F");
        s.courtAccount("11381030000000000001", "OUTROS CRÉDITOS A RECEBER DE CURTO PRAZO", "F");
        s.courtAccount("112110100", "CLIENTES", "F");
        const QDate march(2023, 3, 10);
        s.courtPosting(posting(1, "113810100", march, "500", "0", 3, "ADIANTAMENTO A SERVIDOR"));
        s.courtPosting(posting(1, "113810100", march, "200", "0", 3, "ADIANTAMENTO A SERVIDOR"));
        s.courtPosting(posting(1, "113810100", march, "0", "100", 4, "BAIXA DE ADIANTAMENTO"));
        s.courtPosting(posting(2, "113810200", QDate(2023, 2, 1), "50", "50", 3, "ACERTO"));
        s.courtPosting(posting(2, "113810200", QDate(2023, 2, 1), "0", "0", 3, "SEM VALOR"));
        s.courtPosting(posting(1, "11381030000000000001", march, "10", "0", 3, "OUTROS"));
        s.courtPosting(posting(1, "112110100", march, "999", "0", 3, "CLIENTES"));
    });
    // The shared middle of entity 1's rows: the posting date twice, then a zero column, before
    // debit, credit and their difference.
    const QString march = " | 2023-03-10 | 2023-03-10 | 0.00 | ";
    const QStringList entity1 = {
        "113810100 | ADIANTAMENTOS CONCEDIDOS | 113810100 - ADIANTAMENTOS CONCEDIDOS | "
        "ADIANTAMENTO A SERVIDOR" +
            march + "700.00 | 0.00 | 700.00",
        "113810100 | ADIANTAMENTOS CONCEDIDOS | 113810100 - ADIANTAMENTOS CONCEDIDOS | "
        "BAIXA DE ADIANTAMENTO" +
            march + "0.00 | 100.00 | -100.00",
        // Account numbers longer than the column are cut.
        "113810300000000 | OUTROS CRÉDITOS A RECEBER DE CURTO PRAZO | 11381030000000000001 - "
        "OUTROS CRÉDITOS A RECEBER DE CURTO PRAZO | OUTROS" +
            march + "10.00 | 0.00 | 10.00"};
    // Debit 50 and credit 50 leave a final balance of 0.00, and the row is still listed.
    const QStringList entity2 = {
        "113810200 | CRÉDITOS A RECEBER | 113810200 - CRÉDITOS A RECEBER "
        "| ACERTO | 2023-02-01 | 2023-02-01 | 0.00 | 50.00 | 50.00 | 0.00"};
    // With no restriction, entity 2's rows come before entity 1's.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC22('', '')"), entity2 + entity1);
    // The link parameters do not restrict anything.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC22('999', '999')"), entity2 + entity1);
    // The entity form keeps only the rows of the entity in its first argument. Entity 3 has no
    // postings, so it returns nothing.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC22_ENT(1, '999', '')"), entity1);
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC22_ENT(2, '', '')"), entity2);
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC22_ENT(3, '', '')"), QStringList());
}

// The columns are opening balance, inscriptions from the execution, independent inscriptions,
// write-offs from the execution, independent write-offs, and final balance. For entity 1's movable
// assets: 900 + 300 + (200 + 70) − 50 − (40 + 10) = 1370. The posting of entity 3 and those on
// 121110100 and 211110100 are left out of every result.
TEST(Tc23, PermanentAssetsByAccountAndEntity) {
    test::ProcedureDatabase db;
    db.write([](Scenario& s) {
        s.entity(2, "CÂMARA MUNICIPAL", 2);
        s.courtAccount("123110100", "BENS MÓVEIS", "P");
        s.courtAccount("123210100", "BENS IMÓVEIS", "P");
        s.courtAccount("121110100", "CRÉDITOS DE LONGO PRAZO", "F");
        s.courtAccount("211110100", "FORNECEDORES", "P");
        const QDate day(2023, 5, 2);
        // Movable assets of entity 1: opening 1 000 - 100; inscriptions of this year's
        // documents (300), of earlier ones (200) and of a posting without document year (70);
        // write-offs from the execution (50) and independent of it (40 + 10).
        for (const Scenario::CourtPosting& p :
             {posting(1, "123110100", QDate(2023, 1, 1), "1000", "0", 0),
              posting(1, "123110100", QDate(2023, 1, 1), "0", "100", 1),
              posting(1, "123110100", day, "300", "0", 5, "", 2023),
              posting(1, "123110100", day, "200", "0", 5, "", 2021),
              posting(1, "123110100", day, "70", "0", 5),
              posting(1, "123110100", day, "0", "50", 6, "", 2023),
              posting(1, "123110100", day, "0", "40", 10, "", 2023),
              posting(1, "123110100", day, "0", "10", 32, "", 2023),
              posting(2, "123110100", QDate(2023, 1, 1), "500", "0", 2, "", 0, "002"),
              posting(1, "123210100", day, "100", "100", 5, "", 2023),
              posting(3, "123110100", day, "80", "0", 5, "", 2023),
              posting(1, "121110100", day, "80", "0", 5, "", 2023),
              posting(1, "211110100", day, "80", "0", 5, "", 2023)})
            s.courtPosting(p);
    });
    const QString movable = "123110100 | BENS MÓVEIS | 123110100 - BENS MÓVEIS - ";
    const QString chamber =
        movable + "CÂMARA MUNICIPAL | 500.00 | 0.00 | 0.00 | 0.00 | 0.00 | 500.00";
    // The 100 debit and 100 credit of ie 5 with document year 2023 show as 100.00 inscribed and
    // 100.00 written off, both from the execution.
    const QString buildings = "123210100 | BENS IMÓVEIS | 123210100 - BENS IMÓVEIS - PREFEITURA "
                              "MUNICIPAL | 0.00 | 100.00 | 0.00 | 100.00 | 0.00 | 0.00";
    const QString city =
        movable + "PREFEITURA MUNICIPAL | 900.00 | 300.00 | 270.00 | 50.00 | 50.00 | 1370.00";
    // Rows run by account, then by entity within the account.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC23('', '')"), (QStringList{city, chamber, buildings}));
    // '002' selects the group of entity 2's posting, and NULL in the second argument restricts
    // nothing.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC23('002', NULL)"), QStringList{chamber});
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC23('001', '001')"), (QStringList{city, buildings}));
    // The second argument must agree as well: '001' with '002' yields no rows.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC23('001', '002')"), QStringList());
    // The entity form counts the posting without document year in its posting year.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC23_ENT(1, '', '')"),
              (QStringList{movable + "PREFEITURA MUNICIPAL | 900.00 | 370.00 | 200.00 | 50.00 | "
                                     "50.00 | 1370.00",
                           buildings}));
    // Entity 2 alone gives only the chamber's opening 500.
    EXPECT_EQ(select(db, "SPX_RO_IN13_TC23_ENT(2, '', '')"), QStringList{chamber});
}
