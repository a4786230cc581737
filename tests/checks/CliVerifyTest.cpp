// --verificar on the command line: the table on the output, exit 8 when a check fails, and the
// statements of each check with --sql.
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "tests/checks/ConsistentMonth.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Builds CliOptions from the test's arguments and runs one CliSession. The session's log goes into
// messages and its table into table, and exec returns the exit code.
struct Verify {
    Verify(const test::TestInstallation& test, QStringList arguments) {
        // Every run targets the test installation's folder in verification mode, so each test
        // passes only its own extra options.
        arguments = QStringList{"--pasta", test.root(), "--verificar"} + arguments;
        // An error returned from parsing fails the test at once, with its text shown.
        const std::optional<QString> error = cli::parseOptions(arguments, options);
        EXPECT_FALSE(error) << error.value_or(QString());
    }
    int exec() {
        QTextStream log(&messages);
        QTextStream out(&table);
        return cli::CliSession(options, log, nullptr, &out).run();
    }
    cli::CliOptions options;
    QString messages;
    QString table;
};

} // namespace

// In the faulty case, the bank statement gives 50.000 + 10.000 - 2.500 - 2.500 = 55.000 and the
// ledger 57.500. The difference is first minus second: -2.500.
TEST(CliVerify, PrintsTheTableAndExitsEightOnlyWhenACheckFails) {
    const struct {
        const char* name;
        test::Faults faults;
        int exit;
        const char* shown;
    } cases[] = {
        {"consistent", {}, cli::Success, "[Confere] Anexo 02 × Anexo 01: saldo bancário"},
        {"bank entry twice",
         {QStringLiteral("N"), true, false},
         cli::CheckFailed,
         "[DIVERGE] Anexo 02 × Anexo 01: saldo bancário\n"
         "    Saldo bancário (Anexo 02): 55.000,00\n"
         "    Caixa e equivalentes (Anexo 01): 57.500,00\n"
         "    Diferença: -2.500,00\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestInstallation test;
        test.write([&c](fixture::Scenario& s) { test::consistentMonth(s, c.faults); });
        // Month 3 yields the "Março/2023" heading, and without --entidade the heading says all
        // entities.
        Verify run(test, {"--mes", "3"});
        EXPECT_EQ(run.exec(), c.exit) << run.messages.toStdString();
        EXPECT_TRUE(run.table.startsWith(
            QStringLiteral("Verificações entre os anexos de Março/2023 - todas as entidades\n")))
            << run.table.toStdString();
        EXPECT_TRUE(run.table.contains(QString::fromUtf8(c.shown))) << run.table.toStdString();
        // Without --sql, no statement lines are printed.
        EXPECT_FALSE(run.table.contains("SQL: "));
    }
}

TEST(CliVerify, SqlListsTheStatementsOfEachCheckAndTheMonthIsRequired) {
    test::TestInstallation test;
    test.write([](fixture::Scenario& s) { test::consistentMonth(s, {}); });
    // --entidade 1 narrows the heading to entity 1, and --sql adds the statements. ORDCAI is the
    // table the bank entries were written to.
    Verify run(test, {"--mes", "3", "--sql", "--entidade", "1"});
    EXPECT_EQ(run.exec(), cli::Success) << run.messages.toStdString();
    EXPECT_TRUE(run.table.contains(" - entidade 1 ")) << run.table.toStdString();
    EXPECT_TRUE(run.table.contains("    SQL: ")) << run.table.toStdString();
    EXPECT_TRUE(run.table.contains("FROM ORDCAI")) << run.table.toStdString();

    cli::CliOptions options;
    // Verification without --mes is rejected with its own message.
    EXPECT_EQ(cli::parseOptions({"--verificar"}, options).value_or(QString()),
              QStringLiteral("A verificação precisa do mês: --mes <1-12>."));
    // A positional annex name next to --verificar is rejected, because only one mode is allowed.
    EXPECT_EQ(
        cli::parseOptions({"--verificar", "--mes", "3", "CheckBox5"}, options).value_or(QString()),
        QStringLiteral("Informe um anexo, --lote <pasta>, --pacote <pasta> ou --verificar, só um "
                       "deles. Veja --ajuda."));
    // Exit code 8 must be documented in the help text.
    EXPECT_TRUE(cli::helpText().contains("8    uma verificação entre anexos"));
}
