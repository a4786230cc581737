/*
 * Checks the LayoutProgress hooks of Report. The first callback receives the number of pages laid
 * out after each page. The second is polled during layout, and once it returns true, layOut throws
 * LayoutCancelled. A cancelled print throws that same exception, not a ReportError, and leaves no
 * output file. rows builds the list source both tests share.
 */
#include "report/core/Report.h"
#include "report/core/ReportError.h"
#include "tests/report/ReportBuilders.h"
#include "tests/support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qarvel::report;
using namespace qarvel::test;

namespace {

// count rows sharing the same first two values, numbered 1 to count, each with 100.
MemoryDataSource rows(int count) {
    std::vector<ListRow> list;
    for (int i = 1; i <= count; ++i)
        list.push_back({"A", "A1", i, 100});
    return listSource(list);
}

} // namespace

TEST(LayoutProgress, EveryPageIsToldAndTheLayoutStopsWhenAsked) {
    MemoryDataSource source = rows(200); // 51 rows a page: 4 pages
    Report report;
    report.setLayout(listLayout());
    report.setPipeline(QStringLiteral("lista"), &source);

    std::vector<int> told;
    report.setLayoutProgress(LayoutProgress{[&told](int pages) { told.push_back(pages); }, {}});
    EXPECT_EQ(report.layOut().pageCount(), 4);
    EXPECT_EQ(told, std::vector<int>({1, 2, 3, 4}));

    told.clear();
    int asked = 0;
    // Stops once page 2 was announced, so no third page is reported; asked counts the polls, and
    // the test expects at least two.
    report.setLayoutProgress(LayoutProgress{[&told](int pages) { told.push_back(pages); },
                                            [&] {
                                                ++asked;
                                                return !told.empty() && told.back() == 2;
                                            }});
    EXPECT_THROW(report.layOut(), LayoutCancelled);
    EXPECT_EQ(told, std::vector<int>({1, 2}));
    EXPECT_GE(asked, 2);
}

// A cancelled print reaches no device: no PDF is left behind, not even an empty one, and the
// cancellation is no report error.
TEST(LayoutProgress, ACancelledPrintWritesNothing) {
    TempDir dir;
    const QString file = dir.file(QStringLiteral("cancelado.pdf"));
    MemoryDataSource source = rows(200);
    Report report;
    report.setLayout(listLayout());
    report.setPipeline(QStringLiteral("lista"), &source);
    report.printSettings().device = DeviceType::Pdf;
    report.printSettings().outputFile = file;
    // No page callback, and a stop request at the very first poll.
    report.setLayoutProgress(LayoutProgress{{}, [] {
                                                return true;
                                            }});
    try {
        report.print();
        FAIL() << "the layout went on";
    } catch (const ReportError&) {
        FAIL() << "a cancellation is no error";
    } catch (const LayoutCancelled&) {
    }
    EXPECT_FALSE(QFile::exists(file));
}
