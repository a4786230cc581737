#include "app/QtInteraction.h"
#include "app/TfrmAguardeVista.h"
#include "report/core/Report.h"
#include "tests/report/ReportBuilders.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace qarvel;

namespace {

bool waitCursorOn() {
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// What the user sees while another window is open over the work: `look` runs once that window
// shows, then the window is closed as its button would.
void whileShown(const std::function<void()>& look) {
    QTimer::singleShot(0, [look] {
        QWidget* open = QApplication::activeModalWidget();
        look();
        if (auto* box = qobject_cast<QMessageBox*>(open))
            box->button(QMessageBox::Ok)->click();
        else if (auto* dialog = qobject_cast<QDialog*>(open))
            dialog->accept();
    });
}

} // namespace

// The please-wait window never covers a message, a preview or a dialog: it steps aside and
// gives the cursor back while one is open, and comes back with the wait cursor afterwards.
TEST(PleaseWait, StepsAsideForEveryWindowThatOpensOverTheWork) {
    app::QtInteraction ui;
    ui.pleaseWait(QStringLiteral("Gerando Anexo 05"));
    app::TfrmAguardeVista* wait = ui.pleaseWaitWindow();
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->isVisible());
    EXPECT_TRUE(waitCursorOn());

    bool looked = false;
    whileShown([&] {
        looked = true;
        EXPECT_FALSE(wait->isVisible());
        EXPECT_FALSE(waitCursorOn());
    });
    ui.inform(QStringLiteral("Atenção"), QStringLiteral("Relatório sem Assinatura definida."));
    EXPECT_TRUE(looked);
    EXPECT_TRUE(wait->isVisible());
    EXPECT_TRUE(waitCursorOn());

    // The preview and the file and print dialogs are windows of their own, opened elsewhere.
    looked = false;
    QDialog preview;
    preview.setWindowTitle(QStringLiteral("Visualização"));
    whileShown([&] {
        looked = true;
        EXPECT_FALSE(wait->isVisible());
        EXPECT_FALSE(waitCursorOn());
    });
    preview.exec();
    EXPECT_TRUE(looked);
    EXPECT_TRUE(wait->isVisible());

    ui.pleaseWait(QString());
    EXPECT_EQ(ui.pleaseWaitWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(PleaseWait, ShowsThePagesAndStopsOnCancelOrEsc) {
    app::QtInteraction ui;
    ui.pleaseWait(QStringLiteral("Gerando Anexo 05"));
    ui.pleaseWaitProgress(12);
    EXPECT_EQ(ui.pleaseWaitWindow()->progressText(), QStringLiteral("Páginas geradas: 12"));
    EXPECT_FALSE(ui.cancelRequested());
    auto* cancel = ui.pleaseWaitWindow()->findChild<QPushButton*>(QStringLiteral("btnCancelar"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(ui.cancelRequested());
    EXPECT_EQ(ui.pleaseWaitWindow()->progressText(), QStringLiteral("Cancelando..."));

    ui.pleaseWait(QStringLiteral("Gerando Anexo 05"));
    EXPECT_FALSE(ui.cancelRequested()) << "a new wait starts afresh";
    QTest::keyClick(ui.pleaseWaitWindow(), Qt::Key_Escape);
    EXPECT_TRUE(ui.cancelRequested());
    ui.pleaseWait(QString());
}

// The layout runs on the window's thread; the button is read between pages, so a click made
// while the report is being laid out stops it.
TEST(PleaseWait, ACancelClickedDuringTheLayoutStopsIt) {
    std::vector<test::ListRow> rows;
    for (int i = 1; i <= 2000; ++i)
        rows.push_back({"A", "A1", i, 100});
    report::MemoryDataSource source = test::listSource(rows);
    report::Report report;
    report.setLayout(test::listLayout());
    report.setPipeline(QStringLiteral("lista"), &source);

    app::QtInteraction ui;
    ui.pleaseWait(QStringLiteral("Gerando"));
    int lastPage = 0;
    report.setLayoutProgress(report::LayoutProgress{[&](int pages) {
                                                        lastPage = pages;
                                                        ui.pleaseWaitProgress(pages);
                                                    },
                                                    [&ui] {
                                                        return ui.cancelRequested();
                                                    }});
    auto* cancel = ui.pleaseWaitWindow()->findChild<QPushButton*>(QStringLiteral("btnCancelar"));
    QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
    QThread::msleep(60); // past the pause between two looks at the window's events
    EXPECT_THROW(report.layOut(), report::LayoutCancelled);
    EXPECT_LT(lastPage, 40); // 2000 rows make 40 pages
    ui.pleaseWait(QString());
}
