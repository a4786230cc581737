#pragma once

#include "annexes/common/AnnexModule.h"
#include "annexes/common/StartUp.h"
#include "data/RunContext.h"
#include "dataset/Dataset.h"
#include "report/core/LayoutCheck.h"
#include "sql/InstallationScript.h"
#include "tests/support/DataModules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qarvel::test {

// The data modules over a fresh accounting database of `year` holding a scenario's rows and
// the procedures the program installs at start-up, with the pages each module prints kept.
struct YearEndDatabase : DataModules {
    YearEndDatabase(int year, const std::function<void(fixture::Scenario&)>& rows)
        : DataModules(year) {
        test.seedClient();
        test.write(rows);
        dm.Conexao.open();
        annexes::StartUp startUp(dm, dmTce);
        startUp.ensureErroException();
        startUp.installProcedures(year, {sql::installationScript(), sql::rules2020Script()});
        dmTce.Mexer = QString::number(year);
        dmTce.CidadeCli = QStringLiteral("Porto Velho");
        dmTce.NomeCli = QStringLiteral("PREFEITURA MUNICIPAL DE PORTO VELHO");
    }

    // The module of December (or `month`) with the selection given.
    template <typename Module>
    std::unique_ptr<Module> module(const QString& entity = QString(),
                                   const QString& group = QString(),
                                   const QString& code = QString(), int month = 12) {
        auto m = std::make_unique<Module>(context);
        m->Tag = month;
        m->NOMEMES = data::RunContext::monthNames().value(month - 1);
        m->ENTIDADE = entity;
        m->VINGRUPO = group;
        m->VINCODIGO = code;
        m->observation = QStringLiteral("Observação do exercício");
        m->relatorio().setScreenPresenter(
            [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        return m;
    }

    // Every text an item printed, page after page.
    QStringList printed(const char* item) const {
        QStringList texts;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, QString::fromLatin1(item)))
                texts << p->text;
        return texts;
    }
    QStringList allTexts() const {
        QStringList texts;
        for (int page = 0; page < pages.pageCount(); ++page)
            texts += pages.texts(page);
        return texts;
    }
    // Texts out of their boxes, cut or running into each other, one failure each.
    void expectEveryTextFits() const {
        for (const report::TextFitProblem& problem : report::textFitProblems(pages))
            ADD_FAILURE() << problem.describe().toStdString();
        for (const report::TextOverlap& overlap : report::overlappingTexts(pages))
            ADD_FAILURE() << overlap.describe().toStdString();
    }
    int count(const char* sql) {
        return int(
            dm.Conexao.select(QString::fromLatin1(sql)).value(0, "N").toInteger().value_or(-1));
    }

    format::Formatter formatter;
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    report::PageSet pages;
};

// A dataset's rows as "FIELD=value" lines of the fields named, money with two decimals.
inline QStringList yearEndRows(const dataset::Dataset& source, const QStringList& fields) {
    auto& rows = const_cast<dataset::Dataset&>(source);
    QStringList lines;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (const QString& name : fields) {
            const dataset::Field& field = rows.fieldByName(name);
            QString value;
            if (field.isNull() || field.asString().isEmpty())
                value = QStringLiteral("-");
            else if (field.type() == dataset::FieldType::Currency)
                value = field.asMoney().toCentsString();
            else if (field.type() == dataset::FieldType::Float)
                value = QString::number(field.asFloat(), 'f', 2);
            else if (field.type() == dataset::FieldType::Date)
                value = field.asDate().toString(Qt::ISODate);
            else
                value = field.asString();
            values << value;
        }
        lines << values.join(QStringLiteral(" | "));
    }
    return lines;
}

} // namespace qarvel::test
