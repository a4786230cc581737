#pragma once

#include "report/core/PageSet.h"
#include "report/core/ReportLayout.h"

#include <QSet>
#include <QStringList>

namespace qarvel::history {

// The items whose texts are not the annex's content: those of the page header and footer
// bands and the system variables (print date, page numbers), which change with every
// printing.
QSet<QString> repeatingItems(const report::ReportLayout& layout);

// The lines an annex printed, as text: the texts printed at the same height of a page, left to
// right, joined with " | ", page after page; the `skipped` items are left out.
QStringList printedLines(const report::PageSet& pages, const QSet<QString>& skipped);

// SHA-256 of the lines, in hexadecimal: the identity of what a document prints.
QString linesHash(const QStringList& lines);

} // namespace qarvel::history
