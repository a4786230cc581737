#pragma once

#include "package/FrontMatter.h"

#include <QByteArray>

#include <vector>

namespace qarvel::package {

struct AnnexOutcome;

// The package's summary for spreadsheets (';', UTF-8 with a byte-order mark): one line per
// annex with its code, title, status, pages, first page in the merged document, files and
// why it is not there.
QByteArray summaryCsv(const std::vector<AnnexOutcome>& annexes,
                      const std::vector<IndexLine>& index);

} // namespace qarvel::package
