// The fund's expense-type marking as the main window runs it when shown: in the background,
// with its progress in the status bar, the annex commands waiting for its end.
#include "app/FundebExpenseMarking.h"
#include "app/TFrmPrincipalRO.h"
#include "data/ConnectionParams.h"
#include "data/ScriptedInteraction.h"
#include "data/error/Errors.h"
#include "data/firebird/Transaction.h"
#include "pcasp/FundebMarking.h"
#include "tests/support/DataModules.h"
#include "tests/support/TestInstallation.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

using namespace qarvel;

namespace {

// Commitments keyed 1 to 7 on allotments of the same number, coded with 2021 sources.
void writeCommitments(const test::TestInstallation& test) {
    // The DDL is committed on its own before any row is written, so the log table, sequence and
    // trigger exist for the later transactions.
    const auto attachment = test.attachAccounting();
    {
        fixture::RowWriter ddl(*attachment);
        // Every change of a commitment's type, in the order it happens.
        ddl.execute("CREATE TABLE TYPE_LOG (SEQ INTEGER, PKEMP INTEGER, OLD_TIPO VARCHAR(2), "
                    "NEW_TIPO VARCHAR(2))");
        ddl.execute("CREATE SEQUENCE TYPE_LOG_SEQ");
        // AFTER UPDATE fires for every updated row, even one set to the TIPO it already had. An
        // untouched, already-typed commitment therefore leaves no log line.
        ddl.execute("CREATE TRIGGER DESPES_TYPE_LOG FOR DESPES AFTER UPDATE AS BEGIN "
                    "INSERT INTO TYPE_LOG VALUES (NEXT VALUE FOR TYPE_LOG_SEQ, NEW.PKEMP, "
                    "OLD.TIPO, NEW.TIPO); END");
        ddl.commit();
    }
    fixture::RowWriter rows(*attachment);
    using fixture::text;
    // allotment holds DESDIS columns and commitment holds DESPES columns. The key columns are
    // appended in the loop below.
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
    // key runs from 1 to 7 in array order. Allotment n gets FICHA=n and EMPRESA=1, and commitment
    // n gets PKEMP=n and FICHA=n, so each commitment joins exactly its own allotment. Every
    // commitment has the same value and issue date.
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

// Owns an installation for the given year, seeded with the client and the seven commitments. It
// also owns a setup that points the main window at its configuration, scripted UI and the real
// marking. The clock and the driver check return fixed values.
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

    // Each call builds a new window. Assigning the unique_ptr destroys the previous window only
    // after the new one is constructed. waitForMarking blocks until the background marking ends,
    // so the checks after open() see its result.
    void open() {
        window = std::make_unique<app::TFrmPrincipalRO>(setup);
        window->FormCreate();
        window->show();
        window->waitForMarking();
    }

    std::map<int, QString> types() {
        std::map<int, QString> result;
        // Reads through the window's own data module connection. A null PKEMP would map to key 0
        // through value_or.
        const fb::ResultSet rows = window->dm()->Conexao.select("SELECT PKEMP, TIPO FROM DESPES");
        for (std::size_t i = 0; i < rows.rows.size(); ++i)
            result[int(rows.value(i, "PKEMP").toInteger().value_or(0))] =
                rows.value(i, "TIPO").toString();
        return result;
    }

    // "pkemp:old>new" in the order the changes happened.
    QStringList log() {
        // Rows come back in SEQ order, which is the order the trigger fired.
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
    // Declared last so it is destroyed first, while the setup, marking, UI and installation it
    // points at still exist.
    std::unique_ptr<app::TFrmPrincipalRO> window;
};

} // namespace

// Commitment 2 meets the professionals' condition on its allotment and the other-expenses
// condition on its carried-over source. It must end 'FO' with a single log line, not 'FM' then
// 'FO'.
TEST(StartUpMarking, OtherExpensesWinOverProfessionalsEachCommitmentWrittenOnce) {
    Session s(2021);
    s.open();
    EXPECT_FALSE(s.window->endRequested());
    EXPECT_TRUE(s.ui.transcript().isEmpty()) << s.ui.transcript().join('\n').toStdString();
    EXPECT_EQ(s.types(),
              (std::map<int, QString>{
                  {1, "FM"}, {2, "FO"}, {3, "FO"}, {4, "EF"}, {5, "FM"}, {6, "FO"}, {7, "FM"}}));
    // Commitment 2 matches both shares and goes straight to 'FO'; 5 and 6 already had their
    // type and were not touched.
    QStringList log = s.log();
    // Sorted so the check does not depend on the order in which one statement updates its rows.
    // The sort is textual, so "7:EF>FM" comes last.
    log.sort();
    EXPECT_EQ(log, (QStringList{"1:>FM", "2:>FO", "3:>FO", "7:EF>FM"}))
        << log.join(' ').toStdString();
    EXPECT_EQ(s.window->findChild<QLabel*>("lblMarcacao")->text(),
              "Empenhos do FUNDEB marcados: 4 alterados.");

    // The next start finds nothing to change and writes nothing.
    s.open();
    // Still 4 lines: the second window's marking fired the trigger for no row.
    EXPECT_EQ(s.log().size(), 4);
    EXPECT_EQ(s.window->findChild<QLabel*>("lblMarcacao")->text(),
              "Empenhos do FUNDEB marcados: 0 alterados.");
}

// Calls the marking directly on the test thread, with no window.
TEST(StartUpMarking, AnotherWorkstationMarkingAtTheSameMomentIsWaitedFor) {
    test::DataModules modules(2021);
    modules.test.seedClient();
    writeCommitments(modules.test);
    modules.dm.Conexao.open();
    // Another workstation started a moment earlier and has marked commitment 1, uncommitted:
    // the first statement waits for it and then collides with what it committed.
    const auto other = modules.test.attachAccounting();
    // The other transaction holds row 1 with an uncommitted update, so the marking's update of
    // that row has to wait on it.
    fb::Transaction marking(*other, data::readCommittedWait());
    marking.executeImmediate("UPDATE DESPES SET TIPO = 'FM' WHERE PKEMP = 1");
    // Commits after half a second on a second thread while mark is blocked. The lambda captures
    // marking by reference, so the thread is joined before marking goes out of scope.
    std::thread commitLater([&marking] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        marking.commit();
    });
    // mark must finish without throwing, even though row 1 was changed and committed by the other
    // transaction while it waited.
    EXPECT_NO_THROW(pcasp::FundebMarking::mark(modules.dm));
    commitLater.join();
    const fb::ResultSet rows =
        modules.dm.Conexao.select("SELECT PKEMP, TIPO FROM DESPES ORDER BY PKEMP");
    QStringList types;
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        types << rows.value(i, "TIPO").toString();
    // Ordered by PKEMP. These are the same final types as the window run, so waiting on the other
    // workstation changes no outcome.
    EXPECT_EQ(types, (QStringList{"FM", "FO", "FO", "EF", "FM", "FO", "FM"}));
}

// With year 2020 the marking leaves every TIPO as it was. A null TIPO reads back as an empty
// string here.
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

// Deleting the chart database file before the window opens must produce exactly one scripted error
// message and an end request. The empty log shows no commitment was updated.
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

namespace {

// Marking work held until the test opens the gate; it fails when asked to.
struct Gate {
    // The mutex guards all three flags and the wait, which are shared between the test thread and
    // the background work.
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool cancelled = false;
    bool fail = false;

    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};

class GatedWork : public app::BackgroundWork {
public:
    explicit GatedWork(std::shared_ptr<Gate> gate) : m_gate(std::move(gate)) {}

    int run() override {
        std::unique_lock<std::mutex> lock(m_gate->mutex);
        // Waiting with a predicate covers spurious wake-ups and a release or cancel that happened
        // before the wait began.
        m_gate->changed.wait(lock, [this] { return m_gate->open || m_gate->cancelled; });
        // fail is checked after either wake-up, so a failing work also throws after a cancel.
        if (m_gate->fail)
            throw data::AppError(data::AppError::Kind::Other,
                                 "lock conflict on no wait transaction");
        // The window shows this number as the count of changed commitments, as the status text
        // checked below shows.
        return 3;
    }

    void cancel() override {
        std::lock_guard<std::mutex> lock(m_gate->mutex);
        m_gate->cancelled = true;
        m_gate->changed.notify_all();
    }

private:
    std::shared_ptr<Gate> m_gate;
};

class GatedMarking : public app::ExpenseTypeMarking {
public:
    // Shared with every GatedWork, so a work that outlives this object still has its gate.
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();

    // Ignores the data module. Every prepared work waits on the same gate.
    std::unique_ptr<app::BackgroundWork> prepare(data::Tdm&) override {
        return std::make_unique<GatedWork>(gate);
    }
};

struct GatedSession {
    // Unlike Session, no commitments are written and open() is not used. The window is left with
    // its marking held at the gate.
    GatedSession() : test(2023) {
        test.seedClient();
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
        window = std::make_unique<app::TFrmPrincipalRO>(setup);
        window->FormCreate();
        window->show();
    }

    // Releases the gate before the window goes, so a work still blocked in run() can return while
    // the window is destroyed.
    ~GatedSession() {
        marking.gate->release();
        window.reset();
    }

    QString status() const { return window->findChild<QLabel*>("lblMarcacao")->text(); }
    // The progress bar's visibility stands for the marking being in progress.
    bool busy() const { return window->findChild<QProgressBar*>("pbMarcacao")->isVisible(); }

    test::TestInstallation test;
    data::ScriptedInteraction ui;
    GatedMarking marking;
    app::MainWindowSetup setup;
    std::unique_ptr<app::TFrmPrincipalRO> window;
};

} // namespace

TEST(StartUpMarking, TheWindowPaintsWhileItMarksAndAnAnnexWaitsForTheEnd) {
    GatedSession s;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(s.window.get()));
    ASSERT_TRUE(s.window->markingRunning());
    EXPECT_TRUE(s.status().startsWith("Marcando os empenhos do FUNDEB (FM/FO)...")) << s.status();
    EXPECT_TRUE(s.busy());

    // Annex 05 clicked meanwhile: nothing of it runs until the marking has ended.
    QStringList seenWhileWaiting;
    bool inputBlocked = false;
    // The timer fires while the annex click is waiting. It captures the transcript and the
    // checkbox state at that moment, then releases the gate so the marking, and after it the
    // annex, can finish.
    QTimer::singleShot(50, s.window.get(), [&s, &seenWhileWaiting, &inputBlocked] {
        seenWhileWaiting = s.ui.transcript();
        inputBlocked = !s.window->findChild<QCheckBox*>("CheckBox5")->isEnabled();
        s.marking.gate->release();
    });
    s.window->findChild<QCheckBox*>("CheckBox5")->click();

    const QString waiting = QString::fromUtf8(
        "aguarde | Aguardando o fim da marcação dos empenhos do FUNDEB para gerar o Anexo 05");
    // Exactly one message while waiting: the notice that the annex waits for the marking.
    ASSERT_EQ(seenWhileWaiting.size(), 1) << seenWhileWaiting.join('\n').toStdString();
    EXPECT_TRUE(seenWhileWaiting[0].startsWith(waiting)) << seenWhileWaiting[0].toStdString();
    EXPECT_TRUE(inputBlocked);
    const QStringList all = s.ui.transcript();
    // Afterwards the transcript holds the waiting notice, an 'aguarde' entry with empty text, and
    // then the annex's 'observação' message.
    ASSERT_GE(all.size(), 3) << all.join('\n').toStdString();
    EXPECT_EQ(all[1], "aguarde | ");
    EXPECT_TRUE(all[2].startsWith(QString::fromUtf8("observação | "))) << all[2].toStdString();
    EXPECT_FALSE(s.window->markingRunning());
    EXPECT_EQ(s.status(), "Empenhos do FUNDEB marcados: 3 alterados.");
    EXPECT_FALSE(s.busy());
    EXPECT_TRUE(s.window->findChild<QCheckBox*>("CheckBox5")->isEnabled());
}

TEST(StartUpMarking, EndingTheProgramCancelsTheMarking) {
    GatedSession s;
    ASSERT_TRUE(s.window->markingRunning());
    // Escape requests the end while run() is still held. The cancel must wake it without the gate
    // ever being opened, show no message and hide the status label.
    QTest::keyClick(s.window.get(), Qt::Key_Escape);
    EXPECT_TRUE(s.window->endRequested());
    s.window->waitForMarking();
    EXPECT_TRUE(s.marking.gate->cancelled);
    EXPECT_FALSE(s.marking.gate->open);
    EXPECT_TRUE(s.ui.transcript().isEmpty()) << s.ui.transcript().join('\n').toStdString();
    EXPECT_FALSE(s.window->findChild<QLabel*>("lblMarcacao")->isVisibleTo(s.window.get()));
}

TEST(StartUpMarking, AFailedMarkingIsReportedAndAnnexesRunOnTheMarksBefore) {
    GatedSession s;
    // fail is set before the release so that run(), once woken, throws the AppError instead of
    // returning 3.
    s.marking.gate->fail = true;
    s.marking.gate->release();
    s.window->waitForMarking();
    EXPECT_FALSE(s.window->endRequested());
    // The one message carries the error text. The program keeps running and the status says the
    // marking was not completed.
    ASSERT_EQ(s.ui.messages().size(), 1u) << s.ui.transcript().join('\n').toStdString();
    EXPECT_TRUE(s.ui.messages()[0].text.contains("lock conflict on no wait transaction"))
        << s.ui.messages()[0].text.toStdString();
    EXPECT_EQ(s.status(),
              QString::fromUtf8("A marcação dos empenhos do FUNDEB não foi concluída."));

    // The annex then runs without the waiting notice: after the error message at index 0, its
    // 'observação' message comes next.
    s.window->findChild<QCheckBox*>("CheckBox5")->click();
    const QStringList all = s.ui.transcript();
    ASSERT_GE(all.size(), 2);
    EXPECT_TRUE(all[1].startsWith(QString::fromUtf8("observação | "))) << all[1].toStdString();
}
