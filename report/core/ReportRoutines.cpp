/*
 * Glue routines that drive a Report: printing it, exporting it to a PDF file with fixed document
 * information, and pointing it at a template file inside a folder. Export changes the report's
 * shared PrintSettings for one print call and resets the device and dialog afterwards.
 */
#include "report/core/ReportRoutines.h"

#include "report/core/ReportError.h"

#include <QDir>
#include <QFileInfo>

namespace qarvel::report {

void ImprimeRelatorio(Report& report, bool, const QString&, const QString&) {
    report.print();
}

void setExportDocumentInfo(PrintSettings& settings) {
    settings.pdfAuthor = QStringLiteral("Korvante");
    settings.pdfTitle = QStringLiteral("VORN");
}

void ExportaRelatorio(Report& report, const QString& device, const QString& fileName) {
    const std::optional<DeviceType> type = deviceFromName(device);
    // A device name that deviceFromName does not know gives an empty optional, which also compares
    // unequal to Pdf and so throws.
    if (type != DeviceType::Pdf) {
        throw ReportError(
            QStringLiteral("O relatório não pode ser exportado para o dispositivo \"%1\".")
                .arg(device));
    }
    PrintSettings& settings = report.printSettings();
    // The destructor runs however the function is left, so a print that throws still puts the
    // device and the dialog back.
    struct Restore {
        PrintSettings& settings;
        ~Restore() {
            settings.device = DeviceType::Screen;
            settings.showPrintDialog = true;
        }
    } restore{settings};
    settings.showPrintDialog = false;
    settings.device = DeviceType::Pdf;
    settings.outputFile = fileName;
    setExportDocumentInfo(settings);
    report.print();
}

void CarregaLayout(Report& report, const QString& templateFolder, const QString& fileName) {
    if (!QFileInfo(templateFolder).isDir() && !QDir().mkpath(templateFolder))
        throw ReportError(QStringLiteral("Não é possível criar o diretório: ") + templateFolder);
    QString path = templateFolder;
    // Either separator counts: with fileName "x.rtm", "modelos" becomes "modelos/x.rtm" while
    // "modelos\" and "modelos/" only gain the name.
    if (!path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    path += fileName;
    // Set before the existence check, so a report whose file is missing still has that path as its
    // target.
    report.setTemplateFile(path);
    if (QFileInfo::exists(path)) {
        report.loadTemplate(path);
        report.setSaveAsTemplate(true);
    }
}

} // namespace qarvel::report
