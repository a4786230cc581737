/*
 * Tests how Tdm opens its connections and the single message that ends the program when it cannot.
 * openConexao builds a Tdm with a fresh ScriptedInteraction and a driver check that answers
 * driverPresent, opens Conexao, and returns the transcript. It catches TerminateProgram to report
 * that the program ended. Each case spoils one thing in its own TestInstallation: the driver,
 * VORN.INI's year, presence, readability or size, or the database file's content, write access or
 * sharing with another embedded program. ConexaoPCASP is checked to open on its first use.
 */
#include "data/Tdm.h"
#include "data/ScriptedInteraction.h"
#include "data/error/Errors.h"
#include "tests/support/TestInstallation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

using namespace qarvel;

namespace {

// Opens Conexao and returns the messages shown; `terminated` tells whether the program ended.
QStringList openConexao(const test::TestInstallation& test, bool driverPresent, bool& terminated) {
    // A new interaction for each call keeps one case's messages out of the next.
    data::ScriptedInteraction ui;
    data::Tdm dm(test.configuration(), test.account(), ui,
                 [driverPresent] { return driverPresent; });
    terminated = false;
    try {
        dm.Conexao.open();
        EXPECT_TRUE(dm.Conexao.isOpen());
        // After a successful open Conexao's Tag is expected to be 0.
        EXPECT_EQ(dm.Conexao.Tag, 0);
    } catch (const data::TerminateProgram&) {
        terminated = true;
        // When the program is ended the connection must have stayed closed.
        EXPECT_FALSE(dm.Conexao.isOpen());
    }
    return ui.transcript();
}

} // namespace

TEST(Tdm, OpensTheYearsDatabaseEmbedded) {
    test::TestInstallation test;
    bool terminated = true;
    // terminated starts true, so passing proves openConexao reset it.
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
        // "@" stands for the installation root, put into both the INI and the expected message.
        // Cases with no INI keep the installation's own file.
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

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT failure here leaves this helper only, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Another program on this computer with the database open in its own embedded engine.
class OtherEmbeddedProgram {
public:
    // Starts isql-fb on the database with the same account, asks for a marker row, and waits up to
    // 10 s for it. holdsIt reports whether the marker came back, that is, whether isql really has
    // the database open.
    OtherEmbeddedProgram(const QString& database, const data::ServiceAccount& account) {
        m_isql.setProcessChannelMode(QProcess::MergedChannels);
        m_isql.start("isql-fb",
                     {"-user", account.user, "-password", account.password, "-q", database});
        m_isql.write("SELECT 'PRONTO' FROM RDB$DATABASE;\n");
        QElapsedTimer timer;
        timer.start();
        // A busy machine can keep isql silent for a while: wait on until it ends or answers.
        while (!m_output.contains("PRONTO") && timer.elapsed() < 10000 &&
               m_isql.state() != QProcess::NotRunning) {
            m_isql.waitForReadyRead(200);
            m_output += m_isql.readAll();
        }
    }
    // Closing its input lets isql end by itself; if it has not ended after 5 s it is killed.
    ~OtherEmbeddedProgram() {
        m_isql.closeWriteChannel();
        if (!m_isql.waitForFinished(5000))
            m_isql.kill();
    }
    bool holdsIt() const { return m_output.contains("PRONTO"); }

private:
    QProcess m_isql;
    QByteArray m_output;
};

} // namespace

// Each cause of a database that does not open has its own message, the database's text beside.
TEST(Tdm, EachCauseOfADatabaseThatDoesNotOpenIsSaid) {
    const QString end = QString::fromUtf8("!!! O Sistema será finalizado.\n\nCausa informada pelo "
                                          "Firebird:\n");
    const struct {
        const char* name;
        std::function<void(const test::TestInstallation&)> spoil;
        const char* message;
        const char* firebird;
    } cases[] = {
        {"not a database",
         [](const test::TestInstallation& test) {
             // 400 copies of a line of text make a file of plausible size that is not a database.
             writeFile(test.installation().accountingDatabase(),
                       QByteArray("Planilha de custos\r\n").repeated(400));
         },
         "O arquivo VORN2023.FDB, indicado como Base de Dados do sistema, não é uma base de dados "
         "do Firebird",
         "is not a valid database"},
        {"cut short",
         [](const test::TestInstallation& test) {
             const QString path = test.installation().accountingDatabase();
             // Only the first 20000 bytes of the real database are kept.
             writeFile(path, readFile(path).left(20000));
         },
         "A Base de Dados do sistema VORN2023.FDB está danificada ou incompleta",
         "File size is less than expected"},
        {"damaged page",
         [](const test::TestInstallation& test) {
             // Page 3 (of 8 KB pages) marked as a page of another kind.
             const QString path = test.installation().accountingDatabase();
             QByteArray bytes = readFile(path);
             bytes[3 * 8192] = char(9);
             writeFile(path, bytes);
         },
         "A Base de Dados do sistema VORN2023.FDB está danificada ou incompleta",
         "database file appears corrupt"},
    };
    for (const auto& c : cases) {
        test::TestInstallation test;
        c.spoil(test);
        bool terminated = false;
        const QStringList transcript = openConexao(test, true, terminated);
        EXPECT_TRUE(terminated) << c.name;
        ASSERT_EQ(transcript.size(), 1) << c.name;
        const QString expected =
            QString::fromUtf8("Erro na Base de Dados | ") + QString::fromUtf8(c.message) + end;
        // Only the start is compared, since Firebird's own cause text follows; the contains check
        // below looks for the expected part of that cause.
        EXPECT_TRUE(transcript[0].startsWith(expected)) << c.name << "\n"
                                                        << transcript[0].toStdString();
        EXPECT_TRUE(transcript[0].contains(QString::fromUtf8(c.firebird)))
            << c.name << "\n"
            << transcript[0].toStdString();
    }
}

TEST(Tdm, AReadOnlyDatabaseIsSaid) {
    test::TestInstallation test;
    const QString path = test.installation().accountingDatabase();
    // Root writes any file whatever its mode: an immutable file is read-only to everybody.
    if (QProcess::execute("chattr", {"+i", path}) != 0)
        GTEST_SKIP() << "this file system cannot make a file immutable";
    bool terminated = false;
    const QStringList transcript = openConexao(test, true, terminated);
    // The flag is cleared straight after the open so the installation's files can be removed when
    // the test ends.
    QProcess::execute("chattr", {"-i", path});
    EXPECT_TRUE(terminated);
    EXPECT_TRUE(transcript.value(0).startsWith(QString::fromUtf8(
        "Erro na Base de Dados | A Base de Dados do sistema VORN2023.FDB não pode ser gravada: o "
        "arquivo é somente leitura ou falta permissão de gravação!!! O Sistema será finalizado.")))
        << transcript.value(0).toStdString();
    EXPECT_TRUE(transcript.value(0).contains("no permission for read-write access"));
}

TEST(Tdm, ADatabaseOpenInAnotherEmbeddedProgramIsSaid) {
    test::TestInstallation test;
    const OtherEmbeddedProgram other(test.installation().accountingDatabase(), test.account());
    ASSERT_TRUE(other.holdsIt());
    bool terminated = false;
    const QStringList transcript = openConexao(test, true, terminated);
    EXPECT_TRUE(terminated);
    EXPECT_TRUE(transcript.value(0).startsWith(QString::fromUtf8(
        "Erro na Base de Dados | A Base de Dados do sistema VORN2023.FDB está aberta com acesso "
        "exclusivo por outro programa neste computador. Feche o outro programa e tente "
        "novamente!!! O Sistema será finalizado.\n\nCausa informada pelo Firebird:\n")))
        << transcript.value(0).toStdString();
}

TEST(Tdm, AConfigurationFileOverTheLimitIsRefused) {
    test::TestInstallation test;
    // 2 MiB of ";" after a valid header pushes the file over the limit. The message gives the size
    // as "2,0 MB" with a decimal comma.
    test.writeVornIni("[VORN]\nAno=2023\n" + QByteArray(2 * 1024 * 1024, ';'));
    bool terminated = false;
    const QStringList transcript = openConexao(test, true, terminated);
    EXPECT_TRUE(terminated);
    EXPECT_EQ(transcript.value(0),
              QString::fromUtf8("Erro na Base de Dados | Arquivo de configuração ") + test.root() +
                  QString::fromUtf8("VORN.INI tem 2,0 MB, mais que o limite de 1 MB de um arquivo "
                                    "de configuração!!! O Sistema será finalizado. -> OK"));
}

TEST(Tdm, ChartOfAccountsConnectionOpensOnFirstUseOrEndsTheProgram) {
    test::TestInstallation test;
    data::ScriptedInteraction ui;
    {
        data::Tdm dm(test.configuration(), test.account(), ui, [] { return true; });
        // ConexaoPCASP stays closed until first used; the select opens it, with the WIN1252
        // charset.
        EXPECT_FALSE(dm.ConexaoPCASP.isOpen());
        EXPECT_TRUE(dm.ConexaoPCASP.select("SELECT * FROM ESTADOS_PCASP").isEmpty());
        EXPECT_TRUE(dm.ConexaoPCASP.isOpen());
        EXPECT_EQ(dm.ConexaoPCASP.params().charset, "WIN1252");
    }
    // With the chart-of-accounts file gone, opening it ends the program, like a missing year
    // database.
    QFile::remove(test.installation().pcaspDatabase());
    data::Tdm dm(test.configuration(), test.account(), ui, [] { return true; });
    EXPECT_THROW(dm.ConexaoPCASP.open(), data::TerminateProgram);
    EXPECT_EQ(ui.transcript().value(0),
              QString::fromUtf8("Erro na Base de Dados | Base de Dados com o plano de contas não "
                                "encontrada TCE_PCASP.FDB!!! O Sistema será finalizado. -> OK"));

    QFile junk(test.installation().pcaspDatabase());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 "x" bytes make a file that exists but is not a database, which gets a message of its
    // own.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    data::ScriptedInteraction other;
    data::Tdm damaged(test.configuration(), test.account(), other, [] { return true; });
    EXPECT_THROW(damaged.ConexaoPCASP.open(), data::TerminateProgram);
    EXPECT_TRUE(other.transcript().value(0).startsWith(QString::fromUtf8(
        "Erro na Base de Dados | O arquivo TCE_PCASP.FDB, indicado como Base de Dados com o plano "
        "de contas, não é uma base de dados do Firebird!!! O Sistema será finalizado.")))
        << other.transcript().value(0).toStdString();
}

TEST(Tdm, EntityClauseIsEmptyWithoutARegister) {
    // A null Tdm gives an empty clause. With a seeded register and Conexao open, the clause is
    // expected to be empty as well.
    EXPECT_EQ(data::FILTRO_DB(nullptr, "A", "AND"), "");
    test::TestInstallation test;
    test.seedClient();
    data::ScriptedInteraction ui;
    data::Tdm dm(test.configuration(), test.account(), ui, [] { return true; });
    dm.Conexao.open();
    EXPECT_EQ(data::FILTRO_DB(&dm, "A", "AND"), "");
}
