#include "annexes/CommandTable.h"
#include "app/TFrmPrincipalRO.h"
#include "data/ConnectionParams.h"
#include "data/ScriptedInteraction.h"
#include "fixture/DemoGenerator.h"
#include "sql/InstallationScript.h"
#include "tests/support/TestInstallation.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

using namespace qarvel;

// Every annex this version builds, clicked in the main window on the small demo year for
// December: it shows its preview, and no message box (a warning or an error) comes on the way.
TEST(EveryAnnexFromTheWindow, EachBuiltAnnexIsPreviewedWithoutAnError) {
    test::TestInstallation test(2023);
    {
        fb::Attachment attachment(
            data::conexaoParams(test.installation().accountingDatabase(), test.account()));
        fixture::DemoGenerator(2023, fixture::DemoScale::small()).populate(attachment);
    }
    data::ScriptedInteraction ui;
    ui.answer(data::question::Publish, data::MessageButton::No);
    ui.answer(data::question::UnapportionedPayments, data::MessageButton::Yes);
    int previews = 0;
    app::MainWindowSetup setup;
    setup.configuration = &test.configuration();
    setup.account = test.account();
    setup.ui = &ui;
    setup.version = "1.0.0.1";
    setup.now = [] {
        return QDateTime(QDate(2024, 1, 10), QTime(9, 0));
    };
    setup.driverPresent = [] {
        return true;
    };
    // The start-up installs the procedures some annexes read.
    setup.scripts = {sql::installationScript(), sql::rules2020Script()};
    setup.installDevices = [&previews](report::Report& report, QWidget*) {
        report.setScreenPresenter([&previews](report::Report&, const report::PageSet& pages) {
            EXPECT_GT(pages.pageCount(), 0);
            ++previews;
        });
    };
    app::TFrmPrincipalRO window(setup);
    window.FormCreate();
    window.show();
    window.waitForMarking();
    window.findChild<QComboBox*>("cbMesRef")->setCurrentIndex(11);

    int built = 0;
    for (const annexes::Command& command : annexes::commandTable()) {
        // The typed-data annexes print what their window pre-fills, the question to edit
        // answered No, and the managerial reports while their window shows; the councillors'
        // register is a window of its own.
        const bool plain = command.kind == annexes::CommandKind::Annex ||
                           command.kind == annexes::CommandKind::DataEntry06 ||
                           command.kind == annexes::CommandKind::DataEntry24 ||
                           command.kind == annexes::CommandKind::Managerial;
        if (!plain || !command.available())
            continue;
        SCOPED_TRACE(command.checkBox.toStdString());
        ui.clear();
        const int before = previews;
        window.findChild<QCheckBox*>(command.checkBox)->click();
        EXPECT_EQ(previews, before + 1) << ui.transcript().join('\n').toStdString();
        // Questions may be asked; a message box is a warning or an error.
        for (const data::Message& message : ui.messages())
            EXPECT_NE(message.buttons, data::MessageButtons::Ok) << message.text.toStdString();
        ++built;
    }
    EXPECT_GT(built, 0);
}
