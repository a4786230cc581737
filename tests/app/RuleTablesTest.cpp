// The installation at start-up with the real scripts: the rule tables of the exercise 2020.
#include "annexes/common/StartUp.h"
#include "data/ScriptedInteraction.h"
#include "data/firebird/FirebirdError.h"
#include "sql/InstallationScript.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

#include <map>

using namespace qarvel;

namespace {

// Seeds ROE1 and ROS1 with one old row, annex 1, order 77, named LINHA ANTIGA and with no GRUPO. A
// rewrite removes this row and a kept table still shows it as "1/77/".
struct Start {
    explicit Start(int year) : test(year) {
        test.seedClient();
        test.write([](fixture::Scenario& s) {
            for (const char* table : {"ROE1", "ROS1"})
                s.rows().insert(table, {{"ANEXO", fixture::text("1")},
                                        {"ORDEM", fixture::integer(77)},
                                        {"NOME", fixture::text("LINHA ANTIGA")}});
        });
        // The connection is opened once, before any run or query.
        dm.Conexao.open();
    }

    // The creation steps that install the procedures.
    void run() {
        // Each call makes a new StartUp, calls ensureErroException first and then installs the
        // procedures for the installation's year with both scripts, as one start-up does.
        annexes::StartUp startUp(dm, dmTce);
        startUp.ensureErroException();
        startUp.installProcedures(test.installation().year(),
                                  {sql::installationScript(), sql::rules2020Script()});
    }

    QStringList rows(const QString& table) {
        QStringList lines;
        // The select has no ORDER BY, so comparing the lists also checks the order the rows come
        // back in. A null GRUPO reads as an empty third part, as in "1/77/".
        const fb::ResultSet result = dm.Conexao.select("SELECT ANEXO, ORDEM, GRUPO FROM " + table);
        for (std::size_t i = 0; i < result.rows.size(); ++i)
            lines << result.value(i, "ANEXO").toString() + u'/' +
                         result.value(i, "ORDEM").toString() + u'/' +
                         result.value(i, "GRUPO").toString();
        return lines;
    }

    QString name(const char* table, const char* anexo, int ordem) {
        // The arguments are placed into the query text, and the NOME of the first row is returned.
        return dm.Conexao
            .select(QStringLiteral("SELECT NOME FROM %1 WHERE ANEXO = '%2' AND ORDEM = %3")
                        .arg(table, anexo)
                        .arg(ordem))
            .value(0, "NOME")
            .toString();
    }

    test::TestInstallation test;
    data::ScriptedInteraction ui;
    data::Tdm dm{test.configuration(), test.account(), ui, [] {
                     return true;
                 }};
    data::TDmTCE dmTce{dm, ui};
};

QStringList expectedRows(const QString& anexo, const std::vector<int>& orders) {
    // For example, expectedRows("8", {1, 2}) gives "8/1/1" and "8/2/1": every rewritten line is
    // expected with GRUPO 1.
    QStringList lines;
    for (const int order : orders)
        lines << anexo + u'/' + QString::number(order) + QStringLiteral("/1");
    return lines;
}

std::vector<int> range(int first, int last, std::vector<int> then = {}) {
    // For example, range(1, 3, {99}) gives {1, 2, 3, 99}.
    std::vector<int> orders;
    for (int i = first; i <= last; ++i)
        orders.push_back(i);
    orders.insert(orders.end(), then.begin(), then.end());
    return orders;
}

// The orders of annex 1 in ROE1, in stored order; 8 and 14 are not among them.
const std::vector<int> kRevenueLines = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 15};

} // namespace

TEST(RuleTables, The2020ScriptRewritesThemInTheirStoredOrderAtEveryStart) {
    Start start(2020);
    // Three starts in a row show that each one rewrites the same rows instead of adding more.
    for (int run = 0; run < 3; ++run)
        start.run();
    // An empty transcript means no start showed the user anything.
    EXPECT_TRUE(start.ui.transcript().isEmpty()) << start.ui.transcript().join('\n');
    // ROE1 holds annex 1, then annex 8 with orders 1 to 13 and 99, then annex 9 with orders 1 to
    // 22 and 99. The old 1/77 row is gone.
    EXPECT_EQ(start.rows("ROE1"), expectedRows("1", kRevenueLines) +
                                      expectedRows("8", range(1, 13, {99})) +
                                      expectedRows("9", range(1, 22, {99})));
    // ROS1 holds only annex 1, with order 15 stored first.
    EXPECT_EQ(start.rows("ROS1"), expectedRows("1", {15, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13}));
    EXPECT_EQ(start.name("ROE1", "1", 6), "I.P.I. S/ EXPORTAÇÕES");
    EXPECT_EQ(start.name("ROE1", "8", 3), "13º Salário");
    EXPECT_EQ(start.name("ROE1", "9", 22), "Assinaturas de Periodícos e Anuidades");
    EXPECT_EQ(start.name("ROS1", "1", 11), "I.C.M.S. - DESONERAÇÃO - LC 87/96");
}

// Seeds revenue codes and payroll commitments, then runs each rule's FILTRO against them to see
// which orders select each row.
TEST(RuleTables, EachFilterSelectsItsLines) {
    Start start(2020);
    start.run();
    start.test.write([](fixture::Scenario& s) {
        const char* codes[] = {
            "1118.01.1.1.01", "1118.02.3.1.01", "1118.01.4.1.01", "1113.03.1.1.01", "1718.01.2.1",
            "1718.01.3.1",    "1718.01.4.1",    "1728.01.3.1",    "1112.01.1.1",    "1718.01.5.1",
            "1728.01.1.1",    "1728.01.2.1",    "1718.06.1.1",    "1118.01.1.2.01", "1113.03.1.3",
            "1112.01.1.4",    "1321.00.1.1"};
        // Each code becomes one revenue allotment, which the filters read from RECDIS.CODRE.
        for (const char* code : codes) {
            fixture::Scenario::RevenueAllotment r;
            r.codre = code;
            s.revenueAllotment(r);
        }
        // Payroll events: group, code and the allotment's expense type.
        const char* events[][3] = {{"900", "002", "FM"}, {"900", "013", "FM"}, {"900", "050", "FM"},
                                   {"100", "050", "FM"}, {"100", "005", "FM"}, {"900", "101", "FO"},
                                   {"900", "122", "FO"}, {"900", "130", "FO"}, {"100", "130", "FO"},
                                   {"100", "101", "FO"}};
        // key is used as both ficha and pkemp, so each event gets its own allotment and
        // commitment; it is incremented only after the commitment takes it.
        int key = 1;
        for (const auto& event : events) {
            fixture::Scenario::Allotment a;
            a.ficha = key;
            a.tipo = event[2];
            s.allotment(a);
            fixture::Scenario::Commitment c;
            c.pkemp = key++;
            c.ficha = a.ficha;
            c.value = "1";
            c.date = QDate(2020, 1, 2);
            s.commitment(c);
            // The event's group and code are set on the commitment just created, matched by its
            // pkemp.
            s.rows().execute(
                "UPDATE DESPES SET EVGRUPO = ?, EVCODIGO = ? WHERE PKEMP = ?",
                {fixture::text(event[0]), fixture::text(event[1]), fixture::integer(c.pkemp)});
        }
    });

    // Which lines of a table select each row: "<row>: <ORDEM> <ORDEM> ...".
    auto matches = [&start](const QString& table, const QString& anexo, const QString& from,
                            const QString& row) {
        // std::map sorts by key, so the result comes out in key order whatever the order of the
        // rules.
        std::map<QString, QStringList> lines;
        // Each FILTRO is pasted as SQL text into the WHERE of a select on from, giving the rows
        // that rule selects.
        const fb::ResultSet rules = start.dm.Conexao.select("SELECT ORDEM, FILTRO FROM " + table +
                                                            " WHERE ANEXO = '" + anexo + '\'');
        for (std::size_t i = 0; i < rules.rows.size(); ++i) {
            const fb::ResultSet selected =
                start.dm.Conexao.select("SELECT " + row + " AS K FROM " + from + " WHERE " +
                                        rules.value(i, "FILTRO").toString() + " ORDER BY 1");
            // A row selected by several rules lists their orders in the order the rules were read;
            // for example, "900/013/FM: 1 13".
            for (std::size_t k = 0; k < selected.rows.size(); ++k)
                lines[selected.value(k, "K").toString()] << rules.value(i, "ORDEM").toString();
        }
        QStringList text;
        for (const auto& [key, orders] : lines)
            text << key + ": " + orders.join(u' ');
        return text;
    };
    const QStringList revenue = {
        "1112.01.1.1: 7",    "1112.01.1.4: 15",    "1113.03.1.1.01: 4", "1113.03.1.3: 13",
        "1118.01.1.1.01: 1", "1118.01.1.2.01: 12", "1118.01.4.1.01: 3", "1118.02.3.1.01: 2",
        "1718.01.2.1: 5",    "1718.01.3.1: 5",     "1718.01.4.1: 5",    "1718.01.5.1: 7",
        "1718.06.1.1: 11",   "1728.01.1.1: 9",     "1728.01.2.1: 10",   "1728.01.3.1: 6"};
    EXPECT_EQ(matches("ROE1", "1", "RECDIS", "RECDIS.CODRE"), revenue);
    // Health counts only the first part of the F.P.M.
    QStringList health = revenue;
    health.removeAll("1718.01.3.1: 5");
    health.removeAll("1718.01.4.1: 5");
    EXPECT_EQ(matches("ROS1", "1", "RECDIS", "RECDIS.CODRE"), health);

    // The join by ficha adds the allotment's TIPO, so each commitment reads as "group/code/type",
    // for example "900/002/FM".
    const QString payroll = "DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA";
    const QString event = "DESPES.EVGRUPO || '/' || DESPES.EVCODIGO || '/' || DESDIS.TIPO";
    EXPECT_EQ(
        matches("ROE1", "8", payroll, event),
        (QStringList{"100/050/FM: 99", "900/002/FM: 2", "900/013/FM: 1 13", "900/050/FM: 1"}));
    // Annex 9 selects both 900/130/FO and 100/130/FO by 99. 100/101/FO is selected by no line, so
    // it is absent.
    EXPECT_EQ(matches("ROE1", "9", payroll, event),
              (QStringList{"100/130/FO: 99", "900/101/FO: 1", "900/122/FO: 22", "900/130/FO: 99"}));
}

TEST(RuleTables, OtherExercisesLeaveThemAsTheyAre) {
    Start start(2021);
    start.run();
    // With 2021 only the seeded row survives in both tables, with its empty GRUPO.
    EXPECT_EQ(start.rows("ROE1"), QStringList{"1/77/"});
    EXPECT_EQ(start.rows("ROS1"), QStringList{"1/77/"});
}

TEST(RuleTables, AFailureHalfWayLeavesTablesAndProceduresAsTheyWere) {
    Start start(2020);
    // A product trigger that refuses one of the health lines, after ROE1 was rewritten and
    // ROS1 emptied.
    start.dm.Conexao.execute("CREATE EXCEPTION LINHA_RECUSADA 'Linha recusada'");
    // The trigger makes ROS1's insert of order 7 fail part-way through the run.
    start.dm.Conexao.execute("CREATE TRIGGER ROS1_RECUSA FOR ROS1 BEFORE INSERT AS BEGIN "
                             "IF (NEW.ORDEM = 7) THEN EXCEPTION LINHA_RECUSADA; END");
    // If run returns normally, the test fails because no error was reported.
    try {
        start.run();
        ADD_FAILURE() << "the failure was not reported";
    } catch (const fb::FirebirdError& error) {
        EXPECT_TRUE(error.message().startsWith(
            "Os procedimentos do QARVEL não foram instalados e o banco de dados ficou como "
            "estava.\nO seguinte erro ocorreu:exception"))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("Linha recusada"));
    }
    // The failure is reported only through the exception; no message went through the interaction.
    EXPECT_TRUE(start.ui.messages().empty());
    // Both tables are back to the single seeded row.
    EXPECT_EQ(start.rows("ROE1"), QStringList{"1/77/"});
    EXPECT_EQ(start.rows("ROS1"), QStringList{"1/77/"});
    EXPECT_TRUE(start.dm.Conexao.isOpen());
    // No procedure with the SPX_RO_IN13_ prefix exists, so none of the run's procedures were kept.
    EXPECT_EQ(start.dm.Conexao
                  .select("SELECT COUNT(*) AS N FROM RDB$PROCEDURES "
                          "WHERE RDB$PROCEDURE_NAME STARTING WITH 'SPX_RO_IN13_'")
                  .value(0, "N")
                  .toInteger(),
              0);
}
