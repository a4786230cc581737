// The command line takes SIGTERM and SIGINT over from the embedded database engine: signalled
// at several moments of a run that publishes, it stops at the next safe point, exits with 128
// plus the signal and publishes nothing; killed, it leaves a pair that the next run settles.
#include "cli/CliOptions.h"
#include "data/Connection.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/TestInstallation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <signal.h>

#include <functional>

using namespace qarvel;
using test::CliProcess;

namespace {

// Upper bound for every wait on a child, both for a moment to be reached and for the run to end.
constexpr int kRunMilliseconds = 60000;

struct Installation {
    Installation() {
        // One entity, one unit and one allotment of 100.00 give Annex 05 content to generate and
        // publish.
        test.write([](fixture::Scenario& s) {
            s.client(2023, "Porto Velho", "RO", "PREFEITURA");
            s.entity(1, "PREFEITURA", 1);
            s.unit("01", "002", "01", "0100201", "GABINETE");
            fixture::Scenario::Allotment a;
            a.dotac = "100.00";
            s.allotment(a);
        });
    }

    // The CSV goes to /dev/null only because a run needs at least one output; publishing is what
    // these tests watch.
    QStringList annex05(bool publish) const {
        QStringList arguments{"--pasta", test.root(), "--mes", "3", "--csv", "/dev/null"};
        // The same month again each time: the republication is answered too.
        if (publish)
            arguments << "--publicar"
                      << "--resposta"
                      << "republicar=sim";
        return arguments << "CheckBox5";
    }

    // Runs the annex to its end in a child and records a failure with the child's messages unless
    // it exits with Success.
    int runToEnd(bool publish) {
        CliProcess cli(annex05(publish), test.account());
        const int code = cli.finish(kRunMilliseconds);
        EXPECT_EQ(code, cli::Success) << cli.messages().toStdString();
        return code;
    }

    QByteArray publishedPdf() const {
        // Where publishing leaves March's annex; a missing file reads as an empty array, which the
        // baseline check rejects.
        QFile file(test.root() + "ANEXOS/2023/ANEXO_05_IN13_03.PDF");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The embedded database is the program's own while it runs: read it only in between.
    std::vector<QByteArray> rowPdfs() const {
        data::Connection connection("Conexao");
        test.configure(connection);
        // A publication is a row of TAB_TRANSP_WEB keyed by report code and period; the tests
        // expect exactly one row for March, however the runs ended.
        const fb::ResultSet rows = connection.select(
            "SELECT PDF FROM TAB_TRANSP_WEB WHERE CODIGOREL = '05_IN13' AND PERIODO = '03'");
        std::vector<QByteArray> pdfs;
        for (std::size_t i = 0; i < rows.rows.size(); ++i)
            pdfs.push_back(rows.value(i, "PDF").toBytes());
        return pdfs;
    }

    // Files ending in .publicando or .anterior beside the published PDF; after a run that finished
    // or was settled there must be none.
    QStringList leftovers() const {
        return QDir(test.root() + "ANEXOS/2023")
            .entryList({"*.publicando", "*.anterior"}, QDir::Files);
    }

    test::TestInstallation test;
};

// A named point in a run, with the predicate that waitUntil polls to tell whether it has been
// reached.
struct Moment {
    const char* name;
    std::function<bool(CliProcess&)> reached;
};

const Moment kMoments[] = {
    {"as soon as the program takes the signals over",
     [](CliProcess& cli) {
         // The earliest moment: the main thread already blocks both stop signals, so a signal sent
         // now stays pending for the program to take instead of acting at once.
         return cli.takesStopSignals();
     }},
    {"while the annex is generated",
     [](CliProcess& cli) {
         return cli.messages().contains("Gerando Anexo 05");
     }},
};

} // namespace

TEST(CliSignals, ASignalStopsTheRunAtTheNextSafePointAndPublishesNothing) {
    Installation in;
    // The first run publishes the baseline PDF that every interrupted run below must leave
    // unchanged, both on disk and in the database.
    in.runToEnd(true);
    const QByteArray first = in.publishedPdf();
    ASSERT_TRUE(first.startsWith("%PDF-"));
    // Two moments times two signals gives four interrupted runs against the same installation.
    for (const Moment& moment : kMoments) {
        for (const int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(moment.name) + (signal == SIGTERM ? " SIGTERM" : " SIGINT"));
            CliProcess cli(in.annex05(true), in.test.account());
            ASSERT_TRUE(cli.waitUntil([&] { return moment.reached(cli); }, kRunMilliseconds))
                << cli.messages().toStdString();
            cli.signal(signal);
            // The expected code is 128 plus the signal, 143 for SIGTERM on Linux; finish gives -1
            // instead if the signal killed the child outright.
            EXPECT_EQ(cli.finish(kRunMilliseconds), 128 + signal) << cli.messages().toStdString();
            EXPECT_TRUE(cli.messages().contains(
                QString::fromUtf8("Interrompido por %1: o QARVEL parou no primeiro ponto seguro e "
                                  "nada foi publicado depois do sinal.")
                    .arg(signal == SIGTERM ? "SIGTERM" : "SIGINT")))
                << cli.messages().toStdString();
            // Equality with the baseline, both on disk and in the single row, shows the
            // interrupted run published nothing.
            EXPECT_EQ(in.publishedPdf(), first);
            const std::vector<QByteArray> rows = in.rowPdfs();
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0], first);
            EXPECT_TRUE(in.leftovers().isEmpty());
        }
    }
}

TEST(CliSignals, AKilledRunLeavesOnePairOnceTheNextRunStarted) {
    Installation in;
    in.runToEnd(true);
    // Reuses the generation moment and adds a later one: the program waiting at its question about
    // publishing.
    const Moment moments[] = {
        kMoments[1],
        {"as it asks whether to publish",
         [](CliProcess& cli) {
             return cli.messages().contains("Deseja publicar");
         }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        CliProcess cli(in.annex05(true), in.test.account());
        ASSERT_TRUE(cli.waitUntil([&] { return moment.reached(cli); }, kRunMilliseconds))
            << cli.messages().toStdString();
        // SIGKILL cannot be caught or blocked, so the program reaches no safe point and may die
        // partway through publishing.
        cli.signal(SIGKILL);
        cli.finish(kRunMilliseconds);
        // finish returns -1 for a signal death or a timeout; crashed tells the two apart.
        EXPECT_TRUE(cli.crashed());
        // The next run only generates, yet by the checks below it must have settled whatever pair
        // the killed run left.
        in.runToEnd(false);
        // The old pair or the new one, whichever the database kept.
        const std::vector<QByteArray> rows = in.rowPdfs();
        ASSERT_EQ(rows.size(), 1u);
        // Whichever PDF survived, the file on disk and the database row must be the same one.
        EXPECT_EQ(rows[0], in.publishedPdf());
        EXPECT_TRUE(in.leftovers().isEmpty()) << in.leftovers().join(' ').toStdString();
    }
}
