#pragma once

#include "report/core/PageSet.h"

#include <QFont>
#include <QPainter>

#include <vector>

namespace qarvel::report {

// Draws laid-out pages with a painter: one renderer for the preview and the printer. PDF files
// are written by PdfDocument, which places every text where this renderer draws it.
class PageRenderer {
public:
    explicit PageRenderer(const PageSet& pages);

    // Draws a page with the painter's origin at the sheet's top-left corner, on a device of
    // dotsPerMm dots per millimetre. Font sizes follow the device's own resolution.
    void render(QPainter& painter, int page, double dotsPerMm) const;

private:
    const PageSet& m_pages;
    std::vector<QFont> m_fonts;
};

} // namespace qarvel::report
