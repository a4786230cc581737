// The fund's expense-type marking as the main window runs it when shown.
#include "app/FundebExpenseMarking.h"
#include "app/TFrmPrincipalRO.h"
#include "data/ConnectionParams.h"
#include "data/ScriptedInteraction.h"
#include "data/firebird/Transaction.h"
#include "pcasp/FundebMarking.h"
#include "tests/support/DataModules.h"
#include "tests/support/TestInstallation.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace qarvel;

namespace {

// Commitments keyed 1 to 7 on allotments of the same number, coded with 2021 sources.
void writeCommitments(const test::TestInstallation& test) {
    const auto attachment = test.attachAccounting();
    {
        fixture::RowWriter ddl(*attachment);
        // Every change of a commitment's type, in the order it happens.
        ddl.execute("CREATE TABLE TYPE_LOG (SEQ INTEGER, PKEMP INTEGER, OLD_TIPO VARCHAR(2), "
                    "NEW_TIPO VARCHAR(2))");
        ddl.execute("CREATE SEQUENCE TYPE_LOG_SEQ");
        ddl.execute("CREATE TRIGGER DESPES_TYPE_LOG FOR DESPES AFTER UPDATE AS BEGIN "
                    "INSERT INTO TYPE_LOG VALUES (NEXT VALUE FOR TYPE_LOG_SEQ, NEW.PKEMP, "
                    "OLD.TIPO, NEW.TIPO); END");
        ddl.commit();
    }
    fixture::RowWriter rows(*attachment);
    using fixture::text;
    const struct {
        std::vector<fixture::RowWriter::Column> allotment;
        std::vector<fixture::RowWriter::Column> commitment;
    } commitments[] = {
        // 1: professionals, crèche.
        {{{"CFPRO", text("12.365.0012.2001")},
          {"TIPO_VORN", text("CR")},
          {"FONTE_STN", text("1.118.0000")}},
         {}},
        // 2: professionals on the allotment, other expenses on the carried-over commitment.
        {{{"CFPRO", text("12.365.0012.2001")},
          {"TIPO_VORN", text("CR")},
          {"FONTE_STN", text("1.112.0000")},
          {"BALCO", text("321110000")},
          {"EXTRA", text("S")}},
         {{"CFPRO_ANT", text("12.365.0012.2001")},
          {"TIPO_VORN", text("CR")},
          {"FONTE_STN", text("1.113.0000")}}},
        // 3: other expenses, primary.
        {{{"CFPRO", text("12.361.0012.2001")}, {"FONTE_STN", text("1.119.0000")}}, {}},
        // 4: neither, already typed.
        {{{"CFPRO", text("12.361.0012.2001")}, {"FONTE_STN", text("1.500.0000")}},
         {{"TIPO", text("EF")}}},
        // 5 and 6: already carrying the type they match.
        {{{"CFPRO", text("12.367.0012.2001")},
          {"TIPO_VORN", text("PE")},
          {"FONTE_STN", text("1.112.0000")}},
         {{"TIPO", text("FM")}}},
        {{{"CFPRO", text("12.361.0012.2001")}, {"FONTE_STN", text("1.113.0000")}},
         {{"TIPO", text("FO")}}},
        // 7: professionals, primary, typed otherwise.
        {{{"CFPRO", text("12.361.0012.2001")}, {"FONTE_STN", text("1.112.0000")}},
         {{"TIPO", text("EF")}}},
    };
    int key = 0;
    for (const auto& c : commitments) {
        ++key;
        auto allotment = c.allotment;
        allotment.push_back({"FICHA", fixture::integer(key)});
        allotment.push_back({"EMPRESA", fixture::integer(1)});
        rows.insert("DESDIS", allotment);
        auto commitment = c.commitment;
        commitment.push_back({"PKEMP", fixture::integer(key)});
        commitment.push_back({"FICHA", fixture::integer(key)});
        commitment.push_back({"VADEM", fixture::money("100.00")});
        commitment.push_back({"DATAE", fixture::date(2021, 3, 1)});
        rows.insert("DESPES", commitment);
    }
    rows.commit();
}

struct Session {
    explicit Session(int year) : test(year) {
        test.seedClient();
        writeCommitments(test);
        setup.configuration = &test.configuration();
        setup.account = test.account();
        setup.ui = &ui;
        setup.now = [] {
            return QDateTime(QDate(2023, 3, 15), QTime(8, 0));
        };
        setup.driverPresent = [] {
            return true;
        };
        setup.marking = &marking;
    }

    void open() {
        window = std::make_unique<app::TFrmPrincipalRO>(setup);
        window->FormCreate();
        window->show();
    }

    std::map<int, QString> types() {
        std::map<int, QString> result;
        const fb::ResultSet rows = window->dm()->Conexao.select("SELECT PKEMP, TIPO FROM DESPES");
        for (std::size_t i = 0; i < rows.rows.size(); ++i)
            result[int(rows.value(i, "PKEMP").toInteger().value_or(0))] =
                rows.value(i, "TIPO").toString();
        return result;
    }

    // "pkemp:old>new" in the order the changes happened.
    QStringList log() {
        QStringList changes;
        const fb::ResultSet rows = window->dm()->Conexao.select(
            "SELECT PKEMP, OLD_TIPO, NEW_TIPO FROM TYPE_LOG ORDER BY SEQ");
        for (std::size_t i = 0; i < rows.rows.size(); ++i)
            changes << QStringLiteral("%1:%2>%3")
                           .arg(rows.value(i, "PKEMP").toString(),
                                rows.value(i, "OLD_TIPO").toString(),
                                rows.value(i, "NEW_TIPO").toString());
        return changes;
    }

    test::TestInstallation test;
    data::ScriptedInteraction ui;
    app::FundebExpenseMarking marking;
    app::MainWindowSetup setup;
    std::unique_ptr<app::TFrmPrincipalRO> window;
};

} // namespace

TEST(StartUpMarking, ProfessionalsFirstThenOtherExpenses) {
    Session s(2021);
    s.open();
    EXPECT_FALSE(s.window->endRequested());
    EXPECT_TRUE(s.ui.transcript().isEmpty()) << s.ui.transcript().join('\n').toStdString();
    EXPECT_EQ(s.types(),
              (std::map<int, QString>{
                  {1, "FM"}, {2, "FO"}, {3, "FO"}, {4, "EF"}, {5, "FM"}, {6, "FO"}, {7, "FM"}}));
    // Kind by kind: crèche (1 and 2), primary (7), then the other expenses' crèche (2) and
    // primary (3). Commitments 5 and 6 already had their type and were not touched.
    const QStringList log = s.log();
    const QStringList firstStatement = log.mid(0, 2);
    EXPECT_TRUE(firstStatement.contains("1:>FM") && firstStatement.contains("2:>FM"))
        << log.join(' ').toStdString();
    EXPECT_EQ(log.mid(2), (QStringList{"7:EF>FM", "2:FM>FO", "3:>FO"}))
        << log.join(' ').toStdString();
}

TEST(StartUpMarking, AnotherWorkstationMarkingAtTheSameMomentIsWaitedFor) {
    test::DataModules modules(2021);
    modules.test.seedClient();
    writeCommitments(modules.test);
    modules.dm.Conexao.open();
    // Another workstation started a moment earlier and has marked commitment 1, uncommitted:
    // the first statement waits for it and then collides with what it committed.
    const auto other = modules.test.attachAccounting();
    fb::Transaction marking(*other, data::readCommittedWait());
    marking.executeImmediate("UPDATE DESPES SET TIPO = 'FM' WHERE PKEMP = 1");
    std::thread commitLater([&marking] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        marking.commit();
    });
    EXPECT_NO_THROW(pcasp::FundebMarking::mark(modules.dm));
    commitLater.join();
    const fb::ResultSet rows =
        modules.dm.Conexao.select("SELECT PKEMP, TIPO FROM DESPES ORDER BY PKEMP");
    QStringList types;
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        types << rows.value(i, "TIPO").toString();
    EXPECT_EQ(types, (QStringList{"FM", "FO", "FO", "EF", "FM", "FO", "FM"}));
}

TEST(StartUpMarking, NothingChangesUpTo2020) {
    Session s(2020);
    s.open();
    EXPECT_TRUE(s.log().isEmpty()) << s.log().join(' ').toStdString();
    EXPECT_EQ(s.types(),
              (std::map<int, QString>{
                  {1, ""}, {2, ""}, {3, ""}, {4, "EF"}, {5, "FM"}, {6, "FO"}, {7, "EF"}}));
    // No engine was built: the chart-of-accounts database was never opened.
    EXPECT_FALSE(s.window->dm()->ConexaoPCASP.isOpen());
}

TEST(StartUpMarking, AMissingChartDatabaseEndsTheProgram) {
    Session s(2022);
    ASSERT_TRUE(QFile::remove(s.test.installation().pcaspDatabase()));
    s.open();
    EXPECT_TRUE(s.window->endRequested());
    EXPECT_EQ(s.ui.transcript(),
              QStringList{QString::fromUtf8(
                  "Erro na Base de Dados | Base de Dados com o plano de contas não encontrada "
                  "TCE_PCASP.FDB!!! O Sistema será finalizado. -> OK")});
    EXPECT_TRUE(s.log().isEmpty());
}
