// Annex 22: the realisable financial assets, inscribed and written off in the year.
#include "annexes/in13/TDmAnexo22.h"
#include "data/error/Errors.h"
#include "tests/annexes/YearEndDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Advances (113810100) inscribed in March and written off in April by the city hall, and
// inscribed in May by the chamber; a bank account that is no realisable asset.
void writeRealisable(Scenario& s) {
    // Entity 2 is the chamber. Postings with ug 2 belong to it and are left out when entity 1
    // prints.
    s.entity(2, "CÂMARA MUNICIPAL", 2);
    s.courtAccount("113810100", "ADIANTAMENTOS CONCEDIDOS A PESSOAL", "F");
    // The bank account has a May debit but appears in no case's rows.
    s.courtAccount("111110000", "BANCOS CONTA MOVIMENTO", "F");
    auto post = [&s](int ug, const char* balco, QDate date, const char* debit, const char* credit,
                     const char* text) {
        Scenario::CourtPosting p;
        p.ug = ug;
        p.balco = balco;
        p.date = date;
        p.debit = debit;
        p.credit = credit;
        p.text = QString::fromUtf8(text);
        s.courtPosting(p);
    };
    // Two debits on the same day with the same text come out as one inscription of 750.00, the
    // march row.
    post(1, "113810100", QDate(2023, 3, 10), "500.00", "0", "DIÁRIAS A JOÃO DA SILVA");
    post(1, "113810100", QDate(2023, 3, 10), "250.00", "0", "DIÁRIAS A JOÃO DA SILVA");
    // A credit is a write-off, and its row's current balance is -200.00. Entity 1 therefore totals
    // 750 - 200 = 550,00, and all entities add the chamber's 300 for 850,00.
    post(1, "113810100", QDate(2023, 4, 20), "0", "200.00", "PRESTAÇÃO DE CONTAS");
    post(2, "113810100", QDate(2023, 5, 15), "300.00", "0", "SUPRIMENTO DE FUNDOS");
    post(1, "111110000", QDate(2023, 5, 15), "999.00", "0", "DEPÓSITO");
}

// Column order of the compared rows, each row one string joined by " | ".
const QStringList kFields{"OUT_TITCO",          "OUT_DATA_INSCRICAO", "OUT_DATA_BAIXA",
                          "OUT_SALDO_ANTERIOR", "OUT_INSCRICAO",      "OUT_BAIXA",
                          "OUT_SALDO_ATUAL",    "OUT_MOTIVO"};
const QString kAdvances = "ADIANTAMENTOS CONCEDIDOS A PESSOAL | ";

} // namespace

TEST(Anexo22, InscriptionsAndWriteOffsByDateAndReason) {
    test::YearEndDatabase db(2023, writeRealisable);
    const QString march = kAdvances + "2023-03-10 | 2023-03-10 | 0.00 | 750.00 | 0.00 | 750.00 | "
                                      "DIÁRIAS A JOÃO DA SILVA";
    const QString april = kAdvances + "2023-04-20 | 2023-04-20 | 0.00 | 0.00 | 200.00 | -200.00 | "
                                      "PRESTAÇÃO DE CONTAS";
    const QString may = kAdvances + "2023-05-15 | 2023-05-15 | 0.00 | 300.00 | 0.00 | 300.00 | "
                                    "SUPRIMENTO DE FUNDOS";
    const struct {
        const char* entity;
        QStringList rows;
        const char* statement;
        const char* balance; // none when the report prints its headings only
    } cases[] = {
        {"3", {}, "SELECT * FROM SPX_RO_IN13_TC22_ENT(3, '', '')", nullptr},
        {"1", {march, april}, "SELECT * FROM SPX_RO_IN13_TC22_ENT(1, '', '')", "550,00"},
        {"", {march, april, may}, "SELECT * FROM SPX_RO_IN13_TC22('', '')", "850,00"},
    };
    // Entity 3 has no postings: no rows and no total line. With an entity the _ENT procedure is
    // called with its number; without one the plain procedure runs. Both are called with an empty
    // link group and code.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        auto module = db.module<annexes::TDmAnexo22>(c.entity);
        module->Imprimir();
        EXPECT_EQ(module->statementsRun(), QStringList{c.statement});
        EXPECT_EQ(test::yearEndRows(*module->mainDataset(), kFields), c.rows);
        EXPECT_EQ(db.printed("varTotalOUT_SALDO_ATUAL"),
                  c.balance ? QStringList{c.balance} : QStringList());
    }
    const QStringList texts = db.allTexts();
    for (const char* text : {"ANEXO TC-22", "Dezembro/2023", "PORTO VELHO, 31 de dezembro de 2023",
                             "TOTAL GERAL", "MOTIVO DA INSCRIÇÃO", "Movimento do Exercício"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;

    // The link group and code are passed as quoted literals, with a quote inside doubled, as the
    // expected statement shows.
    auto linked = db.module<annexes::TDmAnexo22>("2", "001", "'");
    linked->Imprimir();
    EXPECT_EQ(linked->statementsRun(),
              QStringList{"SELECT * FROM SPX_RO_IN13_TC22_ENT(2, '001', '''')"});
    // An entity that is not a number makes Imprimir throw AppError.
    EXPECT_THROW(db.module<annexes::TDmAnexo22>("2 OR 1=1")->Imprimir(), data::AppError);
    // After all the runs the postings table still holds exactly the five rows written by
    // writeRealisable.
    EXPECT_EQ(db.count("SELECT COUNT(*) AS N FROM CONDIA_TCE"), 5);
}

TEST(Anexo22, LimitValuesAndLongTextsFit) {
    // One account with a 90-character title and 28 July postings carrying a 180-character reason.
    // Day 1 inscribes 9999999999.00, day 2 writes off 9999999999.99, and each of the other 26 days
    // adds 0.01.
    test::YearEndDatabase db(2023, [](Scenario& s) {
        QString title;
        while (title.size() < 90)
            title += QStringLiteral("CRÉDITOS A RECEBER DE MMMMMM ");
        s.courtAccount("113899999", title.left(90), "F");
        QString reason;
        while (reason.size() < 180)
            reason += QStringLiteral("PRESTAÇÃO DE CONTAS WWWW ");
        for (int day = 1; day <= 28; ++day) {
            Scenario::CourtPosting p;
            p.balco = "113899999";
            p.date = QDate(2023, 7, day);
            p.debit = day == 1 ? "9999999999.00" : day == 2 ? "0" : "0.01";
            p.credit = day == 2 ? "9999999999.99" : "0";
            p.text = reason.left(180);
            s.courtPosting(p);
        }
    });
    auto module = db.module<annexes::TDmAnexo22>();
    module->Imprimir();
    EXPECT_TRUE(db.allTexts().contains("9.999.999.999,99"));
    EXPECT_TRUE(db.allTexts().contains("-9.999.999.999,99"));
    db.expectEveryTextFits();
}
