// Publishing a month again from the command line: what changed since the last publication is
// shown and republishing needs its answer; every publication is archived with its PDF; an edit
// of the month's accounting data after publishing is told when the month is generated again.
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "data/Connection.h"
#include "history/PublicationArchive.h"
#include "tests/support/TestInstallation.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Parses --pasta with the installation root, followed by the given arguments. A parse error fails
// the test with its message.
struct CliRun {
    CliRun(const test::TestInstallation& test, QStringList arguments) {
        const std::optional<QString> error =
            cli::parseOptions(QStringList{"--pasta", test.root()} + arguments, options);
        EXPECT_FALSE(error) << error.value_or(QString());
    }
    // Runs one session that writes its log into messages and its printed output into output.
    int exec() {
        QTextStream log(&messages);
        QTextStream out(&output);
        return cli::CliSession(options, log, nullptr, &out).run();
    }
    cli::CliOptions options;
    QString messages;
    QString output;
};

// Seeds one 2023 client with entity 1 and an allotment of 100.00 on ficha 1. That 100,00 is what
// the archived lines are expected to contain.
void seed(fixture::Scenario& s) {
    s.client(2023, "Porto Velho", "RO", "PREFEITURA");
    s.entity(1, "PREFEITURA", 1);
    s.unit("01", "002", "01", "0100201", "GABINETE");
    s.creditor(1, "FORNECEDOR LTDA", "12.345.678/0001-90");
    fixture::Scenario::Allotment a;
    a.ficha = 1;
    a.dotac = "100.00";
    s.allotment(a);
}

// Returns the file's SHA-256 as lowercase hex so it compares directly with an archived sha256.
QByteArray sha256(const QString& file) {
    QFile pdf(file);
    pdf.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(pdf.readAll(), QCryptographicHash::Sha256).toHex();
}

} // namespace

TEST(Republish, ShowsWhatChangedAsksAgainAndArchivesEveryPublication) {
    test::TestInstallation test;
    test.write(seed);
    // The test opens the same HISTORICO folder that the command line writes into, and inspects its
    // records after each run.
    const history::PublicationArchive archive(test.root() + "ANEXOS/2023/HISTORICO");
    const QStringList publish{"--mes", "3", "--hoje", "31/03/2023", "--publicar", "05_IN13"};

    CliRun first(test, publish);
    ASSERT_EQ(first.exec(), cli::Success) << first.messages.toStdString();
    std::vector<history::ArchiveEntry> entries = archive.entries("03", "05_IN13");
    ASSERT_EQ(entries.size(), 1u);
    // The archived hash must match both the PDF published under ANEXOS and the archive's own copy.
    EXPECT_EQ(entries[0].sha256.toLatin1(),
              sha256(test.root() + "ANEXOS/2023/ANEXO_05_IN13_03.PDF"));
    EXPECT_EQ(sha256(archive.pdfPath(entries[0])), entries[0].sha256.toLatin1());
    EXPECT_EQ(entries[0].fileName, "ANEXO_05_IN13_03.PDF");
    EXPECT_EQ(entries[0].publishedEntity, "1"); // all entities publish as the main one
    EXPECT_FALSE(entries[0].databaseUser.isEmpty());
    EXPECT_TRUE(entries[0].lines.join('\n').contains("100,00"))
        << entries[0].lines.join('\n').toStdString();
    EXPECT_EQ(entries[0].totals.size(), 7u);

    // Nothing changed: it says so, and without the answer nothing is published again.
    CliRun same(test, publish);
    // A second identical publication is refused with BadArgument. Its message says nothing changed
    // and names the answer to give, and no record is added.
    EXPECT_EQ(same.exec(), cli::BadArgument);
    EXPECT_TRUE(same.messages.contains("nada mudou nas linhas impressas"))
        << same.messages.toStdString();
    EXPECT_TRUE(same.messages.contains("--resposta republicar=sim")) << same.messages.toStdString();
    EXPECT_FALSE(same.messages.contains("mudaram depois da publicação"));
    EXPECT_EQ(archive.entries("03").size(), 1u);

    // Giving republicar=sim lets the same publication through, and it is archived as a second
    // record.
    CliRun again(test, publish + QStringList{"--resposta", "republicar=sim"});
    ASSERT_EQ(again.exec(), cli::Success) << again.messages.toStdString();
    EXPECT_EQ(archive.entries("03").size(), 2u);

    // The month's data is edited after it was sent: a commitment of 40,00 in March.
    test.write([](fixture::Scenario& s) {
        fixture::Scenario::Commitment c;
        c.ficha = 1;
        c.value = "40.00";
        c.date = QDate(2023, 3, 10);
        s.commitment(c);
    });
    CliRun edited(test, publish);
    // The run is refused again, and the message reports the changed total (published 0,00, now
    // 40,00, difference 40,00) along with an "Alterada:" line. The archive still holds two
    // records.
    EXPECT_EQ(edited.exec(), cli::BadArgument);
    EXPECT_TRUE(edited.messages.contains(
        QString::fromUtf8("Os dados contábeis do mês 03 mudaram depois da publicação de")))
        << edited.messages.toStdString();
    EXPECT_TRUE(edited.messages.contains(
        QString::fromUtf8("Empenhos do mês: publicado 0,00; agora 40,00 (diferença 40,00)")))
        << edited.messages.toStdString();
    EXPECT_TRUE(edited.messages.contains("Alterada: ")) << edited.messages.toStdString();
    EXPECT_TRUE(edited.messages.contains("40,00")) << edited.messages.toStdString();
    EXPECT_EQ(archive.entries("03").size(), 2u);

    // A publication that fails leaves no record claiming it was published.
    {
        // The connection closes at the end of this block, before the command line runs. Dropping
        // TAB_TRANSP_WEB makes the next publication fail.
        data::Connection connection("Conexao");
        test.configure(connection);
        connection.execute("DROP TABLE TAB_TRANSP_WEB");
    }
    CliRun failing(test, publish + QStringList{"--resposta", "republicar=sim"});
    EXPECT_EQ(failing.exec(), cli::PublicationFailed) << failing.messages.toStdString();
    // The failed publication ends with PublicationFailed and adds no record.
    EXPECT_EQ(archive.entries("03").size(), 2u);

    // The history listing shows both 05_IN13 records and the first one's hash. A month with no
    // records prints a single "Nenhuma publicação" line.
    CliRun list(test, {"--historico", "--mes", "3"});
    ASSERT_EQ(list.exec(), cli::Success) << list.messages.toStdString();
    EXPECT_EQ(list.output.count("05_IN13 - Anexo 05"), 2) << list.output.toStdString();
    EXPECT_TRUE(list.output.contains(entries[0].sha256)) << list.output.toStdString();
    CliRun none(test, {"--historico", "--mes", "4"});
    ASSERT_EQ(none.exec(), cli::Success);
    EXPECT_EQ(none.output, QString::fromUtf8("Nenhuma publicação de 04/2023.\n"));
}
