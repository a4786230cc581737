// The installed procedures on a large demo database (created beforehand with
// "qarvel-fixture --dir <folder> --year <yyyy> --scale large"; the year is read from its
// VORN.INI):
// - the start-up's installation (the script, and for 2020 the rule rows) on that database
//   against the same installation on an empty one;
// - every IN 013/2004 procedure and the three bank-balance allocations of the inscribed
//   payables, all rows fetched, against plain SELECT COUNT(*) over the tables they read.
// Each time is the best of a few rounds; the procedures run in transactions rolled back
// afterwards, so their corrections repeat in every round. Prints the times and their ratios.
#include "bench/BenchTable.h"
#include "bench/DemoFolder.h"
#include "data/ConnectionParams.h"
#include "data/ProcedureInstallation.h"
#include "data/ScriptRunner.h"
#include "data/ServiceAccount.h"
#include "data/firebird/Attachment.h"
#include "data/firebird/FirebirdError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "fixture/FixtureDatabase.h"
#include "fixture/Installation.h"
#include "sql/InstallationScript.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace qarvel;

namespace {

constexpr int kRounds = 3;

// The best time of a few rounds, in milliseconds.
double best(const std::function<void()>& work) {
    double fastest = 1e18;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

QString rulesOf(int year) {
    return year == 2020 ? sql::rules2020Script() : QString();
}

// The start-up's installation when the procedures must be written: the script (and for 2020
// the rule rows) in one transaction.
void install(fb::Attachment& attachment, int year) {
    fb::Transaction transaction(attachment, data::readCommittedWait());
    data::runScript(transaction, sql::installationScript());
    data::runScript(transaction, rulesOf(year));
    transaction.commit();
}

// The start-up's installation as it runs: skipped when the procedures are current.
void startUpInstallation(fb::Attachment& attachment, int year) {
    data::ProcedureInstallation(attachment, sql::installationScript()).install(rulesOf(year));
}

void ensureErro(fb::Attachment& attachment) {
    fb::Transaction transaction(attachment);
    fb::Statement statement(transaction,
                            "SELECT 1 FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'ERRO'");
    statement.execute();
    if (!statement.fetch())
        transaction.executeImmediate("CREATE EXCEPTION ERRO ''");
    transaction.commit();
}

// Fetches every row of a select in a transaction that is rolled back; returns the rows.
int fetchAll(fb::Attachment& attachment, const QString& sql) {
    fb::Transaction transaction(attachment);
    fb::Statement statement(transaction, sql);
    statement.execute();
    int rows = 0;
    while (statement.fetch())
        ++rows;
    transaction.rollback();
    return rows;
}

struct Case {
    QString call;
    QStringList tables;
};

struct Timing {
    double procedure = 0;
    double counts = 0;
};

// Runs one procedure and the counts of its tables, printing a line for it.
Timing measure(fb::Attachment& attachment, const Case& c) {
    int rows = 0;
    Timing timing;
    timing.procedure = best([&] { rows = fetchAll(attachment, "SELECT * FROM " + c.call); });
    timing.counts = best([&] {
        for (const QString& table : c.tables)
            fetchAll(attachment, "SELECT COUNT(*) FROM " + table);
    });
    std::printf("  %-46s %7d %10.1f %12.1f %8.2f\n", qPrintable(c.call), rows, timing.procedure,
                timing.counts, timing.procedure / timing.counts);
    return timing;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "uso: procedures_bench <pasta de demonstração>\n");
        return 2;
    }
    const std::optional<fixture::Installation> found = bench::demoInstallation(arguments[1]);
    if (!found)
        return 2;
    const fixture::Installation& installation = *found;
    const int year = installation.year();
    const data::ServiceAccount account = data::ServiceAccount::fromEnvironment();
    try {
        fb::Attachment large(data::conexaoParams(installation.accountingDatabase(), account));
        ensureErro(large);

        QTemporaryDir dir;
        const QString emptyPath = dir.filePath("EMPTY.FDB");
        fixture::createAccountingDatabase(emptyPath, account);
        fb::Attachment empty(data::conexaoParams(emptyPath, account));
        ensureErro(empty);
        const double installLarge = best([&] { install(large, year); });
        const double installEmpty = best([&] { install(empty, year); });
        std::printf("procedures_bench: %s, exercise %d\n",
                    qPrintable(installation.accountingDatabase()), year);
        std::printf("  installation at start-up: %.0f ms here, %.0f ms on an empty database: "
                    "ratio %.2f\n",
                    installLarge, installEmpty, installLarge / installEmpty);
        bench::printResult(QStringLiteral("instalação dos procedimentos (%1)").arg(year),
                           installLarge / 1000, installEmpty / 1000, QStringLiteral("-"));
        startUpInstallation(large, year);
        const double current = best([&] { startUpInstallation(large, year); });
        std::printf("  start-up with the procedures already current: %.0f ms, against %.0f ms "
                    "writing them: ratio %.2f\n",
                    current, installLarge, current / installLarge);
        bench::printResult(QStringLiteral("início com os procedimentos em dia (%1)").arg(year),
                           current / 1000, installLarge / 1000, QStringLiteral("-"));

        const QString yearEnd = QStringLiteral("'%1-12-31'").arg(year);
        const QStringList advances = {"DESPES", "DESPESAD", "DESPESADDOC",
                                      "DESDIS", "DESFOR",   "RATEIO_PAGAMENTO"};
        const QStringList payables = {"CADCLI",           "DESPES", "DESDIS",     "DESLIQ",
                                      "RATEIO_PAGAMENTO", "DESFOR", "TABUNIDADE", "DESCON"};
        const QStringList decrees = {"CADDECRETO", "DESALD",    "DESDIS",
                                     "FONCODIGO",  "VINCODIGO", "PARAMORC"};
        const QStringList courtChart = {"CONPLA_TCE", "CONDIA_TCE", "TABEMPRESA", "CADCLI"};
        const QStringList agreements = {"CADCONV", "DESFOR", "DESDIS", "RECDIS", "RECEIT"};
        const QStringList inscribed = {"CADCLI", "DESPES",           "DESDIS",
                                       "DESLIQ", "RATEIO_PAGAMENTO", "DESFOR",
                                       "DESCON", "TABUNIDADE",       "VINCODIGO"};
        const Case cases[] = {
            {"SPX_RO_IN13_TC08('', '', " + yearEnd + ")", advances},
            {"SPX_RO_IN13_TC08_ENT(1, '', '', " + yearEnd + ")", advances},
            // The accounting product's procedure that TC10 reads, on its own.
            {"CALCULA_SITUACAO_COM_ANULACAO('31.12." + QString::number(year) + "')", payables},
            {"SPX_RO_IN13_TC10('A', '', '')", payables},
            {"SPX_RO_IN13_TC10('B', '', '')", payables},
            {"SPX_RO_IN13_TC10_ENT(1, 'A', '', '')", payables},
            {"SPX_RO_IN13_TC18(NULL, '', '', 'SIM', 'SIM')", decrees},
            {"SPX_RO_IN13_TC18_ENT(1, '', '')", decrees},
            {"SPX_RO_IN13_TC18A(1, '', '', 'SIM', 'SIM')", decrees},
            {"SPX_RO_IN13_TC22('', '')", courtChart.mid(0, 2)},
            {"SPX_RO_IN13_TC22_ENT(1, '', '')", courtChart.mid(0, 2)},
            {"SPX_RO_IN13_TC23('', '')", courtChart},
            {"SPX_RO_IN13_TC23_ENT(1, '', '')", courtChart},
            {"SPX_RO_IN13_TC38_2018('', '')", agreements},
            {"SPX_RO_IN13_TC38_ENT_2018(1, '', '')", agreements},
            {"SPX_RO_IN13_TC38('', '')", agreements},
            {"SPX_RO_IN13_TC38_ENT(1, '', '')", agreements},
        };
        std::printf("  %-46s %7s %10s %12s %8s\n", "procedure", "rows", "ms", "count(*) ms",
                    "ratio");
        Timing all;
        for (const Case& c : cases) {
            const Timing timing = measure(large, c);
            all.procedure += timing.procedure;
            all.counts += timing.counts;
        }
        bench::printResult(QStringLiteral("procedimentos IN 013, todos (%1)").arg(year),
                           all.procedure / 1000, all.counts / 1000, QStringLiteral("-"));
        // The bank-balance allocations of the inscribed payables, one result each.
        const Case allocations[] = {
            {"SPX_RO_IN14_TC06('', '')", inscribed},
            {"SPX_RO_IN14_TC11('', '')", inscribed},
            {"SPX_RO_IN14_TC16('', '')", inscribed},
        };
        for (const Case& c : allocations) {
            const Timing timing = measure(large, c);
            bench::printResult(QStringLiteral("%1 (%2)").arg(c.call.section(u'(', 0, 0)).arg(year),
                               timing.procedure / 1000, timing.counts / 1000, QStringLiteral("-"));
        }
    } catch (const fb::FirebirdError& error) {
        std::fprintf(stderr, "procedures_bench: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
