#pragma once

#include "report/core/PdfDocumentInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qarvel::package {

// One PDF made of `front` and then every page of each file of `files`, in order, the pages
// copied as they are (nothing is drawn again), with `info` as its document information.
// Throws data::AppError, in Portuguese, when a file cannot be read as a PDF.
QByteArray joinPdfs(const QByteArray& front, const QStringList& files,
                    const report::PdfDocumentInfo& info);

} // namespace qarvel::package
