/*
 * Checks the spreadsheet export. datasetXlsx turns a Dataset and its sheet titles into workbook
 * bytes. The test reads those bytes back through Python's openpyxl, one
 * "coordinate|type|value|format" line per non-empty cell, and compares the list exactly. That
 * comparison checks the cell types, the number formats, where the titles, header and totals sit,
 * and that a text beginning with "=" stays text. The second test goes through the command-line
 * session with --xlsx and checks the exit code, the messages and the file left on disk.
 */
#include "package/SpreadsheetExport.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/ToolOutput.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Every cell of the workbook's first sheet as a spreadsheet program reads it back: one line
// "A1|type|value|number format" per cell that holds something.
const char* const kReadBack = R"(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            print("%s|%s|%s|%s" % (cell.coordinate, type(cell.value).__name__, cell.value,
                                   cell.number_format))
)";

// Blank lines are dropped, so the result has exactly one entry per non-empty cell. The test needs
// /usr/bin/python3 with openpyxl installed.
QStringList readBack(const QString& file) {
    // Debian's own interpreter, where python3-openpyxl installs.
    return test::toolOutput("/usr/bin/python3", {"-c", kReadBack, file})
        .split(u'\n', Qt::SkipEmptyParts);
}

// As with any ASSERT in a helper, a failed open only returns from this function.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Money and whole numbers are numbers, money in the format "#,##0.00"; dates are dates; texts
// stay texts, a formula too; the titles sit above the header and the totals below the rows.
TEST(SpreadsheetExport, CellsAreTypedAndMoneyHasTheNumberFormat) {
    dataset::Dataset rows;
    rows.createDataSet({{"NOME", dataset::FieldType::String, 60},
                        {"QTD", dataset::FieldType::Integer},
                        {"VALOR", dataset::FieldType::Currency},
                        {"TAXA", dataset::FieldType::Float},
                        {"DATA", dataset::FieldType::Date}});
    const struct {
        const char* name;
        const char* quantity;
        const char* value;
        const char* rate;
    } input[] = {{"=SOMA(A1:A9)", "-3", "1234567.89", "0.5"}, {"Obras", "7", "-0.39", ""}};
    for (const auto& row : input) {
        rows.append();
        rows.fieldByName("NOME").setAsString(QString::fromUtf8(row.name));
        rows.fieldByName("QTD").setAsString(row.quantity);
        rows.fieldByName("VALOR").setAsString(row.value);
        // An empty rate leaves TAXA unset, so row 7 has no D cell and the D total comes from row 6
        // alone.
        if (*row.rate)
            rows.fieldByName("TAXA").setAsString(row.rate);
        rows.fieldByName("DATA").setValue(QDate(2023, 3, 31));
        rows.post();
    }
    test::TempDir dir;
    const QString file = dir.path() + "anexo.xlsx";
    writeBytes(file, package::datasetXlsx(
                         rows, package::sheetTitles("Anexo 05 - Demonstrativo", "PORTO VELHO",
                                                    QString::fromUtf8("03 - Março"))));
    const QStringList cells = readBack(file);
    // The layout is titles in rows 1–3, an empty row 4, the header in row 5, data in rows 6–7 and
    // totals in row 8. C8 is 1234567.89 + (−0.39) = 1234567.5. QTD (−3 + 7 = 4) has no B8 cell, so
    // only the Currency and Float columns are totalled, and both use the money format.
    const QStringList expected{
        "A1|str|Anexo 05 - Demonstrativo|General",
        "A2|str|PORTO VELHO|General",
        QString::fromUtf8("A3|str|03 - Março|General"),
        "A5|str|NOME|General",
        "B5|str|QTD|General",
        "C5|str|VALOR|General",
        "D5|str|TAXA|General",
        "E5|str|DATA|General",
        "A6|str|=SOMA(A1:A9)|General",
        "B6|int|-3|General",
        "C6|float|1234567.89|#,##0.00",
        "D6|float|0.5|#,##0.00",
        "E6|datetime|2023-03-31 00:00:00|dd/mm/yyyy",
        "A7|str|Obras|General",
        "B7|int|7|General",
        "C7|float|-0.39|#,##0.00",
        "E7|datetime|2023-03-31 00:00:00|dd/mm/yyyy",
        "A8|str|TOTAL|General",
        "C8|float|1234567.5|#,##0.00",
        "D8|float|0.5|#,##0.00",
    };
    // The list must match exactly, so any extra cell, such as an integer total in B8, fails the
    // test.
    EXPECT_EQ(cells, expected) << cells.join(u'\n').toStdString();
}

// --xlsx writes a single annex's workbook; a path that cannot be written ends with the
// Portuguese message and code 5, and nothing is left behind.
TEST(SpreadsheetExport, TheCommandLineWritesAnAnnexWorkbook) {
    // The two allotments add up to 100.00 + 50.25 = 150.25, the total looked for below.
    test::TestInstallation test;
    test.write([](fixture::Scenario& s) {
        s.client(2023, "Porto Velho", "RO", "PREFEITURA");
        s.entity(1, "PREFEITURA", 1);
        s.unit("01", "002", "01", "0100201", "GABINETE");
        fixture::Scenario::Allotment a;
        a.dotac = "100.00";
        s.allotment(a);
        a.dotac = "50.25";
        s.allotment(a);
    });
    const struct {
        QString path;
        int code;
    } cases[] = {{test.root() + "a05.xlsx", cli::Success},
                 {test.root() + "nao-existe/a05.xlsx", cli::OtherError}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        cli::CliOptions options;
        // The test expects parseOptions to give a false result for this well-formed argument list.
        ASSERT_FALSE(cli::parseOptions(
            {"--pasta", test.root(), "--mes", "3", "--xlsx", c.path, "CheckBox5"}, options));
        QString messages;
        QTextStream log(&messages);
        // The session writes its messages into the QString through the QTextStream, and they are
        // printed if the exit code does not match.
        ASSERT_EQ(cli::CliSession(options, log).run(), c.code) << messages;
        if (c.code != cli::Success) {
            EXPECT_TRUE(messages.contains(QString::fromUtf8("Não foi possível gravar o arquivo")))
                << messages;
            // The failed run must not leave a partial workbook at the path.
            EXPECT_FALSE(QFile::exists(c.path));
            continue;
        }
        const QStringList cells = readBack(c.path);
        EXPECT_TRUE(cells.contains(QString::fromUtf8(
            "A1|str|Anexo 05 - Demonstrativo da Evolução e Execução Orçamentária|General")))
            << cells.join(u'\n').toStdString();
        // This picks every float cell in columns B to Z whose value is 150.25, the sum of the two
        // allotments. There must be at least one, and each must carry the money format.
        const QStringList totals =
            cells.filter(QRegularExpression("^[B-Z]\\d+\\|float\\|150.25\\|"));
        EXPECT_FALSE(totals.isEmpty()) << cells.join(u'\n').toStdString();
        for (const QString& total : totals)
            EXPECT_TRUE(total.endsWith("|#,##0.00")) << total.toStdString();
    }
}
