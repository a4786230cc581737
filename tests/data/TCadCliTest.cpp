/*
 * Tests TCadCli, which reads and writes fields of the CADCLI register and parameters in
 * CONFIG_VORN through a Connection. It also builds an entity (DB) filter clause whose form depends
 * on the structure version in VERSAO. Register seeds a client, sets VERSAO's NROSCRIPT, adds DB
 * columns from kFirstMultiEntityScript onward, and configures a Connection that each test opens
 * itself, or leaves closed.
 */
#include "data/TCadCli.h"
#include "data/ConnectionParams.h"
#include "data/error/Errors.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace qarvel;
using data::TCadCli;

namespace {

struct Register {
    // A negative number leaves VERSAO with no row at all.
    explicit Register(int nroScript) {
        test.seedClient();
        test.write([&](fixture::Scenario& s) {
            s.rows().execute(QStringLiteral("DELETE FROM VERSAO"));
            if (nroScript >= 0)
                s.rows().insert("VERSAO", {{"NROSCRIPT", fixture::integer(nroScript)}});
            // DB columns exist only from the multi-entity script version on, matching what the
            // register expects at that version.
            if (nroScript >= TCadCli::kFirstMultiEntityScript) {
                s.rows().execute("ALTER TABLE CADCLI ADD DB INTEGER");
                s.rows().execute("ALTER TABLE CONFIG_VORN ADD DB INTEGER");
            }
        });
        test.configure(connection);
    }
    test::TestInstallation test;
    data::Connection connection{QStringLiteral("Conexao")};
};

} // namespace

// 15343 gives no clause and 15344 does. For example, version 15344 with db 3, alias "A" and
// keyword "AND" gives "  AND A.DB = 3 ". An empty alias and keyword leave just " DB = 0 ". A db of
// -1, or no version row, gives an empty clause.
TEST(TCadCli, EntityClauseFollowsTheStructureVersion) {
    const struct {
        int nroScript;
        int db;
        const char* alias;
        const char* keyword;
        const char* clause;
    } cases[] = {
        {15343, 2, "CADCLI", "WHERE", ""}, {15344, 2, "CADCLI", "WHERE", "  WHERE CADCLI.DB = 2 "},
        {15344, 0, "", "", " DB = 0 "},    {15344, 3, "A", "AND", "  AND A.DB = 3 "},
        {15344, -1, "A", "WHERE", ""},     {-1, 2, "A", "WHERE", ""},
    };
    for (const auto& c : cases) {
        Register r(c.nroScript);
        r.connection.open();
        TCadCli register_(r.connection, c.db);
        EXPECT_EQ(register_.FiltraDB(c.alias, c.keyword), QString::fromLatin1(c.clause))
            << c.nroScript << " " << c.db;
        // Below that version DB() reads -1 whatever was passed to the constructor.
        EXPECT_EQ(register_.DB(), c.nroScript >= 15344 ? c.db : -1);
    }
}

// The connection is never opened, so every read returns an empty string and SetCampo neither
// writes nor throws.
TEST(TCadCli, AClosedConnectionReadsNothingAndWritesNothing) {
    Register r(15000);
    TCadCli register_(r.connection, -1);
    EXPECT_FALSE(r.connection.isOpen());
    EXPECT_EQ(register_.Exercicio(), "");
    EXPECT_EQ(register_.GetCampo("CID"), "");
    EXPECT_EQ(register_.RETORNA_PARAMETRO("CONTAS", "X"), "");
    register_.SetCampo("CID", "X");
    EXPECT_EQ(register_.FiltraDB("A", "WHERE"), "");
}

TEST(TCadCli, ReadsAndWritesTheRegister) {
    Register r(15000);
    r.test.write([](fixture::Scenario& s) {
        s.rows().insert("CONFIG_VORN", {{"MODULO", fixture::text("CONTAS")},
                                        {"PARAMETRO", fixture::text("RECEITA_DETALHE")},
                                        {"VALOR", fixture::text(" ME ")}});
        s.rows().execute("UPDATE CADCLI SET TRAVA = '31/01/2023', CHAVE = 'K1'");
    });
    r.connection.open();
    TCadCli register_(r.connection, 5);
    EXPECT_EQ(register_.Exercicio(), "2023");
    EXPECT_EQ(register_.Estado(), "RO");
    EXPECT_TRUE(register_.PCASP());
    EXPECT_EQ(register_.CIDADE(), "PORTO VELHO");
    // The stored " ME " comes back trimmed, and a parameter that is not there reads as empty.
    EXPECT_EQ(register_.RETORNA_PARAMETRO("CONTAS", "RECEITA_DETALHE"), "ME");
    EXPECT_EQ(register_.RETORNA_PARAMETRO("CONTAS", "OUTRO"), "");
    EXPECT_EQ(register_.TRAVA(), "31/01/2023");
    EXPECT_EQ(register_.CHAVE(), "K1");
    EXPECT_EQ(register_.Empresa(), "1");
    EXPECT_EQ(register_.EmpresaTipo(), "1");

    register_.SetCampo("CID", "D'OESTE");
    EXPECT_EQ(register_.GetCampo("CID"), "D'OESTE");
    // Setting an empty string stores NULL in the column.
    register_.SetCampo("CID", "");
    EXPECT_TRUE(r.connection.select("SELECT CID FROM CADCLI").value(0, "CID").isNull());
    // setTRAVA writes the column, but TRAVA() keeps its earlier cached value; only GetCampo reads
    // the new one.
    register_.setTRAVA("28/02/2023");
    EXPECT_EQ(register_.TRAVA(), "31/01/2023"); // the cache keeps its value
    EXPECT_EQ(register_.GetCampo("TRAVA"), "28/02/2023");
}

TEST(TCadCli, UnknownColumnsAreRefused) {
    Register r(15000);
    r.connection.open();
    TCadCli register_(r.connection, -1);
    try {
        register_.GetCampo("NAO_EXISTE");
        FAIL() << "missing column read";
    } catch (const data::AppError& error) {
        EXPECT_EQ(error.text(),
                  QString::fromUtf8("Campo: NAO_EXISTE não encontrado na tabela cadcli.\r\n"
                                    "Por favor atualizar o sistema ou entra em contato "
                                    "com o nosso suporte"));
    }
    // A column name carrying an assignment is refused, and MEXER still reads 2023, showing the
    // assignment never ran.
    EXPECT_THROW(register_.SetCampo("CID = 'X', MEXER", "1"), data::AppError);
    EXPECT_EQ(register_.GetCampo("MEXER"), "2023");
}

TEST(TCadCli, AnOlderRegisterGetsItsMissingColumns) {
    Register r(15000);
    r.test.write([](fixture::Scenario& s) {
        // With both columns dropped, the register is still expected to read them as empty rather
        // than refuse them as unknown.
        s.rows().execute("ALTER TABLE CADCLI DROP SEMXML");
        s.rows().execute("ALTER TABLE CADCLI DROP CIDADE_IBGE");
    });
    r.connection.open();
    TCadCli register_(r.connection, 1);
    EXPECT_EQ(register_.Exercicio(), "2023");
    EXPECT_EQ(register_.GetCampo("SEMXML"), "");
    EXPECT_EQ(register_.GetCampo("CIDADE_IBGE"), "");
}
