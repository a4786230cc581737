/*
 * Tests the annex commands of the main window end to end on a seeded 2023 installation. Desk
 * builds the window with two hooks: one records each page set sent to the screen, and the other
 * stands in for the designer by moving the item ppDBText1 10 units right and saving the template.
 * Answers to the questions a command asks are queued on the ScriptedInteraction before the click,
 * and the tests read previews right after it. The tests cover annex 05's preview and publication,
 * the header name, and the layout menus that write and delete the template files.
 */
#include "app/TFrmPrincipalRO.h"
#include "data/ScriptedInteraction.h"
#include "report/core/ReportRoutines.h"
#include "tests/support/TestInstallation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// A user's session on the main window: the preview is a recorder, the designer moves an item.
struct Desk {
    // Seeds one client, entity, unit and allotment, plus a 100.00 commitment dated in March. The
    // fixed clock of 15 April 2023 makes the month box open on March, the month the first test
    // prints.
    Desk() : test(2023) {
        test.write([](fixture::Scenario& s) {
            s.client(2023, "Porto Velho", "RO", "PREFEITURA");
            s.entity(1, "PREFEITURA MUNICIPAL", 1);
            s.unit("01", "002", "01", "0100201", "GABINETE");
            fixture::Scenario::Allotment a;
            a.dotac = "1234.56";
            // The ficha number returned for the allotment is what ties the commitment below to it.
            const int ficha = s.allotment(a);
            fixture::Scenario::Commitment e;
            e.ficha = ficha;
            e.value = "100.00";
            e.date = QDate(2023, 3, 10);
            s.commitment(e);
        });
        setup.configuration = &test.configuration();
        setup.account = test.account();
        setup.ui = &ui;
        setup.version = "1.0.0.1";
        setup.now = [] {
            return QDateTime(QDate(2023, 4, 15), QTime(9, 0));
        };
        setup.driverPresent = [] {
            return true;
        };
        // Every report the window builds gets a screen presenter that appends its pages to
        // previews, so each preview adds one entry and fichaX reads the latest one.
        setup.installDevices = [this](report::Report& report, QWidget*) {
            report.setScreenPresenter([this](report::Report&, const report::PageSet& pages) {
                previews.push_back(pages);
            });
        };
        // This shift of 10 along x is what the second test expects to find in the next preview.
        // Saving to the report's own template file is what later makes the window load the changed
        // layout.
        setup.runDesigner = [this](report::Report& report, QWidget*) {
            ++designerRuns;
            report.layout().findItem("ppDBText1")->geometry.translate(10, 0);
            report.saveTemplate(report.templateFile());
        };
        window = std::make_unique<app::TFrmPrincipalRO>(setup);
        window->FormCreate();
        window->show();
    }

    // Returns the x of the first ppDBText1 on the earliest page that has one, or -1 when no page
    // has it, which ASSERT_GT catches. It needs at least one preview, because back() on an empty
    // vector is undefined.
    double fichaX() const {
        const report::PageSet& pages = previews.back();
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const auto* text : pages.byItem(page, "ppDBText1"))
                return text->rect.x();
        return -1;
    }

    void clickAnnex05() { window->findChild<QCheckBox*>("CheckBox5")->click(); }

    // Matches the action text exactly, in the pop-up menu named by menu, which defaults to pop1.
    // It returns nullptr when no action has that text.
    QAction* menuItem(const QString& text, const char* menu = "pop1") {
        for (QAction* action : window->findChild<QMenu*>(menu)->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    // Declared before window, so the window is destroyed first; it holds pointers to this
    // configuration and to ui.
    test::TestInstallation test;
    data::ScriptedInteraction ui;
    app::MainWindowSetup setup;
    std::unique_ptr<app::TFrmPrincipalRO> window;
    std::vector<report::PageSet> previews;
    int designerRuns = 0;
};

} // namespace

// Queues the observation text and a Yes to publishing, then expects one preview showing the
// allotment value 1234.56 as 1.234,56 and the observation text. It also expects a PDF named after
// the annex code and the month, and one TAB_TRANSP_WEB row whose PDF column holds the same bytes
// as that file.
TEST(AnnexCommand, Annex05FromTheWindowIsPreviewedAndPublished) {
    Desk desk;
    EXPECT_EQ(desk.window->findChild<QComboBox*>("cbMesRef")->currentText(),
              QString::fromUtf8("03 - Março"));
    desk.ui.answerObservation({QString::fromUtf8("Fechamento de março"), true, true});
    desk.ui.answer(data::MessageButton::Yes);
    desk.clickAnnex05();
    ASSERT_EQ(desk.previews.size(), 1u) << desk.ui.transcript().join('\n');
    EXPECT_TRUE(desk.previews[0].texts(0).contains("1.234,56"));
    EXPECT_TRUE(desk.previews[0].texts(0).contains(QString::fromUtf8("Fechamento de março")));

    const QString pdf = desk.test.root() + "ANEXOS/2023/ANEXO_05_IN13_03.PDF";
    ASSERT_TRUE(QFile::exists(pdf));
    const fb::ResultSet rows = desk.window->dm()->Conexao.select("SELECT * FROM TAB_TRANSP_WEB");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "CODIGOREL").toString(), "05_IN13");
    EXPECT_EQ(rows.value(0, "PERIODO").toString(), "03");
    EXPECT_EQ(rows.value(0, "RELATORIO").toString(),
              QString::fromUtf8("Anexo 05 - Demonstrativo da Evolução e Execução Orçamentária"));
    QFile file(pdf);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(rows.value(0, "PDF").toBytes(), file.readAll());
}

// generate leaves the observation empty and answers No to publishing, so each run adds a preview
// and publishes nothing.
TEST(AnnexCommand, ARedesignedLayoutIsUsedUntilTheInitialOneIsRestored) {
    Desk desk;
    const auto generate = [&desk] {
        desk.ui.answerObservation({});
        desk.ui.answer(data::MessageButton::No);
        desk.clickAnnex05();
    };
    generate();
    const double builtIn = desk.fichaX();
    ASSERT_GT(builtIn, 0);

    // No template has been saved yet, so restoring asks nothing: the one recorded message is the
    // publishing question from generate.
    desk.menuItem(QString::fromUtf8("Restaurar Layout Inicial"))->trigger();
    EXPECT_TRUE(desk.ui.messages().size() == 1u); // only the publishing question: no file yet

    desk.menuItem(QString::fromUtf8("Alterar Layout do Relatório"))->trigger();
    EXPECT_EQ(desk.designerRuns, 1);
    const QString file = desk.test.root() + "RTM/QARVEL_05.RTM";
    EXPECT_TRUE(QFile::exists(file));
    generate();
    EXPECT_NEAR(desk.fichaX(), builtIn + 10, 0.01);

    // The transcript is cleared so that only the restore confirmation and its notice remain to be
    // compared. The queued Yes confirms the restore.
    desk.ui.clear();
    desk.ui.answer(data::MessageButton::Yes);
    desk.menuItem(QString::fromUtf8("Restaurar Layout Inicial"))->trigger();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(desk.ui.transcript(),
              (QStringList{QString::fromUtf8("ATENÇÃO | Todas alterações efetuadas no layout serão "
                                             "desfeitas!\n Deseja realmente restaurar o layout "
                                             "inicial ? -> Sim"),
                           QString::fromUtf8("ATENÇÃO | layout inicial restaurado ! -> OK")}));
    generate();
    EXPECT_NEAR(desk.fichaX(), builtIn, 0.01);
}

// setCurrentIndex does not emit QComboBox::activated, so the test emits it to run the window's
// entity handler, as a user's choice would.
TEST(AnnexCommand, Annex05HeaderNamesTheClientWhenNoEntityIsChosen) {
    Desk desk;
    const auto headerName = [&desk] {
        desk.ui.answerObservation({});
        desk.ui.answer(data::MessageButton::No);
        desk.clickAnnex05();
        const auto names = desk.previews.back().byItem(0, "Nome");
        return names.empty() ? QString() : names.front()->text;
    };
    EXPECT_EQ(headerName(), "PREFEITURA"); // the client register's name

    auto* entity = desk.window->findChild<QComboBox*>("cbent");
    entity->setCurrentIndex(1);
    emit entity->activated(1);
    EXPECT_EQ(headerName(), "PREFEITURA MUNICIPAL");
}

// Annex 08's template, loaded when present, is written and deleted by its own pop-up menu.
TEST(AnnexCommand, Annex08LayoutMenuEditsAndRestoresItsTemplate) {
    // Uses the pop8 menu. The saved template must hold the item titResp, which shows that the
    // annex 08 layout was the one written.
    Desk desk;
    const QString file = desk.test.root() + "RTM/QARVEL_08.RTM";
    desk.menuItem(QString::fromUtf8("Alterar Layout do Relatório"), "pop8")->trigger();
    EXPECT_EQ(desk.designerRuns, 1);
    ASSERT_TRUE(QFile::exists(file));
    report::Report saved;
    saved.loadTemplate(file);
    EXPECT_NE(saved.layout().findItem("titResp"), nullptr);

    desk.ui.answer(data::MessageButton::Yes);
    desk.menuItem(QString::fromUtf8("Restaurar Layout Inicial"), "pop8")->trigger();
    EXPECT_FALSE(QFile::exists(file));
}
