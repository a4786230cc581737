/*
 * Opens Tdm's Conexao against a real Firebird server, against a host where nothing listens, and
 * against a port that accepts but never answers. It checks the single message that ends the
 * program in each case. A Workstation writes a VORN.INI naming the server and its database folder
 * into a temporary folder, and can write a CONFIG.INI connect timeout; a Configuration is then
 * built from that folder. The first test needs test::FirebirdServer and is skipped with its reason
 * when no server can run; the other two need no server at all.
 */
#include "data/ConnectionParams.h"
#include "data/ScriptedInteraction.h"
#include "data/SqlText.h"
#include "data/Tdm.h"
#include "data/error/Errors.h"
#include "data/firebird/Transaction.h"
#include "fixture/FixtureDatabase.h"
#include "fixture/Scenario.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// The one account used both to create the server's user and to open every database in these tests.
const data::ServiceAccount kService{QStringLiteral("KRVVORN8"), QStringLiteral("tkwd")};

// The program's folder with a VORN.INI that points at a server.
struct Workstation {
    // Ano=2023 is why the messages below name VORN2023.FDB. The server goes under Servidor, its
    // folder under Caminho_Base_Dados, and the workstation's own temporary folder under
    // Diretorio_Servidor, with CRLF line ends.
    Workstation(const QString& server, const QString& serverFolder) {
        QFile ini(dir.file("VORN.INI"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[VORN]\r\nAno=2023\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                                 "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%3\r\n")
                      .arg(server, serverFolder, dir.path())
                      .toUtf8());
    }
    // Built fresh on each call, so a configuration taken after setConnectTimeout sees the new
    // CONFIG.INI.
    data::Configuration configuration() const {
        return data::Configuration(
            {dir.file("qarvel"), QString(), QString(), data::PathStyle::Posix});
    }
    // Truncates, so a later call replaces the earlier timeout rather than adding a second key. The
    // value is in seconds, as the "2 segundos" in the messages shows.
    void setConnectTimeout(int seconds) const {
        QFile config(dir.file("CONFIG.INI"));
        config.open(QIODevice::WriteOnly | QIODevice::Truncate);
        config.write(QStringLiteral("[QARVEL]\r\nTEMPOCONEXAO=%1\r\n").arg(seconds).toUtf8());
    }
    test::TempDir dir;
};

} // namespace

TEST(ServerConnection, OpensConexaoThroughAServerOnLoopback) {
    const QString reason = test::FirebirdServer::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason;
    test::FirebirdServer server;
    ASSERT_TRUE(server.start()) << server.log();

    // SYSDBA has a database of its own and, through it, creates the service user, who does
    // everything from here on.
    server.createUser(kService);
    // Firebird's "host:path" form: the server's loopback host, then the folder the server made,
    // then the year's database name.
    const QString database = server.host() + u':' + server.makeFolder("ARQ2023") + "VORN2023.FDB";
    fixture::createAccountingDatabase(database, kService);
    {
        fb::Attachment attachment(data::conexaoParams(database, kService));
        fixture::Scenario scenario(attachment);
        scenario.client(2023, QString::fromUtf8("JI-PARANÁ"), "RO", "PREFEITURA");
        scenario.commit();
    }

    Workstation workstation(server.host(), server.dataFolder());
    const data::Configuration configuration = workstation.configuration();
    data::ScriptedInteraction ui;
    // The last argument is the driver check; returning true lets the open go ahead.
    data::Tdm dm(configuration, kService, ui, [] { return true; });
    dm.Conexao.open();
    // Conexao found the same host:path through VORN.INI alone.
    EXPECT_EQ(dm.Conexao.params().database, database);
    EXPECT_EQ(dm.Conexao.select("SELECT CID FROM CADCLI").value(0, "CID").toString(),
              QString::fromUtf8("JI-PARANÁ"));
    // An empty transcript means opening asked nothing of the user.
    EXPECT_TRUE(ui.transcript().isEmpty()) << ui.transcript().join('\n');

    data::ScriptedInteraction refused;
    data::Tdm wrongPassword(configuration, {"KRVVORN8", "wrong"}, refused, [] { return true; });
    EXPECT_THROW(wrongPassword.Conexao.open(), data::TerminateProgram);
    EXPECT_TRUE(refused.transcript().value(0).startsWith(QString::fromUtf8(
        "Erro na Base de Dados | O servidor de banco de dados recusou o usuário \"KRVVORN8\" ou a "
        "sua senha ao abrir a Base de Dados do sistema VORN2023.FDB!!! O Sistema será "
        "finalizado.\n\nCausa informada pelo Firebird:\nYour user name and password are not "
        "defined")))
        << refused.transcript().value(0).toStdString();
    // The refused password must not appear in the message shown to the user.
    EXPECT_FALSE(refused.transcript().value(0).contains("wrong"));

    // A server that stopped answering: the connection gives up after the timeout.
    workstation.setConnectTimeout(2);
    const data::Configuration impatient = workstation.configuration();
    // With the server suspended the connection can end only by the 2-second timeout taken from
    // CONFIG.INI.
    ASSERT_TRUE(server.suspend());
    data::ScriptedInteraction hung;
    data::Tdm stuck(impatient, kService, hung, [] { return true; });
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(stuck.Conexao.open(), data::TerminateProgram);
    const qint64 elapsed = timer.elapsed();
    // Resumed right after the timing, before the checks, so the server is running again for the
    // rest of the test.
    server.resume();
    // Under 10 s shows the 2-second setting, not the 15-second default seen in the next test,
    // ended the wait.
    EXPECT_LT(elapsed, 10000);
    EXPECT_TRUE(hung.transcript().value(0).startsWith(
        QString::fromUtf8("Erro na Base de Dados | O servidor de banco de dados \"") +
        server.host() +
        QString::fromUtf8("\" não respondeu em 2 segundos ou não pôde ser alcançado ao abrir a "
                          "Base de Dados do sistema VORN2023.FDB!!! O Sistema será finalizado.")))
        << hung.transcript().value(0).toStdString();
}

TEST(ServerConnection, AServerThatIsNotThereEndsTheProgramWithItsMessage) {
    test::TempDir serverFolder;
    Workstation workstation("127.0.0.1/1", serverFolder.path());
    const data::Configuration configuration = workstation.configuration();
    data::ScriptedInteraction ui;
    data::Tdm dm(configuration, kService, ui, [] { return true; });
    EXPECT_THROW(dm.Conexao.open(), data::TerminateProgram);
    ASSERT_EQ(ui.transcript().size(), 1);
    EXPECT_TRUE(ui.transcript()[0].startsWith(QString::fromUtf8(
        "Erro na Base de Dados | O servidor de banco de dados \"127.0.0.1/1\" não respondeu em 15 "
        "segundos ou não pôde ser alcançado ao abrir a Base de Dados do sistema VORN2023.FDB!!! O "
        "Sistema será finalizado.\n\nCausa informada pelo Firebird:\nUnable to complete network "
        "request to host")))
        << ui.transcript()[0].toStdString();
}

TEST(ServerConnection, AServerThatNeverAnswersGivesUpAfterTheConnectionTimeout) {
    // It takes connections and says nothing, as a hung server does.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    test::TempDir serverFolder;
    // The port is whichever one the system gave the listener, written in host/port form.
    const QString host = QStringLiteral("127.0.0.1/%1").arg(silent.serverPort());
    Workstation workstation(host, serverFolder.path());
    workstation.setConnectTimeout(2);
    const data::Configuration configuration = workstation.configuration();
    data::ScriptedInteraction ui;
    data::Tdm dm(configuration, kService, ui, [] { return true; });
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(dm.Conexao.open(), data::TerminateProgram);
    // At least 1.5 s proves the client waited for the timeout instead of failing at once; under 10
    // s proves it did not wait longer.
    EXPECT_GE(timer.elapsed(), 1500);
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_TRUE(ui.transcript().value(0).startsWith(
        QString::fromUtf8("Erro na Base de Dados | O servidor de banco de dados \"") + host +
        QString::fromUtf8("\" não respondeu em 2 segundos")))
        << ui.transcript().value(0).toStdString();
}
