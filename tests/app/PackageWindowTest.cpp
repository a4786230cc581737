/*
 * Drives the main window's package button over a small March 2023 month and watches the progress
 * window through a zero-interval timer. The timer can only fire if the package work keeps the
 * event loop turning while it runs. Desk builds the installation and the window, and answers the
 * folder question with the test's own path while recording the path the window proposed.
 * progressWindow finds a visible progress window among the top-level widgets. The test runs once
 * to completion and once cancelling at the third annex, then checks that with no month chosen no
 * folder is asked for.
 */
#include "app/TFrmPrincipalRO.h"
#include "app/TfrmPacote.h"
#include "data/ScriptedInteraction.h"
#include "package/PackageFolder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestInstallation.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// The main window over a small month with postings; the package goes where the test says.
struct Desk {
    // One court posting of 10.00 on account 111110600 on 10 March, plus one allotment, give the
    // annexes some March data to print.
    explicit Desk(QString target) : test(2023), folder(std::move(target)) {
        test.write([](fixture::Scenario& s) {
            s.client(2023, "Porto Velho", "RO", "PREFEITURA");
            s.entity(1, "PREFEITURA MUNICIPAL", 1);
            s.unit("01", "002", "01", "0100201", "GABINETE");
            s.courtAccount("111110600", "BANCOS", "F");
            fixture::Scenario::CourtPosting p;
            p.balco = "111110600";
            p.date = QDate(2023, 3, 10);
            p.debit = "10.00";
            s.courtPosting(p);
            fixture::Scenario::Allotment a;
            a.dotac = "1234.56";
            s.allotment(a);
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
        // Records the proposed path and returns folder, so no file dialog opens. proposed stays
        // empty if the window never asks, which the no-month case checks.
        setup.choosePackageFolder = [this](QWidget*, const QString& proposed) {
            this->proposed = proposed;
            return folder;
        };
        window = std::make_unique<app::TFrmPrincipalRO>(setup);
        window->FormCreate();
        window->show();
    }

    test::TestInstallation test;
    QString folder;
    QString proposed;
    data::ScriptedInteraction ui;
    app::MainWindowSetup setup;
    std::unique_ptr<app::TFrmPrincipalRO> window;
};

app::TfrmPacote* progressWindow() {
    // Only a visible TfrmPacote counts, so a progress window that has been hidden reads as
    // nullptr; the test relies on this to see the window closed.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<app::TfrmPacote*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

// "Gerar pacote do mês" writes the month's package and says where; "Cancelar" in the progress
// window, clicked while the third annex runs, stops it and leaves nothing under the folder's
// name nor half-written beside it. With no month chosen it asks for one first.
TEST(PackageWindow, GeneratesThePackageOrCancelsItFromTheProgressWindow) {
    // Case 0 runs to the end and expects the "gravado" message. Case 3 clicks Cancelar once the
    // third distinct annex text has been seen.
    const struct {
        int cancelAtAnnex; // 0: let it run
        const char* message;
    } cases[] = {{0, "Pacote gravado em "}, {3, "Pacote cancelado: nada foi gravado em "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelAtAnnex);
        test::TempDir out;
        // Each case gets a fresh temporary directory and a "pacote" folder inside it that does not
        // exist yet, so its absence after a cancel means something.
        Desk desk(out.path() + "pacote");
        desk.window->findChild<QComboBox*>("cbMesRef")->setCurrentIndex(2);
        QStringList seen;
        QTimer watch;
        // An interval of 0 makes the timer fire on each pass of the event loop, so no annex text
        // is missed while it shows.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            app::TfrmPacote* progress = progressWindow();
            if (!progress)
                return;
            // Blank while the package prepares the statements of its annexes.
            const QString text = progress->annexText();
            // Only a non-empty text that differs from the last one is kept, so seen holds one
            // entry per annex, in the order shown.
            if (!text.isEmpty() && (seen.isEmpty() || seen.back() != text))
                seen << text;
            // The condition stays true while seen holds cancelAtAnnex entries, so the click can
            // repeat on later ticks until the window goes away.
            if (c.cancelAtAnnex > 0 && seen.size() == c.cancelAtAnnex) {
                // When QARVEL_PACKAGE_SHOT is set, the progress window is saved as an image to
                // that path just before cancelling.
                if (!qEnvironmentVariableIsEmpty("QARVEL_PACKAGE_SHOT"))
                    progress->grab().save(qEnvironmentVariable("QARVEL_PACKAGE_SHOT"));
                QTest::mouseClick(progress->findChild<QPushButton*>("btnCancelar"), Qt::LeftButton);
            }
        });
        watch.start();
        // The click returns only after the package has finished or been cancelled, and only then
        // is the timer stopped.
        QTest::mouseClick(desk.window->findChild<QPushButton*>("btnPacote"), Qt::LeftButton);
        watch.stop();

        // The proposed name carries the chosen year and month, 2023 and 03.
        EXPECT_TRUE(desk.proposed.endsWith("PACOTE_2023_03")) << desk.proposed.toStdString();
        EXPECT_EQ(progressWindow(), nullptr);
        ASSERT_FALSE(desk.ui.messages().empty()) << desk.ui.transcript().join('\n').toStdString();
        const data::Message told = desk.ui.messages().back();
        EXPECT_TRUE(told.text.startsWith(QString::fromUtf8(c.message))) << told.text.toStdString();
        // In both cases no staging folder may be left beside the target.
        EXPECT_FALSE(QFileInfo::exists(package::PackageFolder::stagingPath(desk.folder)));
        ASSERT_GE(seen.size(), 2);
        // The first annex text includes a "1 de " page count.
        EXPECT_TRUE(seen.front().startsWith("Anexo 01 - Balancete do Razão (1 de "))
            << seen.front().toStdString();
        // After a cancel the folder must not exist and exactly three annexes were seen. A full run
        // must leave the PDF and the Annex 05 spreadsheet in the folder.
        if (c.cancelAtAnnex > 0) {
            EXPECT_FALSE(QFileInfo::exists(desk.folder));
            EXPECT_EQ(seen.size(), c.cancelAtAnnex);
        } else {
            EXPECT_TRUE(QFile::exists(desk.folder + "/PACOTE_2023_03.PDF"));
            EXPECT_TRUE(QFile::exists(desk.folder + "/ANEXO_05_IN13_03.XLSX"));
        }
    }

    // The path is never reached: with the month cleared the window asks for a month before
    // proposing any folder.
    Desk desk(QString::fromUtf8("/nunca-usada"));
    desk.window->findChild<QComboBox*>("cbMesRef")->setCurrentIndex(-1);
    QTest::mouseClick(desk.window->findChild<QPushButton*>("btnPacote"), Qt::LeftButton);
    EXPECT_TRUE(desk.proposed.isEmpty());
    ASSERT_FALSE(desk.ui.messages().empty());
    EXPECT_EQ(desk.ui.messages().back().text, QString::fromUtf8("Escolha o Mês Referente !"));
}
