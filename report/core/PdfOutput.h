#pragma once

#include "report/core/PageSet.h"
#include "report/core/PdfDocumentInfo.h"

#include <QByteArray>
#include <QString>

namespace qarvel::report {

// The pages as a PDF document, `copies` times over, with text that can be extracted.
QByteArray renderPdf(const PageSet& pages, const PdfDocumentInfo& info, int copies = 1);

// Writes the PDF through a temporary file renamed into place, so a failure never leaves a
// half-written file; a device or pipe is written directly (see files::writeOutputFile).
// Throws ReportError when the file cannot be written.
void writePdf(const PageSet& pages, const QString& fileName, const PdfDocumentInfo& info,
              int copies = 1);

} // namespace qarvel::report
