/*
 * Renders a page set to PDF bytes, repeating the whole set once per copy, and writes those bytes
 * to a named file. An empty name or a failed write becomes a ReportError.
 */
#include "report/core/PdfOutput.h"

#include "data/files/OutputFile.h"
#include "report/core/PdfDocument.h"
#include "report/core/ReportError.h"

#include <algorithm>

namespace qarvel::report {

QByteArray renderPdf(const PageSet& pages, const PdfDocumentInfo& info, int copies) {
    PdfDocument document(pages.fonts);
    // A document without pages is still one blank sheet, as printing it would give.
    if (pages.pages.empty())
        document.addPage(Page{QSizeF(210, 297), {}});
    // A copy count below 1 still gives one pass. Each copy repeats all pages in order, so 2 copies
    // of 3 pages give 1, 2, 3, 1, 2, 3.
    for (int copy = 0; copy < std::max(copies, 1); ++copy) {
        for (const Page& page : pages.pages)
            document.addPage(page);
    }
    return document.finish(info);
}

void writePdf(const PageSet& pages, const QString& fileName, const PdfDocumentInfo& info,
              int copies) {
    if (fileName.isEmpty())
        throw ReportError(QStringLiteral("Nenhum arquivo foi indicado para gravar o PDF."));
    const QByteArray bytes = renderPdf(pages, info, copies);
    // writeOutputFile returns a message on failure and nothing on success.
    if (const std::optional<QString> failure = files::writeOutputFile(fileName, bytes)) {
        throw ReportError(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, *failure));
    }
}

} // namespace qarvel::report
