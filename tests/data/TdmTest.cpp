#include "data/Tdm.h"
#include "data/ScriptedInteraction.h"
#include "data/error/Errors.h"
#include "tests/support/TestInstallation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Opens Conexao and returns the messages shown; `terminated` tells whether the program ended.
QStringList openConexao(const test::TestInstallation& test, bool driverPresent, bool& terminated) {
    data::ScriptedInteraction ui;
    data::Tdm dm(test.configuration(), test.account(), ui,
                 [driverPresent] { return driverPresent; });
    terminated = false;
    try {
        dm.Conexao.open();
        EXPECT_TRUE(dm.Conexao.isOpen());
        EXPECT_EQ(dm.Conexao.Tag, 0);
    } catch (const data::TerminateProgram&) {
        terminated = true;
        EXPECT_FALSE(dm.Conexao.isOpen());
    }
    return ui.transcript();
}

} // namespace

TEST(Tdm, OpensTheYearsDatabaseEmbedded) {
    test::TestInstallation test;
    bool terminated = true;
    EXPECT_TRUE(openConexao(test, true, terminated).isEmpty());
    EXPECT_FALSE(terminated);
}

TEST(Tdm, FatalMessagesEndTheProgram) {
    const struct {
        const char* name;
        QByteArray ini;
        bool driver;
        const char* message;
    } cases[] = {
        {"driver", QByteArray(), false,
         "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
         "(dbxfb.dlll) !!! \n\nSOLUÇÃO:\nFaça atualização do sistema utilizando o atualizador "
         "automático e marque a opção \"Biblioteca para Conexão Nova\" .\n\nO Sistema será "
         "finalizado."},
        {"no year", "[VORN]\nSO_Servidor=LINUX\nCaminho_Base_Dados=@\n", true,
         "Base de Dados do sistema não encontrada VORN2007.FDB!!! O Sistema será finalizado."},
        {"other year", "[VORN]\nAno=2024\nSO_Servidor=LINUX\nCaminho_Base_Dados=@\n", true,
         "Base de Dados do sistema não encontrada VORN2024.FDB!!! O Sistema será finalizado."},
        {"bad year", "[VORN]\nAno=../x\nSO_Servidor=LINUX\nCaminho_Base_Dados=@\n", true,
         "O ano do exercício informado no arquivo @VORN.INI (chave Ano) não é válido: \"../x\"!!! "
         "O Sistema será finalizado."},
    };
    for (const auto& c : cases) {
        test::TestInstallation test;
        if (!c.ini.isEmpty())
            test.writeVornIni(QByteArray(c.ini).replace("@", test.root().toUtf8()));
        bool terminated = false;
        const QStringList transcript = openConexao(test, c.driver, terminated);
        EXPECT_TRUE(terminated) << c.name;
        ASSERT_EQ(transcript.size(), 1) << c.name;
        EXPECT_EQ(transcript[0], QString::fromUtf8("Erro na Base de Dados | ") +
                                     QString::fromUtf8(c.message).replace("@", test.root()) +
                                     QString::fromUtf8(" -> OK"))
            << c.name;
    }
}

TEST(Tdm, MissingConfigurationIsSaidPlainly) {
    test::TestInstallation test;
    QFile::remove(test.installation().vornIniPath());
    bool terminated = false;
    const QStringList transcript = openConexao(test, true, terminated);
    EXPECT_TRUE(terminated);
    ASSERT_EQ(transcript.size(), 1);
    EXPECT_EQ(transcript[0], QString::fromUtf8("Erro na Base de Dados | Arquivo de configuração ") +
                                 test.root() +
                                 QString::fromUtf8("VORN.INI não encontrado!!! O Sistema será "
                                                   "finalizado. -> OK"));
}

TEST(Tdm, UnreadableConfigurationIsSaidPlainly) {
    test::TestInstallation test;
    // A folder in the file's place cannot be read, whatever the user's rights.
    QFile::remove(test.installation().vornIniPath());
    QDir().mkdir(test.installation().vornIniPath());
    bool terminated = false;
    const QStringList transcript = openConexao(test, true, terminated);
    EXPECT_TRUE(terminated);
    EXPECT_TRUE(transcript.value(0).contains(QString::fromUtf8("VORN.INI não pôde ser lido!!!")))
        << transcript.value(0);
}

TEST(Tdm, ADatabaseFileThatIsNotADatabaseIsNotFound) {
    test::TestInstallation test;
    QFile file(test.installation().accountingDatabase());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write("garbage");
    file.close();
    bool terminated = false;
    const QStringList transcript = openConexao(test, true, terminated);
    EXPECT_TRUE(terminated);
    EXPECT_TRUE(transcript.value(0).contains("VORN2023.FDB!!!"));
}

TEST(Tdm, ChartOfAccountsConnectionOpensOnFirstUseOrEndsTheProgram) {
    test::TestInstallation test;
    data::ScriptedInteraction ui;
    {
        data::Tdm dm(test.configuration(), test.account(), ui, [] { return true; });
        EXPECT_FALSE(dm.ConexaoPCASP.isOpen());
        EXPECT_TRUE(dm.ConexaoPCASP.select("SELECT * FROM ESTADOS_PCASP").isEmpty());
        EXPECT_TRUE(dm.ConexaoPCASP.isOpen());
        EXPECT_EQ(dm.ConexaoPCASP.params().charset, "WIN1252");
    }
    QFile::remove(test.installation().pcaspDatabase());
    data::Tdm dm(test.configuration(), test.account(), ui, [] { return true; });
    EXPECT_THROW(dm.ConexaoPCASP.open(), data::TerminateProgram);
    EXPECT_EQ(ui.transcript().value(0),
              QString::fromUtf8("Erro na Base de Dados | Base de Dados com o plano de contas não "
                                "encontrada TCE_PCASP.FDB!!! O Sistema será finalizado. -> OK"));
}

TEST(Tdm, EntityClauseIsEmptyWithoutARegister) {
    EXPECT_EQ(data::FILTRO_DB(nullptr, "A", "AND"), "");
    test::TestInstallation test;
    test.seedClient();
    data::ScriptedInteraction ui;
    data::Tdm dm(test.configuration(), test.account(), ui, [] { return true; });
    dm.Conexao.open();
    EXPECT_EQ(data::FILTRO_DB(&dm, "A", "AND"), "");
}
