/*
 * Runs every module of the annex command table over a small demo year generated for 2023, with its
 * procedures installed. The first test builds each module, each reference and each layout-menu
 * module, prints it for December and requires every name to resolve. The second compares each
 * module that has a reference with that reference over every month, and over December for each
 * entity, link group and link code found in DESDIS. Demo holds the shared data modules and the
 * ModuleContext that every factory receives. The last two tests show that wrong names are reported
 * by name, and that a layout field the pipeline lacks stops printing with AppError.
 */
#include "annexes/CommandTable.h"
#include "annexes/common/AnnexModule.h"
#include "annexes/common/ReferenceCheck.h"
#include "data/ConnectionParams.h"
#include "data/error/Errors.h"
#include "dataset/Dataset.h"
#include "fixture/DemoGenerator.h"
#include "fixture/DemoTypedRegisters.h"
#include "tests/support/DataModules.h"
#include "tests/support/InstalledProcedures.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// The data modules over the small demo year, with a report device that keeps nothing.
struct Demo : test::DataModules {
    // The attachment lives only inside the block: the demo data and the procedures go through it,
    // and it is gone before dm.Conexao.open().
    Demo() {
        {
            fb::Attachment attachment(
                data::conexaoParams(test.installation().accountingDatabase(), test.account()));
            fixture::DemoGenerator(2023, fixture::DemoScale::small()).populate(attachment);
            qarvel::test::installProcedures(attachment);
        }
        // Register files for the same small scale are written for the installation.
        fixture::writeDemoRegisterFiles(test.installation(), fixture::DemoScale::small());
        dm.Conexao.open();
        // The exercise matches the generated year, 2023.
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "PORTO VELHO";
    }

    // Prints the module for December of all entities.
    void print(annexes::AnnexModule& module) {
        // Tag, MES and DTFIM are set together to December before every print.
        module.Tag = 12;
        module.MES = "12";
        module.DTFIM = QDate(2023, 12, 31);
        module.Imprimir();
    }

    format::Formatter formatter;
    annexes::ModuleContext context{dm, dmTce, ui, formatter, [](report::Report& report) {
                                       report.setScreenPresenter(
                                           [](report::Report&, const report::PageSet&) {});
                                   }};
};

// A module whose declaration misspells one name of each kind, over Annex 05's statements.
class Misspelled : public annexes::AnnexModule {
public:
    explicit Misspelled(annexes::ModuleContext& context) : AnnexModule(context, declaration()) {}

    static annexes::AnnexDeclaration declaration() {
        // The declaration reuses Annex 05's module and layout names with qrEmpMes and qrContas.
        // Each lookup holds one wrong name: the result EmpMesX in the first, the key FICHAX in the
        // second.
        annexes::AnnexDeclaration d("TDmAnexo05", "QARVEL_05.RTM");
        d.statement("qrEmpMes");
        d.statement("qrContas")
            .lookup(annexes::moneyField("EmpMes"), "FICHA", "qrEmpMes", "FICHA", "EmpMesX")
            .lookup(annexes::moneyField("EmpAcu"), "FICHAX", "qrEmpMes", "FICHA", "EmpMes");
        d.main("qrContas", "ppDBPipeline1");
        // ppDBText99, ppNaoExiste, ppBandaNaoExiste and the header label NomeX name things the
        // layout does not have.
        d.zeroWhenEmpty << "ppDBText99";
        d.onGetText("ppNaoExiste", &Misspelled::keep);
        d.onBeforePrint("ppBandaNaoExiste", &Misspelled::band);
        d.header.nameLabel = "NomeX";
        return d;
    }

protected:
    void addStatementValues(annexes::StatementValues& values) const override {
        values.insert("J", annexes::SqlFragment());
    }

private:
    // These handlers are empty; only their registration under missing names matters.
    void keep(QString&, const report::PrintContext&) {}
    void band(report::BandContext&) {}
};

} // namespace

// Every module of the table builds on the demo database with its built-in layout, prints, and
// every name its declaration and layout use resolves, on its own statements and on the original
// where it has both.
TEST(CommandTable, EveryBuiltModulePrintsWithEveryNameResolved) {
    Demo demo;
    QSet<QString> codes;
    int built = 0;
    // Publication codes must be unique across the table, and commands without one are not
    // compared.
    for (const annexes::Command& command : annexes::commandTable()) {
        if (!command.publicationCode.isEmpty()) {
            EXPECT_FALSE(codes.contains(command.publicationCode)) << command.publicationCode;
            codes.insert(command.publicationCode);
        }
        // A command has up to three factories: its module, its reference, and its layout menu's
        // module. Absent or empty factories are skipped.
        for (const annexes::ModuleFactory* factory :
             {&command.module, &command.reference,
              command.layoutMenu ? &command.layoutMenu->module : nullptr}) {
            if (!factory || !*factory)
                continue;
            std::unique_ptr<annexes::AnnexModule> module = (*factory)(demo.context);
            SCOPED_TRACE(command.checkBox.toStdString() + " " +
                         module->declaration().module.toStdString() +
                         (factory == &command.reference ? " (referência)" : ""));
            EXPECT_FALSE(module->relatorio().layout().body.bands.empty());
            demo.print(*module);
            EXPECT_TRUE(module->printed());
            // Every name the declaration and the layout use must resolve, so the list of problems
            // must be empty.
            EXPECT_EQ(module->nameProblems(true), QStringList());
            ++built;
        }
    }
    // With no module built, the loop would check nothing, so at least one build is required.
    EXPECT_GT(built, 0);
}

// A module's own statements give the figures of its original statements on the demo year: every
// month of all entities, and December of each entity, link group and link code.
TEST(CommandTable, OwnStatementsGiveTheOriginalFiguresOnTheDemoYear) {
    Demo demo;
    // Returns the distinct non-null values of a DESDIS column, as text.
    const auto distinct = [&demo](const char* column) {
        QStringList values;
        const fb::ResultSet result = demo.dm.Conexao.select(
            QStringLiteral("SELECT DISTINCT %1 AS V FROM DESDIS WHERE %1 IS NOT NULL")
                .arg(QString::fromLatin1(column)));
        for (std::size_t row = 0; row < result.rows.size(); ++row)
            values << result.value(row, "V").toString();
        return values;
    };
    struct Selection {
        int month;
        QString entity, group, code;
    };
    std::vector<Selection> selections;
    for (int month = 1; month <= 12; ++month)
        selections.push_back({month, {}, {}, {}});
    for (const QString& entity : distinct("EMPRESA"))
        selections.push_back({12, entity, {}, {}});
    for (const QString& group : distinct("VINGRUPO"))
        selections.push_back({12, {}, group, {}});
    for (const QString& code : distinct("VINCODIGO"))
        selections.push_back({12, {}, {}, code});
    // The selections are twelve months plus at least four December ones drawn from the data.
    ASSERT_GT(selections.size(), 15u);

    int compared = 0;
    for (const annexes::Command& command : annexes::commandTable()) {
        // Only commands with a reference have original figures to compare.
        if (!command.reference)
            continue;
        for (const Selection& s : selections) {
            SCOPED_TRACE(command.checkBox.toStdString() + " mês " + std::to_string(s.month) +
                         " entidade " + s.entity.toStdString() + " grupo " + s.group.toStdString() +
                         " código " + s.code.toStdString());
            // The lambda applies the same month, entity, group and code to a module, and the
            // command must show no difference from its reference.
            EXPECT_EQ(annexes::referenceDifferences(command, demo.context,
                                                    [&s](annexes::AnnexModule& module) {
                                                        module.Tag = s.month;
                                                        module.ENTIDADE = s.entity;
                                                        module.VINGRUPO = s.group;
                                                        module.VINCODIGO = s.code;
                                                    }),
                      QStringList());
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

TEST(CommandTable, MisspelledNamesAreReportedByName) {
    Demo demo;
    Misspelled module(demo.context);
    // SuplementacaoAcu is never named by this declaration, yet it is expected among the problems
    // too.
    EXPECT_THROW(demo.print(module), data::AppError); // the layout reads fields it lacks
    const QString problems = module.nameProblems(true).join('\n');
    for (const char* name : {"EmpMesX", "FICHAX", "ppDBText99", "ppNaoExiste", "ppBandaNaoExiste",
                             "NomeX", "SuplementacaoAcu"})
        EXPECT_TRUE(problems.contains(name)) << name << " not in:\n" << problems.toStdString();
}

TEST(CommandTable, ATemplateReadingAMissingFieldPrintsNothing) {
    Demo demo;
    // The table's module for CheckBox5 gets its item ppDBText16 pointed at a field its pipeline
    // lacks.
    std::unique_ptr<annexes::AnnexModule> module =
        annexes::findCommand("CheckBox5")->module(demo.context);
    module->relatorio().layout().findItem("ppDBText16")->field = "EmpMesAntigo";
    try {
        demo.print(*module);
        FAIL() << "printed with a field that does not exist";
    } catch (const data::AppError& error) {
        // The error names the item, the field and the pipeline, and printed() stays false.
        EXPECT_TRUE(error.text().contains(
            "O item ppDBText16 usa o campo EmpMesAntigo, que não existe em ppDBPipeline1."))
            << error.text().toStdString();
    }
    EXPECT_FALSE(module->printed());
}
