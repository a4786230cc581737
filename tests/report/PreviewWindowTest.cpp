/*
 * Exercises PreviewWindow over a three-page list report: moving between pages with goToPage or the
 * page spin box, zooming the rendered page image, searching text across pages, printing and
 * exporting a PDF, and the modal preview that print shows once installWidgetDevices has been
 * called. ThreePages supplies the report, and inkedPixels measures how much of a rendered image is
 * dark.
 */
#include "report/ui/PreviewWindow.h"
#include "report/core/ReportError.h"
#include "report/ui/PageView.h"
#include "report/ui/ReportDevices.h"
#include "tests/report/ReportBuilders.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolOutput.h"

#include <QApplication>
#include <QFileInfo>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qarvel::report;
using namespace qarvel::report::ui;
using namespace qarvel::test;

namespace {

// 120 rows of 5 mm: three pages, 51 rows on each of the first two.
struct ThreePages {
    // Declared before report, so it is destroyed after it; the report keeps the source's address
    // from setPipeline.
    MemoryDataSource source;
    Report report;

    ThreePages() {
        std::vector<ListRow> rows;
        for (int i = 1; i <= 120; ++i)
            rows.push_back({"A", "A1", i, i * 100});
        source = listSource(rows);
        report.setLayout(listLayout());
        report.setPipeline(QStringLiteral("lista"), &source);
    }
};

int inkedPixels(const QImage& image) {
    int count = 0;
    // Samples every other pixel on both axes and counts those darker than mid-grey.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            count += qGray(image.pixel(x, y)) < 128;
    }
    return count;
}

} // namespace

TEST(PreviewWindow, NavigatesPagesAndZooms) {
    ThreePages data;
    PreviewWindow window(data.report, data.report.layOut());
    window.show();
    ASSERT_EQ(window.pageCount(), 3);
    EXPECT_EQ(window.currentPage(), 0);
    window.goToPage(2);
    EXPECT_EQ(window.currentPage(), 2);
    // The spin box counts pages from 1, while currentPage counts from 0.
    EXPECT_EQ(window.findChild<QSpinBox*>(QStringLiteral("pageBox"))->value(), 3);
    // A page past the end is ignored, and the view stays on page index 2.
    window.goToPage(7);
    EXPECT_EQ(window.currentPage(), 2);
    window.findChild<QSpinBox*>(QStringLiteral("pageBox"))->setValue(2);
    EXPECT_EQ(window.currentPage(), 1);

    window.setZoom(1);
    const QImage normal = window.pageView()->pageImage();
    window.setZoom(2);
    const QImage large = window.pageView()->pageImage();
    // Zoom 2 doubles the rendered width, within 1 %.
    EXPECT_NEAR(double(large.width()) / normal.width(), 2.0, 0.01);
    EXPECT_GT(inkedPixels(large), 1000) << "the page shows its texts";
}

TEST(PreviewWindow, FindsTextAcrossPages) {
    ThreePages data;
    PreviewWindow window(data.report, data.report.layOut());
    window.show();
    ASSERT_TRUE(window.findText(QStringLiteral("00060")));
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_EQ(window.foundPage(), 1);
    // Row 60 is the ninth row on the second page (60 − 51 = 9), so its top is 20 + 8 × 5 mm.
    EXPECT_DOUBLE_EQ(window.foundRect().top(), 20 + 8 * 5);

    // The same text again finds the next one, and comes back round to the first.
    ASSERT_TRUE(window.findText(QStringLiteral("página")));
    // The first search starts on the current page, 1; later ones go to the next hit and wrap from
    // page 2 back to 0.
    EXPECT_EQ(window.foundPage(), 1);
    ASSERT_TRUE(window.findText(QStringLiteral("página")));
    EXPECT_EQ(window.foundPage(), 2);
    ASSERT_TRUE(window.findText(QStringLiteral("página")));
    EXPECT_EQ(window.foundPage(), 0);

    // A miss returns false and clears the hit to page -1.
    EXPECT_FALSE(window.findText(QStringLiteral("não existe")));
    EXPECT_EQ(window.foundPage(), -1);
}

TEST(PreviewWindow, PrintsAndExportsThePagesItShows) {
    ThreePages data;
    TempDir dir;
    // Printing goes to this file, so its existence shows that print ran.
    data.report.printSettings().printerRedirectFile = dir.file(QStringLiteral("impresso.pdf"));
    PreviewWindow window(data.report, data.report.layOut());
    window.print();
    EXPECT_TRUE(QFileInfo::exists(data.report.printSettings().printerRedirectFile));

    const QString file = dir.file(QStringLiteral("exportado.pdf"));
    window.exportPdf(file);
    const QString out = pdfText(file);
    EXPECT_TRUE(out.contains(QStringLiteral("Página 3 de 3")));
    EXPECT_TRUE(out.contains(QStringLiteral("7.260,00"))) << "the grand total";
    // The folder falta is never created, so writing fails with ReportError.
    EXPECT_THROW(window.exportPdf(dir.file(QStringLiteral("falta/x.pdf"))), ReportError);
}

TEST(PreviewWindow, ScreenDeviceShowsThePreviewModally) {
    ThreePages data;
    installWidgetDevices(data.report);
    int pagesShown = 0;
    // Queued to run once print starts the modal preview's event loop; it reads the page count and
    // accepts, so print returns.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        pagesShown = preview->pageCount();
        preview->accept();
    });
    data.report.print();
    EXPECT_EQ(pagesShown, 3);
}
