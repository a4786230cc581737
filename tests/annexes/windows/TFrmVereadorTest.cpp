/*
 * Tests the councillors' subsidy register window on its own, over WindowDesk's data modules,
 * scripted user and page-keeping preview. Councillors sets the month fields that the main window
 * would pass, counts the modules handed to printed and shows the print button. Tests seed
 * VEREADOR_RO.XML through CouncillorsRegister::confirm, call open so that FormShow loads it, then
 * drive buttons and grid cells. They check the scripted messages, the grid, and stored, which
 * reads the file back through RegisterFile.
 */
#include "annexes/windows/TFrmVereador.h"
#include "annexes/in13/CouncillorsRegister.h"
#include "tests/annexes/windows/WindowDesk.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

struct Councillors : test::WindowDesk {
    // reportError collects what the buttons throw into errors, so a failed confirm shows up as an
    // entry there instead of escaping the test.
    Councillors() : window(context, reportError()) {
        window.fields.Tag = 3;
        window.fields.MesDescr = QString::fromUtf8("Março");
        window.fields.year = "2023";
        window.fields.monthBoxText = QString::fromUtf8("03 - Março");
        // Counts each module passed to the print hook, so a test can tell that printing reached
        // it.
        window.printed = [this](annexes::AnnexModule&) {
            ++printedModules;
        };
        // The print button is made visible by hand, as it appears when the main window opens Annex
        // 21.
        window.BtnImprimir->setVisible(true);
    }

    QString path() const { return folder() + "VEREADOR_RO.XML"; }

    void open() {
        // FormShow loads the file into the grid, so any seeding must come before open.
        window.FormShow();
        window.resize(1200, 500);
        window.show();
        // Waiting for exposure makes the mouse clicks and visualRect positions land on drawn
        // cells.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The stored register, one line per row.
    QStringList stored() const {
        // Reads the file independently of the window, so the checks show what was really saved
        // rather than what the grid holds.
        dataset::Dataset rows("stored");
        annexes::RegisterFile(path()).load(rows);
        QStringList out;
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList cells;
            for (int i = 0; i < rows.fieldCount(); ++i)
                cells << rows.field(i).asString();
            out << cells.join('|');
        }
        return out;
    }

    annexes::TFrmVereador window;
    int printedModules = 0;
};

} // namespace

// First use: an empty grid, Alter and Delete refuse, Include and Confirm create the file with
// what was typed through the masks, normalised.
TEST(TFrmVereador, IncludeTypeAndConfirmCreateTheFile) {
    Councillors c;
    c.open();
    EXPECT_EQ(c.window.windowTitle(), QString::fromUtf8("Cadastro de Subsídios a Vereadores"));
    // With no file yet, the grid starts empty.
    EXPECT_EQ(c.window.DBGrid1->model()->rowCount(), 0);
    // Alter and Delete on an empty grid each give one warning and change nothing.
    c.click(c.window.btnalterar);
    c.click(c.window.BtnExcluir);
    EXPECT_EQ(
        c.ui.transcript(),
        (QStringList{QString::fromUtf8("Atenção | Não existem registros para Alterar! -> OK"),
                     QString::fromUtf8("Atenção | Não existem registros para Excluir! -> OK")}));
    EXPECT_EQ(c.ui.messages()[0].icon, data::MessageIcon::Warning);

    // Include enters editing: Close turns into Cancel and only Confirm stays enabled.
    c.click(c.window.BtnIncluir);
    EXPECT_TRUE(c.window.editing());
    EXPECT_EQ(c.window.btnfechar->text(), "Cancela&r");
    for (QPushButton* b : {c.window.BtnIncluir, c.window.btnalterar, c.window.BtnExcluir,
                           c.window.BtnDuplicarReg, c.window.BtnImprimir})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(c.window.btnconfirmar->isEnabled());

    QTableView* grid = c.window.DBGrid1;
    // Each cell is typed as raw keys, so the masks act on them: 31032023 becomes 31/03/2023.
    test::typeInto(grid, 0, 0, "02");
    test::typeInto(grid, 0, 1, "31032023");
    test::typeInto(grid, 0, 2, "31032023");
    test::typeInto(grid, 0, 3, QString::fromUtf8("José Conceição"));
    test::typeInto(grid, 0, 4, "11122233344");
    test::typeInto(grid, 0, 5, "1500");
    test::typeInto(grid, 0, 6, "250,5");
    // Before confirming, the amounts stay as typed and the last column, the total, is empty.
    EXPECT_EQ(test::gridRows(grid),
              QStringList{QString::fromUtf8("02|31/03/2023|31/03/2023|José Conceição|11122233344|"
                                            "1500|250,5|")});
    // Nothing is written until Confirm.
    EXPECT_FALSE(QFileInfo::exists(c.path()));

    // The transcript is cleared so the check below sees only the save message.
    c.ui.clear();
    c.click(c.window.btnconfirmar);
    EXPECT_EQ(c.ui.transcript(),
              QStringList{QString::fromUtf8("Atenção | Arquivo Salvo com Sucesso! -> OK")});
    // Saving normalises the row: accents are stripped, amounts get two decimals with a dot, and
    // the total is the sum, 1500.00 + 250.50 = 1750.50.
    EXPECT_EQ(c.stored(), QStringList{"02|31/03/2023|31/03/2023|Jose Conceicao|11122233344|"
                                      "1500.00|250.50|1750.50"});
    // After saving, the grid shows the normalised row read back, total included.
    EXPECT_EQ(test::gridRows(grid), QStringList{"02|31/03/2023|31/03/2023|Jose Conceicao|"
                                                "11122233344|1500.00|250.50|1750.50"});
    EXPECT_FALSE(c.window.editing());
    EXPECT_EQ(c.window.btnfechar->text(), "Fecha&r");
    EXPECT_TRUE(c.errors.isEmpty()) << c.errors.join('\n').toStdString();
    test::keepPicture(c.window, "TFrmVereador");
}

// Browsing does not edit; Alter edits, Cancel reads the file again; a bad amount keeps the
// window editing and the file as it was; a date that does not exist is refused.
TEST(TFrmVereador, AlterCancelAndRefusedValues) {
    Councillors c;
    // The register is used only to seed the file with two March rows, ANA and BIA.
    annexes::CouncillorsRegister reg(c.path());
    {
        dataset::Dataset rows("seed");
        for (const dataset::FieldDef& def : annexes::TDmCadastros::vereadorFields())
            rows.addField(def);
        rows.createDataSet();
        for (const char* name : {"ANA", "BIA"}) {
            rows.append();
            rows.fieldByName("subNomeVereador").setAsString(name);
            rows.fieldByName("subMesAnoReferencia").setAsDate(QDate(2023, 3, 31));
            rows.fieldByName("subMensal").setAsString("100.00");
            rows.post();
        }
        reg.confirm(rows);
    }
    // The saved bytes are kept to show later that a refused confirm leaves the file untouched.
    const QByteArray before = [&c] {
        QFile f(c.path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    c.open();
    QTableView* grid = c.window.DBGrid1;
    ASSERT_EQ(grid->model()->rowCount(), 2);
    const QPoint cell = grid->visualRect(grid->model()->index(0, 3)).center();
    // A double click while browsing opens no editor, so the grid is read-only outside editing.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_FALSE(grid->viewport()->findChild<QLineEdit*>()); // browsing: read-only

    c.click(c.window.btnalterar);
    test::typeInto(grid, 1, 3, "BEATRIZ");
    // 31022023 is 31 February, which does not exist, so the cell is refused with a message.
    test::typeInto(grid, 0, 2, "31022023");
    EXPECT_EQ(c.ui.messages().back().text, QString::fromUtf8("Data inválida, favor redigitá-la."));
    // While editing, btnfechar cancels, and the file is read again, so BEATRIZ goes back to BIA.
    c.click(c.window.btnfechar); // Cancelar
    EXPECT_FALSE(c.window.editing());
    EXPECT_EQ(grid->model()->index(1, 3).data().toString(), "BIA");

    c.click(c.window.btnalterar);
    // 1.23,4 has a misplaced thousands separator, so Confirm throws; reportError records it and
    // the window keeps editing.
    test::typeInto(grid, 0, 5, "1.23,4");
    c.click(c.window.btnconfirmar);
    ASSERT_EQ(c.errors.size(), 1);
    EXPECT_TRUE(c.errors[0].contains("1.23,4"));
    EXPECT_TRUE(c.window.editing());
    QFile f(c.path());
    f.open(QIODevice::ReadOnly);
    // The refused confirm left the file byte for byte as it was.
    EXPECT_EQ(f.readAll(), before);

    // Closing while editing asks first; No keeps the window and what was typed.
    c.ui.answer(data::question::DiscardRegisterChanges, data::MessageButton::No);
    c.window.close();
    EXPECT_TRUE(c.window.isVisible());
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), "1.23,4");
}

// Delete keeps the other rows with their months; Duplicate copies the current row; a click on
// a title sorts; odd records and the selected cell have their colours.
TEST(TFrmVereador, DeleteDuplicateSortAndColours) {
    Councillors c;
    {
        dataset::Dataset rows("seed");
        for (const dataset::FieldDef& def : annexes::TDmCadastros::vereadorFields())
            rows.addField(def);
        rows.createDataSet();
        // The three rows differ in month or year, so the checks after Delete can see that each
        // keeps its own reference date.
        const struct {
            const char* name;
            QDate reference;
        } seed[] = {
            {"CAIO", QDate(2023, 3, 31)}, {"ANA", QDate(2023, 4, 30)}, {"BIA", QDate(2022, 3, 31)}};
        for (const auto& s : seed) {
            rows.append();
            rows.fieldByName("subNomeVereador").setAsString(s.name);
            rows.fieldByName("subMesAnoReferencia").setAsDate(s.reference);
            rows.fieldByName("subMensal").setAsString("1.00");
            rows.post();
        }
        annexes::CouncillorsRegister(c.path()).confirm(rows);
    }
    c.open();
    QTableView* grid = c.window.DBGrid1;
    // The first record has the alternate background and the second none, so colours alternate
    // starting with the first.
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor(234, 244, 234));
    EXPECT_FALSE(grid->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(grid->palette().color(QPalette::Highlight), QColor(255, 204, 102));
    // Built alone, the grid has no tag; the main window sets it to 99.
    EXPECT_EQ(grid->property("tag"), QVariant()); // the main window marks it

    // A click five pixels into the name header sorts by name in ascending order.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
    QStringList names;
    for (int r = 0; r < 3; ++r)
        names << grid->model()->index(r, 3).data().toString();
    EXPECT_EQ(names, (QStringList{"ANA", "BIA", "CAIO"}));

    // After sorting, row 1 is BIA, so BIA is the row that gets deleted.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 3)).center());
    // Delete saves at once, with no confirmation step, and reports the save as a warning.
    c.click(c.window.BtnExcluir);
    EXPECT_EQ(c.ui.messages().back().text, "Arquivo Salvo com Sucesso!");
    EXPECT_EQ(c.ui.messages().back().icon, data::MessageIcon::Warning);
    // The file now holds ANA (30/04/2023) and CAIO (31/03/2023) in sorted order, each with its own
    // month.
    const QStringList afterDelete = c.stored();
    ASSERT_EQ(afterDelete.size(), 2);
    EXPECT_TRUE(afterDelete[0].contains("30/04/2023|ANA")) << afterDelete[0].toStdString();
    EXPECT_TRUE(afterDelete[1].contains("31/03/2023|CAIO")) << afterDelete[1].toStdString();

    // Row 1 is now CAIO; Duplicate appends a copy of it at the end of the file.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 3)).center());
    c.click(c.window.BtnDuplicarReg);
    const QStringList afterCopy = c.stored();
    ASSERT_EQ(afterCopy.size(), 3);
    EXPECT_EQ(afterCopy[2], afterCopy[1]);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_TRUE(c.errors.isEmpty()) << c.errors.join('\n').toStdString();
}

// Print lists March of the file and asks whether to publish; the module reaches the main
// window's hook.
TEST(TFrmVereador, PrintsTheMonthFromTheFileAndAsksToPublish) {
    Councillors c;
    {
        dataset::Dataset rows("seed");
        for (const dataset::FieldDef& def : annexes::TDmCadastros::vereadorFields())
            rows.addField(def);
        rows.createDataSet();
        // ANA is dated in March and BIA in April; with Tag 3, only March is printed.
        for (const auto& [name, month] :
             std::initializer_list<std::pair<const char*, int>>{{"ANA", 3}, {"BIA", 4}}) {
            rows.append();
            rows.fieldByName("subNomeVereador").setAsString(name);
            rows.fieldByName("subMesAnoReferencia").setAsDate(QDate(2023, month, 28));
            rows.fieldByName("subMensal").setAsString("1500");
            rows.post();
        }
        annexes::CouncillorsRegister(c.path()).confirm(rows);
    }
    c.open();
    c.ui.answer(data::question::Publish, data::MessageButton::No);
    c.click(c.window.BtnImprimir);
    // One preview was made and one module reached the print hook.
    EXPECT_EQ(c.previews, 1);
    EXPECT_EQ(c.printedModules, 1);
    EXPECT_EQ(c.texts("ppDBMemo2"), QStringList{"ANA"});
    // The stored 1500 prints as 1.500,00.
    EXPECT_EQ(c.texts("ppVariable1"), QStringList{"1.500,00"});
    // Publish was answered No, so the print ends as Printed, and the last message is the Publish
    // question.
    EXPECT_EQ(c.window.lastPrint, annexes::RunResult::Printed);
    EXPECT_EQ(c.ui.messages().back().id, data::question::Publish);

    // Outside editing, btnfechar closes the window.
    c.click(c.window.btnfechar);
    EXPECT_FALSE(c.window.isVisible());
}
