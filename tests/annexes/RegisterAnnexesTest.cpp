/*
 * Tests six IN13 annex modules over registers that hold one row each. kAnnexes turns each module
 * type into a factory over Harness::module, and each test loops over it. The tests check that
 * entity, group and code values typed by the user never change a statement or the tables, that
 * every module prints without a month, and that SQL mode lists one commented statement per module.
 */
#include "annexes/in13/TDmAnexo12.h"
#include "annexes/in13/TDmAnexo14.h"
#include "annexes/in13/TDmAnexo15.h"
#include "annexes/in13/TDmAnexo16.h"
#include "annexes/in13/TDmAnexo26.h"
#include "annexes/in13/TDmAnexo27.h"
#include "data/error/Errors.h"
#include "tests/annexes/RegisterAnnexHarness.h"

#include <gtest/gtest.h>

using namespace qarvel;
using namespace qarvel::test::registers;

namespace {

// One row in every register the six annexes read.
void writeRegisters(fixture::Scenario& s) {
    // Entity 11 has type 6 and receives the transfer from entity 1, which Annex 26's filter on
    // E.TIPO IN (6,7,9) picks up.
    s.entity(1, "PREFEITURA", 1);
    s.entity(11, "COMPANHIA DE AGUAS", 6);
    s.creditor(501, "BANCO DO BRASIL S.A.", "00.000.000/0001-91");
    debt(s, {1, 1, 1234, QDate(2020, 5, 10), "015/20", 501});
    instalment(s, {1, "1000.00", "10.00", "5.00", {}, {}});
    asset(s, {1, 1, "0101", "000001", "CADEIRA", 500.0, "NF 1", "123110301"});
    movement(s, 1, "I", QDate(2020, 3, 10), "500.00");
    asset(s, {2, 1, "0201", "000002", "ESCOLA", 9000.0, "NF 2", "123210101"});
    movement(s, 2, "I", QDate(2020, 3, 10), "9000.00");
    transfer(s, 1, 11, QDate(2023, 3, 5), "1500.00", "850001", "SUBVENCAO");
}

struct Annex {
    const char* name;
    std::function<std::unique_ptr<annexes::AnnexModule>(Harness&, int, const QString&,
                                                        const QString&, const QString&)>
        make;
    bool readsEntity; // the entity enters its statement
};

// The lambda turns the module type into one function type that returns the base pointer, so all
// six annexes fit in one array.
template <typename Module> Annex annex(const char* name, bool readsEntity) {
    return {name,
            [](Harness& h, int month, const QString& entity, const QString& group,
               const QString& code) -> std::unique_ptr<annexes::AnnexModule> {
                return h.module<Module>(month, entity, group, code);
            },
            readsEntity};
}

// The SQL mode test indexes this array by its own case positions, so both lists must keep the same
// order.
const Annex kAnnexes[] = {
    annex<annexes::TDmAnexo12>("12", true), annex<annexes::TDmAnexo14>("14", false),
    annex<annexes::TDmAnexo15>("15", true), annex<annexes::TDmAnexo16>("16", true),
    annex<annexes::TDmAnexo26>("26", true), annex<annexes::TDmAnexo27>("27", true),
};

// What the registers hold, to show that nothing typed changed them.
QString counts(Harness& h) {
    // DESFOR and TABEMPRESA are counted as well, and the joined counts are compared as one string
    // before and after.
    QStringList parts;
    for (const char* table : {"DIVIDA", "DIVIDA_PARCELA", "DESFOR", "PT_CADPAT", "PT_MOVBEM",
                              "TRANSFENTIDADE", "TABEMPRESA"})
        parts << QString::number(
            *h.dm.Conexao.select(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table)
                 .value(0, "N")
                 .toInteger());
    return parts.join(',');
}

// An entity code that is no whole number stops the annex with a message before any statement
// is built; quotes and SQL in the link fields never reach a statement; the registers stay as
// they were.
TEST(RegisterAnnexes, TypedEntityAndLinkValuesNeverChangeAStatement) {
    Harness h(writeRegisters);
    const QString before = counts(h);
    const QString longText(5000, '9');
    const QString hostileEntities[] = {"1' OR '1'='1",
                                       "1 OR 1=1",
                                       "1; DELETE FROM PT_MOVBEM",
                                       "1) r GROUP BY 1 UNION SELECT 1 FROM RDB$DATABASE --",
                                       "%",
                                       "1%",
                                       "1_",
                                       "1.5",
                                       longText,
                                       QString(300, 'A')};
    for (const Annex& a : kAnnexes) {
        SCOPED_TRACE(a.name);
        // The statements built with no entity, group or code are the baseline every later build is
        // compared with.
        const auto plain = a.make(h, 3, QString(), QString(), QString())->statements();
        for (const QString& entity : hostileEntities) {
            SCOPED_TRACE(entity.left(60).toStdString());
            h.pages = report::PageSet();
            auto module = a.make(h, 3, entity, QString(), QString());
            // Annex 14 does not read the entity, so any entity must leave its statements equal to
            // the baseline.
            if (!a.readsEntity) {
                EXPECT_EQ(module->statements(), plain);
                continue;
            }
            // Printing must throw AppError with a message under 200 characters, even for the
            // 5000-character entity.
            try {
                module->Imprimir();
                ADD_FAILURE() << "printed with the entity";
            } catch (const data::AppError& error) {
                EXPECT_TRUE(error.text().startsWith(QString::fromUtf8("O código da entidade \"")))
                    << error.text().toStdString();
                EXPECT_TRUE(error.text().contains(QString::fromUtf8("não é um número")));
                EXPECT_LT(error.text().size(), 200);
            }
            // Building the statements throws as well, and no page was printed.
            EXPECT_THROW(module->statements(), data::AppError);
            EXPECT_EQ(h.pages.pageCount(), 0);
        }
        // Group and code change no statement in any annex, "001" included, and printing still
        // succeeds with them.
        for (const auto& [group, code] : std::vector<std::pair<QString, QString>>{
                 {"0' OR '1'='1", "'; DROP TABLE PT_CADPAT; --"},
                 {longText, "%"},
                 {"001", "001"}}) {
            auto module = a.make(h, 3, QString(), group, code);
            EXPECT_EQ(module->statements(), plain);
            module->Imprimir();
            EXPECT_TRUE(module->printed());
        }
    }
    // The table counts match the start, so no typed value changed any register.
    EXPECT_EQ(counts(h), before);
}

// The commands of Annexes 12, 14, 26 and 27 have no month check: without a month they run with
// Tag 0 and print the header without a month name; so does any other module handed Tag 0.
TEST(RegisterAnnexes, WithoutAMonthEveryAnnexPrints) {
    Harness h(writeRegisters);
    for (const Annex& a : kAnnexes) {
        SCOPED_TRACE(a.name);
        h.pages = report::PageSet();
        auto module = a.make(h, 0, QString(), QString(), QString());
        ASSERT_NO_THROW(module->Imprimir());
        // Page 0 must carry the exercise, in one of the two header forms, and the client name set
        // in dmTce.
        ASSERT_GE(h.pages.pageCount(), 1);
        const QStringList texts = h.pages.texts(0);
        EXPECT_TRUE(texts.contains("/2023") ||
                    texts.contains(QString::fromUtf8("EXÉRCICIO DE 2023")));
        EXPECT_TRUE(texts.contains("PREFEITURA MUNICIPAL DE PORTO VELHO"));
    }
}

// Each module lists its one statement after its comment, under its own model name, and shows
// the listing once, after printing; an entity enters as a plain number.
TEST(RegisterAnnexes, SqlModeListsTheCommentedStatement) {
    Harness h(writeRegisters);
    // SQL_TAG 1 makes each module record its statement listing as a SqlListing event.
    h.dmTce.SQL_TAG = 1;
    const struct {
        const char* annex;
        const char* comment;
        const char* entityText; // how entity "01" reads in the statement
    } cases[] = {
        {"12", "/* DIVIDA FUNDADA */  SELECT r.pkdiv", " where a.EMPRESA = 1GROUP BY"},
        {"14", "/* BAIXAS E CESSÕES DE BENS PERMANENTES */   SELECT    P.EMPRESA_PAT", ""},
        {"15", "/* BAIXAS E CESSÕES DE BENS PERMANENTES */  SELECT P.EMPRESA_PAT",
         "'1108407619920465616'  AND P.EMPRESA_PAT LIKE '1' GROUP BY"},
        {"16", "/* BAIXAS E CESSÕES DE BENS PERMANENTES */  SELECT P.EMPRESA_PAT",
         "LIKE '1232%'  AND P.EMPRESA_PAT LIKE '1' GROUP BY"},
        {"26", "/* RELAÇÃO DE REPASSES PARA EMP. PÚBLICAS */  SELECT E.NOME",
         "AND E.TIPO IN (6,7,9) AND T.ENTIDADEORIGEM = 1"},
        {"27", "/* RELAÇÃO DE REPASSES RECEBIDOS DO PODER EXECUTIVO*/  SELECT E.NOME",
         "AND E.TIPO IN (1) AND T.ENTIDADEDESTINO = 1"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].annex);
        h.ui.clear();
        // Entity "01" is passed so that each case can check it reads as plain 1 in the statement.
        auto module = kAnnexes[i].make(h, 3, "01", QString(), QString());
        module->Imprimir();
        QStringList listings;
        for (const auto& event : h.ui.events())
            if (event.kind == data::ScriptedInteraction::Event::Kind::SqlListing)
                listings << event.text;
        ASSERT_EQ(listings.size(), 1);
        // The listing is the last event recorded, after everything printing produced.
        EXPECT_EQ(h.ui.events().back().kind, data::ScriptedInteraction::Event::Kind::SqlListing);
        EXPECT_TRUE(listings[0].contains(QStringLiteral("Modelo: QARVEL Anexo ") + cases[i].annex));
        EXPECT_EQ(listings[0].count("SQL: "), 1);
        EXPECT_TRUE(listings[0].contains(QString::fromUtf8(cases[i].comment)))
            << listings[0].toStdString();
        EXPECT_TRUE(listings[0].contains(QString::fromUtf8(cases[i].entityText)));
    }
}

} // namespace
