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
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

const data::ServiceAccount kService{QStringLiteral("KRVVORN8"), QStringLiteral("tkwd")};

// The program's folder with a VORN.INI that points at a server.
struct Workstation {
    Workstation(const QString& server, const QString& serverFolder) {
        QFile ini(dir.file("VORN.INI"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[VORN]\r\nAno=2023\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                                 "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%3\r\n")
                      .arg(server, serverFolder, dir.path())
                      .toUtf8());
    }
    data::Configuration configuration() const {
        return data::Configuration(
            {dir.file("qarvel"), QString(), QString(), data::PathStyle::Posix});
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

    // SYSDBA has a database of its own and, through it, creates the service user.
    {
        fb::Attachment sysdba(
            data::conexaoParams(server.ownDatabase(), {"SYSDBA", server.sysdbaPassword()}));
        fb::Transaction transaction(sysdba);
        transaction.executeImmediate("CREATE OR ALTER USER KRVVORN8 PASSWORD " +
                                     data::sqlQuote(kService.password));
        transaction.executeImmediate("GRANT CREATE DATABASE TO USER KRVVORN8");
        transaction.commit();
    }

    // From here on the service user does everything.
    ASSERT_TRUE(QDir().mkpath(server.dataFolder() + "ARQ2023"));
    ASSERT_EQ(QProcess::execute("chown", {"firebird:firebird", server.dataFolder() + "ARQ2023"}),
              0);
    const QString database = server.host() + u':' + server.dataFolder() + "ARQ2023/VORN2023.FDB";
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
    data::Tdm dm(configuration, kService, ui, [] { return true; });
    dm.Conexao.open();
    EXPECT_EQ(dm.Conexao.params().database, database);
    EXPECT_EQ(dm.Conexao.select("SELECT CID FROM CADCLI").value(0, "CID").toString(),
              QString::fromUtf8("JI-PARANÁ"));
    EXPECT_TRUE(ui.transcript().isEmpty()) << ui.transcript().join('\n');

    data::Tdm wrongPassword(configuration, {"KRVVORN8", "wrong"}, ui, [] { return true; });
    EXPECT_THROW(wrongPassword.Conexao.open(), data::TerminateProgram);
}

TEST(ServerConnection, AServerThatDoesNotAnswerEndsTheProgramWithItsMessage) {
    test::TempDir serverFolder;
    Workstation workstation("127.0.0.1/1", serverFolder.path());
    const data::Configuration configuration = workstation.configuration();
    data::ScriptedInteraction ui;
    data::Tdm dm(configuration, kService, ui, [] { return true; });
    EXPECT_THROW(dm.Conexao.open(), data::TerminateProgram);
    EXPECT_EQ(ui.transcript(), QStringList{QString::fromUtf8(
                                   "Erro na Base de Dados | Base de Dados do sistema não "
                                   "encontrada VORN2023.FDB!!! O Sistema será finalizado. -> OK")});
}
