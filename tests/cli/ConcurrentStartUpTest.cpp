// Several workstations starting at once against one Firebird server on loopback: each
// command line installs the procedures (or finds them current), generates Annex 05 and exits
// 0; the database ends with one whole version of the procedures.
#include "data/Connection.h"
#include "data/ConnectionParams.h"
#include "data/ProcedureInstallation.h"
#include "data/firebird/Transaction.h"
#include "fixture/FixtureDatabase.h"
#include "fixture/Scenario.h"
#include "sql/InstallationScript.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qarvel;

namespace {

// The service account goes to every command line through QARVEL_FB_USER and QARVEL_FB_PASSWORD,
// and the test's own attachment uses it too. The server creates it as a user before either
// database is made.
const data::ServiceAccount kService{QStringLiteral("KRVVORN8"), QStringLiteral("tkwd")};
constexpr int kWorkstations = 4;
// Each process gets up to 120000 ms. The waits run one after another, so a round with all four
// stuck can take about 4 × 120000 = 480000 ms.
constexpr int kMillisecondsEach = 120000;

// exitCode stays -1 when a process timed out or did not exit normally, and the check against 0
// then reports its messages.
struct Result {
    int exitCode = -1;
    QString messages;
};

// Starts every command line at the same moment and waits for all of them.
std::vector<Result> startTogether(const QStringList& arguments) {
    // Every process is created and configured before any starts, so the start loop below does
    // nothing else and the four launches land close together.
    std::vector<std::unique_ptr<QProcess>> processes;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QARVEL_FB_USER", kService.user);
    environment.insert("QARVEL_FB_PASSWORD", kService.password);
    for (int i = 0; i < kWorkstations; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        // Stdout and stderr are merged so readAll() returns both, letting the "deadlock" and
        // "erro" checks see error output.
        process->setProcessChannelMode(QProcess::MergedChannels);
        processes.push_back(std::move(process));
    }
    for (auto& process : processes)
        process->start(QStringLiteral(QARVEL_CLI), arguments);
    std::vector<Result> results;
    for (auto& process : processes) {
        Result result;
        // The processes are awaited in order, so later ones have usually finished by their turn. A
        // process that times out or ends abnormally is killed and keeps -1, but its partial output
        // is still read.
        if (process->waitForFinished(kMillisecondsEach) &&
            process->exitStatus() == QProcess::NormalExit)
            result.exitCode = process->exitCode();
        else
            process->kill();
        result.messages = QString::fromUtf8(process->readAll());
        results.push_back(result);
    }
    return results;
}

} // namespace

TEST(ConcurrentStartUp, WorkstationsStartingTogetherOnAServerAllStartAndAgree) {
    const QString reason = test::FirebirdServer::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason;
    test::FirebirdServer server;
    ASSERT_TRUE(server.start()) << server.log();
    server.createUser(kService);
    const QString database =
        server.host() + u':' + server.makeFolder("ARQ2021") + QStringLiteral("VORN2021.FDB");
    fixture::createAccountingDatabase(database, kService);
    fixture::createPcaspDatabase(server.host() + u':' + server.makeFolder("TABDEF") +
                                     QStringLiteral("TCE_PCASP.FDB"),
                                 kService);
    // This attachment stays open for the whole test. It seeds the scenario, reads the installed
    // procedures and resets the database between rounds.
    fb::Attachment attachment(data::conexaoParams(database, kService));
    {
        fixture::Scenario s(attachment);
        s.client(2021, "Porto Velho", "RO", "PREFEITURA");
        s.entity(1, "PREFEITURA", 1);
        s.unit("01", "002", "01", "0100201", "GABINETE");
        fixture::Scenario::Allotment a;
        a.dotac = "100.00";
        s.allotment(a);
        // A commitment of the fund's professionals that the start-up marking types 'FM'.
        s.rows().insert("DESDIS", {{"FICHA", fixture::integer(900)},
                                   {"EMPRESA", fixture::integer(1)},
                                   {"CFPRO", fixture::text("12.365.0012.2001")},
                                   {"TIPO_VORN", fixture::text("CR")},
                                   {"FONTE_STN", fixture::text("1.118.0000")}});
        // This DESPES row starts with no TIPO and shares FICHA 900 with the DESDIS row above.
        // After each round the test expects TIPO to read 'FM'.
        s.rows().insert("DESPES", {{"PKEMP", fixture::integer(900)},
                                   {"FICHA", fixture::integer(900)},
                                   {"VADEM", fixture::money("100.00")},
                                   {"DATAE", fixture::date(2021, 3, 1)}});
        s.commit();
    }

    test::TempDir workstation;
    QFile ini(workstation.file("VORN.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The INI uses CRLF line ends and points the command line at the server host, the server's
    // data folder and the workstation folder.
    ini.write(QStringLiteral("[VORN]\r\nAno=2021\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                             "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%3\r\n")
                  .arg(server.host(), server.dataFolder(), workstation.path())
                  .toUtf8());
    ini.close();

    // The marker and the procedure names come from the same installation script the command line
    // installs. A procedure counts as current only when its RDB$DESCRIPTION equals this marker.
    const QString marker = data::ProcedureInstallation::marker(sql::installationScript());
    const QStringList names =
        data::ProcedureInstallation::procedureNames(sql::installationScript());
    // Each call opens a new transaction, so it sees what the processes committed. TRIM strips the
    // padding of RDB$PROCEDURE_NAME, and any procedure missing or left with another description
    // makes the list differ from the sorted expected names.
    const auto installed = [&] {
        fb::Transaction transaction(attachment);
        const fb::ResultSet rows = data::selectIn(
            transaction, "SELECT TRIM(RDB$PROCEDURE_NAME) AS NAME, RDB$DESCRIPTION AS D FROM "
                         "RDB$PROCEDURES ORDER BY 1");
        QStringList current;
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            if (rows.value(i, "D").toString() == marker)
                current << rows.value(i, "NAME").toString();
        }
        return current;
    };
    QStringList expected = names;
    expected.sort();

    // First the fresh database (no exception ERRO yet), then procedures of an older version.
    for (const char* round : {"fresh", "older version"}) {
        const std::vector<Result> results = startTogether(
            {"--pasta", workstation.path(), "--mes", "3", "--csv", "/dev/null", "CheckBox5"});
        for (const Result& result : results) {
            EXPECT_EQ(result.exitCode, 0) << round << "\n" << result.messages.toStdString();
            EXPECT_FALSE(result.messages.contains("deadlock", Qt::CaseInsensitive)) << round;
            // The case-insensitive "erro" also matches "error", so English error text fails the
            // round as well.
            EXPECT_FALSE(result.messages.contains("erro", Qt::CaseInsensitive))
                << round << "\n"
                << result.messages.toStdString();
        }
        EXPECT_EQ(installed(), expected) << round;
        fb::Transaction check(attachment);
        EXPECT_EQ(data::selectIn(check, "SELECT TIPO FROM DESPES WHERE PKEMP = 900")
                      .value(0, "TIPO")
                      .toString(),
                  "FM")
            << round;
        check.commit();

        // Between rounds, every procedure's description is replaced and TIPO is cleared. The
        // second round therefore finds procedures that no longer carry the marker and must
        // reinstall them and set 'FM' again. The reset after the last round is never checked.
        fb::Transaction transaction(attachment);
        for (const QString& name : names)
            transaction.executeImmediate("COMMENT ON PROCEDURE " + name + " IS 'versão antiga'");
        transaction.executeImmediate("UPDATE DESPES SET TIPO = NULL WHERE PKEMP = 900");
        transaction.commit();
    }
}
