#pragma once

#include "report/core/GlyphTable.h"
#include "report/core/PageSet.h"
#include "report/core/PdfFonts.h"

#include <QByteArray>
#include <QGlyphRun>

#include <memory>
#include <vector>

namespace qarvel::report {

// Writes the PDF content that draws a text primitive where Qt's painter would draw it: aligned
// in its box, clipped to it when it does not fit, underlined when its font is. Content units
// are points with the origin at the sheet's top-left corner and y growing downwards.
class PdfTextWriter {
public:
    PdfTextWriter(const std::vector<FontStyle>& fonts, PdfFonts& pdfFonts);

    // Colour state belongs to a content stream: each page starts black.
    void startPage() { m_colorSet = false; }
    void write(QByteArray& content, const Primitive& text);

private:
    struct Font {
        std::shared_ptr<const GlyphTable> glyphs;
        int pdfFont = -1; // registered on first use
        QByteArray sizePoints;
        double ascent = 0;
        double descent = 0;
        double leading = 0;
        double underlinePosition = 0;
        double lineWidth = 0;
        bool underline = false;
    };
    struct Placement {
        QRectF box; // layout dots
        double xOffset = 0;
        double yOffset = 0;
        bool clip = false;
    };

    Placement place(const Primitive& text, double width, double height) const;
    void writeCovered(QByteArray& content, const Primitive& text, Font& font);
    void writeShaped(QByteArray& content, const Primitive& text, const Font& font);
    void writeRun(QByteArray& content, const QGlyphRun& run, const QPointF& origin,
                  const QString& text);
    void setColor(QByteArray& content, const QColor& color);
    void underline(QByteArray& content, const Font& font, const QPointF& baseline, double width);

    std::vector<Font> m_fonts;
    PdfFonts& m_pdfFonts;
    QRgb m_color = 0;
    bool m_colorSet = false;
};

} // namespace qarvel::report
