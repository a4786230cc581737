// Publishing on a Firebird server on loopback, with faults injected at known moments: the
// database refuses the row, another workstation holds the table, the server stops, the
// command line is signalled or killed, two workstations publish at once. Each case checks the
// exit code and that the PDF under its published name and the row agree.
#include "cli/CliOptions.h"
#include "data/Connection.h"
#include "data/ConnectionParams.h"
#include "data/firebird/FirebirdError.h"
#include "data/firebird/Transaction.h"
#include "tests/cli/CliProcess.h"
#include "tests/cli/ServerWorkstations.h"

#include <QFile>
#include <QThread>
#include <QTime>

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>

using namespace qarvel;
using test::CliProcess;
using test::ServerWorkstations;

namespace {

constexpr int kRunMilliseconds = 120000;
constexpr int kMomentMilliseconds = 60000;

// Where the database makes a publication wait for the gate.
enum class GateAt { Row, Commit };

// Two triggers of the database wait for a row the test may hold: one as the row of
// TAB_TRANSP_WEB is written, one as a transaction that wrote it commits. Holding the row stops
// a publication there until the test lets it go, stops the server or signals the command line.
void installGates(ServerWorkstations& w) {
    w.execute("CREATE TABLE PORTAO (ID INTEGER)");
    w.execute("INSERT INTO PORTAO VALUES (1)");
    w.execute("CREATE TRIGGER PORTAO_LINHA FOR TAB_TRANSP_WEB INACTIVE BEFORE INSERT OR UPDATE "
              "AS BEGIN UPDATE PORTAO SET ID = ID; END");
    w.execute("CREATE TRIGGER MARCA_PORTAL FOR TAB_TRANSP_WEB AFTER INSERT OR UPDATE AS "
              "DECLARE R INTEGER; BEGIN R = RDB$SET_CONTEXT('USER_TRANSACTION', 'PORTAL', '1'); "
              "END");
    w.execute("CREATE TRIGGER PORTAO_FECHAMENTO INACTIVE ON TRANSACTION COMMIT AS BEGIN "
              "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'PORTAL') = '1') THEN "
              "UPDATE PORTAO SET ID = ID; END");
}

// Holds the gate's row while it lives; the trigger of `at` stays active until closeGates().
class Gate {
public:
    Gate(ServerWorkstations& w, GateAt at) {
        w.execute(at == GateAt::Row ? "ALTER TRIGGER PORTAO_LINHA ACTIVE"
                                    : "ALTER TRIGGER PORTAO_FECHAMENTO ACTIVE");
        m_attachment = std::make_unique<fb::Attachment>(
            data::conexaoParams(w.database().params().database, ServerWorkstations::kService));
        m_holding = std::make_unique<fb::Transaction>(*m_attachment);
        m_holding->executeImmediate("UPDATE PORTAO SET ID = ID");
    }
    // Lets the publication go on (or the stopped server took the lock with it).
    ~Gate() {
        try {
            m_holding->rollback();
        } catch (const fb::FirebirdError&) {
        }
    }

private:
    std::unique_ptr<fb::Attachment> m_attachment;
    std::unique_ptr<fb::Transaction> m_holding;
};

void closeGates(ServerWorkstations& w) {
    w.execute("ALTER TRIGGER PORTAO_LINHA INACTIVE");
    w.execute("ALTER TRIGGER PORTAO_FECHAMENTO INACTIVE");
}

// Whether a publication waits at the gate of its row: another attachment runs a statement on
// TAB_TRANSP_WEB that does not end.
bool waitsAtRow(ServerWorkstations& w) {
    fb::Transaction transaction(w.database());
    const fb::ResultSet rows = data::selectIn(
        transaction, "SELECT COUNT(*) AS N FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                     "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                     "MON$SQL_TEXT CONTAINING 'TAB_TRANSP_WEB'");
    transaction.commit();
    return rows.value(0, "N").toInteger().value_or(0) > 0;
}

// Whether a publication waits at the gate of its commit: its journal is there and the new PDF
// already has its name.
bool waitsAtCommit(ServerWorkstations& w, const QByteArray& before) {
    if (!QFile::exists(w.published() + ".publicando") || w.publishedPdf() == before)
        return false;
    QThread::msleep(300); // from the name to the commit is one check
    return true;
}

bool waitsAt(ServerWorkstations& w, GateAt at, const QByteArray& before) {
    return at == GateAt::Row ? waitsAtRow(w) : waitsAtCommit(w, before);
}

// The published PDF and the row agree, and hold `pdf`.
void expectPair(ServerWorkstations& w, const QByteArray& pdf) {
    EXPECT_EQ(w.publishedPdf(), pdf);
    const std::vector<QByteArray> rows = w.rowPdfs();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], pdf);
    EXPECT_TRUE(w.leftovers().isEmpty()) << w.leftovers().join(' ').toStdString();
}

// PDFs carry their creation second: waiting for the next second before a publication starts
// makes its PDF differ from every PDF made before, so the tests can tell them apart.
void startInALaterSecond() {
    QThread::msleep(static_cast<unsigned long>(1000 - QTime::currentTime().msec()));
}

int runToEnd(ServerWorkstations& w, bool publish, QString* messages = nullptr) {
    CliProcess cli(w.annex05(publish), ServerWorkstations::kService);
    const int code = cli.finish(kRunMilliseconds);
    if (messages)
        *messages = cli.messages();
    return code;
}

#define START_WORKSTATIONS(w)                                                                      \
    const QString reason = test::FirebirdServer::unavailableReason();                              \
    if (!reason.isEmpty())                                                                         \
        GTEST_SKIP() << reason;                                                                    \
    ServerWorkstations w;                                                                          \
    ASSERT_TRUE(w.start()) << w.log().toStdString()

} // namespace

TEST(PublicationFaults, ARefusedRowAWaitingWriterAndALostServerLeaveTheSamePair) {
    START_WORKSTATIONS(w);
    QString messages;
    ASSERT_EQ(runToEnd(w, true, &messages), cli::Success) << messages.toStdString();
    const QByteArray first = w.publishedPdf();
    ASSERT_TRUE(first.startsWith("%PDF-"));
    expectPair(w, first);

    // The database refuses the row.
    w.execute("CREATE EXCEPTION E_PORTAL 'Portal em manutenção'");
    w.execute("CREATE TRIGGER RECUSA_PORTAL FOR TAB_TRANSP_WEB BEFORE UPDATE AS BEGIN "
              "EXCEPTION E_PORTAL; END");
    EXPECT_EQ(runToEnd(w, true, &messages), cli::PublicationFailed);
    EXPECT_TRUE(messages.contains(QString::fromUtf8("O seguinte erro ocorreu:\nO banco de dados "
                                                    "recusou a operação")))
        << messages.toStdString();
    EXPECT_TRUE(messages.contains(QString::fromUtf8("Portal em manutenção")));
    expectPair(w, first);
    w.execute("DROP TRIGGER RECUSA_PORTAL");

    // Another workstation is writing the row: the publication waits for it, then stores its
    // own PDF in the same row.
    startInALaterSecond();
    {
        fb::Attachment other(
            data::conexaoParams(w.database().params().database, ServerWorkstations::kService));
        fb::Transaction writing(other);
        writing.executeImmediate("UPDATE TAB_TRANSP_WEB SET RELATORIO = 'outra estação'");
        CliProcess cli(w.annex05(true), ServerWorkstations::kService);
        ASSERT_TRUE(cli.waitForMessage("Deseja publicar", kMomentMilliseconds))
            << cli.messages().toStdString();
        QThread::msleep(1500);
        writing.commit();
        EXPECT_EQ(cli.finish(kRunMilliseconds), cli::Success) << cli.messages().toStdString();
    }
    const QByteArray second = w.publishedPdf();
    EXPECT_NE(second, first);
    expectPair(w, second);

    // The server stops while the row is written, then while the publication commits.
    installGates(w);
    for (const GateAt at : {GateAt::Row, GateAt::Commit}) {
        SCOPED_TRACE(at == GateAt::Row ? "row" : "commit");
        startInALaterSecond();
        CliProcess cli(w.annex05(true), ServerWorkstations::kService);
        {
            Gate gate(w, at);
            ASSERT_TRUE(cli.waitUntil([&] { return waitsAt(w, at, second); }, kMomentMilliseconds))
                << cli.messages().toStdString();
            w.server().stop();
        }
        EXPECT_EQ(cli.finish(kRunMilliseconds), cli::PublicationFailed)
            << cli.messages().toStdString();
        EXPECT_TRUE(cli.messages().contains(
            QString::fromUtf8("A conexão com o servidor de banco de dados foi perdida")))
            << cli.messages().toStdString();
        ASSERT_TRUE(w.server().restart()) << w.log().toStdString();
        w.reattach();
        closeGates(w);
        if (at == GateAt::Commit) {
            // Whether the server committed was unknown: the next start settles it.
            EXPECT_TRUE(cli.messages().contains(
                QString::fromUtf8("não se sabe se o banco de dados a gravou")));
            EXPECT_EQ(runToEnd(w, false, &messages), cli::Success) << messages.toStdString();
        }
        expectPair(w, second);
    }
}

TEST(PublicationFaults, SignalsAndKillsWhileTheRowIsWrittenOrCommitted) {
    START_WORKSTATIONS(w);
    ASSERT_EQ(runToEnd(w, true), cli::Success);
    const QByteArray first = w.publishedPdf();
    installGates(w);
    const struct {
        const char* name;
        GateAt at;
        int signal;
        int exitCode; // -1: killed
    } cases[] = {
        {"SIGTERM while the row is written", GateAt::Row, SIGTERM, 128 + SIGTERM},
        {"SIGINT while the publication commits", GateAt::Commit, SIGINT, 128 + SIGINT},
        {"SIGTERM while the publication commits", GateAt::Commit, SIGTERM, 128 + SIGTERM},
        {"killed while the row is written", GateAt::Row, SIGKILL, -1},
        {"killed after the new PDF took its name, before the commit", GateAt::Commit, SIGKILL, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startInALaterSecond();
        CliProcess cli(w.annex05(true), ServerWorkstations::kService);
        {
            Gate gate(w, c.at);
            ASSERT_TRUE(cli.waitUntil([&] { return waitsAt(w, c.at, first); }, kMomentMilliseconds))
                << cli.messages().toStdString();
            cli.signal(c.signal);
            EXPECT_EQ(cli.finish(kRunMilliseconds), c.exitCode) << cli.messages().toStdString();
        }
        closeGates(w);
        if (c.exitCode < 0) {
            EXPECT_TRUE(cli.crashed());
            // The next start settles what the kill left.
            EXPECT_EQ(runToEnd(w, false), cli::Success);
        } else {
            EXPECT_TRUE(
                cli.messages().contains(QString::fromUtf8("nada foi publicado depois do sinal")))
                << cli.messages().toStdString();
        }
        expectPair(w, first);
    }
}

TEST(PublicationFaults, WorkstationsPublishingTheSameAnnexAtOnceLeaveOneRow) {
    START_WORKSTATIONS(w);
    // The first start installs the procedures; the publishers then start together.
    ASSERT_EQ(runToEnd(w, false), cli::Success);
    for (const char* round : {"new row", "existing row"}) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<CliProcess>> publishers;
        for (int i = 0; i < 3; ++i)
            publishers.push_back(
                std::make_unique<CliProcess>(w.annex05(true), ServerWorkstations::kService));
        for (auto& publisher : publishers)
            EXPECT_EQ(publisher->finish(kRunMilliseconds), cli::Success)
                << publisher->messages().toStdString();
        const QByteArray pdf = w.publishedPdf();
        ASSERT_TRUE(pdf.startsWith("%PDF-"));
        expectPair(w, pdf);
    }
}
