#pragma once

#include "report/core/FontStyle.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace qarvel::report {

enum class PrimitiveKind { Text, Line, Rectangle, RoundedRectangle, Ellipse, Image };

// How a one-line text met its box: as designed, in a smaller font, or cut with "…" because
// it did not fit even at the smallest size allowed.
enum class TextFit { AsDesigned, Shrunk, Cut };

// One positioned thing to draw. Coordinates are millimetres from the sheet's top-left corner.
// A line runs from rect.topLeft() to rect.bottomRight().
struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Text;
    QRectF rect;
    QString text;
    int font = -1;       // index into PageSet::fonts
    int flags = 0;       // Qt::AlignmentFlag and Qt::TextFlag for texts
    QColor color;        // text or outline colour
    double penWidth = 0; // points
    QColor fill;         // invalid: not filled
    QImage image;
    QString item; // name of the report item that printed it
    TextFit fit = TextFit::AsDesigned;
};

struct Page {
    QSizeF size; // millimetres
    std::vector<Primitive> primitives;
};

// The laid-out report: what the renderers draw and what tests look at.
struct PageSet {
    std::vector<Page> pages;
    std::vector<FontStyle> fonts;

    int pageCount() const { return int(pages.size()); }
    // The texts of a page in printing order.
    QStringList texts(int page) const;
    // The text primitives a named item printed on a page, in printing order.
    std::vector<const Primitive*> byItem(int page, const QString& item) const;
};

} // namespace qarvel::report
