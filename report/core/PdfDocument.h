#pragma once

#include "report/core/PageSet.h"
#include "report/core/PdfDocumentInfo.h"
#include "report/core/PdfFonts.h"
#include "report/core/PdfObjects.h"
#include "report/core/PdfTextWriter.h"

#include <QByteArray>
#include <QHash>

#include <vector>

namespace qarvel::report {

// Writes laid-out pages as a PDF document directly, page by page: each text is one run of
// glyphs in an embedded subset of its font, so large reports stay small and quick to write.
class PdfDocument {
public:
    explicit PdfDocument(const std::vector<FontStyle>& fonts);

    void addPage(const Page& page);
    QByteArray finish(const PdfDocumentInfo& info);

private:
    void writeShape(QByteArray& content, const Primitive& shape);
    void writeImage(QByteArray& content, const Primitive& image);
    int imageObject(const QImage& image);

    PdfObjects m_objects;
    PdfFonts m_fonts;
    PdfTextWriter m_text;
    int m_pages = 0;
    int m_resources = 0;
    std::vector<int> m_pageObjects;
    QHash<qint64, int> m_imageByKey; // QImage::cacheKey() → image number
    std::vector<int> m_imageObjects;
};

} // namespace qarvel::report
