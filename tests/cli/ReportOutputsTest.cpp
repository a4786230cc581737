/*
 * Exports rows through the CSV writer and checks each text cell. A text a spreadsheet would read
 * as a formula gets a leading apostrophe, and a cell holding quotes or the ";" separator is
 * wrapped in double quotes with its inner quotes doubled. Signed texts that read as numbers, such
 * as "-12,50", stay as they are.
 */
#include "cli/ReportOutputs.h"
#include "package/DatasetCsv.h"

#include <gtest/gtest.h>

using namespace qarvel;

TEST(ReportOutputs, TextsASpreadsheetWouldTakeForFormulasStayTexts) {
    dataset::Dataset rows;
    rows.createDataSet({{"NOME", dataset::FieldType::String, 60},
                        {"QTD", dataset::FieldType::Integer},
                        {"VALOR", dataset::FieldType::Currency}});
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
        {"+55 69 3421-0000", "'+55 69 3421-0000"},
        {"-2+3", "'-2+3"},
        {"@SOMA(A1:A9)", "'@SOMA(A1:A9)"},
        {"-", "'-"},
        {"-12,50", "-12,50"},
        {"+1.234,56", "+1.234,56"},
        {"Secretaria de Obras - Anexo", "Secretaria de Obras - Anexo"},
        {"", ""},
    };
    for (const auto& c : cases) {
        rows.append();
        rows.fieldByName("NOME").setAsString(QString::fromUtf8(c.text));
        // The numeric fields also hold negative values, and they come out with no apostrophe:
        // "-1.5" is written as "-1,50".
        rows.fieldByName("QTD").setAsString("-3");
        rows.fieldByName("VALOR").setAsString("-1.5");
        rows.post();
    }
    const QStringList lines =
        QString::fromUtf8(package::datasetCsv(rows, format::Formatter())).split("\r\n");
    // 9 cases plus the header, the total line and the empty piece after the final "\r\n" gives 12
    // lines.
    ASSERT_EQ(lines.size(), int(std::size(cases)) + 3); // header, rows, total, empty end
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines[int(i) + 1], QString::fromUtf8(cases[i].cell) + ";-3;-1,50")
            << cases[i].text;
    // QTD has no total. VALOR sums 9 × -1.5 = -13.50, written with a decimal comma.
    EXPECT_EQ(lines[int(std::size(cases)) + 1], "TOTAL;;-13,50");
}
