#pragma once

#include "report/core/Report.h"

#include <QString>

namespace qarvel::report {

// Prints the report to the device set on it (preview or printer). The flag, the annex title
// and the module name are accepted so every caller looks the same; they are not used.
void ImprimeRelatorio(Report& report, bool flag = false, const QString& title = QString(),
                      const QString& moduleName = QString());

// Author "Korvante" and title "VORN", the document information of every exported annex.
void setExportDocumentInfo(PrintSettings& settings);

// Prints the report to a file without any dialog: device "PDF" with author "Korvante" and
// title "VORN". Afterwards the report is back on the screen device with the print dialog on.
// Throws ReportError for another device or a file that cannot be written.
void ExportaRelatorio(Report& report, const QString& device, const QString& fileName);

// Points the report at `fileName` in the template folder (which the caller resolved, and
// which is created when missing) and loads the template when the file exists; the report
// then saves back to it. Without the file the report keeps its built-in layout.
void CarregaLayout(Report& report, const QString& templateFolder, const QString& fileName);

} // namespace qarvel::report
