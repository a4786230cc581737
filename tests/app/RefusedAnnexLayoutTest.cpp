// The refused education Annexes 03, 08A, 09A and health Annex 13 keep layouts of their own:
// the pop-up menus of their check boxes, and of their siblings 03A, 08, 09 and 13A, edit and
// restore them while the annex commands still refuse.
#include "app/TFrmPrincipalRO.h"
#include "data/ScriptedInteraction.h"
#include "report/core/ReportRoutines.h"
#include "tests/support/TestInstallation.h"

#include <QCheckBox>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// The main window with a designer that notes which layout it was given and moves its annex
// label 10 mm to the right before saving.
struct Desk {
    // Only a client and an entity are needed: the annex commands refuse and the menus only handle
    // layout files.
    Desk() : test(2023) {
        test.write([](fixture::Scenario& s) {
            s.client(2023, "Porto Velho", "RO", "PREFEITURA");
            s.entity(1, "PREFEITURA MUNICIPAL", 1);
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
        // Each screen preview increments previews, so the tests can prove no annex reached a
        // preview.
        setup.installDevices = [this](report::Report& report, QWidget*) {
            report.setScreenPresenter(
                [this](report::Report&, const report::PageSet&) { ++previews; });
        };
        // Records the lblAnexo text and x position, with -1 when there is no label. It then saves
        // to the report's template file, which is the stored layout the next edit should load.
        setup.runDesigner = [this](report::Report& report, QWidget*) {
            report::Item* anexo = report.layout().findItem("lblAnexo");
            designed << (anexo ? anexo->text : QString());
            designedX << (anexo ? anexo->geometry.x() : -1);
            anexo->geometry.translate(10, 0);
            report.saveTemplate(report.templateFile());
        };
        window = std::make_unique<app::TFrmPrincipalRO>(setup);
        window->FormCreate();
        window->show();
    }

    void trigger(const char* checkBox, const char* menuName, const char* text) {
        auto* check = window->findChild<QCheckBox*>(checkBox);
        // These asserts return only from this helper, so a failure here is recorded and the
        // calling test goes on.
        ASSERT_TRUE(check) << checkBox;
        auto* menu = check->findChild<QMenu*>(menuName);
        ASSERT_TRUE(menu) << checkBox << " " << menuName;
        // The first action whose text matches is triggered. With no match, a failure names the
        // missing item and the menu.
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(text)) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << text << " on " << menuName;
    }

    test::TestInstallation test;
    data::ScriptedInteraction ui;
    app::MainWindowSetup setup;
    std::unique_ptr<app::TFrmPrincipalRO> window;
    QStringList designed;
    QList<double> designedX;
    int previews = 0;
};

// The menu texts the actions are matched against.
const char* const kAlterar = "Alterar Layout do Relatório";
const char* const kRestaurar = "Restaurar Layout Inicial";

} // namespace

TEST(RefusedAnnexLayout, EveryMenuEditsStoresAndRestoresItsLayout) {
    // Two check boxes share each menu name, layout file and annex title, so each layout is edited
    // and restored twice, once from each box.
    const struct {
        const char* checkBox;
        const char* menu;
        const char* file;
        const char* anexo;
    } cases[] = {
        {"CheckBox47", "PopE3", "QARVEL_E3.RTM", "ANEXO III"},
        {"CheckBox26", "PopE3", "QARVEL_E3.RTM", "ANEXO III"},
        {"CheckBox52", "PopE8", "QARVEL_E8.RTM", "ANEXO VIII"},
        {"CheckBox28", "PopE8", "QARVEL_E8.RTM", "ANEXO VIII"},
        {"CheckBox53", "PopE9", "QARVEL_E9.RTM", "ANEXO IX"},
        {"CheckBox62", "PopE9", "QARVEL_E9.RTM", "ANEXO IX"},
        {"CheckBox58", "PopS13", "QARVEL_S13.RTM", "ANEXO XIII"},
        {"CheckBox25", "PopS13", "QARVEL_S13.RTM", "ANEXO XIII"},
    };
    Desk desk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checkBox);
        // Stored layouts live under RTM in the installation root.
        const QString file = desk.test.root() + "RTM/" + c.file;
        // Cleared per case, so designed and designedX hold only this case's edits.
        desk.designed.clear();
        desk.designedX.clear();
        desk.ui.clear();

        // The built-in layout first, then the stored one with the designer's change.
        desk.trigger(c.checkBox, c.menu, kAlterar);
        // The file exists after the first edit because the designer saved it.
        ASSERT_TRUE(QFile::exists(file));
        desk.trigger(c.checkBox, c.menu, kAlterar);
        ASSERT_EQ(desk.designed, (QStringList{c.anexo, c.anexo}));
        // The second edit sees the label 10 to the right of the first, so it loaded the stored
        // layout and not the built-in one.
        EXPECT_NEAR(desk.designedX[1], desk.designedX[0] + 10, 0.01);

        // Yes answers the confirmation that restoring asks for.
        desk.ui.answer(data::MessageButton::Yes);
        desk.trigger(c.checkBox, c.menu, kRestaurar);
        // Restoring deletes the stored file. The transcript holds exactly the confirmation and the
        // done notice.
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(desk.ui.transcript(),
                  (QStringList{QString::fromUtf8(
                                   "ATENÇÃO | Todas alterações efetuadas no layout serão "
                                   "desfeitas!\n Deseja realmente restaurar o layout inicial ? "
                                   "-> Sim"),
                               QString::fromUtf8("ATENÇÃO | layout inicial restaurado ! -> OK")}));
        // Nothing stored: restoring again shows nothing, and the designer gets the built-in one.
        desk.trigger(c.checkBox, c.menu, kRestaurar);
        // The size stays at 2: with nothing stored, restoring asks and tells nothing.
        EXPECT_EQ(desk.ui.transcript().size(), 2);
        desk.trigger(c.checkBox, c.menu, kAlterar);
        // The last edit sees the first x again, so the built-in layout was loaded.
        EXPECT_NEAR(desk.designedX.back(), desk.designedX[0], 0.01);
        // Removes the file this last edit saved, so the next case using the same file starts with
        // none stored.
        QFile::remove(file);
    }
    // No layout action, in any case, produced a screen preview.
    EXPECT_EQ(desk.previews, 0);
}

TEST(RefusedAnnexLayout, TheAnnexCommandsStillRefuse) {
    Desk desk;
    // One check box from each pair. Each click must show only the refusal message, with no preview
    // and no designer run.
    for (const char* checkBox : {"CheckBox47", "CheckBox28", "CheckBox62", "CheckBox58"}) {
        SCOPED_TRACE(checkBox);
        desk.ui.clear();
        desk.window->findChild<QCheckBox*>(checkBox)->click();
        EXPECT_EQ(desk.ui.transcript(),
                  QStringList{QString::fromUtf8(
                      "Atenção | Relatório permitido somente para o orgão estadual! -> OK")});
    }
    EXPECT_EQ(desk.previews, 0);
    EXPECT_TRUE(desk.designed.isEmpty());
}
