#pragma once

#include "report/core/PageSet.h"

#include <QString>

namespace qarvel::cli {

// The filled pages as canonical text: one line per printed text, with the page, the item that
// printed it and its position in tenths of a millimetre.
QString pageDump(const report::PageSet& pages);
// The statements an annex ran, one line each after "SQL|<n>|", to follow the page dump.
QString sqlDump(const QStringList& statements);

// Writes bytes to an output: a regular file through a temporary file renamed into place, a
// device or pipe directly (see files::writeOutputFile); throws data::AppError.
void writeOutputFile(const QString& path, const QByteArray& bytes);

} // namespace qarvel::cli
