#pragma once

#include "annexes/common/AnnexModule.h"
#include "data/RunContext.h"
#include "data/ScriptedInteraction.h"
#include "dataset/Dataset.h"
#include "report/core/LayoutCheck.h"
#include "tests/support/DataModules.h"

#include <QStringList>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace qarvel::test {

// A fresh accounting database with a scenario, the data modules over it and the pages the
// last module printed: what the figures tests of the IN 022/2007 annexes share.
struct In22Session : DataModules {
    explicit In22Session(const std::function<void(fixture::Scenario&)>& scenario, int year = 2023)
        : DataModules(year) {
        test.write([&scenario, year](fixture::Scenario& s) {
            s.client(year, "Porto Velho", "RO", "PREFEITURA MUNICIPAL DE PORTO VELHO");
            s.entity(1, "PREFEITURA MUNICIPAL DE PORTO VELHO", 1);
            s.entity(3, "FUNDO MUNICIPAL DE SAÚDE", 3);
            scenario(s);
        });
        dm.Conexao.open();
        dmTce.Mexer = QString::number(year);
        dmTce.CidadeCli = "Porto Velho";
        dmTce.NomeCli = "PREFEITURA MUNICIPAL DE PORTO VELHO";
    }

    // A module with the hand-over of its command ("TENOK"): month, entity, name and month's name.
    template <typename Module>
    std::unique_ptr<Module> module(int month, const QString& entity = QString(),
                                   const QString& entityName = QString()) {
        auto m = std::make_unique<Module>(context);
        m->Tag = month;
        m->ENTIDADE = entity;
        m->ENTIDADE_NOME = entityName;
        m->NOMEMES = data::RunContext::monthNames().value(month - 1);
        m->observation = "Observação do mês";
        m->relatorio().setScreenPresenter(
            [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        return m;
    }

    // Every text printed, page after page.
    QStringList texts() const {
        QStringList all;
        for (int page = 0; page < pages.pageCount(); ++page)
            all += pages.texts(page);
        return all;
    }

    // The texts one item printed, page after page.
    QStringList textsOf(const QString& item) const {
        QStringList all;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, item))
                all << p->text;
        return all;
    }

    // The SQL listings shown, one text per window.
    QStringList listings() const {
        QStringList shown;
        for (const auto& event : ui.events())
            if (event.kind == data::ScriptedInteraction::Event::Kind::SqlListing)
                shown << event.text;
        return shown;
    }

    void expectLayoutFits() const {
        for (const report::TextFitProblem& problem : report::textFitProblems(pages))
            ADD_FAILURE() << problem.describe().toStdString();
        for (const report::TextOverlap& overlap : report::overlappingTexts(pages))
            ADD_FAILURE() << overlap.describe().toStdString();
    }

    format::Formatter formatter;
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    report::PageSet pages;
};

// The rows of a dataset as "FIELD=value" texts joined by "|", money with two decimals, for
// comparing lines with a table of expected ones.
inline QStringList joinedRows(const dataset::Dataset& source, const QStringList& fields) {
    auto& rows = const_cast<dataset::Dataset&>(source);
    QStringList lines;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList cells;
        for (const QString& name : fields) {
            const dataset::Field& field = rows.fieldByName(name);
            if (field.isNull())
                cells << QString();
            else if (field.type() == dataset::FieldType::Currency)
                cells << field.asMoney().toCentsString();
            else if (field.type() == dataset::FieldType::Date)
                cells << field.asDate().toString("dd/MM");
            else
                cells << field.asString().trimmed();
        }
        lines << cells.join(u'|');
    }
    return lines;
}

} // namespace qarvel::test
