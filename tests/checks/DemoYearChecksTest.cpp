// The demo year is a consistent set of books that reaches its minimum rates: every check across
// the annexes passes on it, for all entities together and for the city hall alone, early in the
// year and at its end.
#include "checks/CheckTable.h"
#include "checks/MonthChecks.h"
#include "fixture/DemoGenerator.h"
#include "tests/support/DataModules.h"
#include "tests/support/InstalledProcedures.h"

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Fills the accounting database with a small demo 2023 year and installs the procedures. The inner
// block ends the attachment's lifetime before dm.Conexao is opened.
struct DemoYear : test::DataModules {
    DemoYear() {
        {
            std::unique_ptr<fb::Attachment> attachment = test.attachAccounting();
            fixture::DemoGenerator(2023, fixture::DemoScale::small()).populate(*attachment);
            qarvel::test::installProcedures(*attachment);
        }
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        // The client's city is set directly on the module rather than read from the client.
        dmTce.CidadeCli = "SÃO JOÃO DO VALE";
        run.ANO = 2023;
        run.NomeMes = data::RunContext::monthNames();
    }

    // Prepares the run and the selection for one month and one entity. For example, month 3 gets
    // March 31 as VarDataFim, selection index 2 and the box text "03 - " followed by the third
    // month name.
    std::vector<checks::CheckResult> results(int month, const QString& entity) {
        run.VarEntidade = entity;
        run.VarDataFim = annexes::AnnexModule::lastDayOfMonth(month, 2023);
        selection.monthIndex = month - 1;
        selection.monthBoxText = QStringLiteral("%1 - %2")
                                     .arg(month, 2, 10, QLatin1Char('0'))
                                     .arg(run.NomeMes.value(month - 1));
        return checks::runMonthChecks(context, run, selection);
    }

    format::Formatter formatter;
    // The context is built from dm, dmTce, ui and formatter. formatter is declared first, so it
    // already exists when context is initialised.
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    data::RunContext run;
    annexes::Selection selection;
};

} // namespace

TEST(DemoYearChecks, EveryCheckPassesOnTheDemoYear) {
    DemoYear demo;
    // The empty entity means all entities together, and "1" means the city hall alone.
    for (const QString& entity : {QString(), QStringLiteral("1")}) {
        for (int month : {1, 3, 12}) {
            const std::vector<checks::CheckResult> results = demo.results(month, entity);
            // One result is expected for each entry of the check table, so no check may be
            // skipped.
            ASSERT_EQ(results.size(), checks::checkTable().size());
            for (const checks::CheckResult& result : results) {
                SCOPED_TRACE(QStringLiteral("month %1, entity '%2', %3: %4 × %5")
                                 .arg(month)
                                 .arg(entity, result.id, result.first.toCentsString(),
                                      result.second.toCentsString())
                                 .toStdString());
                EXPECT_EQ(result.status, checks::CheckStatus::Passed);
                // The first figure must not be zero, so each check compares real amounts instead
                // of two empty sums.
                EXPECT_FALSE(result.first.isZero());
            }
        }
    }
}
