#pragma once

// What the figures tests of the annexes of the month's events (08, 09, 17, 19, 20) share: a
// fresh database with a hand-written scenario of 2023, the module with the hand-over of a
// month, and the printed pages read back.
#include "data/RunContext.h"
#include "report/core/LayoutCheck.h"
#include "tests/support/DataModules.h"
#include "tests/support/InstalledProcedures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>

namespace qarvel::test {

template <typename Module> struct MonthlyAnnex : DataModules {
    explicit MonthlyAnnex(const std::function<void(fixture::Scenario&)>& scenario) {
        test.write([&scenario](fixture::Scenario& s) {
            s.client(2023, "Porto Velho", "RO", "PREFEITURA MUNICIPAL DE PORTO VELHO");
            scenario(s);
        });
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
        dmTce.NomeCli = "PREFEITURA MUNICIPAL DE PORTO VELHO";
    }

    // The procedures the start-up installs, for the annexes that read them.
    void installProcedures() { qarvel::test::installProcedures(*test.attachAccounting()); }

    // The module with what the flow hands over for `month`.
    std::unique_ptr<Module> module(int month, const QString& entity = QString(),
                                   const QString& group = QString(),
                                   const QString& code = QString()) {
        auto m = std::make_unique<Module>(context);
        m->Tag = month;
        m->NOMEMES = month >= 1 ? data::RunContext::monthNames().value(month - 1) : QString();
        m->ENTIDADE = entity;
        m->VINGRUPO = group;
        m->VINCODIGO = code;
        m->observation = "Obs do mês";
        m->relatorio().setScreenPresenter(
            [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        return m;
    }

    // Every text the item printed, page after page.
    QStringList printed(const char* item) const {
        QStringList texts;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, QString::fromLatin1(item)))
                texts << p->text;
        return texts;
    }

    // One line per printing of `items[0]`, which never prints empty: the texts the items
    // printed in the same row of the same page (from its top to `depth` millimetres below),
    // joined with " | "; an item that printed nothing there (an empty value) gives an empty
    // cell.
    QStringList rows(std::initializer_list<const char*> items, double depth = 0.5) const {
        QStringList lines;
        for (int page = 0; page < pages.pageCount(); ++page) {
            for (const report::Primitive* key : pages.byItem(page, *items.begin())) {
                QStringList cells;
                for (const char* item : items) {
                    QString cell;
                    for (const report::Primitive* p : pages.byItem(page, item))
                        if (p->rect.top() > key->rect.top() - 0.5 &&
                            p->rect.top() < key->rect.top() + depth && cell.isEmpty())
                            cell = p->text;
                    cells << cell;
                }
                lines << cells.join(" | ");
            }
        }
        return lines;
    }

    QStringList allTexts() const {
        QStringList texts;
        for (int page = 0; page < pages.pageCount(); ++page)
            texts += pages.texts(page);
        return texts;
    }

    // No text out of its box, cut, or running into another; money at its designed size.
    void expectEveryTextFits(const QStringList& moneyItems) const {
        for (const report::TextFitProblem& problem : report::textFitProblems(pages))
            ADD_FAILURE() << problem.describe().toStdString();
        for (const report::TextOverlap& overlap : report::overlappingTexts(pages))
            ADD_FAILURE() << overlap.describe().toStdString();
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive& p : pages.pages[std::size_t(page)].primitives)
                if (p.kind == report::PrimitiveKind::Text && moneyItems.contains(p.item)) {
                    EXPECT_EQ(p.fit, report::TextFit::AsDesigned)
                        << p.item.toStdString() << " " << p.text.toStdString();
                }
    }

    format::Formatter formatter;
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    report::PageSet pages;
};

// A name as long as its register holds.
inline QString longName(const char* start, int length) {
    QString name = QString::fromUtf8(start);
    while (name.size() < length)
        name += QStringLiteral("ADMINISTRAÇÃO ");
    return name.left(length);
}

} // namespace qarvel::test
