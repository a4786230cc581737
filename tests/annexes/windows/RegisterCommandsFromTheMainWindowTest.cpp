/*
 * Drives annex commands end to end through the main window. Desk fills a 2023 installation with a
 * client, an entity, a creditor and one bid with one item from March. It fills the
 * chart-of-accounts database, then creates and shows the window with a fixed clock, a scripted
 * user and a report hook that records page sets instead of showing them. Each test ticks an annex
 * check box through click, which queues a zero-delay timer so the check box's modal window can be
 * driven from inside the click. Tests then check the recorded previews, the results from
 * annexCommandFinished and what was published.
 */
#include "annexes/windows/TFrmVereador.h"
#include "annexes/windows/TfrmDigitacaoXML.h"
#include "app/TFrmPrincipalRO.h"
#include "data/ConnectionParams.h"
#include "fixture/DemoGenerator.h"
#include "tests/annexes/windows/WindowDesk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// The main window over a chamber's year with a bid of March, the preview a recorder.
struct Desk {
    Desk() : test(2023) {
        test.write([](fixture::Scenario& s) {
            s.client(2023, "Porto Velho", "RO", "CAMARA MUNICIPAL");
            s.entity(1, "CAMARA MUNICIPAL", 1);
            s.creditor(1, "CONSTRUTORA ALFA LTDA", "1");
            s.rows().insert("CADLIC", {{"NUMLIC", fixture::integer(1)},
                                       {"PROCESSO", fixture::text("1/2023")},
                                       {"LICIT", fixture::text("PREGÃO")},
                                       {"PROCLIC", fixture::text("001/2023")},
                                       {"DTADJ", fb::Value::date(QDate(2023, 3, 9))},
                                       {"DTENC", fb::Value::date(QDate(2023, 3, 8))},
                                       {"DISCR", fixture::text("CADEIRAS")}});
            s.rows().insert("CADPRO", {{"NUMLIC", fixture::integer(1)},
                                       {"ITEM", fixture::integer(1)},
                                       {"SUBEM", fixture::integer(1)},
                                       {"CODIF", fixture::integer(1)},
                                       {"VATO1", fixture::money("800.00")}});
        });
        {
            // The attachment lives only in this block, so it has ended before the main window is
            // created over the same installation.
            fb::Attachment chart(
                data::conexaoPcaspParams(test.installation().pcaspDatabase(), test.account()));
            fixture::DemoGenerator(2023, fixture::DemoScale::small()).populatePcasp(chart);
        }
        setup.configuration = &test.configuration();
        setup.account = test.account();
        setup.ui = &ui;
        setup.version = "1.0.0.1";
        // A fixed clock of 15 April 2023, 9:00 keeps the runs independent of the real date.
        setup.now = [] {
            return QDateTime(QDate(2023, 4, 15), QTime(9, 0));
        };
        setup.driverPresent = [] {
            return true;
        };
        // Every report the window sets up gets a presenter that appends its pages to previews, so
        // printing shows nothing on screen and each print adds one entry.
        setup.installDevices = [this](report::Report& report, QWidget*) {
            report.setScreenPresenter([this](report::Report&, const report::PageSet& pages) {
                previews.push_back(pages);
            });
        };
        window = std::make_unique<app::TFrmPrincipalRO>(setup);
        window->FormCreate();
        window->show();
        // Each finished annex command appends its RunResult, so results keeps the order in which
        // the commands ran.
        QObject::connect(window.get(), &app::TFrmPrincipalRO::annexCommandFinished,
                         [this](const QString&, annexes::RunResult r) { results.push_back(r); });
    }

    // Clicks an annex check box and, once its modal window is up, runs `drive` on it.
    template <typename Window>
    void click(const char* checkBox, std::function<void(Window&)> drive) {
        // The flag is captured by reference; this holds only because the timer fires while the
        // click below is still running.
        bool driven = false;
        QTimer::singleShot(0, window.get(), [&] {
            auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget());
            // A failed ASSERT here returns only from the lambda, so driven stays false and the
            // check after the click fails too, printing the transcript.
            ASSERT_TRUE(modal) << "no window";
            driven = true;
            drive(*modal);
        });
        // The click opens the modal window and returns only after drive has closed it, so drive
        // must end on a button that closes the window.
        window->findChild<QCheckBox*>(checkBox)->click();
        EXPECT_TRUE(driven) << ui.transcript().join('\n').toStdString();
    }

    // Collects the text of every primitive that the named report item produced, page by page, in
    // page order.
    QStringList texts(const report::PageSet& pages, const char* item) const {
        QStringList out;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, item))
                out << p->text;
        return out;
    }

    test::TestInstallation test;
    data::ScriptedInteraction ui;
    app::MainWindowSetup setup;
    std::unique_ptr<app::TFrmPrincipalRO> window;
    std::vector<report::PageSet> previews;
    std::vector<annexes::RunResult> results;
};

} // namespace

// Ticking Annex 21 opens the register with its print button and the grid marked for the
// visual style; a row typed and confirmed prints for March and is published.
TEST(RegisterCommandsFromTheMainWindow, CouncillorsTypedConfirmedPrintedAndPublished) {
    Desk desk;
    // The answer is scripted before the click because the Publish question comes up during
    // printing inside the modal window.
    desk.ui.answer(data::question::Publish, data::MessageButton::Yes);
    desk.click<annexes::TFrmVereador>("CkVereadores", [](annexes::TFrmVereador& w) {
        EXPECT_TRUE(w.BtnImprimir->isVisible());
        // The main window tags the grid with 99; the window's own tests show the tag unset when
        // the window is built alone.
        EXPECT_EQ(w.DBGrid1->property("tag").toInt(), 99);
        EXPECT_EQ(w.fields.Tag, 3);
        QTest::mouseClick(w.BtnIncluir, Qt::LeftButton);
        // The date is typed as bare digits and the cell's mask turns 31032023 into 31/03/2023.
        test::typeInto(w.DBGrid1, 0, 2, "31032023");
        test::typeInto(w.DBGrid1, 0, 3, "ANA MARIA");
        test::typeInto(w.DBGrid1, 0, 5, "12.500,00");
        QTest::mouseClick(w.btnconfirmar, Qt::LeftButton);
        QTest::mouseClick(w.BtnImprimir, Qt::LeftButton);
        QTest::mouseClick(w.btnfechar, Qt::LeftButton);
    });
    // One command ran, and it ended as Published because Publish was answered Yes.
    ASSERT_EQ(desk.results, std::vector<annexes::RunResult>{annexes::RunResult::Published});
    ASSERT_EQ(desk.previews.size(), 1u);
    EXPECT_EQ(desk.texts(desk.previews[0], "ppDBMemo2"), QStringList{"ANA MARIA"});
    EXPECT_EQ(desk.texts(desk.previews[0], "ppVariable3"), QStringList{"12.500,00"});
    const fb::ResultSet rows =
        desk.window->dm()->Conexao.select("SELECT CODIGOREL, PERIODO FROM TAB_TRANSP_WEB");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "CODIGOREL").toString(), "21_IN13");
    EXPECT_EQ(rows.value(0, "PERIODO").toString(), "03");
}

// Annex 06 with "Sim": the typed-data window opens on the month pre-filled, a row typed there
// prints with it; with "Não" the annex prints what the file holds without a window.
TEST(RegisterCommandsFromTheMainWindow, Annex06PrintsWhatWasTypedInItsWindow) {
    Desk desk;
    // These answers serve the first run: edit the typed data, do not publish, and give an empty
    // observation.
    desk.ui.answer(data::question::EditTypedData, data::MessageButton::Yes);
    desk.ui.answer(data::question::Publish, data::MessageButton::No);
    desk.ui.answerObservation({});
    desk.click<annexes::TfrmDigitacaoXML>("CheckBox6", [](annexes::TfrmDigitacaoXML& w) {
        QTableView* grid = w.GridXML;
        // The window opens with one row, pre-filled from the March bid.
        EXPECT_EQ(grid->model()->rowCount(), 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 4)).center());
        QTest::keyClick(grid, Qt::Key_Down); // past the last row: a new one
        // The current row is used because Key_Down has just moved onto the new row.
        test::typeInto(grid, grid->currentIndex().row(), 4, "DIGITADO");
        test::typeInto(grid, grid->currentIndex().row(), 13, "10");
        // RzBitBtn3 closes the window, which writes the typed rows to the file before the annex
        // prints.
        QTest::mouseClick(w.RzBitBtn3, Qt::LeftButton);
    });
    ASSERT_EQ(desk.previews.size(), 1u) << desk.ui.transcript().join('\n').toStdString();
    // Both the typed row and the pre-filled bid row are printed.
    EXPECT_EQ(desk.texts(desk.previews[0], "ppDBText1"), (QStringList{"DIGITADO", "1/2023"}));
    EXPECT_TRUE(desk.texts(desk.previews[0], "ppDBText2").contains("PR"));

    // With No there is no modal window, so the check box is clicked directly; desk.click would
    // wait for a window that never opens and would fail.
    desk.ui.answer(data::question::EditTypedData, data::MessageButton::No);
    desk.ui.answerObservation({});
    desk.window->findChild<QCheckBox*>("CheckBox6")->click();
    ASSERT_EQ(desk.previews.size(), 2u) << desk.ui.transcript().join('\n').toStdString();
    // The second print still holds the typed row, read back from the file written in the first
    // run.
    EXPECT_EQ(desk.texts(desk.previews[1], "ppDBText1"), (QStringList{"DIGITADO", "1/2023"}));
    EXPECT_EQ(desk.results, (std::vector<annexes::RunResult>{annexes::RunResult::Printed,
                                                             annexes::RunResult::Printed}));
}
