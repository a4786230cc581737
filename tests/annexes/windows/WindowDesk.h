#pragma once

#include "annexes/common/ModuleContext.h"
#include "annexes/windows/DatasetGrid.h"
#include "data/ConnectionParams.h"
#include "data/ScriptedInteraction.h"
#include "fixture/DemoGenerator.h"
#include "report/core/PageSet.h"
#include "report/core/Report.h"
#include "tests/support/DataModules.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <exception>

namespace qarvel::test {

// The data modules of a chamber's installation (the chart-of-accounts database filled, so the
// register module can be created), a scripted user and a preview that keeps the pages.
struct WindowDesk : DataModules {
    WindowDesk() {
        test.write([](fixture::Scenario& s) {
            s.client(2023, "Porto Velho", "RO", "CAMARA MUNICIPAL");
            s.entity(1, "PREFEITURA", 1);
            s.entity(2, "CAMARA", 2);
        });
        {
            fb::Attachment chart(
                data::conexaoPcaspParams(test.installation().pcaspDatabase(), test.account()));
            fixture::DemoGenerator(2023, fixture::DemoScale::small()).populatePcasp(chart);
        }
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
        dmTce.NomeCli = "CAMARA MUNICIPAL";
    }

    QString folder() const { return test.configuration().RETORNA_CAMINHO("D"); }

    // Errors the windows' buttons run into, as the application's handler would get them.
    std::function<void(std::exception_ptr)> reportError() {
        return [this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors << QString::fromUtf8(e.what());
            }
        };
    }

    QStringList texts(const char* item) const {
        QStringList out;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, item))
                out << p->text;
        return out;
    }

    format::Formatter formatter;
    report::PageSet pages;
    int previews = 0;
    QStringList errors;
    annexes::ModuleContext context{dm, dmTce, ui, formatter, [this](report::Report& report) {
                                       report.setScreenPresenter(
                                           [this](report::Report&, const report::PageSet& p) {
                                               pages = p;
                                               ++previews;
                                           });
                                   }};
};

// Clicks a cell, opens its editor with a double click, replaces what it holds by `text` typed
// key by key, and presses Enter.
inline void typeInto(QTableView* grid, int row, int column, const QString& text) {
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    // The cell's own editor: editors closed before wait hidden for a later deletion.
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    ASSERT_TRUE(editor) << "no editor at " << row << "," << column;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) {
        // QTest maps keys from ASCII only: accented letters go as the text of a key event.
        if (c.unicode() < 0x80)
            QTest::keyClick(editor, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), {});
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter commits through a queued call, which the event loop delivers after the key.
    QCoreApplication::processEvents();
}

// The grid's texts, one line per row, cells joined by "|".
inline QStringList gridRows(const QTableView* grid) {
    QStringList rows;
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

// Saves a picture of a window when QARVEL_WINDOW_SHOTS names a folder, to look at.
inline void keepPicture(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("QARVEL_WINDOW_SHOTS");
    if (!folder.isEmpty())
        window.grab().save(folder + '/' + name + ".png");
}

} // namespace qarvel::test
