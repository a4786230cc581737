#pragma once

#include <QByteArray>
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

// Qt's PDF writer sets the title and the creator but has no author, subject or keywords: this
// appends an incremental update that replaces the document information dictionary with one
// holding them all. A PDF whose trailer cannot be read comes back unchanged.
QByteArray withDocumentInfo(const QByteArray& pdf, const PdfDocumentInfo& info);

} // namespace qarvel::report
