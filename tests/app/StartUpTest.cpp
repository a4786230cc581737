/*
 * Tests the start-up helpers that prepare a run. They cover the default month picked from the
 * exercise year and today's date, the month and entity choices written into a RunContext, the
 * client data read into the modules, and the notice about payment orders whose apportionment
 * differs. Each test after the first builds a Modules fixture, whose client is seeded and whose
 * connection is already open. The helpers read from dm or dmTce and write their results into the
 * context or the modules, so each expectation inspects those fields after the call.
 */
#include "annexes/common/StartUp.h"
#include "data/ScriptedInteraction.h"
#include "data/error/Errors.h"
#include "tests/support/DataModules.h"

#include <gtest/gtest.h>

using namespace qarvel;

// The expected index is the zero-based index of the month before today's month, with January held
// at 0. March gives 1 and December 31 gives 10. An earlier exercise year gives 11, for December,
// and a later one gives -1, for no month.
TEST(StartUp, DefaultMonth) {
    const struct {
        int exercise;
        QDate today;
        int index;
    } cases[] = {
        {2023, QDate(2023, 1, 10), 0},   {2023, QDate(2023, 3, 1), 1},
        {2023, QDate(2023, 12, 31), 10}, {2022, QDate(2023, 3, 1), 11},
        {2024, QDate(2023, 3, 1), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(annexes::defaultMonthIndex(c.exercise, c.today), c.index) << c.exercise;
}

namespace {

// The constructor seeds the client and opens Conexao, so each test starts on a connected database
// with a fresh, empty RunContext.
struct Modules : test::DataModules {
    explicit Modules(int year = 2024) : DataModules(year) {
        test.seedClient();
        dm.Conexao.open();
    }
    data::RunContext context;
};

} // namespace

// Index 1 of 2024 must give February 29 because 2024 is a leap year. Every case must also leave
// mexer at the year as text.
TEST(StartUp, MonthChangeSetsTheLastDayOfTheMonth) {
    Modules m(2024);
    const struct {
        int index;
        QDate last;
    } cases[] = {{1, QDate(2024, 2, 29)}, {11, QDate(2024, 12, 31)}, {3, QDate(2024, 4, 30)}};
    for (const auto& c : cases) {
        annexes::changeMonth(m.dmTce, m.context, c.index);
        EXPECT_EQ(m.context.VarDataFim, c.last);
        EXPECT_EQ(m.context.mexer, "2024");
    }
    // Index -1 builds month 00 (index + 1), so the date text '31/00/2024' fails to convert and is
    // reported as a Conversion error.
    try {
        annexes::changeMonth(m.dmTce, m.context, -1);
        FAIL() << "no month accepted";
    } catch (const data::AppError& error) {
        EXPECT_EQ(error.kind(), data::AppError::Kind::Conversion);
        EXPECT_EQ(error.text(), "'31/00/2024' is not a valid date");
    }
}

TEST(StartUp, EntityListAndEntityChange) {
    Modules m;
    m.test.write([](fixture::Scenario& s) {
        s.entity(123, "AUTARQUIA", 5);
        s.entity(12, "FUNDO", 3);
    });
    // The list starts with an empty item. Codes shorter than two digits come padded ("01"), while
    // longer codes are kept whole.
    EXPECT_EQ(annexes::entityItems(m.dmTce),
              (QStringList{"", "01 - PREFEITURA MUNICIPAL", "123 - AUTARQUIA", "12 - FUNDO"}));

    // The whole code before " - " is the entity's, whatever its number of digits.
    const struct {
        const char* item;
        const char* code;
        const char* name;
    } cases[] = {
        {"01 - PREFEITURA MUNICIPAL", "1", "PREFEITURA MUNICIPAL"},
        {"123 - AUTARQUIA", "123", "AUTARQUIA"},
        {"12 - FUNDO", "12", "FUNDO"},
        {"", "", ""},
        {"99 - NOBODY", "", ""},
    };
    for (const auto& c : cases) {
        // Stale values go in before each call, so the expectations show that changeEntity
        // overwrites both fields or clears them, even for the empty item and the unknown code 99.
        m.context.VarEntidade = "stale";
        m.context.VarEntidadeNome = "stale";
        annexes::changeEntity(m.dmTce, m.context, c.item);
        EXPECT_EQ(m.context.VarEntidade, c.code) << c.item;
        EXPECT_EQ(m.context.VarEntidadeNome, c.name) << c.item;
    }
    // A quote typed into the box reaches the database as text, never as SQL.
    EXPECT_ANY_THROW(annexes::changeEntity(m.dmTce, m.context, "1' OR '1'='1"));
    // Three rows means the seeded entity plus the two added above, so the quoted text changed
    // nothing in TABEMPRESA.
    EXPECT_EQ(m.dm.Conexao.select("SELECT COUNT(*) AS N FROM TABEMPRESA").value(0, "N").toInteger(),
              3);
}

TEST(StartUp, ReadClientTakesTheYearCityAndClientName) {
    Modules m(2024);
    m.test.write([](fixture::Scenario& s) {
        // CLNT1 gets a name unlike the entity's "PREFEITURA MUNICIPAL", so the NomeCli check can
        // tell which of the two was read.
        s.rows().execute("UPDATE CADCLI SET CLNT1 = 'PREFEITURA MUNICIPAL DE ARIQUEMES'");
    });
    annexes::StartUp startUp(m.dm, m.dmTce);
    // readClient fills the context (ANO, mexer) and dmTce (Mexer, CidadeCli, NomeCli) from the
    // seeded client in one call.
    startUp.readClient(m.context);
    EXPECT_EQ(m.context.ANO, 2024);
    EXPECT_EQ(m.context.mexer, "2024");
    EXPECT_EQ(m.dmTce.Mexer, "2024");
    EXPECT_EQ(m.dmTce.CidadeCli, "PORTO VELHO");
    // Headers without an entity name the client.
    EXPECT_EQ(m.dmTce.NomeCli, "PREFEITURA MUNICIPAL DE ARIQUEMES");
}

TEST(StartUp, ApportionmentNoticeOnlyForOrdersThatDiffer) {
    Modules m;
    m.test.write([](fixture::Scenario& s) {
        auto order = [&s](int ordpg, const char* comp) {
            s.rows().insert("ORDPAG",
                            {{"ORDPG", fixture::integer(ordpg)}, {"COMP", fixture::text(comp)}});
        };
        auto cheque = [&s](int key, int ordpg, const char* value) {
            s.rows().insert("CHEQORD", {{"PKCHEQ", fixture::integer(key)},
                                        {"ORDPG", fixture::integer(ordpg)},
                                        {"VALOR", fixture::money(value)}});
        };
        auto share = [&s](int key, int ordpg, const char* value) {
            s.rows().insert("RATEIO_PAGAMENTO", {{"PKRATEIO", fixture::integer(key)},
                                                 {"ORDPG", fixture::integer(ordpg)},
                                                 {"PKEMP", fixture::integer(1)},
                                                 {"VALOR", fixture::money(value)}});
        };
        // Order 1 has a cheque and an apportionment of the same total, so it passes even though it
        // is checked.
        order(1, "S");
        cheque(1, 1, "100.00");
        share(1, 1, "100.00");
        order(2, "N"); // orders not marked 'S' are not checked
        cheque(2, 2, "60.00");
        share(2, 2, "50.00");
    });
    // With no differing order, the function returns true without asking anything.
    EXPECT_TRUE(annexes::apportionmentConfirmed(m.dm, m.ui));
    EXPECT_TRUE(m.ui.transcript().isEmpty());

    m.test.write([](fixture::Scenario& s) {
        // Order 3 pays 100.00 but apportions 90.00, so it is the single order counted in the
        // notice, while order 4 has no apportionment row at all.
        s.rows().insert("ORDPAG", {{"ORDPG", fixture::integer(3)}, {"COMP", fixture::text("S")}});
        s.rows().insert("CHEQORD", {{"PKCHEQ", fixture::integer(3)},
                                    {"ORDPG", fixture::integer(3)},
                                    {"VALOR", fixture::money("100.00")}});
        s.rows().insert("RATEIO_PAGAMENTO", {{"PKRATEIO", fixture::integer(4)},
                                             {"ORDPG", fixture::integer(3)},
                                             {"PKEMP", fixture::integer(1)},
                                             {"VALOR", fixture::money("90.00")}});
        // Cheques without any apportionment compare null and are not reported.
        s.rows().insert("ORDPAG", {{"ORDPG", fixture::integer(4)}, {"COMP", fixture::text("S")}});
        s.rows().insert("CHEQORD", {{"PKCHEQ", fixture::integer(4)},
                                    {"ORDPG", fixture::integer(4)},
                                    {"VALOR", fixture::money("10.00")}});
    });
    // The scripted No answers the question, so the function returns false. Exactly one message
    // must have been shown.
    m.ui.answer(data::MessageButton::No);
    EXPECT_FALSE(annexes::apportionmentConfirmed(m.dm, m.ui));
    ASSERT_EQ(m.ui.messages().size(), 1u);
    const data::Message question = m.ui.messages()[0];
    EXPECT_EQ(question.caption, ">>> Atenção <<<");
    EXPECT_EQ(question.defaultButton, data::MessageButton::No);
    EXPECT_TRUE(question.text.startsWith("Existem 1 ordens de pagamento sem rateio!\n"))
        << question.text;
}
