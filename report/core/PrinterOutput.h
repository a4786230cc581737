#pragma once

#include "report/core/PageSet.h"

#include <QPrinter>

namespace qarvel::report {

// Sends the pages to a printer already chosen and set up. The printer makes the copies when
// it can; otherwise the pages are sent once per copy. Throws ReportError when the printer
// cannot start.
void printPages(const PageSet& pages, QPrinter& printer, int copies);

// Paper and orientation of the printer for pages of that size.
void setPrinterPage(QPrinter& printer, const QSizeF& pageSizeMm);

} // namespace qarvel::report
