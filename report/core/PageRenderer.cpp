/*
 * Draws one laid-out page with a QPainter, turning millimetre coordinates into device dots by
 * multiplying by k. Fonts are built once from the page set's styles. While drawing, the current
 * font and text colour are cached, so the painter changes only when a text primitive needs a
 * different one.
 */
#include "report/core/PageRenderer.h"

#include <QPen>

namespace qarvel::report {

namespace {

QRectF scaled(const QRectF& rect, double k) {
    return QRectF(rect.x() * k, rect.y() * k, rect.width() * k, rect.height() * k);
}

QPen outline(const Primitive& p, double dotsPerMm) {
    if (p.penWidth <= 0)
        return QPen(Qt::NoPen);
    // Pen widths are in points: 1/72 inch.
    QPen pen(p.color.isValid() ? p.color : QColor(Qt::black));
    // Converts points to millimetres, then to dots: a 1 pt pen at 10 dots per mm is 1 × 25.4 / 72
    // × 10 ≈ 3.53 dots wide.
    pen.setWidthF(p.penWidth * 25.4 / 72.0 * dotsPerMm);
    return pen;
}

} // namespace

PageRenderer::PageRenderer(const PageSet& pages) : m_pages(pages) {
    for (const FontStyle& style : pages.fonts)
        m_fonts.push_back(style.toFont());
}

void PageRenderer::render(QPainter& painter, int page, double k) const {
    int currentFont = -1;
    QColor currentColor;
    painter.setPen(QPen(Qt::black));
    for (const Primitive& p : m_pages.pages.at(std::size_t(page)).primitives) {
        switch (p.kind) {
        case PrimitiveKind::Text:
            // A negative font index leaves the painter's font as it was.
            if (p.font != currentFont && p.font >= 0) {
                painter.setFont(m_fonts[std::size_t(p.font)]);
                currentFont = p.font;
            }
            if (p.color != currentColor) {
                painter.setPen(QPen(p.color));
                currentColor = p.color;
            }
            painter.drawText(scaled(p.rect, k), p.flags, p.text);
            break;
        case PrimitiveKind::Line:
            painter.setPen(outline(p, k));
            // Shapes replace the pen, so the cached text colour is cleared; the next text then
            // sets its pen again even if its colour matches.
            currentColor = QColor();
            painter.drawLine(p.rect.topLeft() * k, p.rect.bottomRight() * k);
            break;
        case PrimitiveKind::Rectangle:
        case PrimitiveKind::RoundedRectangle:
        case PrimitiveKind::Ellipse: {
            painter.setPen(outline(p, k));
            currentColor = QColor();
            painter.setBrush(p.fill.isValid() ? QBrush(p.fill) : QBrush(Qt::NoBrush));
            const QRectF rect = scaled(p.rect, k);
            if (p.kind == PrimitiveKind::Ellipse)
                painter.drawEllipse(rect);
            else if (p.kind == PrimitiveKind::RoundedRectangle)
                painter.drawRoundedRect(rect, 2 * k, 2 * k);
            else
                painter.drawRect(rect);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case PrimitiveKind::Image:
            painter.drawImage(scaled(p.rect, k), p.image);
            break;
        }
    }
}

} // namespace qarvel::report
