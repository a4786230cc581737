#pragma once

#include "data/format/Formatter.h"
#include "dataset/Dataset.h"

#include <QByteArray>

namespace qarvel::package {

// The rows of an annex's main dataset as CSV for spreadsheets: ';' between fields, a header
// with the field names, money with a decimal comma, and a last row "TOTAL" with the sums of
// the money columns; a text a spreadsheet would take for a formula is marked as text. UTF-8
// with a byte-order mark.
QByteArray datasetCsv(const dataset::Dataset& rows, const format::Formatter& formatter);

// A field of a ';'-separated line, quoted when it holds ';', '"' or a line break.
QString csvField(const QString& text);

} // namespace qarvel::package
