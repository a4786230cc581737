// Where Annexes 01 and 02 print the same quantity, the demo year holds them equal month by
// month. The trial balance prints debits and credits apart, never a netted balance, and on the
// court's chart; the bank annex prints, per account detail of the product's codes 311 and 312,
// credits minus debits of the cash book, that is money in minus money out. So the comparable
// parts are the bank annex's closing balances against debits minus credits up to the month of
// the court accounts those details post to; the cash account and every other account of the
// trial balance have no detail in the bank annex.
#include "annexes/in13/TDmAnexo02.h"
#include "annexes/in13/TdmAnexo01_2013.h"
#include "data/RunContext.h"
#include "dataset/Dataset.h"
#include "fixture/DemoGenerator.h"
#include "fixture/DemoTrialBalance.h"
#include "tests/support/DataModules.h"

#include <gtest/gtest.h>

using namespace qarvel;
using format::Money;

namespace {

struct Demo : test::DataModules {
    Demo() {
        {
            auto attachment = test.attachAccounting();
            fixture::DemoGenerator(2023, fixture::DemoScale::small()).populate(*attachment);
        }
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "SÃO JOÃO DO VALE";
    }

    template <typename Module> std::unique_ptr<Module> printed(int month, const QString& entity) {
        auto m = std::make_unique<Module>(context);
        m->Tag = month;
        m->MES = QString::number(month).rightJustified(2, '0');
        m->NOMEMES = data::RunContext::monthNames().value(month - 1);
        m->DTFIM = annexes::AnnexModule::lastDayOfMonth(month, 2023);
        m->ENTIDADE = entity;
        m->relatorio().setScreenPresenter([](report::Report&, const report::PageSet&) {});
        m->Imprimir();
        return m;
    }

    format::Formatter formatter;
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
};

Money sum(const dataset::Dataset& rows, const char* field,
          const std::function<bool(dataset::Dataset&)>& take = {}) {
    auto& r = const_cast<dataset::Dataset&>(rows);
    Money total;
    for (r.first(); !r.eof(); r.next())
        if (!take || take(r))
            total += r.fieldByName(field).asMoney();
    return total;
}

} // namespace

TEST(TrialBalanceAndBanks, AgreeEveryMonthOfTheDemoYear) {
    Demo demo;
    const auto bankAccount = [](dataset::Dataset& row) {
        return fixture::demoBankCourtAccounts().contains(row.fieldByName("BALCO").asString());
    };
    for (const QString& entity : {QString(), QString("1"), QString("3")}) {
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(
                QStringLiteral("month %1, entity '%2'").arg(month).arg(entity).toStdString());
            auto trial = demo.printed<annexes::TdmAnexo01_2013>(month, entity);
            ASSERT_TRUE(trial->printed());
            const dataset::Dataset& balance = *trial->mainDataset();
            EXPECT_EQ(sum(balance, "SI_DB"), sum(balance, "SI_CR"));
            EXPECT_EQ(sum(balance, "MV_DB"), sum(balance, "MV_CR"));
            EXPECT_EQ(sum(balance, "SF_DB"), sum(balance, "SF_CR"));
            EXPECT_FALSE(sum(balance, "MV_DB").isZero());

            auto banks = demo.printed<annexes::TDmAnexo02>(month, entity);
            const Money closing = sum(*banks->mainDataset(), "SALDO");
            EXPECT_FALSE(closing.isZero());
            EXPECT_EQ(closing.toCentsString(),
                      (sum(balance, "SF_DB", bankAccount) - sum(balance, "SF_CR", bankAccount))
                          .toCentsString());
        }
    }
}
