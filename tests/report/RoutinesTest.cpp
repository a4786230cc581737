/*
 * Exercises the report routines ExportaRelatorio, ImprimeRelatorio and CarregaLayout on a small
 * list grouped by ORGAO. It checks the PDFs they write through the text and info extracted from
 * them, the Portuguese messages of the ReportError they throw, and the print settings they leave
 * behind. ListReport owns both the MemoryDataSource and the Report that points at it, and each
 * test builds its own ListReport and TempDir.
 */
#include "report/core/ReportError.h"
#include "report/core/ReportRoutines.h"
#include "report/core/TemplateFile.h"
#include "tests/report/ReportBuilders.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace qarvel::report;
using namespace qarvel::test;

namespace {

// A report of two groups over three rows, ready to print.
struct ListReport {
    // The first group totals 1.234,56 - 1,25 = 1.233,31, and the second holds the single value
    // 1.000.000,00. The -125 row checks negative formatting. `source` is declared before `report`,
    // so it is built first and destroyed after the report that holds a pointer to it.
    MemoryDataSource source = listSource({{"01 CÂMARA", "A1", 1, 123456},
                                          {"01 CÂMARA", "A1", 2, -125},
                                          {"02 PREFEITURA", "B1", 3, 100000000}});
    Report report;

    ListReport() {
        ReportLayout layout = listLayout();
        addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"));
        report.setLayout(layout);
        // The name must match the pipeline "lista" set by listLayout.
        report.setPipeline(QStringLiteral("lista"), &source);
    }
};

} // namespace

// The device is set to Printer first to show that the export ignores it and that the settings come
// back as Screen afterwards.
TEST(Routines, ExportaRelatorioWritesAPdfWithExtractableBrazilianNumbers) {
    ListReport list;
    TempDir dir;
    const QString file = dir.file(QStringLiteral("ANEXO_05_IN13_03.PDF"));
    list.report.printSettings().device = DeviceType::Printer;
    ExportaRelatorio(list.report, QStringLiteral("PDF"), file);

    const QString text = pdfText(file, true);
    // These are the formatted values traced in ListReport, the grand total, and the page footer
    // text. Finding them shows the numbers are stored as extractable text.
    for (const char* expected :
         {"CABEÇALHO", "01 CÂMARA", "00001", "1.234,56", "-1,25", "1.233,31", "02 PREFEITURA",
          "1.000.000,00", "TOTAL GERAL", "1.001.233,31", "Página 1 de 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {file});
    // The document info is expected to carry a fixed title and author.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+VORN"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Korvante"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    // A4 is 595 by 842 points. The pattern accepts either fractional sizes or the rounded form.
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+595\\.\\d* x 841\\.\\d*|595 x 842"))))
        << info.toStdString();

    // Back on the preview with the print dialog on, whatever the device was.
    EXPECT_EQ(list.report.printSettings().device, DeviceType::Screen);
    EXPECT_TRUE(list.report.printSettings().showPrintDialog);
    // No ".tmp" file may remain beside the target after a successful export.
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".tmp")));
}

TEST(Routines, ExportaRelatorioRefusesOtherDevicesAndUnwritableFiles) {
    ListReport list;
    TempDir dir;
    try {
        // The device name "Printer" is refused as an export format.
        ExportaRelatorio(list.report, QStringLiteral("Printer"), dir.file(QStringLiteral("x.pdf")));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.text(), "O relatório não pode ser exportado para o dispositivo \"Printer\".");
    }
    try {
        // This call gets past the format check to the file error, which shows that lower-case
        // "pdf" is accepted as a format.
        ExportaRelatorio(list.report, QStringLiteral("pdf"),
                         dir.file(QStringLiteral("nao/ha/x.pdf")));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.text().startsWith("Não foi possível gravar o arquivo"))
            << e.text().toStdString();
    }
    // Even after both failures, the device is left as Screen.
    EXPECT_EQ(list.report.printSettings().device, DeviceType::Screen);
}

TEST(Routines, PrinterOutputRedirectedToAFileKeepsTheCopies) {
    ListReport list;
    TempDir dir;
    PrintSettings& settings = list.report.printSettings();
    settings.device = DeviceType::Printer;
    // The report fits on one page, so three copies give three pages in the redirected file and
    // three occurrences of TOTAL GERAL.
    settings.copies = 3;
    settings.printerRedirectFile = dir.file(QStringLiteral("impressora.pdf"));
    bool dialogShown = false;
    // The callback returns true and records that it ran. Redirecting to a file must skip it.
    list.report.setPrintDialog([&](QPrinter&) { return dialogShown = true; });
    ImprimeRelatorio(list.report, false, QStringLiteral("Anexo 05"), QStringLiteral("TDmAnexo05"));

    EXPECT_FALSE(dialogShown) << "no dialog for a file";
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {settings.printerRedirectFile});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << info.toStdString();
    const QString text = pdfText(settings.printerRedirectFile);
    EXPECT_EQ(text.count(QStringLiteral("TOTAL GERAL")), 3);
}

TEST(Routines, DevicesThatCannotPrintSaySo) {
    ListReport list;
    // With no printer of this name present, printing must fail with a message naming it instead of
    // printing nowhere.
    list.report.printSettings().device = DeviceType::Printer;
    list.report.printSettings().printerName = QStringLiteral("QARVEL_IMPRESSORA_INEXISTENTE");
    try {
        ImprimeRelatorio(list.report);
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.text(), "A impressora \"QARVEL_IMPRESSORA_INEXISTENTE\" não está disponível.");
    }

    // Screen output with no presenter set is refused. Once a presenter is set, it receives the
    // report itself and its single laid-out page, and is called once.
    list.report.printSettings().device = DeviceType::Screen;
    try {
        ImprimeRelatorio(list.report);
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.text(), "Não há tela de visualização disponível para o relatório.");
    }
    int shown = 0;
    list.report.setScreenPresenter([&](Report& report, const PageSet& pages) {
        EXPECT_EQ(&report, &list.report);
        EXPECT_EQ(pages.pageCount(), 1);
        ++shown;
    });
    ImprimeRelatorio(list.report);
    EXPECT_EQ(shown, 1);
}

TEST(Routines, CarregaLayoutUsesTheTemplateOnlyWhenItExists) {
    TempDir dir;
    const QString folder = dir.file(QStringLiteral("servidor/RTM/"));
    ListReport list;
    const ReportLayout builtIn = list.report.layout();

    // When the template file is missing, the folder is still created, the template path is
    // recorded, saveAsTemplate stays false and the built-in layout is kept.
    CarregaLayout(list.report, folder, QStringLiteral("QARVEL_05.RTM"));
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "the folder is created";
    EXPECT_EQ(list.report.templateFile(), folder + QStringLiteral("QARVEL_05.RTM"));
    EXPECT_FALSE(list.report.saveAsTemplate());
    EXPECT_TRUE(list.report.layout() == builtIn);

    ReportLayout changed = builtIn;
    changed.findItem(QStringLiteral("lblHeader"))->text = QStringLiteral("NOVO TÍTULO");
    TemplateFile::save(changed, folder + QStringLiteral("QARVEL_05.RTM"));
    Report other;
    // The trailing '/' is removed here to check that the routine adds the separator itself.
    // Because this template exists, it replaces the layout and turns saveAsTemplate on.
    CarregaLayout(other, folder.chopped(1), QStringLiteral("QARVEL_05.RTM"));
    EXPECT_TRUE(other.layout() == changed);
    EXPECT_TRUE(other.saveAsTemplate());

    QFile corrupt(folder + QStringLiteral("QARVEL_E1.RTM"));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    // The bytes start a valid header but stop inside the bands array, so the JSON is incomplete.
    corrupt.write("{\"format\": \"QARVEL-RTM\", \"version\": 1, \"body\": {\"bands\": [");
    corrupt.close();
    try {
        CarregaLayout(list.report, folder, QStringLiteral("QARVEL_E1.RTM"));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.text().endsWith("está danificado ou incompleto.")) << e.text().toStdString();
    }
    // The failed load must leave the layout already on the report untouched.
    EXPECT_TRUE(list.report.layout() == builtIn) << "a refused template changes nothing";
}

TEST(Routines, CarregaLayoutReportsAFolderItCannotCreate) {
    TempDir dir;
    // A plain file named "arquivo" takes the place where the directory would be created, so the
    // folder below it cannot be made.
    QFile blocker(dir.file(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Report report;
    const QString folder = dir.file(QStringLiteral("arquivo/RTM/"));
    try {
        CarregaLayout(report, folder, QStringLiteral("QARVEL_05.RTM"));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.text(), "Não é possível criar o diretório: " + folder);
    }
}
