/*
 * Exercises the Firebird client classes against real databases from a TestInstallation: exact
 * numeric and money values, bound text parameters, blobs, dates and booleans, server error codes,
 * character-set decoding, and cancelling a query from another thread. Most tests attach, write in
 * a transaction they commit, then read back through the select helper.
 */
#include "data/ConnectionParams.h"
#include "data/firebird/FirebirdError.h"
#include "data/firebird/ResultSet.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "tests/support/TestInstallation.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace qarvel;

namespace {

// Opens its own transaction, prepares and runs the statement, and reads every row before the
// transaction goes out of scope, so the returned ResultSet stays usable afterwards; nothing is
// committed here.
fb::ResultSet select(fb::Attachment& attachment, const QString& sql,
                     const std::vector<fb::Value>& parameters = {}) {
    fb::Transaction transaction(attachment);
    fb::Statement statement(transaction, sql);
    statement.execute(parameters);
    return fb::ResultSet::readAll(statement);
}

} // namespace

TEST(Firebird, NumericValuesArriveExactly) {
    test::TestInstallation test;
    auto db = test.attachAccounting();
    const fb::ResultSet rows = select(
        *db, "SELECT CAST(9999999999999.99 AS NUMERIC(15,2)) AS BIG, "
             "CAST(-0.01 AS NUMERIC(15,2)) AS SMALL, CAST(0.1 AS NUMERIC(9,2)) "
             "+ CAST(0.2 AS NUMERIC(9,2)) AS SUMMED, CAST(12.34567 AS NUMERIC(18,5)) AS QTY, "
             "CAST(NULL AS NUMERIC(15,2)) AS NOTHING FROM RDB$DATABASE");
    // Compared both as text and as money, so all fifteen digits must arrive unchanged.
    EXPECT_EQ(rows.value(0, "BIG").toString(), "9999999999999.99");
    EXPECT_EQ(rows.value(0, "BIG").toMoney().toCentsString(), "9999999999999.99");
    EXPECT_EQ(rows.value(0, "SMALL").toMoney(), format::Money::fromCents(-1));
    // 0.1 plus 0.2 at scale 2 is summed by the server and must arrive as exactly 30 cents.
    EXPECT_EQ(rows.value(0, "SUMMED").toMoney(), format::Money::fromCents(30));
    EXPECT_EQ(rows.value(0, "QTY").toString(), "12.34567");
    EXPECT_TRUE(rows.value(0, "NOTHING").isNull());
    // The first column, BIG, must be reported as Scaled with scale 2, matching its NUMERIC(15,2)
    // cast.
    EXPECT_EQ(rows.columns[0].kind, fb::ColumnInfo::Kind::Scaled);
    EXPECT_EQ(rows.columns[0].scale, 2);
}

TEST(Firebird, ParametersCarryQuotesAndAccentsAsPlainText) {
    test::TestInstallation test;
    auto db = test.attachAccounting();
    {
        fb::Transaction transaction(*db);
        fb::Statement insert(transaction, "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)");
        // The quote, semicolon and comment marker are bound as a parameter value, so the server
        // stores them as plain text and runs no second statement.
        insert.execute(
            {fb::Value::integer(1), fb::Value::text("D'ÁVILA'; DELETE FROM TABEMPRESA; --")});
        insert.execute({fb::Value::integer(2), fb::Value::text(QString::fromUtf8("São João"))});
        transaction.commit();
    }
    const fb::ResultSet rows =
        select(*db, "SELECT NOME FROM TABEMPRESA WHERE NOME = ? ORDER BY EMPRESA",
               {fb::Value::text("D'ÁVILA'; DELETE FROM TABEMPRESA; --")});
    // One row matching the exact text, and a count of 2 next, show the embedded DELETE never ran.
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(select(*db, "SELECT COUNT(*) AS N FROM TABEMPRESA").value(0, "N").toInteger(), 2);
    EXPECT_EQ(
        select(*db, "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2").value(0, "NOME").toString(),
        QString::fromUtf8("São João"));
}

TEST(Firebird, BlobsDatesAndBooleansRoundTrip) {
    test::TestInstallation test;
    auto db = test.attachAccounting();
    // Each byte is i times 7 truncated to a char, so the 100000 bytes cycle through all 256
    // values, zero included, and a blob cut at a zero byte or re-encoded as text would differ.
    QByteArray pdf(100000, '\0');
    for (int i = 0; i < pdf.size(); ++i)
        pdf[i] = char(i * 7);
    {
        fb::Transaction transaction(*db);
        fb::Statement insert(
            transaction,
            "INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, PDF, RELATORIO) VALUES (-1, ?, ?)");
        insert.execute({fb::Value::blob(pdf), fb::Value::text("Relatório")});
        fb::Statement obs(transaction,
                          "INSERT INTO RO_OBS (INS, ANEXO, ANO, MES, OBS) VALUES (?,?,?,?,?)");
        obs.execute({fb::Value::text("13"), fb::Value::text("5"), fb::Value::integer(2023),
                     fb::Value::integer(3),
                     fb::Value::text(QString::fromUtf8("Observação\nlonga ção"))});
        transaction.commit();
    }
    const fb::ResultSet rows = select(*db, "SELECT PK_TAB_TRANSP_WEB, PDF FROM TAB_TRANSP_WEB");
    EXPECT_GT(*rows.value(0, "PK_TAB_TRANSP_WEB").toInteger(), 0);
    EXPECT_EQ(rows.value(0, "PDF").toBytes(), pdf);
    EXPECT_EQ(select(*db, "SELECT OBS FROM RO_OBS").value(0, "OBS").toString(),
              QString::fromUtf8("Observação\nlonga ção"));
    const fb::ResultSet values =
        select(*db, "SELECT CAST('2024-02-29' AS DATE) AS D, TRUE AS B, "
                    "CAST('2024-02-29 13:45:10' AS TIMESTAMP) AS T FROM RDB$DATABASE");
    EXPECT_EQ(values.value(0, "D").toDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(values.value(0, "B").toBool());
    EXPECT_EQ(values.value(0, "T").toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
}

TEST(Firebird, ErrorsCarryTheServerStatusCode) {
    test::TestInstallation test;
    auto db = test.attachAccounting();
    fb::Transaction transaction(*db);
    try {
        // The statement is prepared in its constructor, so the missing table throws here and FAIL
        // is reached only if preparing succeeded.
        fb::Statement statement(transaction, "SELECT * FROM NO_SUCH_TABLE");
        FAIL() << "prepared a select on a missing table";
    } catch (const fb::FirebirdError& error) {
        EXPECT_TRUE(error.hasCode(335544580)) << error.message().toStdString(); // table unknown
        EXPECT_EQ(error.sqlCode(), -204);
        EXPECT_TRUE(error.message().contains("NO_SUCH_TABLE"));
    }
    // The same transaction stays usable after the failed prepare.
    fb::Statement insert(transaction, "INSERT INTO TABEMPRESA (EMPRESA) VALUES (?)");
    insert.execute({fb::Value::integer(1)});
    try {
        // A second insert of key 1 must fail with this server code.
        insert.execute({fb::Value::integer(1)});
        FAIL() << "duplicate key accepted";
    } catch (const fb::FirebirdError& error) {
        EXPECT_TRUE(error.hasCode(335544665)) << error.message().toStdString();
    }
    // One placeholder and no values must also surface as a FirebirdError.
    EXPECT_THROW(insert.execute({}), fb::FirebirdError);
}

TEST(Firebird, Windows1252ConnectionsDecodeAccents) {
    test::TestInstallation test;
    // The character is written through a conexaoParams attachment and read back through a
    // conexaoPcaspParams one, which must decode it to the same character.
    fb::Attachment utf(data::conexaoParams(test.installation().pcaspDatabase(), test.account()));
    {
        fb::Transaction transaction(utf);
        fb::Statement insert(transaction,
                             "INSERT INTO ESTADOS_PCASP (UF, EXERC_INICIAL) VALUES (?, ?)");
        insert.execute({fb::Value::text(QString::fromUtf8("Ç")), fb::Value::text("2015")});
        transaction.commit();
    }
    fb::Attachment cp1252(
        data::conexaoPcaspParams(test.installation().pcaspDatabase(), test.account()));
    EXPECT_EQ(select(cp1252, "SELECT UF FROM ESTADOS_PCASP").value(0, "UF").toString(),
              QString::fromUtf8("Ç"));
}

TEST(Firebird, AttachingAMissingDatabaseFailsWithItsCode) {
    test::TempDir dir;
    try {
        fb::Attachment missing(data::conexaoParams(
            dir.file("none.fdb"), {QStringLiteral("KRVVORN8"), QStringLiteral("x")}));
        FAIL() << "attached a missing file";
    } catch (const fb::FirebirdError& error) {
        EXPECT_TRUE(error.hasCode(335544344)) << error.message().toStdString(); // I/O error
    }
}

TEST(Firebird, ARunningStatementStopsWhenCancelledFromAnotherThread) {
    test::TestInstallation test;
    auto db = test.attachAccounting();
    // Cancelling with nothing running must leave the attachment as it was.
    db->cancelOperation(); // nothing running: nothing happens

    std::optional<fb::FirebirdError> failure;
    QElapsedTimer timer;
    timer.start();
    // The worker only records the error; the main thread reads failure after join, which orders
    // the write before the read.
    std::thread worker([&] {
        try {
            // Minutes of work unless stopped.
            select(*db, "SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, "
                        "RDB$FIELDS D");
        } catch (const fb::FirebirdError& error) {
            failure = error;
        }
    });
    // Waits about 300 ms so the query is already running on the server when the cancel arrives.
    while (timer.elapsed() < 300)
        QThread::msleep(20);
    db->cancelOperation();
    worker.join();
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->hasCode(335544794)) << failure->message().toStdString(); // cancelled
    // The 20 second bound shows the query was stopped rather than run to completion.
    EXPECT_LT(timer.elapsed(), 20000);
    // The attachment goes on working.
    EXPECT_EQ(select(*db, "SELECT 1 AS N FROM RDB$DATABASE").value(0, "N").toInteger(), 1);
}
