/*
 * Tests Publishing::Transparencia, which asks the user whether to publish, has a PDF exported
 * through a supplied callback, and keeps two records of the result: a row of TAB_TRANSP_WEB for
 * exercise, entity, group, subgroup, report code and period, and the PDF under its published name
 * in the exercise's ANEXOS folder. Portal builds a fresh installation, a scripted interaction, a
 * connection and a Publishing for each test, and its exporter records every path it is handed.
 * Across the cases, the row and the named PDF must end up as a matching pair. This holds when the
 * user declines, when the database refuses the write or the commit, when another connection holds
 * the table, and when a run stops half way and completeInterrupted later settles the journal it
 * left.
 */
#include "annexes/common/Publishing.h"
#include "data/ScriptedInteraction.h"
#include "data/firebird/Transaction.h"
#include "tests/support/TestInstallation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace qarvel;
using Outcome = annexes::Publishing::Outcome;

namespace {

// Each test builds its own Portal, so every case starts from a seeded client whose transparency
// table is still empty.
struct Portal {
    Portal() {
        test.seedClient();
        // Entity 2 exists so that the chamber request in the replacement test can store a second
        // row under another entity.
        test.write([](fixture::Scenario& sc) { sc.entity(2, "CAMARA", 2); });
        // Publishing the same month again is confirmed after the changes are shown.
        ui.answer("republicar", data::MessageButton::Yes);
    }

    // Every call made with this callback writes the same captured bytes, so a test can tell the
    // first and second exports apart by content alone.
    annexes::Publishing::ExportPdf exporter(const QByteArray& bytes) {
        return [this, bytes](const QString& file) {
            // The paths are recorded before writing so that tests can check where the export went
            // and that it was gone afterwards.
            exported << file;
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        };
    }

    // Ordering by the key keeps row 0 the same row across calls.
    fb::ResultSet rows() {
        return dm.Conexao.select("SELECT * FROM TAB_TRANSP_WEB ORDER BY PK_TAB_TRANSP_WEB");
    }

    QString folder() const { return test.root() + "ANEXOS/2023/"; }
    QString published() const { return folder() + "ANEXO_05_IN13_03.PDF"; }

    // The "(nenhum)" marker lets a missing file compare like any content, as the half-way case
    // that expects no file does.
    QByteArray publishedBytes() const {
        QFile file(published());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nenhum)");
    }

    // The journal and the copy of a publication not settled.
    QStringList leftovers() const {
        return QDir(folder()).entryList({"*.publicando", "*.anterior"}, QDir::Files);
    }

    // Members are built in declaration order, so the installation exists before dm reads its
    // configuration, and dm exists before publishing is handed it.
    test::TestInstallation test;
    data::ScriptedInteraction ui;
    data::Tdm dm{test.configuration(), test.account(), ui, [] {
                     return true;
                 }};
    // Another workstation holding the table gives up after a second here.
    annexes::Publishing publishing{dm, ui, 1};
    // Paths build up across calls within one Portal, so index 0 is always the first export.
    QStringList exported;
};

// The fields are exercise, report code, title, period, month box and entity; the empty entity
// falls back to entity 1, and the period is stored as "03".
annexes::Publishing::Request march() {
    return {"2023",       "05_IN13",    QString::fromUtf8("Anexo 05 - Demonstrativo"),
            "03 - Março", "03 - Março", QString()};
}

} // namespace

// A No answer stops after the single question: nothing is exported, no row is written, and no
// other message appears.
TEST(Publishing, NoMeansNothingIsExportedOrStored) {
    Portal p;
    p.ui.answer(data::MessageButton::No);
    EXPECT_EQ(p.publishing.Transparencia(march(), p.exporter("%PDF-1")), Outcome::Declined);
    EXPECT_TRUE(p.exported.isEmpty());
    EXPECT_TRUE(p.rows().isEmpty());
    ASSERT_EQ(p.ui.messages().size(), 1u);
    EXPECT_EQ(p.ui.messages()[0].text,
              QString::fromUtf8(
                  "Deseja publicar ou republicar esse relatório no Portal da Transparência?"));
}

// One Portal publishes three times: the first stores one row, the second under the same key
// replaces its PDF, and the third, for entity 2, adds a second row.
TEST(Publishing, StoresOneRowPerPeriodAndRepublishingReplacesThePdf) {
    Portal p;
    p.ui.answer(data::MessageButton::Yes);
    ASSERT_EQ(p.publishing.Transparencia(march(), p.exporter("%PDF-first")), Outcome::Published);
    ASSERT_EQ(p.exported.size(), 1);
    // Written away from the published name, which the PDF takes with its row.
    EXPECT_NE(p.exported[0], p.published());
    // The temporary export is gone once its content is under the published name.
    EXPECT_FALSE(QFile::exists(p.exported[0]));
    EXPECT_EQ(p.publishedBytes(), "%PDF-first");
    fb::ResultSet rows = p.rows();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "EXERCICIO").toString(), "2023");
    EXPECT_EQ(rows.value(0, "ENTIDADE").toString(), "1"); // the main entity when none is chosen
    EXPECT_EQ(rows.value(0, "GRUPO").toString(), "PRESTACAO");
    EXPECT_EQ(rows.value(0, "SUBGRUPO").toString(), "RELPRESTACAO");
    EXPECT_EQ(rows.value(0, "CODIGOREL").toString(), "05_IN13");
    EXPECT_EQ(rows.value(0, "PERIODO").toString(), "03");
    EXPECT_EQ(rows.value(0, "CODIGO").toInteger(), 0);
    EXPECT_EQ(rows.value(0, "DB").toInteger(), -1);
    // The key is assigned on insert, so only its sign is checked.
    EXPECT_GT(*rows.value(0, "PK_TAB_TRANSP_WEB").toInteger(), 0);
    EXPECT_EQ(rows.value(0, "PDF").toBytes(), "%PDF-first");

    p.ui.answer(data::MessageButton::Yes);
    ASSERT_EQ(p.publishing.Transparencia(march(), p.exporter("%PDF-second")), Outcome::Published);
    rows = p.rows();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "PDF").toBytes(), "%PDF-second");
    EXPECT_EQ(p.publishedBytes(), "%PDF-second");
    // After a republication, neither the journal nor the copy of the previous PDF remains.
    EXPECT_TRUE(p.leftovers().isEmpty()) << p.leftovers().join(' ').toStdString();

    auto chamber = march();
    chamber.entity = "2";
    p.ui.answer(data::MessageButton::Yes);
    ASSERT_EQ(p.publishing.Transparencia(chamber, p.exporter("%PDF-chamber")), Outcome::Published);
    EXPECT_EQ(p.rows().rows.size(), 2u);
}

// The period field "12" goes into PERIODO, while the file takes "05" from the start of the month
// box, giving ANEXO_10A_IN13_05.PDF.
TEST(Publishing, AnnualAnnexesStoreDecemberButNameTheFileAfterTheMonthBox) {
    Portal p;
    p.ui.answer(data::MessageButton::Yes);
    ASSERT_EQ(p.publishing.Transparencia({"2023", "10A_IN13", "Anexo 10A", "12", "05 - Maio", "1"},
                                         p.exporter("%PDF")),
              Outcome::Published);
    EXPECT_TRUE(QFile::exists(p.folder() + "ANEXO_10A_IN13_05.PDF"));
    EXPECT_EQ(p.rows().value(0, "PERIODO").toString(), "12");
}

// A row with the same exercise, entity, group, subgroup and code but a null PERIODO is taken over
// and gets "03", instead of a second row being added.
TEST(Publishing, ARowWithoutPeriodIsTheOneUpdated) {
    Portal p;
    p.dm.Conexao.execute(
        "INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, EXERCICIO, ENTIDADE, GRUPO, "
        "SUBGRUPO, CODIGOREL, PERIODO) VALUES (-1, '2023', '1', 'PRESTACAO', "
        "'RELPRESTACAO', '05_IN13', NULL)");
    p.ui.answer(data::MessageButton::Yes);
    ASSERT_EQ(p.publishing.Transparencia(march(), p.exporter("%PDF")), Outcome::Published);
    const fb::ResultSet rows = p.rows();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "PERIODO").toString(), "03");
}

// A first publication has no previous PDF to restore, so a failure must remove both the named file
// and the row, and report the database text as a second message.
TEST(Publishing, AFirstPublicationThatFailsLeavesNeitherPdfNorRow) {
    Portal p;
    auto request = march();
    request.title = QString(250, 'X'); // longer than RELATORIO holds
    p.ui.answer(data::MessageButton::Yes);
    EXPECT_EQ(p.publishing.Transparencia(request, p.exporter("%PDF")), Outcome::Failed);
    EXPECT_TRUE(p.rows().isEmpty());
    EXPECT_FALSE(QFile::exists(p.published()));
    EXPECT_TRUE(p.leftovers().isEmpty());
    ASSERT_EQ(p.ui.messages().size(), 2u);
    const QString shown = p.ui.messages()[1].text;
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(
        "O seguinte erro ocorreu:\nUm valor é maior do que o campo do banco de dados comporta.\n"
        "Mensagem do Firebird: ")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("string right truncation")) << shown.toStdString();

    // Called directly with a path where no file exists, GravaTransparencia returns true and the
    // table stays empty.
    EXPECT_TRUE(p.publishing.GravaTransparencia("2023", "1", "PRESTACAO",
                                                p.test.root() + "none.pdf", "03", "t", "05_IN13",
                                                "RELPRESTACAO"));
    EXPECT_TRUE(p.rows().isEmpty());
}

// Each fault comes after a first publication: the PDF under its name and the row keep the
// first one, nothing of the second stays behind, and the message says why.
TEST(Publishing, AFailedRepublicationLeavesTheOldPdfAndRow) {
    // Each entry pairs a setup with the outcome the republication must give and the two texts its
    // error message must carry.
    struct Fault {
        const char* name;
        std::function<void(Portal&)> arrange;
        Outcome outcome;
        const char* cause; // the start of the message's second line; none when not failed
        const char* firebird;
    };
    // These two live outside the loop because the third setup captures them by reference, and the
    // loop body releases them after the call.
    std::unique_ptr<fb::Attachment> other;
    std::unique_ptr<fb::Transaction> otherWriting;
    const Fault faults[] = {
        {"the database refuses the row",
         [](Portal& p) {
             // The BEFORE UPDATE trigger makes the republication's update of the existing row
             // raise this exception.
             p.dm.Conexao.execute("CREATE EXCEPTION E_PORTAL 'Portal em manutenção'");
             p.dm.Conexao.execute("CREATE TRIGGER RECUSA_PORTAL FOR TAB_TRANSP_WEB BEFORE UPDATE "
                                  "AS BEGIN EXCEPTION E_PORTAL; END");
         },
         Outcome::Failed, "O banco de dados recusou a operação", "Portal em manutenção"},
        {"the database refuses the commit",
         [](Portal& p) {
             p.dm.Conexao.execute("CREATE EXCEPTION E_FECHAMENTO 'Fechamento recusado'");
             // The AFTER UPDATE trigger marks the transaction, and the commit trigger raises only
             // when that mark is set, so only a transaction that updated this table fails at
             // commit.
             p.dm.Conexao.execute(
                 "CREATE TRIGGER MARCA_PORTAL FOR TAB_TRANSP_WEB AFTER UPDATE AS BEGIN "
                 "RDB$SET_CONTEXT('USER_TRANSACTION', 'PORTAL', '1'); END");
             p.dm.Conexao.execute("CREATE TRIGGER RECUSA_FECHAMENTO ON TRANSACTION COMMIT AS BEGIN "
                                  "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'PORTAL') = '1') THEN "
                                  "EXCEPTION E_FECHAMENTO; END");
         },
         Outcome::Failed, "O banco de dados recusou a operação", "Fechamento recusado"},
        {"another workstation writes the table and does not commit",
         [&](Portal& p) {
             // The second attachment updates every row and leaves the transaction open, so its
             // lock outlasts the one-second wait Publishing was given.
             other = p.test.attachAccounting();
             otherWriting = std::make_unique<fb::Transaction>(*other);
             otherWriting->executeImmediate(
                 "UPDATE TAB_TRANSP_WEB SET RELATORIO = 'outra estação'");
         },
         Outcome::Failed, "Conflito com outra estação de trabalho", "lock time-out"},
        // Checked as it starts, after the export and before the commit.
        {"a stop signal comes before the commit",
         [](Portal& p) { p.ui.stopAtCheck(p.ui.stopChecks() + 3); }, Outcome::Interrupted, nullptr,
         nullptr},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        Portal p;
        p.ui.answer(data::MessageButton::Yes);
        // The first publication must succeed so that every fault meets an existing row and PDF.
        ASSERT_EQ(p.publishing.Transparencia(march(), p.exporter("%PDF-old")), Outcome::Published);
        fault.arrange(p);
        // Clearing drops what the first publication recorded, so messages[0] is the
        // republication's question.
        p.ui.clear();
        p.ui.answer(data::MessageButton::Yes);
        EXPECT_EQ(p.publishing.Transparencia(march(), p.exporter("%PDF-new")), fault.outcome);
        // The open transaction is rolled back before the table is read, so the select does not
        // wait on its lock; the attachment is released before p goes out of scope.
        if (otherWriting) {
            otherWriting->rollback();
            otherWriting.reset();
            other.reset();
        }
        EXPECT_EQ(p.publishedBytes(), "%PDF-old");
        const fb::ResultSet rows = p.rows();
        ASSERT_EQ(rows.rows.size(), 1u);
        EXPECT_EQ(rows.value(0, "PDF").toBytes(), "%PDF-old");
        EXPECT_TRUE(p.leftovers().isEmpty()) << p.leftovers().join(' ').toStdString();
        // The publication question, then what changed since the first publication.
        const std::vector<data::Message> messages = p.ui.messages();
        ASSERT_GE(messages.size(), 2u) << p.ui.transcript().join('\n').toStdString();
        EXPECT_EQ(messages[1].id, "republicar");
        EXPECT_TRUE(messages[1].text.contains("Alterada: ") ||
                    messages[1].text.contains("nada mudou"))
            << messages[1].text.toStdString();
        // An interrupted run shows no error, so only the question and the change summary are
        // expected.
        if (!fault.cause) {
            EXPECT_EQ(messages.size(), 2u) << p.ui.transcript().join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(messages.size(), 3u);
        const QString shown = messages[2].text;
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8("O seguinte erro ocorreu:\n") +
                                     QString::fromUtf8(fault.cause)))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(fault.firebird))) << shown.toStdString();
    }
}

// Another publisher's insert of the same row, not yet committed: this publication waits for it
// and then replaces what it stored, so the key keeps one row.
TEST(Publishing, AnUncommittedInsertOfTheSameRowIsWaitedForNotDuplicated) {
    // The other connection inserts the same key uncommitted, and a thread commits it after 300 ms,
    // well inside the one-second wait, so the publication waits and then replaces that row.
    Portal p;
    const auto other = p.test.attachAccounting();
    auto inserting = std::make_unique<fb::Transaction>(*other);
    inserting->executeImmediate(
        "INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, CODIGO, EXERCICIO, ENTIDADE, GRUPO, "
        "SUBGRUPO, CODIGOREL, PERIODO, RELATORIO) VALUES (-1, 0, '2023', '1', 'PRESTACAO', "
        "'RELPRESTACAO', '05_IN13', '03', 'outra estação')");
    std::thread commitSoon([&inserting] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        inserting->commit();
    });
    p.ui.answer(data::MessageButton::Yes);
    const Outcome outcome = p.publishing.Transparencia(march(), p.exporter("%PDF-mine"));
    // The thread is joined before any check, so the other transaction has finished before the
    // table is read.
    commitSoon.join();
    EXPECT_EQ(outcome, Outcome::Published) << p.ui.transcript().join('\n').toStdString();
    const fb::ResultSet rows = p.rows();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "PDF").toBytes(), "%PDF-mine");
    EXPECT_EQ(p.publishedBytes(), "%PDF-mine");
}

// What a kill, a crash or a connection lost while committing leaves behind: the journal, the
// copy of the previous PDF and the new PDF under its name. The next start compares the PDF with
// the row and keeps whichever pair the database decided.
TEST(Publishing, APublicationLeftHalfWayIsSettledByTheNextStart) {
    // hadPrevious means a first publication ran before; committed means the row was written with
    // the new PDF before settling; "(nenhum)" is publishedBytes' mark for no file.
    const struct {
        const char* name;
        bool hadPrevious;
        bool committed;
        QByteArray pdf; // under its name afterwards
        QByteArray row; // empty: no row
    } cases[] = {
        {"stopped before the commit", true, false, "%PDF-old", "%PDF-old"},
        {"stopped after the commit", true, true, "%PDF-new", "%PDF-new"},
        {"first publication stopped before the commit", false, false, "(nenhum)", ""},
        {"first publication stopped after the commit", false, true, "%PDF-new", "%PDF-new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Portal p;
        const annexes::PublishedRowKey key{"2023",         "1",       "PRESTACAO",
                                           "RELPRESTACAO", "05_IN13", "03"};
        if (c.hadPrevious) {
            p.ui.answer(data::MessageButton::Yes);
            ASSERT_EQ(p.publishing.Transparencia(march(), p.exporter("%PDF-old")),
                      Outcome::Published);
        }
        QDir().mkpath(p.folder());
        // This leaves the journal, and the copy of the old PDF when there was one, with "%PDF-new"
        // already under the published name.
        annexes::PublicationJournal::place({p.published(), key, c.hadPrevious}, "%PDF-new");
        if (c.committed) {
            // GravaTransparencia reads the file now under the published name, so the row gets
            // "%PDF-new" as a finished commit would have stored it.
            ASSERT_TRUE(p.publishing.GravaTransparencia("2023", "1", "PRESTACAO", p.published(),
                                                        "03", "Anexo 05", "05_IN13",
                                                        "RELPRESTACAO"));
        }
        // Example: in "stopped before the commit", the row still holds "%PDF-old", so settling
        // brings the old copy back under the name; the return value counts the publications
        // settled.
        EXPECT_EQ(p.publishing.completeInterrupted("2023"), 1);
        EXPECT_EQ(p.publishedBytes(), c.pdf);
        const fb::ResultSet rows = p.rows();
        ASSERT_EQ(rows.rows.size(), c.row.isEmpty() ? 0u : 1u);
        if (!c.row.isEmpty()) {
            EXPECT_EQ(rows.value(0, "PDF").toBytes(), c.row);
        }
        EXPECT_TRUE(p.leftovers().isEmpty()) << p.leftovers().join(' ').toStdString();
        // Nothing is left to settle, so a second start returns 0.
        EXPECT_EQ(p.publishing.completeInterrupted("2023"), 0);
    }
}
