// SIGTERM and SIGINT close the main window as if the user had asked: open dialogs and the
// questions after them get their safe answer, and nothing is published or saved.
#include "app/EndOnSignal.h"
#include "app/QtInteraction.h"
#include "app/TFRMOBS.h"
#include "app/TFrmPrincipalRO.h"
#include "data/Connection.h"
#include "data/StopSignals.h"
#include "tests/support/TestInstallation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>

using namespace qarvel;

TEST(EndOnSignal, EveryQuestionAndOpenWindowGetsItsSafeAnswer) {
    QWidget main;
    app::QtInteraction ui(&main);
    // The question is open when the program starts to end.
    QTimer::singleShot(0, [&ui] { ui.endWork(); });
    EXPECT_FALSE(ui.askYesNo("publicar", "Confirmação", "Deseja publicar?",
                             data::MessageIcon::Question, true));
    EXPECT_TRUE(ui.stopRequested());
    EXPECT_TRUE(ui.cancelRequested());

    // Later ones are not shown.
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(
        ui.askYesNo("sair", "Sair?", "Sair do QARVEL?", data::MessageIcon::Question, true));
    EXPECT_EQ(ui.message({"Atenção", "Continuar?", data::MessageIcon::Question,
                          data::MessageButtons::OkCancel, data::MessageButton::Ok, "continuar"}),
              data::MessageButton::Cancel);
    QString text = "digitado";
    EXPECT_FALSE(ui.observation(text, [](const QString&) { ADD_FAILURE() << "saved"; }));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A window that opens over the main one afterwards closes; a box it asks gets No.
    QMainWindow designer;
    designer.show();
    QMessageBox save(QMessageBox::Question, "Atenção", "O layout foi alterado. Deseja salvar?",
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QTimer::singleShot(0, [&save] { save.exec(); });
    QTest::qWait(400);
    EXPECT_FALSE(designer.isVisible());
    EXPECT_FALSE(save.isVisible());
    EXPECT_EQ(save.result(), QMessageBox::No);
}

// The observation window is open when SIGTERM comes: it closes as Cancela would, the command
// stops there and the window ends the program.
TEST(EndOnSignal, TheMainWindowClosesWithItsCommandDeclined) {
    test::TestInstallation test;
    test.seedClient("Porto Velho");
    data::StopSignals stop;
    app::QtInteraction ui;
    app::MainWindowSetup setup;
    setup.configuration = &test.configuration();
    setup.account = test.account();
    setup.ui = &ui;
    setup.version = "1.2.3.4";
    setup.now = [] {
        return QDateTime(QDate(2023, 3, 15), QTime(8, 0));
    };
    setup.driverPresent = [] {
        return true;
    };
    app::TFrmPrincipalRO window(setup);
    ui.setParent(&window);
    window.FormCreate();
    const app::EndOnSignal endOnSignal(stop, window, ui);
    window.show();

    bool observationShown = false;
    std::thread signal;
    QTimer::singleShot(0, [&] {
        observationShown = qobject_cast<app::TFRMOBS*>(QApplication::activeModalWidget());
        // The signal comes on a thread of its own, as the waiting thread delivers it.
        signal = std::thread([&stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            stop.deliver(SIGTERM);
        });
    });
    window.runCommand("CheckBox5");
    signal.join();
    QTest::qWait(200);

    EXPECT_TRUE(observationShown);
    EXPECT_TRUE(window.endRequested());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ui.stopRequested());
    data::Connection connection("Conexao");
    test.configure(connection);
    EXPECT_EQ(
        connection.select("SELECT COUNT(*) AS N FROM TAB_TRANSP_WEB").value(0, "N").toInteger(), 0);
    EXPECT_EQ(connection.select("SELECT COUNT(*) AS N FROM RO_OBS").value(0, "N").toInteger(), 0);
}

// The program itself, with the apportionment question open at start: SIGTERM answers it No
// (which ends the program) and the program ends on its own with 128 plus the signal.
TEST(EndOnSignal, TheProgramEndsOnSigtermWithAQuestionOpen) {
    test::TestInstallation test;
    test.seedClient("Porto Velho");
    test.write([](fixture::Scenario& sc) { sc.payment(1, "100.00", QDate(2023, 1, 5), "1001"); });
    test.write(
        [](fixture::Scenario& sc) { sc.rows().execute("UPDATE RATEIO_PAGAMENTO SET VALOR = 90"); });
    QTemporaryDir programFolder;
    // The program finds VORN.INI beside itself.
    const QString program = programFolder.filePath("qarvel");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QARVEL_APP), program));
    ASSERT_TRUE(QFile::copy(test.installation().vornIniPath(), programFolder.filePath("VORN.INI")));

    QProcess qarvel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QARVEL_FB_USER", test.account().user);
    environment.insert("QARVEL_FB_PASSWORD", test.account().password);
    qarvel.setProcessEnvironment(environment);
    qarvel.start(program, {});
    ASSERT_TRUE(qarvel.waitForStarted(10000));
    // Well past the start-up: the question is on the screen.
    EXPECT_FALSE(qarvel.waitForFinished(4000)) << qarvel.readAll().toStdString();
    ::kill(pid_t(qarvel.processId()), SIGTERM);
    ASSERT_TRUE(qarvel.waitForFinished(20000));
    EXPECT_EQ(qarvel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(qarvel.exitCode(), 128 + SIGTERM) << qarvel.readAll().toStdString();
}
