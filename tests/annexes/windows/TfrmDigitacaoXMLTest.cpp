/*
 * Tests the Annex 06 typed-data window on its own. Typing writes a March bid into the installation
 * and sets the window's fields to annex 06, year 2023, month 3. open calls AbrirXML, which fills
 * ROIN13TC06.XML for that month and loads it into the grid. Tests work the grid with keys and
 * buttons and read the file back through stored, filtered to one month.
 */
#include "annexes/windows/TfrmDigitacaoXML.h"
#include "annexes/common/RegisterFile.h"
#include "tests/annexes/windows/WindowDesk.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// A bid of March with its first-lot item, to pre-fill Annex 06.
void writeBid(fixture::Scenario& s) {
    // The bid is a CONVITE, which the grid shows as CV, with one item worth 800.00.
    s.creditor(1, "CONSTRUTORA ALFA LTDA", "1");
    s.rows().insert("CADLIC", {{"NUMLIC", fixture::integer(1)},
                               {"PROCESSO", fixture::text("1/2023")},
                               {"LICIT", fixture::text("CONVITE")},
                               {"PROCLIC", fixture::text("001/2023")},
                               {"DTADJ", fb::Value::date(QDate(2023, 3, 9))},
                               {"DTENC", fb::Value::date(QDate(2023, 3, 8))},
                               {"DISCR", fixture::text("CADEIRAS")}});
    s.rows().insert("CADPRO", {{"NUMLIC", fixture::integer(1)},
                               {"ITEM", fixture::integer(1)},
                               {"SUBEM", fixture::integer(1)},
                               {"CODIF", fixture::integer(1)},
                               {"VATO1", fixture::money("800.00")}});
}

struct Typing : test::WindowDesk {
    Typing() : window(dm, ui, reportError()) {
        test.write(writeBid);
        // Annex 06, year 2023, month 3; the last two fields are left empty.
        window.fields() = annexes::TypedDataFields{"06", "2023", "3", "", ""};
    }

    QString path() const { return folder() + "ROIN13TC06.XML"; }

    void open() {
        window.AbrirXML();
        window.resize(1300, 500);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The processes of the file's rows of a month, in the file's order.
    QStringList stored(int month) const {
        dataset::Dataset rows("stored");
        annexes::RegisterFile(path()).load(rows);
        // Only rows whose MES equals the month are kept; each is listed as "PROCESSO VALOR".
        rows.setFilter(QString("MES = %1").arg(month));
        QStringList out;
        for (rows.first(); !rows.eof(); rows.next())
            out << rows.fieldByName("PROCESSO").asString() + " " +
                       rows.fieldByName("VALOR").asString();
        return out;
    }

    annexes::TfrmDigitacaoXML window;
};

// Finds a column by its header text, returning -1 when no header matches, so the tests do not
// depend on column order.
int column(QTableView* grid, const char* name) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == name)
            return c;
    return -1;
}

} // namespace

// The window opens on the month pre-filled; Insert adds a row with the month's ANO and MES,
// the user types it, and closing the window writes it to the file.
TEST(TfrmDigitacaoXML, InsertTypeAndCloseWriteTheFile) {
    Typing t;
    t.open();
    EXPECT_EQ(t.window.windowTitle(), QString::fromUtf8("   Informações (QARVEL)"));
    QTableView* grid = t.window.GridXML;
    // Opening already writes the pre-fill to the file, so stored(3) holds the bid row, with 800.00
    // kept as 800.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, column(grid, "LICIT_MODALIDADE")).data().toString(), "CV");
    EXPECT_EQ(t.stored(3), QStringList{"1/2023 800"});
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor(239, 239, 230));
    EXPECT_EQ(grid->palette().color(QPalette::Highlight), QColor(247, 222, 156));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 4)).center());
    // Insert adds a row that already carries the window's ANO and MES.
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    const int row = grid->currentIndex().row();
    EXPECT_EQ(grid->model()->index(row, 0).data().toString(), "2023");
    EXPECT_EQ(grid->model()->index(row, 1).data().toString(), "3");
    test::typeInto(grid, row, column(grid, "PROCESSO"), "DIGITADO");
    // The row is taken from currentIndex because typing may move the current row.
    test::typeInto(grid, grid->currentIndex().row(), column(grid, "VALOR"), "1.234,5");
    test::typeInto(grid, grid->currentIndex().row(), column(grid, "LICIT_DATA"), "01/03/2023");
    EXPECT_EQ(t.stored(3), QStringList{"1/2023 800"}); // written when the window closes
    test::keepPicture(t.window, "TfrmDigitacaoXML");

    // RzBitBtn3 closes the window and writes the file; 1.234,5 is stored as 1234.5.
    QTest::mouseClick(t.window.RzBitBtn3, Qt::LeftButton);
    EXPECT_FALSE(t.window.isVisible());
    EXPECT_EQ(t.stored(3), (QStringList{"1/2023 800", "DIGITADO 1234.5"}));
    EXPECT_TRUE(t.errors.isEmpty()) << t.errors.join('\n').toStdString();
}

// Ctrl+Delete removes a row after asking; "Carregar Dados" replaces the month by a fresh
// pre-fill.
TEST(TfrmDigitacaoXML, DeleteAndCarregarDados) {
    Typing t;
    t.open();
    QTableView* grid = t.window.GridXML;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 4)).center());
    // The answer is scripted before Ctrl+Delete, which asks first; No keeps the row.
    t.ui.answer(data::question::DeleteRow, data::MessageButton::No);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->model()->rowCount(), 1);
    t.ui.answer(data::question::DeleteRow, data::MessageButton::Yes);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    QTest::keyClick(grid, Qt::Key_Down); // on an empty grid: a new row
    ASSERT_EQ(grid->model()->rowCount(), 1);
    test::typeInto(grid, 0, column(grid, "PROCESSO"), "NOVO");

    // Carregar Dados replaces the month with a fresh pre-fill: the typed NOVO row is dropped and
    // only the bid row remains, in both the grid and the file.
    QTest::mouseClick(t.window.BtnIni, Qt::LeftButton);
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, column(grid, "PROCESSO")).data().toString(), "1/2023");
    EXPECT_EQ(t.stored(3), QStringList{"1/2023 800"});
    EXPECT_TRUE(t.errors.isEmpty()) << t.errors.join('\n').toStdString();
}
