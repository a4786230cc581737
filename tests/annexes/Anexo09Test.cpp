/*
 * Checks annex TC-09, which lists for one month the advances granted and the per diem liquidated,
 * grouped by kind with a total per kind and a grand total. writeScenario builds March 2023 data in
 * which some rows must be listed and others, of other months, other elements or reinforcements,
 * must be left out. rows reads dataset cdsAnexo9 back as text, and the kAdvance and kDiem
 * constants are the lines it should give. Tests build a module for a month and a selection of
 * entity, link group and link code, call Imprimir, and check rows, totals, the SQL listing,
 * refused codes and page layout.
 */
#include "annexes/in13/TDmAnexo9.h"
#include "data/error/Errors.h"
#include "dataset/Dataset.h"
#include "tests/annexes/MonthlyAnnexTest.h"

using namespace qarvel;

namespace {

// Writes an advance and one accounting under the same id, dated or with a null date while not
// accounted, plus that many documents with ids from id*10+1 on; id 1 with two documents gives 11
// and 12. The documents let a test see that the advance still lists once.
void advanceGrant(fixture::Scenario& s, int id, int pkemp, const char* value, QDate granted,
                  QDate accounted, int documents) {
    s.rows().insert("ADIANTAMENTO", {{"IDADIANT", fixture::integer(id)},
                                     {"PKEMP", fixture::integer(pkemp)},
                                     {"VALOR_ADIANT", fixture::money(value)},
                                     {"DATAADIANT", fb::Value::date(granted)}});
    s.rows().insert("ADIANT_PREST",
                    {{"IDPREST", fixture::integer(id)},
                     {"IDADIANT", fixture::integer(id)},
                     {"DTPREST", accounted.isValid() ? fb::Value::date(accounted) : fb::Value()}});
    for (int d = 1; d <= documents; ++d)
        s.rows().insert("ADIANT_PRESTDOC", {{"IDDOC", fixture::integer(id * 10 + d)},
                                            {"IDPREST", fixture::integer(id)}});
}

// March of 2023. Advances: 1 of the city hall (link 001) with an accounting of two
// documents, 2 of the chamber (link 002) not accounted yet, 3 granted in February.
// Per diem: 4 of the city hall liquidated twice in March, first paid on 14 March, one
// liquidation accounted; 5 a reinforcement; 6 of the chamber; 7 liquidated in April; 8 an
// ordinary commitment of element 30.
void writeScenario(fixture::Scenario& s) {
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    s.creditor(1, "JOÃO DA SILVA", "1");
    s.creditor(2, "MARIA SOUZA", "2");
    fixture::Scenario::Allotment a;
    a.ficha = 1;
    a.catec = "3.3.90.14";
    s.allotment(a);
    a.ficha = 2;
    a.empresa = 2;
    a.vingrupo = "002";
    s.allotment(a);
    // Every commitment is dated 1 February and takes its ficha as codif; element and reinforcement
    // default to empty, so only commitments 4 to 8 carry them.
    const auto commit = [&s](int pkemp, int ficha, const char* tpem, const char* value,
                             const char* elemento = "", const char* reforco = "") {
        fixture::Scenario::Commitment c;
        c.pkemp = pkemp;
        c.ficha = ficha;
        c.date = QDate(2023, 2, 1);
        c.value = value;
        c.tpem = tpem;
        c.codif = ficha;
        c.elemento = elemento;
        c.reforco = reforco;
        s.commitment(c);
    };
    commit(1, 1, "AD", "1500.00");
    // Granted on 10 March and accounted on 5 April: listed in March with the April date, as
    // kAdvance1 shows.
    advanceGrant(s, 1, 1, "1500.00", QDate(2023, 3, 10), QDate(2023, 4, 5), 2);
    commit(2, 2, "AD", "800.00");
    advanceGrant(s, 2, 2, "800.00", QDate(2023, 3, 15), {}, 0);
    commit(3, 1, "AD", "90.00");
    // Granted in February, so absent from March although never accounted.
    advanceGrant(s, 3, 3, "90.00", QDate(2023, 2, 10), {}, 1);

    commit(4, 1, "OR", "600.00", "14");
    // Two liquidations of one per diem give two rows; the accounting of 20 March written below
    // shows only on the 350,00 row (kDiem4a), the 250,00 row shows none (kDiem4b).
    s.liquidation(4, "350.00", QDate(2023, 3, 12), 0, 10);
    s.liquidation(4, "250.00", QDate(2023, 3, 28), 0, 11);
    s.rows().insert("ADIANT_SOLICITACAO", {{"IDSOLIC", fixture::integer(10)}});
    s.rows().insert("ADIANT_SOLICITACAO", {{"IDSOLIC", fixture::integer(11)}});
    s.rows().insert("DIARIA_PRESTACAO", {{"IDSOLIC", fixture::integer(10)},
                                         {"DATAPREST", fb::Value::date(QDate(2023, 3, 20))}});
    // Of the two DESSUB rows of commitment 4, only the second has a payment date, 14 March, and
    // both rows of 4 show it as the granting date; commitment 6 has no such row and shows none.
    s.rows().insert(
        "DESSUB",
        {{"PKEMP", fixture::integer(4)}, {"NUMSUB", fixture::integer(1)}, {"DTPAG", fb::Value()}});
    s.rows().insert("DESSUB", {{"PKEMP", fixture::integer(4)},
                               {"NUMSUB", fixture::integer(2)},
                               {"DTPAG", fb::Value::date(QDate(2023, 3, 14))}});
    // A reinforcement (S), left out although liquidated in March.
    commit(5, 1, "OR", "70.00", "14", "S");
    s.liquidation(5, "70.00", QDate(2023, 3, 13));
    commit(6, 2, "OR", "120.00", "14");
    s.liquidation(6, "120.00", QDate(2023, 3, 5));
    commit(7, 1, "OR", "40.00", "14");
    // Liquidated in April, outside March.
    s.liquidation(7, "40.00", QDate(2023, 4, 2));
    commit(8, 1, "OR", "55.00", "30");
    // Element 30 is no per diem, so this liquidation is left out.
    s.liquidation(8, "55.00", QDate(2023, 3, 3));
}

using Annex = test::MonthlyAnnex<annexes::TDmAnexo9>;

// "type | process | value | granted | accounted | responsible", sorted.
QStringList rows(annexes::TDmAnexo9& module) {
    dataset::Dataset& rows = module.dataset("cdsAnexo9");
    QStringList lines;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        // Only VALOR is read as money, so it compares as 1500.00; the text fields are trimmed of
        // padding.
        for (const char* field :
             {"TIPO", "PROCESSO", "VALOR", "DATACONCESSAO", "DATAPRESTACAO", "RESPONSAVEL"})
            values << (QString(field) == "VALOR" ? rows.fieldByName(field).asMoney().toCentsString()
                                                 : rows.fieldByName(field).asString().trimmed());
        lines << values.join(" | ");
    }
    return lines;
}

// Accounted in April, after the month, yet its accounting date still shows.
const QString kAdvance1 =
    "ADIANTAMENTO | 1/2023 | 1500.00 | 10/03/2023 | 05/04/2023 | JOÃO DA SILVA";
const QString kAdvance2 = "ADIANTAMENTO | 2/2023 | 800.00 | 15/03/2023 |  | MARIA SOUZA";
const QString kDiem4a = "DIÁRIA | 4/2023 | 350.00 | 14/03/2023 | 20/03/2023 | JOÃO DA SILVA";
const QString kDiem4b = "DIÁRIA | 4/2023 | 250.00 | 14/03/2023 |  | JOÃO DA SILVA";
const QString kDiem6 = "DIÁRIA | 6/2023 | 120.00 |  |  | MARIA SOUZA";

} // namespace

TEST(Anexo09, AdvancesGrantedAndPerDiemLiquidatedInTheMonth) {
    Annex annex(writeScenario);
    const struct {
        const char* entity;
        const char* group;
        const char* code;
        QStringList rows;
    } cases[] = {
        // Each advance once, however many documents its accounting has; reinforcements,
        // other months and other elements left out.
        {"", "", "", {kAdvance1, kAdvance2, kDiem4a, kDiem4b, kDiem6}},
        {"2", "", "", {kAdvance2, kDiem6}},
        // Both parts follow the link group of their commitment, exactly: "1" is "001" as a
        // number, "00" matches nothing.
        {"", "001", "", {kAdvance1, kDiem4a, kDiem4b}},
        {"", "1", "", {kAdvance1, kDiem4a, kDiem4b}},
        {"", "002", "001", {kAdvance2, kDiem6}},
        {"", "002", "002", {}},
        {"", "00", "", {}},
        {"1", "002", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("entity %1 group %2 code %3")
                         .arg(c.entity, c.group, c.code)
                         .toStdString());
        // One database serves every case; only the selection changes.
        auto module = annex.module(3, c.entity, c.group, c.code);
        module->Imprimir();
        // Rows of one kind and process come in no fixed order.
        QStringList listed = rows(*module);
        QStringList expected = c.rows;
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected);
    }
}

TEST(Anexo09, PrintsGroupedByTypeWithTotals) {
    Annex annex(writeScenario);
    auto module = annex.module(3);
    module->Imprimir();
    QStringList kinds = annex.printed("ppDBText10");
    for (QString& kind : kinds)
        kind = kind.trimmed(); // the union pads the shorter kind
    EXPECT_EQ(kinds, QStringList({"ADIANTAMENTO", "DIÁRIA"}));
    // Per kind, advances give 1.500,00 + 800,00 = 2.300,00 and per diem 350,00 + 250,00 + 120,00 =
    // 720,00; the grand total is their sum, 3.020,00.
    EXPECT_EQ(annex.printed("varTotalTipo"), QStringList({"2.300,00", "720,00"}));
    EXPECT_EQ(annex.printed("varTotal"), QStringList({"3.020,00"}));
    const QStringList texts = annex.allTexts();
    for (const char* text :
         {"ANEXO TC-09", "RELAÇÃO DOS ADIANTAMENTOS E DIÁRIAS CONCEDIDAS", "Março/2023", "TIPO",
          "PROCESSO", "RESPONSÁVEL", "VALOR", "DATA DA", "CONCESSÃO", "PRESTAÇÃO DE", "CONTAS",
          "10/03/2023", "05/04/2023", "Porto Velho"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST(Anexo09, SqlModeListsTheStatementUnderItsComment) {
    Annex annex(writeScenario);
    // With SQL_TAG set, printing also raises a SqlListing event that holds the statement; the last
    // one seen is kept.
    annex.dmTce.SQL_TAG = 1;
    auto module = annex.module(3, "1", "001", "001");
    module->Imprimir();
    QString listing;
    for (const auto& event : annex.ui.events())
        if (event.kind == data::ScriptedInteraction::Event::Kind::SqlListing)
            listing = event.text;
    EXPECT_TRUE(listing.contains("Modelo: QARVEL Anexo 9"));
    EXPECT_TRUE(listing.contains("/* ADIANTAMENTOS E DIÁRIAS CONCEDIDOS */  SELECT D.PROC"));
    const QString sql = module->statements().at(0).second;
    // The typed codes "1" and "001" reach both parts of the union as the number 1.
    EXPECT_TRUE(sql.contains("WHERE D.TPEM = 'AD'  AND E.EMPRESA = 1 AND D.VINGRUPO = 1 AND "
                             "D.VINCODIGO = 1 AND EXTRACT(MONTH FROM A.DATAADIANT ) = 3UNION ALL"));
    EXPECT_TRUE(sql.contains("AND (A.ELEMENTO = '14')  AND E.EMPRESA = 1 AND A.VINGRUPO = 1 AND "
                             "A.VINCODIGO = 1 AND COALESCE(A.REFORCO, 'N') <> 'S'"));
}

// The statement compares entity and links as numbers: anything else typed there is refused
// with a message before any statement runs.
TEST(Anexo09, TypedCodesThatAreNoNumbersAreRefused) {
    Annex annex(writeScenario);
    const struct {
        const char* entity;
        const char* group;
        const char* code;
        const char* message;
    } cases[] = {
        {"1 OR 1=1", "", "", "O código da entidade \"1 OR 1=1\" não é um número"},
        {"", "0' OR '1'='1", "", "O grupo de vínculo \"0' OR '1'='1\" não é um número"},
        {"", "001", "1; DELETE FROM DESPES", "O código de vínculo \"1; DELETE FROM DESPES\""},
        {"", "", "99999999999999999999", "O código de vínculo \"99999999999999999999\""},
    };
    // Each refusal is an AppError thrown by Imprimir; reaching the next line means the code was
    // accepted.
    for (const auto& c : cases) {
        auto module = annex.module(3, c.entity, c.group, c.code);
        try {
            module->Imprimir();
            ADD_FAILURE() << "printed with " << c.entity << c.group << c.code;
        } catch (const data::AppError& error) {
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.message)))
                << error.text().toStdString();
        }
        // Refused before any statement ran, so nothing is printed and no statement is recorded.
        EXPECT_FALSE(module->printed());
        EXPECT_TRUE(module->statementsRun().isEmpty());
    }
    // DESPES still holds the eight commitments of writeScenario.
    EXPECT_EQ(annex.dm.Conexao.select("SELECT COUNT(*) AS N FROM DESPES").value(0, "N").toInteger(),
              8);
}

// Without a month (the command does not ask for one) nothing is listed and the annex prints
// its headers.
TEST(Anexo09, NoMonthListsNothing) {
    Annex annex(writeScenario);
    auto module = annex.module(0);
    module->Imprimir();
    EXPECT_TRUE(module->printed());
    EXPECT_EQ(module->mainDataset()->recordCount(), 0);
    EXPECT_TRUE(annex.allTexts().contains("ANEXO TC-09"));
}

TEST(Anexo09, LimitValuesAndLongNamesFitTheirBoxes) {
    Annex annex([](fixture::Scenario& s) {
        s.entity(1, "PREFEITURA", 1);
        s.creditor(1, test::longName("SERVIDOR DE NOME MUITO COMPRIDO ", 50), "1");
        fixture::Scenario::Allotment a;
        a.ficha = 1;
        s.allotment(a);
        // Seventy commitments, enough for more than one page.
        for (int i = 1; i <= 70; ++i) {
            fixture::Scenario::Commitment c;
            c.ficha = 1;
            c.date = QDate(2023, 3, 1);
            c.value = "9999999999.99";
            c.tpem = i % 2 ? "AD" : "OR";
            // Each kind's total stays within 9.999.999.999,99.
            const char* value = i == 1   ? "9999999000.00"
                                : i == 2 ? "-9999999999.99"
                                : i == 4 ? "9999999999.99"
                                         : "10.00";
            c.elemento = "14";
            c.proc = QString("%1/2023").arg(i, 7, 10, QChar('0'));
            // The key is used as both the advance id and its PKEMP; advances are accounted on 28
            // March without documents, per diem are liquidated on 6 March.
            const int key = s.commitment(c);
            if (i % 2)
                advanceGrant(s, key, key, value, QDate(2023, 3, 5), QDate(2023, 3, 28), 0);
            else
                s.liquidation(key, value, QDate(2023, 3, 6));
        }
    });
    auto module = annex.module(3);
    module->Imprimir();
    ASSERT_GE(annex.pages.pageCount(), 2);
    annex.expectEveryTextFits({"ppDBText4", "varTotalTipo"});
    EXPECT_TRUE(annex.printed("ppDBText4").contains("9.999.999.999,99"));
    EXPECT_TRUE(annex.printed("ppDBText4").contains("-9.999.999.999,99"));
    // Every page that lists rows opens with the kind and the column titles.
    for (int page = 0; page < annex.pages.pageCount(); ++page) {
        const auto listed = annex.pages.byItem(page, "ppDBText1");
        if (listed.empty())
            continue;
        const auto titles = annex.pages.byItem(page, "titResp");
        ASSERT_FALSE(titles.empty()) << page;
        // The titles must sit above the first listed row of the page, not merely appear somewhere
        // on it.
        EXPECT_LT(titles[0]->rect.top(), listed[0]->rect.top());
    }
}
