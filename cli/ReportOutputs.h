#pragma once

#include "data/format/Formatter.h"
#include "dataset/Dataset.h"
#include "report/core/PageSet.h"

#include <QString>

namespace qarvel::cli {

// The rows of an annex's main dataset as CSV for spreadsheets: ';' between fields, a header
// with the field names, money with a decimal comma, and a last row "TOTAL" with the sums of
// the money columns; a text a spreadsheet would take for a formula is marked as text. UTF-8
// with a byte-order mark.
QByteArray datasetCsv(const dataset::Dataset& rows, const format::Formatter& formatter);

// The filled pages as canonical text: one line per printed text, with the page, the item that
// printed it and its position in tenths of a millimetre.
QString pageDump(const report::PageSet& pages);
// The statements an annex ran, one line each after "SQL|<n>|", to follow the page dump.
QString sqlDump(const QStringList& statements);

// Writes bytes to an output: a regular file through a temporary file renamed into place, a
// device or pipe directly (see files::writeOutputFile); throws data::AppError.
void writeOutputFile(const QString& path, const QByteArray& bytes);

} // namespace qarvel::cli
