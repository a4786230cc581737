/*
 * Sets a printer's paper from the report page size and draws every page with PageRenderer,
 * handling copies either in the driver or by repeating the pages.
 */
#include "report/core/PrinterOutput.h"

#include "report/core/PageRenderer.h"
#include "report/core/ReportError.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

namespace qarvel::report {

void setPrinterPage(QPrinter& printer, const QSizeF& size) {
    const bool landscape = size.width() > size.height();
    // The paper size is given in portrait with a separate orientation; for example, 297×210 mm
    // becomes 210×297 landscape, so fuzzy matching can find a standard paper.
    const QSizeF portrait = landscape ? size.transposed() : size;
    // Full page with zero margins makes page millimetres map directly onto the paper.
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

void printPages(const PageSet& pages, QPrinter& printer, int copies) {
    // A copy count below 1 is treated as 1.
    copies = std::max(copies, 1);
    if (!pages.pages.empty())
        setPrinterPage(printer, pages.pages.front().size);
    int passes = 1;
    printer.setCopyCount(copies);
    // When the driver cannot make copies itself, the whole page set is sent once per copy.
    if (!printer.supportsMultipleCopies())
        passes = copies;
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw ReportError(QStringLiteral("Não foi possível imprimir na impressora \"%1\".")
                              .arg(printer.printerName()));
    }
    const PageRenderer renderer(pages);
    // Printer dots per inch to dots per millimetre; for example, 600 dpi gives about 23.6.
    const double dotsPerMm = printer.resolution() / 25.4;
    bool first = true;
    for (int pass = 0; pass < passes; ++pass) {
        for (int page = 0; page < pages.pageCount(); ++page) {
            // A page break goes before every page but the very first, including between passes.
            if (!first)
                printer.newPage();
            first = false;
            renderer.render(painter, page, dotsPerMm);
        }
    }
    painter.end();
}

} // namespace qarvel::report
