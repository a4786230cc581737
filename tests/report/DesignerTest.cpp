/*
 * Drives a DesignerWindow over a small grouped list report through its DesignDocument, its canvas
 * with simulated mouse input, its property panel, its preview and its save path. Most tests share
 * one fixture that builds the report and shows the window. Geometry checks convert millimetres to
 * canvas pixels through the canvas zoom and DPI. Each edit is checked against the document's
 * layout, the report's layout and a template file written to a temporary directory, and undo is
 * checked to count one step per edit or gesture. The last test runs the blocking runDesigner entry
 * point and closes its window from a timer.
 */
#include "report/core/TemplateFile.h"
#include "report/ui/DesignCanvas.h"
#include "report/ui/DesignerWindow.h"
#include "report/ui/PreviewWindow.h"
#include "report/ui/PropertyPanel.h"
#include "tests/report/ReportBuilders.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qarvel::report;
using namespace qarvel::report::ui;
using namespace qarvel::test;

namespace {

// Members are destroyed in reverse order, so the window goes before the report, and the report
// before the source whose address it holds as the "lista" pipeline. Two rows with different ORGAO
// values give the gOrgao group a break.
struct Designed {
    MemoryDataSource source = listSource({{"A", "A1", 1, 1000}, {"B", "B1", 2, 2000}});
    Report report;
    std::unique_ptr<DesignerWindow> window;

    Designed() {
        ReportLayout layout = listLayout();
        addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"));
        report.setLayout(layout);
        report.setPipeline(QStringLiteral("lista"), &source);
        window = std::make_unique<DesignerWindow>(report);
        window->show();
    }
    DesignDocument& doc() { return window->document(); }
    // Dereferences the lookup unchecked, so it is only for names the current body is known to
    // contain.
    QRectF geometry(const char* item) { return doc().item(QString::fromLatin1(item))->geometry; }
    // Zoom times logical dots per inch, divided by 25.4 mm per inch; at zoom 1 and 96 dpi this is
    // about 3.78 px per mm.
    double pixelsPerMm() {
        return window->canvas()->zoom() * window->canvas()->logicalDpiX() / 25.4;
    }
};

} // namespace

TEST(Designer, OpensWithEveryBandDrawnToScale) {
    Designed d;
    DesignCanvas* canvas = d.window->canvas();
    double previousBottom = 0;
    // Each band must be drawn at its height in mm times the scale, within 2 px, and start no
    // higher than the bottom of the previous band's bar, so bands stack downwards without overlap.
    for (const Band& band : d.report.layout().body.bands) {
        const QRect area = canvas->bandArea(band.name);
        EXPECT_NEAR(area.height(), band.height * d.pixelsPerMm(), 2) << band.name.toStdString();
        EXPECT_GE(area.top(), previousBottom);
        previousBottom = canvas->bandBar(band.name).bottom();
    }
    const QRect label = canvas->itemRect(QStringLiteral("lblHeader"));
    EXPECT_NEAR(label.width(), 100 * d.pixelsPerMm(), 1.5);
    // With no sub-reports the document offers only the main body.
    EXPECT_EQ(d.doc().bodyNames(), QStringList({"Relatório principal"}));
}

TEST(Designer, EditUndoAndSaveRoundTrip) {
    Designed d;
    TempDir dir;
    const QString file = dir.file(QStringLiteral("QARVEL_05.RTM"));
    d.report.setTemplateFile(file);
    // The expected layout gets the same edits as the document, so the saved file and the report's
    // layout can each be compared with it as a whole.
    ReportLayout expected = d.report.layout();

    DesignDocument& doc = d.doc();
    ASSERT_TRUE(doc.select(QStringLiteral("detValor")));
    ASSERT_TRUE(doc.moveSelection(10.3, 0.4)); // snaps to the 1 mm grid
    expected.findItem(QStringLiteral("detValor"))->geometry.translate(10, 0);
    ASSERT_TRUE(doc.setItemProperty(QStringLiteral("lblHeader"), ItemProperty::Text,
                                    QStringLiteral("ANEXO TC-05")));
    expected.findItem(QStringLiteral("lblHeader"))->text = QStringLiteral("ANEXO TC-05");
    ASSERT_TRUE(doc.setItemProperty(QStringLiteral("lblGeral"), ItemProperty::Bold, true));
    EXPECT_FALSE(doc.setItemProperty(QStringLiteral("lblGeral"), ItemProperty::Bold, true))
        << "no change, no undo step";
    // Undo removes only the last step, the bold change, so expected, which never had bold, matches
    // what is saved next while the text change and the move stay.
    ASSERT_TRUE(doc.undo());
    EXPECT_FALSE(doc.item(QStringLiteral("lblGeral"))->font.bold);
    ASSERT_TRUE(d.window->save());

    EXPECT_TRUE(TemplateFile::load(file) == expected);
    EXPECT_TRUE(d.report.layout() == expected) << "the report takes the saved layout";
    EXPECT_TRUE(d.report.saveAsTemplate());
    // After saving, the document no longer reports itself modified, yet the undone bold change can
    // still be redone.
    EXPECT_FALSE(doc.isModified());
    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(doc.item(QStringLiteral("lblGeral"))->font.bold);
}

TEST(Designer, MouseSelectsMovesAndResizesWithSnap) {
    Designed d;
    DesignCanvas* canvas = d.window->canvas();
    const double k = d.pixelsPerMm();
    const QRectF before = d.geometry("detValor");

    // A press at the item's centre selects it; the 7.4 mm drag, truncated to whole pixels, snaps
    // to 7 mm.
    const QPoint start = canvas->itemRect(QStringLiteral("detValor")).center();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(canvas, start + QPoint(int(7.4 * k), 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, start + QPoint(int(7.4 * k), 0));
    EXPECT_EQ(d.doc().selection(), QStringList({"detValor"}));
    EXPECT_EQ(d.geometry("detValor"), before.translated(7, 0));

    // Dragging from the bottom-right corner resizes instead of moving: 5.2 mm widens the item by 5
    // mm after snapping.
    const QPoint handle = canvas->itemRect(QStringLiteral("detValor")).bottomRight();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseMove(canvas, handle + QPoint(int(5.2 * k), 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, handle + QPoint(int(5.2 * k), 0));
    EXPECT_DOUBLE_EQ(d.geometry("detValor").width(), before.width() + 5);

    // Each gesture is one undo step.
    ASSERT_TRUE(d.doc().undo());
    EXPECT_EQ(d.geometry("detValor"), before.translated(7, 0));
    ASSERT_TRUE(d.doc().undo());
    EXPECT_EQ(d.geometry("detValor"), before);
    // Two undos empty the stack, so selecting by click added no undo step of its own.
    EXPECT_FALSE(d.doc().canUndo());
}

TEST(Designer, MultiSelectAlignAndBandHeight) {
    Designed d;
    DesignCanvas* canvas = d.window->canvas();
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier,
                      canvas->itemRect(QStringLiteral("detFicha")).center());
    // Ctrl+click adds to the selection, which keeps click order.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier,
                      canvas->itemRect(QStringLiteral("detValor")).center());
    EXPECT_EQ(d.doc().selection(), QStringList({"detFicha", "detValor"}));
    // Left alignment moves detValor to detFicha's left edge; a second call changes nothing and
    // returns false.
    ASSERT_TRUE(d.doc().alignSelection(Alignment::Left));
    EXPECT_DOUBLE_EQ(d.geometry("detValor").left(), d.geometry("detFicha").left());
    EXPECT_FALSE(d.doc().alignSelection(Alignment::Left)) << "already aligned";

    // A rectangle dragged over the page footer selects both of its items.
    const QRect footer = canvas->bandArea(QStringLiteral("bandFooter"));
    // Both corners are inset by one pixel so the drag stays inside the footer band's area.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, footer.topLeft() + QPoint(1, 1));
    QTest::mouseMove(canvas, footer.bottomRight() - QPoint(1, 1));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier,
                        footer.bottomRight() - QPoint(1, 1));
    EXPECT_EQ(d.doc().selection().size(), 2);
    EXPECT_TRUE(d.doc().selection().contains(QStringLiteral("sysPage")));

    // Dragging the detail band's bar down by 3 mm selects the band and grows it from its 5 mm to 8
    // mm.
    const QPoint bar = canvas->bandBar(QStringLiteral("bandDetail")).center();
    const int down = int(3 * d.pixelsPerMm());
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, bar);
    QTest::mouseMove(canvas, bar + QPoint(0, down));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, bar + QPoint(0, down));
    EXPECT_EQ(d.doc().selectedBand(), QStringLiteral("bandDetail"));
    EXPECT_DOUBLE_EQ(d.doc().body().band(BandKind::Detail)->height, 8);
}

TEST(Designer, AddDeleteAndReorderItems) {
    Designed d;
    d.doc().selectBand(QStringLiteral("bandSummary"));
    // A new item goes into the selected band, is named ppLabel1 and becomes the only selection.
    const QString added = d.window->addItem(ItemKind::Label);
    EXPECT_EQ(added, QStringLiteral("ppLabel1"));
    EXPECT_EQ(d.doc().bandOf(added)->name, QStringLiteral("bandSummary"));
    EXPECT_EQ(d.doc().selection(), QStringList({added}));

    // Item order inside a band is what bringForward changes: lblGeral swaps one place towards the
    // end.
    const auto order = [&] {
        QStringList names;
        for (const Item& item : d.doc().body().band(BandKind::Summary)->items)
            names << item.name;
        return names;
    };
    EXPECT_EQ(order(), QStringList({"lblGeral", "sumGeral", "ppLabel1"}));
    d.doc().select(QStringLiteral("lblGeral"));
    ASSERT_TRUE(d.doc().bringForward());
    EXPECT_EQ(order(), QStringList({"sumGeral", "lblGeral", "ppLabel1"}));
    ASSERT_TRUE(d.doc().deleteSelection());
    EXPECT_EQ(order(), QStringList({"sumGeral", "ppLabel1"}));
    // Undoing the delete puts lblGeral back at the place it had after bringForward.
    ASSERT_TRUE(d.doc().undo());
    EXPECT_EQ(order(), QStringList({"sumGeral", "lblGeral", "ppLabel1"}));

    // Property setters refuse a name already in use and a zero font size, returning false.
    EXPECT_FALSE(d.doc().setItemProperty(added, ItemProperty::Name, QStringLiteral("lblGeral")))
        << "names stay unique";
    EXPECT_FALSE(d.doc().setItemProperty(added, ItemProperty::FontSize, 0));
}

TEST(Designer, PropertyPanelEditsTheSelection) {
    Designed d;
    d.doc().select(QStringLiteral("lblHeader"));
    auto* text = d.window->properties()->findChild<QLineEdit*>(QStringLiteral("propText"));
    ASSERT_NE(text, nullptr);
    text->setText(QStringLiteral("NOVO TÍTULO"));
    // The text reaches the document through the editingFinished signal, emitted here as the widget
    // would on losing focus.
    emit text->editingFinished();
    EXPECT_EQ(d.doc().item(QStringLiteral("lblHeader"))->text, QStringLiteral("NOVO TÍTULO"));

    d.doc().select(QStringLiteral("detValor"));
    QApplication::processEvents(); // the panel of the previous selection goes
    auto* field = d.window->properties()->findChild<QComboBox*>(QStringLiteral("propField"));
    ASSERT_NE(field, nullptr);
    QStringList offered;
    for (int i = 0; i < field->count(); ++i)
        offered << field->itemText(i);
    // The field list offers the four columns of the "lista" pipeline.
    EXPECT_EQ(offered, QStringList({"ORGAO", "UNIDADE", "FICHA", "VALOR"}));
}

// A group header set to repeat on every page in the designer repeats in the preview's pages
// and keeps the option in the template it saves.
TEST(Designer, GroupHeaderSetToRepeatOnEveryPage) {
    Designed d;
    std::vector<ListRow> rows;
    for (int i = 1; i <= 60; ++i)
        rows.push_back({"A", "A1", i, 100});
    // Assigning new rows to the fixture's source keeps its address, so every pipeline pointing at
    // it sees the 60 rows.
    d.source = listSource(rows);
    // Selecting a group header band puts its repeat checkbox in the property panel.
    d.doc().selectBand(QStringLiteral("header_gOrgao"));
    auto* repeat =
        d.window->properties()->findChild<QCheckBox*>(QStringLiteral("propReprintHeader"));
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->text(), QStringLiteral("Repetir o cabeçalho em cada página"));
    EXPECT_FALSE(repeat->isChecked());
    repeat->click();
    EXPECT_TRUE(d.doc().layout().body.group(QStringLiteral("gOrgao"))->reprintHeader);

    // A separate report built from the layout's JSON form checks that the option survives
    // serialisation, not just the document's state.
    Report edited;
    edited.setLayout(
        TemplateFile::fromJson(TemplateFile::toJson(d.doc().layout()), QStringLiteral("x.RTM")));
    edited.setPipeline(QStringLiteral("lista"), &d.source);
    const PageSet pages = edited.layOut();
    ASSERT_EQ(pages.pageCount(), 2);
    // Page 2 opens with the page header, then the reprinted group header A.
    EXPECT_EQ(pages.texts(1).mid(0, 2), QStringList({"CABEÇALHO", "A"}));

    // Undo takes back the checkbox click as one step.
    d.doc().undo();
    EXPECT_FALSE(d.doc().layout().body.group(QStringLiteral("gOrgao"))->reprintHeader);
}

TEST(Designer, PreviewShowsTheEditedLayoutBeforeItIsSaved) {
    Designed d;
    d.doc().setItemProperty(QStringLiteral("lblHeader"), ItemProperty::Text,
                            QStringLiteral("RASCUNHO"));
    // The preview renders the document's unsaved layout, while the report keeps its original
    // header text.
    PreviewWindow* preview = d.window->preview();
    ASSERT_NE(preview, nullptr);
    preview->show();
    EXPECT_TRUE(preview->findText(QStringLiteral("RASCUNHO")));
    EXPECT_EQ(d.report.layout().findItem(QStringLiteral("lblHeader"))->text,
              QStringLiteral("CABEÇALHO"));
}

TEST(Designer, SubReportsAreEditedInTheirOwnBody) {
    MemoryDataSource lista = listSource({{"A", "A1", 1, 1000}});
    // An empty source with its own columns is connected as the "itens" pipeline.
    MemoryDataSource itens(
        {QStringLiteral("ORGAO"), QStringLiteral("ITEM"), QStringLiteral("VALOR")});
    Report report;
    report.setLayout(richLayout());
    report.setPipeline(QStringLiteral("lista"), &lista);
    report.setPipeline(QStringLiteral("itens"), &itens);
    DesignerWindow window(report);
    window.show();
    DesignDocument& doc = window.document();
    // Each sub-report is a separate body, and items are looked up only in the current one, so
    // subItem is found only after body 1 is chosen.
    ASSERT_EQ(doc.bodyNames(), QStringList({"Relatório principal", "Sub-relatório subItens"}));
    EXPECT_FALSE(doc.select(QStringLiteral("subItem"))) << "not in the main body";
    doc.setBodyIndex(1);
    ASSERT_TRUE(doc.select(QStringLiteral("subItem")));
    ASSERT_TRUE(doc.moveSelection(3, 0));
    TempDir dir;
    // saveAs writes the whole layout, sub-report body included, to the given file.
    window.saveAs(dir.file(QStringLiteral("x.RTM")));
    const ReportLayout saved = TemplateFile::load(dir.file(QStringLiteral("x.RTM")));
    EXPECT_DOUBLE_EQ(saved.findItem(QStringLiteral("subItem"))->geometry.x(), 3);
}

TEST(Designer, RunsUntilTheUserClosesIt) {
    Report report;
    report.setLayout(listLayout());
    bool shown = false;
    // A zero-delay timer fires only once an event loop runs, here inside runDesigner; it records
    // whether the designer window is visible and closes it so the call can return.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* designer = qobject_cast<DesignerWindow*>(widget)) {
                shown = designer->isVisible();
                designer->close();
            }
        }
    });
    runDesigner(report);
    EXPECT_TRUE(shown);
}
