/*
 * Drives the read-only main window over a demo database to reach the "Gerenciais" tab and print
 * two managerial reports from their check boxes. Desk swaps the report's screen presenter for a
 * recorder. That recorder keeps each page set and notes the caption and button text of any visible
 * analysis window at print time, so the test can check which window was showing during the print.
 * The test then checks titles, month and observation in the last preview, and checks that nothing
 * was published. It also checks that the observation was stored under instruction 99 only when it
 * was saved.
 */
#include "annexes/windows/TFrmGerAnalise.h"
#include "app/TFrmPrincipalRO.h"
#include "data/ConnectionParams.h"
#include "fixture/DemoGenerator.h"
#include "sql/InstallationScript.h"
#include "tests/annexes/windows/WindowDesk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// The main window over the small demo year 2023, the procedures installed at its start, the
// preview a recorder that notes which analysis window was showing while the report printed.
struct Desk {
    Desk() : test(2023) {
        {
            // The attachment exists only inside this block, so the demo rows are written before
            // the main window is built.
            fb::Attachment attachment(
                data::conexaoParams(test.installation().accountingDatabase(), test.account()));
            fixture::DemoGenerator(2023, fixture::DemoScale::small()).populate(attachment);
        }
        // Answered Yes in advance so that this question does not stop the scripted run.
        ui.answer(data::question::UnapportionedPayments, data::MessageButton::Yes);
        setup.configuration = &test.configuration();
        setup.account = test.account();
        setup.ui = &ui;
        setup.version = "1.0.0.1";
        // A fixed clock and a driver reported as present keep the window's start-up the same on
        // every run.
        setup.now = [] {
            return QDateTime(QDate(2023, 4, 15), QTime(9, 0));
        };
        setup.driverPresent = [] {
            return true;
        };
        setup.scripts = {sql::installationScript(), sql::rules2020Script()};
        // Each report the window sets up shows its pages through this recorder instead of on
        // screen.
        setup.installDevices = [this](report::Report& report, QWidget*) {
            report.setScreenPresenter([this](report::Report&, const report::PageSet& pages) {
                previews.push_back(pages);
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* shown = qobject_cast<annexes::TFrmGerAnalise*>(top);
                        shown && shown->isVisible())
                        windowsShown << shown->Panel1->text() + " | " + shown->SpeedButton1->text();
            });
        };
        window = std::make_unique<app::TFrmPrincipalRO>(setup);
        window->FormCreate();
        window->show();
        // Waits for the window to finish marking before any click is simulated.
        window->waitForMarking();
        // Each finished annex command appends its result, and the cases read results.back() after
        // each click.
        QObject::connect(window.get(), &app::TFrmPrincipalRO::annexCommandFinished,
                         [this](const QString&, annexes::RunResult r) { results.push_back(r); });
    }

    QStringList texts(const char* item) const {
        QStringList out;
        // Reads the most recent preview, so a report must have printed before this is called.
        const report::PageSet& pages = previews.back();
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
    QStringList windowsShown;
    std::vector<annexes::RunResult> results;
};

} // namespace

// The "Gerenciais" tab is offered: the user opens it and clicks a report, which asks for the
// month's observation under instruction 99, prints while its small window shows, and is not
// published.
TEST(ManagerialFromTheMainWindow, ReportsAreReachedFromTheirTabAndPrintInTheirWindow) {
    Desk desk;
    // Index 2 picks March, matching "Março/2023" in the preview and MES = 3 in RO_OBS.
    desk.window->findChild<QComboBox*>("cbMesRef")->setCurrentIndex(2);
    auto* tabs = desk.window->findChild<QTabWidget*>("PcPrinc");
    QTabBar* bar = tabs->tabBar();
    ASSERT_TRUE(bar->isTabVisible(3));
    ASSERT_EQ(bar->tabText(3), "Gerenciais");
    // The tab is opened with a real click on the centre of its tab rectangle, so the tab bar's own
    // handling is exercised.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    ASSERT_EQ(tabs->currentIndex(), 3);

    const struct {
        const char* checkBox;
        const char* caption;
        const char* title;
        bool save; // "Salvar" in the observation window
    } cases[] = {
        {"CheckBox66", "  Gerencial - Análise de Aplicação",
         "QUADRO SIMPLIFICADO PARA ANÁLISE DA APLICAÇÃO DE RECURSOS (EDUCAÇÃO E SAÚDE)", true},
        {"CheckBox69", "  Gerencial - Análise da Exec. Orc.",
         "QUADRO COMPARATIVO PARA ANÁLISE DA EXECUÇÃO ORÇAMENTÁRIA (POR PROGRAMA)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checkBox);
        // Previous answers and window notes are cleared so that each case checks only its own
        // report.
        desk.ui.clear();
        desk.windowsShown.clear();
        // Only the first case saves its observation; the second types it and leaves, which is why
        // RO_OBS ends with a single row.
        desk.ui.answerObservation({QString::fromUtf8("Conferido pela contabilidade"), c.save});
        auto* check = desk.window->findChild<QCheckBox*>(c.checkBox);
        ASSERT_TRUE(check->isVisible());
        // Clicked near the left edge, half way down, on the check box itself.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        ASSERT_EQ(desk.results.back(), annexes::RunResult::Printed)
            << desk.ui.transcript().join('\n').toStdString();
        // Exactly one entry: the analysis window showed once, with its caption and the "Aguarde
        // !!!" button, while its report printed.
        EXPECT_EQ(desk.windowsShown,
                  QStringList{QString::fromUtf8(c.caption) + QString::fromUtf8(" | Aguarde !!!")});
        EXPECT_EQ(desk.texts("lblTitulo").value(0), QString::fromUtf8(c.title));
        EXPECT_EQ(desk.texts("MesRef").value(0), QString::fromUtf8("Março/2023"));
        EXPECT_EQ(desk.texts("ppDBMemo1"),
                  QStringList{QString::fromUtf8("Conferido pela contabilidade")});
        // Nothing asked about publishing, and the analysis window is gone.
        for (const QString& line : desk.ui.transcript())
            EXPECT_FALSE(line.contains("publicar", Qt::CaseInsensitive)) << line.toStdString();
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<annexes::TFrmGerAnalise*>(top) && top->isVisible());
    }
    // Saved under instruction 99 and the report's number; the second was only typed.
    const fb::ResultSet stored =
        desk.window->dm()->Conexao.select("SELECT ANEXO, MES FROM RO_OBS WHERE INS = '99'");
    ASSERT_EQ(stored.rows.size(), 1u);
    EXPECT_EQ(stored.value(0, "ANEXO").toString(), "1");
    EXPECT_EQ(stored.value(0, "MES").toInteger(), 3);
    // An empty TAB_TRANSP_WEB confirms that neither report was published.
    EXPECT_EQ(desk.window->dm()
                  ->Conexao.select("SELECT COUNT(*) AS N FROM TAB_TRANSP_WEB")
                  .value(0, "N")
                  .toInteger(),
              0);
}
