// The checks across the annexes of a month on a small consistent month, and on the same month
// with one fault each: exactly the check that should see the fault fails, by its amount.
#include "checks/MonthChecks.h"
#include "checks/CheckTable.h"
#include "checks/CheckText.h"
#include "data/firebird/Transaction.h"
#include "tests/checks/ConsistentMonth.h"
#include "tests/support/DataModules.h"
#include "tests/support/InstalledProcedures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qarvel;
using format::Money;
using test::consistentMonth;
using test::day;
using test::Faults;

namespace {

// Writes the consistent month with the given faults, installs the procedures and opens the
// connection. It then selects March 2023 for all entities, so results() runs every check on that
// month.
struct Month : test::DataModules {
    explicit Month(const Faults& faults) {
        test.write([&faults](fixture::Scenario& s) { consistentMonth(s, faults); });
        // The attachment returned here is destroyed at the end of this statement, before Conexao
        // opens.
        qarvel::test::installProcedures(*test.attachAccounting());
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
        run.ANO = 2023;
        run.NomeMes = data::RunContext::monthNames();
        run.VarDataFim = day(3, 31);
        // monthIndex is zero-based, so 2 is March, and it matches VarDataFim of March 31.
        selection.monthIndex = 2;
        selection.monthBoxText = QStringLiteral("03 - Março");
    }

    std::vector<checks::CheckResult> results() {
        return checks::runMonthChecks(context, run, selection);
    }

    format::Formatter formatter;
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    data::RunContext run;
    annexes::Selection selection;
};

// Returns the first result with the given id. It throws a runtime_error carrying the id when none
// matches, so a missing check stops the test with its id instead of returning a dangling
// reference.
const checks::CheckResult& find(const std::vector<checks::CheckResult>& results, const char* id) {
    for (const checks::CheckResult& result : results) {
        if (result.id == QLatin1String(id))
            return result;
    }
    throw std::runtime_error(id);
}

// These are the six checks that compare two amounts. The fault test uses them to require that
// every check other than the one affected still passes.
const char* const kAgreements[] = {"partidas-dobradas",  "saldo-bancario", "pagamentos-do-mes",
                                   "receita-arrecadada", "base-educacao",  "base-saude"};

} // namespace

// The consistent month: every pair agrees, each with the figures worked out above.
TEST(MonthChecks, AConsistentMonthPassesEveryCheckWithItsFigures) {
    Month month({});
    const std::vector<checks::CheckResult> results = month.results();
    ASSERT_EQ(results.size(), checks::checkTable().size());
    // Double entry: March's debits are 10.000 + 4.000 + 2.500 = 16.500, with the January opening
    // outside the month. Bank: 50.000 + 10.000 - 2.500 = 57.500. The payments, the revenue and
    // both bases are the month's single payment and the single IPTU receipt.
    const struct {
        const char* id;
        const char* figure;
    } expected[] = {{"partidas-dobradas", "16500.00"}, {"saldo-bancario", "57500.00"},
                    {"pagamentos-do-mes", "2500.00"},  {"receita-arrecadada", "10000.00"},
                    {"base-educacao", "10000.00"},     {"base-saude", "10000.00"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const checks::CheckResult& result = find(results, e.id);
        EXPECT_EQ(result.status, checks::CheckStatus::Passed);
        EXPECT_EQ(result.first.toCentsString(), e.figure);
        EXPECT_EQ(result.second.toCentsString(), e.figure);
        // Each check must list the statements its figures came from.
        EXPECT_FALSE(result.statements.isEmpty());
    }
    EXPECT_FALSE(checks::anyFailed(results));
    // No FUNDEB money at all: the fund's expected and existing balances are both zero.
    EXPECT_EQ(find(results, "fundeb-saldo").status, checks::CheckStatus::Passed);
    EXPECT_TRUE(find(results, "fundeb-saldo").statements.join(' ').contains("SPX_RO_IN22_TC11C"));
    // The drill-down names the statements the figures came from.
    EXPECT_TRUE(find(results, "saldo-bancario").statements.join(u'\n').contains("ORDCAI"));
    EXPECT_TRUE(find(results, "saldo-bancario").statements.join(u'\n').contains("CONDIA_TCE"));
    EXPECT_TRUE(
        find(results, "pagamentos-do-mes").statements.join(u'\n').contains("VIEWVAPAG_ORDPG"));
    // Opening the annexes for their figures asked and printed nothing.
    EXPECT_TRUE(month.ui.events().empty());
}

// Each fault makes exactly its check fail, by the amount the fault moved.
TEST(MonthChecks, AFaultFailsExactlyItsCheckByItsAmount) {
    // The difference is first minus second. A doubled bank row gives 55.000 - 57.500 = -2.500, and
    // a doubled ledger posting gives 57.500 - 55.000 = 2.500. The missing allotment case sets the
    // fourth Faults field.
    const struct {
        const char* name;
        Faults faults;
        const char* failing;
        const char* difference;
    } cases[] = {
        {"payment on an allotment outside the budget classes",
         {QStringLiteral(" "), false, false},
         "pagamentos-do-mes",
         "2500.00"},
        {"payment entry twice on the bank statement",
         {QStringLiteral("N"), true, false},
         "saldo-bancario",
         "-2500.00"},
        {"payment posted twice in the ledger",
         {QStringLiteral("N"), false, true},
         "saldo-bancario",
         "2500.00"},
        {"payment without its commitment's allotment",
         {QStringLiteral("N"), false, false, true},
         "pagamentos-do-mes",
         "2500.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Month month(c.faults);
        const std::vector<checks::CheckResult> results = month.results();
        // Only the six agreement checks are examined here; fundeb-saldo and the minimum-rate
        // checks are not asserted per fault.
        for (const char* id : kAgreements) {
            const checks::CheckResult& result = find(results, id);
            if (QLatin1String(id) == QLatin1String(c.failing)) {
                EXPECT_EQ(result.status, checks::CheckStatus::Failed) << id;
                EXPECT_EQ(result.difference().toCentsString(), c.difference) << id;
            } else {
                EXPECT_EQ(result.status, checks::CheckStatus::Passed) << id;
            }
        }
        EXPECT_TRUE(checks::anyFailed(results));
        const QString text = checks::checksText(results, "Março", month.formatter, false);
        // The text report must flag the failing check by its name.
        EXPECT_TRUE(text.contains(QStringLiteral("[DIVERGE] ") + find(results, c.failing).name))
            << text.toStdString();
    }
}

// With a link chosen, the checks against the trial balance (which has no link) say they do
// not apply instead of reporting a difference; the rates need revenue to be computed.
TEST(MonthChecks, ChecksThatCannotCompareSaySo) {
    Month month({});
    // A chosen link group and code give a selection that the trial balance cannot split.
    month.selection.vingrupo = QStringLiteral("001");
    month.selection.vincodigo = QStringLiteral("001");
    const std::vector<checks::CheckResult> results = month.results();
    for (const char* id : {"saldo-bancario", "pagamentos-do-mes", "receita-arrecadada",
                           "base-educacao", "base-saude"}) {
        EXPECT_EQ(find(results, id).status, checks::CheckStatus::NotApplicable) << id;
        EXPECT_FALSE(find(results, id).note.isEmpty()) << id;
    }
    // Double entry still compares with a link chosen, and it passes.
    EXPECT_EQ(find(results, "partidas-dobradas").status, checks::CheckStatus::Passed);
}

// The minimum rates over the managerial application figures, with the FUNDEB share of the
// exercise year: at, above and below each minimum.
TEST(MonthChecks, MinimumRatesAgainstTheirMinimums) {
    // The FUNDEB professionals minimum is 60 in 2020 and 70 from 2021 on, as the three years show.
    EXPECT_EQ(checks::fundebProfessionalsMinimum(2020), 60);
    EXPECT_EQ(checks::fundebProfessionalsMinimum(2021), 70);
    EXPECT_EQ(checks::fundebProfessionalsMinimum(2023), 70);

    Month month({});
    {
        // Own revenue 1.000,00 in January and March; FUNDEB revenue 100,00.
        std::unique_ptr<fb::Attachment> attachment = month.test.attachAccounting();
        fb::Transaction transaction(*attachment);
        transaction.executeImmediate(QStringLiteral(
            "CREATE OR ALTER PROCEDURE SPX_RO_GER_ANALISE_APLICACAO (DTINICIAL DATE, DTFINAL DATE) "
            "RETURNS (ANO SMALLINT, MES SMALLINT, VLRECEITAPROPRIO NUMERIC(12,2), "
            "VLRECEITADEDUCAO NUMERIC(12,2), VLRECEITAFUNDEB NUMERIC(12,2), VLDESPESAEI "
            "NUMERIC(12,2), VLDESPESAEF NUMERIC(12,2), VLRESTOSPAGARED NUMERIC(12,2), VLDESPESAFM "
            "NUMERIC(12,2), VLDESPESAFO NUMERIC(12,2), VLDESPESASD NUMERIC(12,2), VLRESTOSPAGARSD "
            "NUMERIC(12,2)) AS BEGIN "
            "ANO = 2023; MES = 1; VLRECEITAPROPRIO = 1000; VLRECEITADEDUCAO = 50; "
            "VLRECEITAFUNDEB = 100; VLDESPESAEI = 100; VLDESPESAEF = 99.99; VLRESTOSPAGARED = 0; "
            "VLDESPESAFM = 70; VLDESPESAFO = 30; VLDESPESASD = 140; VLRESTOSPAGARSD = 10; "
            "SUSPEND; "
            "MES = 3; VLRECEITAPROPRIO = 1000; VLRECEITADEDUCAO = 50; VLRECEITAFUNDEB = 0; "
            "VLDESPESAEI = 100; VLDESPESAEF = 100; VLDESPESAFM = 0; VLDESPESAFO = 0; "
            "VLDESPESASD = 149.99; VLRESTOSPAGARSD = 0; SUSPEND; END"));
        // The commit makes the new procedure visible to the connection that runs the checks.
        transaction.commit();
    }
    const std::vector<checks::CheckResult> results = month.results();
    const struct {
        const char* id;
        const char* rate;
        const char* minimum;
        checks::CheckStatus status;
    } expected[] = {
        // (100 + 99,99 + 50 + 100 + 100 + 50) / 2.000 = 24,9995 %
        {"minimo-educacao", "25.00", "25.00", checks::CheckStatus::Failed},
        // (140 + 10 + 149,99) / 2.000 = 14,9995 %
        {"minimo-saude", "15.00", "15.00", checks::CheckStatus::Failed},
        // 70 / 100 = 70 %
        {"minimo-fundeb", "70.00", "70.00", checks::CheckStatus::Passed},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const checks::CheckResult& result = find(results, e.id);
        // Rate checks report the rate as the first figure and the minimum as the second.
        EXPECT_EQ(result.kind, checks::CheckKind::Minimum);
        EXPECT_EQ(result.status, e.status);
        EXPECT_EQ(result.first.toCentsString(), e.rate);
        EXPECT_EQ(result.second.toCentsString(), e.minimum);
        EXPECT_TRUE(result.statements.join(' ').contains("SPX_RO_GER_ANALISE_APLICACAO"));
    }
    // The education rate rounds to 25.00 in cents, yet it fails because the full value 24.9995 is
    // below 25.
    EXPECT_EQ(find(results, "minimo-educacao").first.toPlainString(), "24.9995");
}
