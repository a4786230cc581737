// Annexes 05 and 17 both print the budget payments of the month; on the demo year they must
// agree, month by month, for all entities and for one.
#include "annexes/in13/TDmAnexo05.h"
#include "annexes/in13/TDmAnexo17.h"
#include "data/ConnectionParams.h"
#include "data/RunContext.h"
#include "fixture/DemoGenerator.h"
#include "tests/support/DataModules.h"

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

struct Demo : test::DataModules {
    Demo() {
        {
            fb::Attachment attachment(
                data::conexaoParams(test.installation().accountingDatabase(), test.account()));
            fixture::DemoGenerator(2023, fixture::DemoScale::small()).populate(attachment);
        }
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "PORTO VELHO";
    }

    // The money a printed item shows ("1.234,56"), summed over its printings.
    format::Money printedMoney(annexes::AnnexModule& module, const char* item) {
        module.relatorio().setScreenPresenter(
            [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        module.Imprimir();
        format::Money total;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, QString::fromLatin1(item))) {
                QString text = p->text;
                text.remove(u'.').replace(u',', u'.');
                total += format::Money::parse(text.isEmpty() ? QStringLiteral("0") : text)
                             .value_or(format::Money());
            }
        return total;
    }

    void handOver(annexes::AnnexModule& module, int month, const QString& entity) {
        module.Tag = month;
        module.MES = QString::number(month).rightJustified(2, u'0');
        module.NOMEMES = data::RunContext::monthNames().value(month - 1);
        module.DTFIM = annexes::AnnexModule::lastDayOfMonth(month, 2023);
        module.ENTIDADE = entity;
    }

    // What the ordinary budget paid on 1 January: Annex 05's month includes it, Annex 17's
    // January starts on the 2nd.
    format::Money paidOnNewYearsDay(const QString& entity) {
        QString sql = "SELECT SUM(V.VAPAG) AS PAGO FROM VIEWVAPAG V INNER JOIN DESDIS D ON "
                      "D.FICHA = V.FICHA WHERE D.EXTRA = 'N' AND V.DTPAG = '2023-01-01'";
        if (!entity.isEmpty())
            sql += " AND D.EMPRESA = " + entity;
        return dm.Conexao.select(sql).value(0, "PAGO").toMoney();
    }

    format::Formatter formatter;
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    report::PageSet pages;
};

} // namespace

// Annex 17's "Orçamentário" total is Annex 05's "Despesa Paga No Mês" total: both read the
// payments of the ordinary budget's allotments (EXTRA 'N'). Annex 05 counts the whole month,
// Annex 17 starts January on the 2nd, so in January the payments of the 1st are the
// difference. Annex 17 also lists extra-budget payments and restos a pagar (allotments
// EXTRA 'S'), which Annex 05 leaves out; its list agrees with its three totals together.
TEST(PaymentAnnexes, BudgetPaymentsOfTheMonthAgreeWithAnnex05) {
    Demo demo;
    int monthsWithPayments = 0;
    bool restosPaid = false;
    format::Money extraPaid;
    for (const QString& entity : {QString(), QStringLiteral("2")}) {
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(QStringLiteral("month %1 entity %2").arg(month).arg(entity).toStdString());
            annexes::TDmAnexo05 annex05(demo.context);
            demo.handOver(annex05, month, entity);
            const format::Money paid05 = demo.printedMoney(annex05, "varTotalPAGOMES");

            annexes::TDmAnexo17 annex17(demo.context);
            demo.handOver(annex17, month, entity);
            const format::Money listed = demo.printedMoney(annex17, "varTotal");
            // A month without payments prints its headers only, and no totals.
            const auto total = [&demo](const char* item) {
                const auto found = demo.pages.byItem(demo.pages.pageCount() - 1, item);
                if (found.empty())
                    return format::Money();
                QString text = found[0]->text;
                text.remove(u'.').replace(u',', u'.');
                return format::Money::parse(text).value_or(format::Money::fromCents(-1));
            };
            const format::Money budget = total("PPOR");
            const format::Money extra = total("PPEX");
            const format::Money restos = total("PPRP");

            const format::Money newYearsDay =
                month == 1 ? demo.paidOnNewYearsDay(entity) : format::Money();
            EXPECT_EQ(budget.toCentsString(), (paid05 - newYearsDay).toCentsString());
            EXPECT_EQ(listed.toCentsString(), (budget + extra + restos).toCentsString());
            monthsWithPayments += budget.isZero() || !entity.isEmpty() ? 0 : 1;
            restosPaid = restosPaid || !restos.isZero();
            if (month == 1)
                extraPaid = extra;
        }
    }
    // The demo exercises what makes the two differ: restos a pagar, and extra-budget payments
    // every month, January's first on the 1st and left out.
    EXPECT_GE(monthsWithPayments, 9);
    EXPECT_TRUE(restosPaid);
    const format::Money extraOfJanuary =
        demo.dm.Conexao
            .select("SELECT SUM(V.VAPAG) AS PAGO FROM VIEWVAPAG V INNER JOIN DESDIS D ON D.FICHA "
                    "= V.FICHA WHERE D.EXTRA = 'S' AND D.BALCO NOT LIKE '3211%' AND D.EMPRESA = 2 "
                    "AND EXTRACT(MONTH FROM V.DTPAG) = 1")
            .value(0, "PAGO")
            .toMoney();
    EXPECT_FALSE(extraPaid.isZero());
    EXPECT_LT(extraPaid, extraOfJanuary);
}
