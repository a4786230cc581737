// The installation of the procedures as one unit: skipped when current, all or nothing, and
// waiting out the other workstations that install at the same moment.
#include "data/ProcedureInstallation.h"
#include "data/ConnectionParams.h"
#include "data/firebird/FirebirdError.h"
#include "data/firebird/Transaction.h"
#include "sql/InstallationScript.h"
#include "tests/support/TestInstallation.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using namespace qarvel;
using data::ConflictRetry;
using data::ProcedureInstallation;

namespace {

// Three procedures; `version` is what the first and the last return.
QString script(int version, const QString& secondReads = QStringLiteral("CADCLI")) {
    // SET TERM switches the terminator to ^ for the bodies; the third procedure is in lower case
    // with end^ unspaced, so name parsing must accept both forms, and secondReads lets a test
    // point QT_DOIS at a table that does not exist.
    return QStringLiteral(
               "SET TERM ^ ;\n"
               "CREATE OR ALTER PROCEDURE QT_UM RETURNS (N INTEGER) AS BEGIN N = %1; SUSPEND; "
               "END ^\n"
               "CREATE OR ALTER PROCEDURE QT_DOIS RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) "
               "FROM %2 INTO :N; SUSPEND; END ^\n"
               "create or alter procedure qt_tres returns (n integer) as begin n = %1; suspend; "
               "end^\n"
               "SET TERM ; ^\n")
        .arg(version)
        .arg(secondReads);
}

struct Database {
    // test is declared before attachment, so it is built first and attachAccounting runs on a
    // ready installation; the attachment is also destroyed before it.
    Database() : attachment(test.attachAccounting()) {}

    // Each call opens its own transaction, which ends when the call returns.
    fb::ResultSet select(const QString& sql) {
        fb::Transaction transaction(*attachment);
        return data::selectIn(transaction, sql);
    }
    void execute(const QString& sql) {
        fb::Transaction transaction(*attachment);
        transaction.executeImmediate(sql);
        transaction.commit();
    }
    // What QT_UM and QT_TRES return, or -1 when they are missing.
    std::pair<qint64, qint64> versions() {
        // The procedure is looked up in RDB$PROCEDURES first, because selecting from a dropped one
        // would throw instead of giving -1.
        const auto of = [this](const char* procedure) -> qint64 {
            const fb::ResultSet exists =
                select(QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                                      "'%1'")
                           .arg(procedure));
            if (exists.isEmpty())
                return -1;
            // Selecting from a procedure that SUSPENDs once yields its single output row.
            return *select(QStringLiteral("SELECT N FROM %1").arg(procedure))
                        .value(0, "N")
                        .toInteger();
        };
        return {of("QT_UM"), of("QT_TRES")};
    }
    QStringList descriptions() {
        QStringList list;
        const fb::ResultSet rows =
            select("SELECT RDB$DESCRIPTION AS D FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME "
                   "STARTING WITH 'QT_' ORDER BY RDB$PROCEDURE_NAME");
        for (std::size_t i = 0; i < rows.rows.size(); ++i)
            list << rows.value(i, "D").toString();
        return list;
    }

    test::TestInstallation test;
    std::unique_ptr<fb::Attachment> attachment;
};

// A one-second lock wait and pauses between 20 and 100 ms keep the conflict tests short; the
// number of attempts is the one setting each test chooses.
ConflictRetry quick(int attempts) {
    ConflictRetry retry;
    retry.attempts = attempts;
    retry.lockTimeoutSeconds = 1;
    retry.pauseMilliseconds = 20;
    retry.maxPauseMilliseconds = 100;
    return retry;
}

} // namespace

TEST(ProcedureInstallation, NamesTheProceduresOfTheScript) {
    EXPECT_EQ(ProcedureInstallation::procedureNames(script(1)),
              (QStringList{"QT_UM", "QT_DOIS", "QT_TRES"}));
    const QStringList names = ProcedureInstallation::procedureNames(sql::installationScript());
    // sql::installationScript() must name 28 procedures, the first three in the order shown.
    ASSERT_EQ(names.size(), 28);
    EXPECT_EQ(names.mid(0, 3), (QStringList{"ROE", "ROS", "SPX_RO_IN13_TC08"}));
    // The same script gives equal markers and another version a different one, so a marker tells
    // versions apart.
    EXPECT_EQ(ProcedureInstallation::marker(script(1)), ProcedureInstallation::marker(script(1)));
    EXPECT_NE(ProcedureInstallation::marker(script(1)), ProcedureInstallation::marker(script(2)));
    EXPECT_TRUE(ProcedureInstallation::marker(script(1)).startsWith("Instalado pelo QARVEL; "));
}

TEST(ProcedureInstallation, InstallsOnceAndAgainOnlyWhenSomethingDiffers) {
    Database db;
    ProcedureInstallation first(*db.attachment, script(1));
    EXPECT_FALSE(first.isCurrent());
    EXPECT_EQ(first.install(), ProcedureInstallation::Outcome::Installed);
    EXPECT_EQ(db.versions(), std::make_pair(qint64(1), qint64(1)));
    // Each of the three procedures carries the marker as its description; the cases below show
    // that a changed or missing description makes the set stale.
    EXPECT_EQ(db.descriptions(), QStringList(3, ProcedureInstallation::marker(script(1))));
    EXPECT_EQ(first.install(), ProcedureInstallation::Outcome::AlreadyCurrent);

    const struct {
        const char* name;
        const char* change; // done to the database before installing version 1 again
    } cases[] = {
        {"one procedure of another version", "COMMENT ON PROCEDURE QT_TRES IS 'outro'"},
        {"a description removed", "COMMENT ON PROCEDURE QT_DOIS IS NULL"},
        {"a procedure dropped", "DROP PROCEDURE QT_UM"},
    };
    // The cases build on one another: each change is made to what the previous reinstall left, and
    // each reinstall must notice it and restore version 1.
    for (const auto& c : cases) {
        db.execute(c.change);
        ProcedureInstallation again(*db.attachment, script(1));
        EXPECT_EQ(again.install(), ProcedureInstallation::Outcome::Installed) << c.name;
        EXPECT_TRUE(again.isCurrent()) << c.name;
        EXPECT_EQ(db.versions(), std::make_pair(qint64(1), qint64(1))) << c.name;
    }

    ProcedureInstallation next(*db.attachment, script(2));
    EXPECT_EQ(next.install(), ProcedureInstallation::Outcome::Installed);
    EXPECT_EQ(db.versions(), std::make_pair(qint64(2), qint64(2)));
    // first answers false now that version 2 is installed, so isCurrent reads the database rather
    // than remembering its own install.
    EXPECT_FALSE(first.isCurrent());
}

TEST(ProcedureInstallation, AFailingStatementLeavesEverythingAsItWas) {
    Database db;
    // Version 1 and this one ROE1 row are the state every failing case below must leave intact.
    ProcedureInstallation(*db.attachment, script(1)).install();
    db.execute("INSERT INTO ROE1 (ANEXO, ORDEM, NOME) VALUES ('1', 77, 'LINHA ANTIGA')");

    const struct {
        const char* name;
        QString script;
        QString after;
    } cases[] = {
        // The second procedure reads a table this database lacks: the first was already
        // replaced when it fails.
        {"procedure", script(2, "NAO_EXISTE"), QString()},
        // The procedures are written, then the rows that follow fail half-way.
        {"rows after", script(3),
         "DELETE FROM ROE1;\nINSERT INTO ROE1 (ANEXO, ORDEM, NOME) VALUES ('1', 1, 'NOVA');\n"
         "INSERT INTO NAO_EXISTE VALUES (1);\n"},
    };
    for (const auto& c : cases) {
        ProcedureInstallation installation(*db.attachment, c.script);
        // install runs the after text in the same unit as the procedures; both failures are plain
        // errors rather than conflicts, so only one attempt is made though three are allowed.
        EXPECT_THROW(installation.install(c.after, quick(3)), fb::FirebirdError) << c.name;
        EXPECT_EQ(installation.attempts(), 1) << c.name << ": not a conflict, not retried";
        // In the first case QT_UM was already replaced when QT_DOIS failed, yet it still returns
        // 1, so the whole unit was undone.
        EXPECT_EQ(db.versions(), std::make_pair(qint64(1), qint64(1))) << c.name;
        EXPECT_EQ(db.descriptions(), QStringList(3, ProcedureInstallation::marker(script(1))))
            << c.name;
        // The DELETE and INSERT ran before the failing statement, yet the old row is back and
        // alone.
        EXPECT_EQ(db.select("SELECT NOME FROM ROE1").value(0, "NOME").toString(), "LINHA ANTIGA")
            << c.name;
        EXPECT_EQ(db.select("SELECT COUNT(*) AS N FROM ROE1").value(0, "N").toInteger(), 1)
            << c.name;
    }
}

TEST(ProcedureInstallation, WaitsForAnotherWorkstationOrGivesUpWithNothingChanged) {
    Database db;
    ProcedureInstallation(*db.attachment, script(1)).install();

    // Another workstation holds QT_DOIS in a transaction it has not ended.
    const auto other = db.test.attachAccounting();
    auto holding = std::make_unique<fb::Transaction>(*other, data::readCommittedWait());
    holding->executeImmediate("COMMENT ON PROCEDURE QT_DOIS IS 'da outra estação'");

    ProcedureInstallation blocked(*db.attachment, script(2));
    QElapsedTimer timer;
    timer.start();
    try {
        // Two attempts, each waiting out the one-second lock timeout, give up with a conflict
        // error.
        blocked.install(QString(), quick(2));
        ADD_FAILURE() << "installed over a lock held elsewhere";
    } catch (const fb::FirebirdError& error) {
        EXPECT_TRUE(data::isConflict(error)) << error.message().toStdString();
    }
    EXPECT_EQ(blocked.attempts(), 2);
    EXPECT_GE(timer.elapsed(), 1000) << "the attempts waited for the lock";
    // The upper bound shows the waits were limited by the lock timeout rather than indefinite.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(db.versions(), std::make_pair(qint64(1), qint64(1))) << "QT_UM was put back";

    // The other workstation ends its work while this one waits: the installation goes on.
    std::thread release([&holding] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holding->commit();
    });
    ProcedureInstallation waiting(*db.attachment, script(2));
    // Three attempts with a one-second lock wait outlast the 300 ms hold, so this install
    // succeeds.
    EXPECT_EQ(waiting.install(QString(), quick(3)), ProcedureInstallation::Outcome::Installed);
    release.join();
    EXPECT_EQ(db.versions(), std::make_pair(qint64(2), qint64(2)));
    EXPECT_TRUE(waiting.isCurrent());
}

TEST(ProcedureInstallation, WorkstationsInstallingTogetherLeaveOneWholeVersion) {
    Database db;
    constexpr int kWorkstations = 4;
    constexpr int kRounds = 3;
    std::mutex mutex;
    QStringList failures;
    std::vector<std::thread> workstations;
    QElapsedTimer timer;
    timer.start();
    for (int w = 0; w < kWorkstations; ++w) {
        workstations.emplace_back([&, w] {
            // Each workstation thread has its own attachment, as separate machines would.
            const auto attachment = db.test.attachAccounting();
            for (int round = 0; round < kRounds; ++round) {
                // Two versions of the program at once, so that every start has work to do.
                ProcedureInstallation installation(*attachment, script(1 + (w + round) % 2));
                const ConflictRetry retry = quick(30);
                try {
                    installation.install(QString(), retry);
                } catch (const fb::FirebirdError& error) {
                    // failures is shared by all threads, so it is only touched under the mutex.
                    const std::lock_guard<std::mutex> lock(mutex);
                    // The reported code is the last status code of the error, or 0 if it carries
                    // none.
                    failures << error.message() + QStringLiteral(" (codes %1)")
                                                      .arg(error.statusCodes().empty()
                                                               ? 0
                                                               : error.statusCodes().back());
                }
            }
        });
    }
    for (std::thread& workstation : workstations)
        workstation.join();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    EXPECT_LT(timer.elapsed(), 60000);
    // Whichever version won, both procedures and all three descriptions must belong to that same
    // one, so no mix of two installs survives.
    const std::pair<qint64, qint64> versions = db.versions();
    EXPECT_EQ(versions.first, versions.second);
    ASSERT_TRUE(versions.first == 1 || versions.first == 2) << versions.first;
    EXPECT_EQ(db.descriptions(),
              QStringList(3, ProcedureInstallation::marker(script(int(versions.first)))));
}
