// Annex 25: works not incorporated into assets, with the description and location each
// commitment's product text gives as "work (street)".
#include "annexes/in13/TDmAnexo25.h"
#include "data/error/Errors.h"
#include "tests/annexes/YearEndDatabase.h"

#include <gtest/gtest.h>

using namespace qarvel;
using fixture::Scenario;

namespace {

// Allotment 1 (works, 4.4.90.51, city hall), 2 (consumption), 3 (works, chamber, link 002/001).
// Listed: 1 square 1 000; 2 school 2 000 - 500 annulled; 7 bridge without location 600;
// 8 paving of the chamber 800. Left out: 3 incorporated, 4 an advance, 5 annulled in full,
// 6 not a work.
void writeWorks(Scenario& s) {
    // The chamber is entity 2. Allotment 3 later sets empresa 2, so commitment 8 belongs to the
    // chamber and drops out when only entity 1 is chosen.
    s.entity(2, "CÂMARA MUNICIPAL", 2);
    Scenario::Allotment a;
    a.ficha = 1;
    a.catec = "4.4.90.51";
    a.funcao = "15";
    a.subfuncao = "451";
    a.programa = "0015";
    a.projativ = "1001";
    s.allotment(a);
    a.ficha = 2;
    a.catec = "3.3.90.30";
    s.allotment(a);
    // Element 4.4.90.51.99 still matches that prefix, and project code 1002 sets its rows apart in
    // the classification column as 15.451.0015.1002.
    a.ficha = 3;
    a.catec = "4.4.90.51.99";
    a.empresa = 2;
    a.vingrupo = "002";
    a.projativ = "1002";
    s.allotment(a);
    // Each row becomes one commitment, numbered 1 to 8 in table order, as the expected NEMPG
    // values show. The text inside the parentheses is the location and the text before them, with
    // its trailing space, is the description: the school prints "REFORMA DA ESCOLA " and "AV.
    // BRASIL" and drops "- 2ª ETAPA".
    const struct {
        int ficha;
        const char* value;
        const char* tpem;
        const char* produ;
        const char* incorpa; // "" leaves it null
    } commitments[] = {
        {1, "1000", "OR", "CONSTRUÇÃO DE PRAÇA (RUA DAS FLORES, 100)", ""},
        {1, "2000", "ES", "REFORMA DA ESCOLA (AV. BRASIL) - 2ª ETAPA", "N"},
        {1, "700", "GL", "MURO DO CEMITÉRIO (RUA B)", "S"},
        {1, "300", "AD", "OBRA POR ADIANTAMENTO (RUA C)", "N"},
        {1, "400", "OR", "DRENAGEM (RUA D)", "N"},
        {2, "250", "OR", "MATERIAL DE EXPEDIENTE (ALMOXARIFADO)", "N"},
        {1, "600", "OR", "PONTE SOBRE O IGARAPÉ", ""},
        {3, "800", "OR", "CALÇAMENTO (TRAVESSA A", "N"},
    };
    for (const auto& c : commitments) {
        Scenario::Commitment e;
        e.ficha = c.ficha;
        e.value = c.value;
        e.tpem = c.tpem;
        e.date = QDate(2023, 4, 1);
        e.produ = QString::fromUtf8(c.produ);
        const int pkemp = s.commitment(e);
        // The flag can be written only after commitment() returns the new key, and an empty flag
        // skips the UPDATE. Commitment 3's "S" is left out, while "N" and no flag both pass the
        // A.INCORPA filter.
        if (*c.incorpa)
            s.rows().execute("UPDATE DESPES SET INCORPA = ? WHERE PKEMP = ?",
                             {fixture::text(c.incorpa), fixture::integer(pkemp)});
    }
    // Commitment 2 keeps 2000 - 500 = 1500, as kSchool shows. Commitment 5 loses its whole 400 and
    // so is not listed.
    s.annulment(2, 1, "500", QDate(2023, 5, 1));
    s.annulment(5, 1, "400", QDate(2023, 5, 1));
}

// The expected rows below are these fields joined by " | " in this order, with values to the cent.
const QStringList kFields{"NEMPG", "CFPRO", "DESCRICAO", "LOCALIZACAO", "VALOR"};
const QString kSquare =
    "1 | 15.451.0015.1001 | CONSTRUÇÃO DE PRAÇA  | RUA DAS FLORES, 100 | 1000.00";
const QString kSchool = "2 | 15.451.0015.1001 | REFORMA DA ESCOLA  | AV. BRASIL | 1500.00";
// Without parentheses the whole text is the description and the location prints "-".
const QString kBridge = "7 | 15.451.0015.1001 | PONTE SOBRE O IGARAPÉ | - | 600.00";
// The paving text has no closing parenthesis, yet its location still reads "TRAVESSA A".
const QString kPaving = "8 | 15.451.0015.1002 | CALÇAMENTO  | TRAVESSA A | 800.00";

} // namespace

TEST(Anexo25, WorksNotIncorporatedWithTheirDescriptionAndLocation) {
    test::YearEndDatabase db(2023, writeWorks);
    const struct {
        const char* entity;
        const char* group;
        const char* code;
        QStringList rows;
        const char* total; // none when the report prints its headings only
        const char* tail;
    } cases[] = {
        {"", "00", "", {}, nullptr, " AND A.VINGRUPO = '00'"},
        {"", "002", "001", {kPaving}, "800,00", " AND A.VINGRUPO = '002' AND A.VINCODIGO = '001'"},
        {"1", "", "", {kSquare, kSchool, kBridge}, "3.100,00", "> 0"},
        {"", "", "", {kSquare, kSchool, kBridge, kPaving}, "3.900,00", "> 0"},
    };
    // Group "00" matches nothing, so no rows and no total. Link 002/001 gives the chamber's paving
    // alone, 800. Entity 1 gives 1000 + 1500 + 600 = 3100, and all entities add the paving for
    // 3900. Without a link the first statement ends in "> 0".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        auto module = db.module<annexes::TDmAnexo25>(c.entity, c.group, c.code);
        module->Imprimir();
        // The rows are sorted because only the set is compared; single-digit NEMPG values keep the
        // expected order.
        QStringList rows = test::yearEndRows(*module->mainDataset(), kFields);
        rows.sort();
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(db.printed("varTotalVALOR"), c.total ? QStringList{c.total} : QStringList());
        // value(0) is the first statement run; when none ran it is empty and the check fails.
        EXPECT_TRUE(module->statementsRun().value(0).endsWith(c.tail));
    }
    const QStringList texts = db.allTexts();
    for (const char* text : {"ANEXO TC-25", "Descrição da Obra", "Localização da Obra",
                             "PONTE SOBRE O IGARAPÉ", "TRAVESSA A", "TOTAL GERAL"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // The entity enters as a bare number beside the fixed filters on element, incorporation flag
    // and kind, which exclude commitments 6, 3 and 4 respectively.
    auto chamber = db.module<annexes::TDmAnexo25>("2");
    chamber->Imprimir();
    EXPECT_TRUE(chamber->statementsRun().value(0).contains(
        "WHERE B.CATEC LIKE '4.4.90.51%' AND B.EMPRESA = 2 AND (A.INCORPA = 'N' OR A.INCORPA IS "
        "NULL) AND A.TPEM IN ('OR', 'ES', 'GL')"));
}

// A quote or a statement typed as a link stays inside its literal; an entity must be a number.
TEST(Anexo25, TypedSelectionStaysOutsideTheStatement) {
    test::YearEndDatabase db(2023, writeWorks);
    // Quotes and a statement typed as group and code match no link, so nothing is listed.
    auto quoted = db.module<annexes::TDmAnexo25>("", "' OR ''='", "'); DELETE FROM DESPES; --");
    quoted->Imprimir();
    EXPECT_EQ(quoted->mainDataset()->recordCount(), 0);
    // An entity that is not a number is refused with AppError when printing.
    EXPECT_THROW(db.module<annexes::TDmAnexo25>("1 OR 1=1")->Imprimir(), data::AppError);
    // DESPES still holds the count writeWorks left, so the typed DELETE did not run.
    EXPECT_EQ(db.count("SELECT COUNT(*) AS N FROM DESPES"), 10);
}

TEST(Anexo25, LimitValuesAndLongTextsFit) {
    test::YearEndDatabase db(2023, [](Scenario& s) {
        Scenario::Allotment a;
        a.ficha = 1;
        a.catec = "4.4.90.51";
        a.funcao = "15";
        a.subfuncao = "451";
        a.programa = "0015";
        a.projativ = "1001";
        s.allotment(a);
        QString work;
        // The loop passes 250 characters and left(250) trims the text, so description and location
        // are both exactly 250 long.
        while (work.size() < 250)
            work += QStringLiteral("CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE WWW ");
        Scenario::Commitment e;
        e.ficha = 1;
        e.value = "9999999999.99";
        e.date = QDate(2023, 4, 1);
        e.produ = work.left(250) + " (" + work.left(250) + ")";
        s.commitment(e);
    });
    auto module = db.module<annexes::TDmAnexo25>();
    module->Imprimir();
    // With no annulment the whole largest value is listed and totalled in the thousands-grouped
    // format.
    EXPECT_EQ(db.printed("varTotalVALOR"), QStringList{"9.999.999.999,99"});
    db.expectEveryTextFits();
}
