#pragma once

#include <QString>

namespace qarvel::report {

// The document information a PDF carries.
struct PdfDocumentInfo {
    QString title;
    QString author;
    QString creator = QStringLiteral("QARVEL");
    QString subject{};  // left out when empty
    QString keywords{}; // left out when empty
};

} // namespace qarvel::report
