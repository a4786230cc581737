/*
 * Turns laid-out pages into PDF objects. The constructor reserves numbers for the page tree and
 * the shared resource dictionary before any page exists, so every page object can point at them.
 * addPage turns one page's primitives into a content stream: text goes to the text writer, images
 * to cached image objects and shapes to path operators, with millimetres scaled to points. finish
 * must follow the last page. It writes the fonts, then the resources naming every font and image,
 * the page tree in the order pages were added, the catalog and the information dictionary, and
 * returns the file.
 */
#include "report/core/PdfDocument.h"

#include <QDateTime>

namespace qarvel::report {

namespace {

// 72 points per inch over 25.4 mm per inch, so 10 mm becomes about 28.35 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
// Control points of a quarter circle drawn as a Bézier curve.
constexpr double kKappa = 0.5522847498;

// Writes a millimetre value as points with up to two decimals; 100 mm comes out as 283.46.
void appendMm(QByteArray& out, double mm) {
    appendPdfNumber(out, mm * kPointsPerMm);
}

// Emits one coordinate pair followed by a path operator such as m (move to) or l (line to).
void appendPoint(QByteArray& out, double x, double y, const char* op) {
    appendMm(out, x);
    out += ' ';
    appendMm(out, y);
    out += ' ';
    out += op;
    out += '\n';
}

// A cubic Bézier segment: two control points and then the end point, which appendPoint finishes
// with the c operator.
void appendCurve(QByteArray& out, double x1, double y1, double x2, double y2, double x3,
                 double y3) {
    appendMm(out, x1);
    out += ' ';
    appendMm(out, y1);
    out += ' ';
    appendMm(out, x2);
    out += ' ';
    appendMm(out, y2);
    out += ' ';
    appendPoint(out, x3, y3, "c");
}

// A rectangle with corners rounded by radius r (millimetres), as a closed path.
void appendRoundedRect(QByteArray& out, const QRectF& r, double radius) {
    // The radius is clamped to half of each side independently. A 3 mm wide, 10 mm tall box with
    // radius 2 gets 1.5 mm horizontal corner radii and 2 mm vertical ones.
    const double rx = std::min(radius, r.width() / 2);
    const double ry = std::min(radius, r.height() / 2);
    // kx and ky are the control-point distances from the ends of each quarter arc. The path runs
    // from the top edge round the right, bottom and left sides, each a straight line and then an
    // arc into the next side.
    const double kx = rx * kKappa;
    const double ky = ry * kKappa;
    appendPoint(out, r.left() + rx, r.top(), "m");
    appendPoint(out, r.right() - rx, r.top(), "l");
    appendCurve(out, r.right() - rx + kx, r.top(), r.right(), r.top() + ry - ky, r.right(),
                r.top() + ry);
    appendPoint(out, r.right(), r.bottom() - ry, "l");
    appendCurve(out, r.right(), r.bottom() - ry + ky, r.right() - rx + kx, r.bottom(),
                r.right() - rx, r.bottom());
    appendPoint(out, r.left() + rx, r.bottom(), "l");
    appendCurve(out, r.left() + rx - kx, r.bottom(), r.left(), r.bottom() - ry + ky, r.left(),
                r.bottom() - ry);
    appendPoint(out, r.left(), r.top() + ry, "l");
    appendCurve(out, r.left(), r.top() + ry - ky, r.left() + rx - kx, r.top(), r.left() + rx,
                r.top());
    // h closes the subpath, so the stroke joins the last arc back to the starting point.
    out += "h\n";
}

// Four quarter arcs starting at the rightmost point, each with control points kappa times the
// half-axis away from its ends.
void appendEllipse(QByteArray& out, const QRectF& r) {
    const double rx = r.width() / 2;
    const double ry = r.height() / 2;
    const double cx = r.center().x();
    const double cy = r.center().y();
    const double kx = rx * kKappa;
    const double ky = ry * kKappa;
    appendPoint(out, cx + rx, cy, "m");
    appendCurve(out, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    appendCurve(out, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    appendCurve(out, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    appendCurve(out, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    out += "h\n";
}

// Fourteen digits from year to second, then Z for UTC, inside a literal string, as the
// /CreationDate entry expects.
QByteArray pdfDate(const QDateTime& utc) {
    return "(D:" + utc.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

} // namespace

// m_fonts is built on m_objects and m_text on m_fonts, so these members must stay declared in that
// order. The two reserved numbers come before any page, and their bodies are only written in
// finish.
PdfDocument::PdfDocument(const std::vector<FontStyle>& fonts)
    : m_fonts(m_objects), m_text(fonts, m_fonts) {
    m_pages = m_objects.reserve();
    m_resources = m_objects.reserve();
}

void PdfDocument::addPage(const Page& page) {
    // Page sizes arrive in millimetres; an A4 page of 210 x 297 becomes about 595.28 x 841.89
    // points.
    const double width = page.size.width() * kPointsPerMm;
    const double height = page.size.height() * kPointsPerMm;
    QByteArray content;
    content.reserve(16 * 1024);
    // Points, with the origin at the top-left corner and y down as in the page model;
    // Qt's pens have square caps and bevelled joins.
    content += "1 0 0 -1 0 ";
    // The matrix flips y and shifts the origin up by the page height, so y = 0 lands on the top
    // edge of the sheet.
    appendPdfNumber(content, height);
    content += " cm 2 J 2 j\n";
    m_text.startPage();
    // Primitives are written in list order, so later ones paint over earlier ones.
    for (const Primitive& p : page.primitives) {
        switch (p.kind) {
        case PrimitiveKind::Text:
            m_text.write(content, p);
            break;
        case PrimitiveKind::Image:
            writeImage(content, p);
            break;
        case PrimitiveKind::Line:
        case PrimitiveKind::Rectangle:
        case PrimitiveKind::RoundedRectangle:
        case PrimitiveKind::Ellipse:
            writeShape(content, p);
            break;
        }
    }
    // The content stream gets its number and is written before the page object that refers to it,
    // and the page's own number is reserved only afterwards.
    const int contents = m_objects.reserve();
    m_objects.writeStream(contents, QByteArray(), content);
    const int pageObject = m_objects.reserve();
    QByteArray body =
        "<< /Type /Page /Parent " + QByteArray::number(m_pages) + " 0 R /MediaBox [0 0 ";
    appendPdfNumber(body, width);
    body += ' ';
    appendPdfNumber(body, height);
    body += "] /Resources " + QByteArray::number(m_resources) + " 0 R /Contents " +
            QByteArray::number(contents) + " 0 R >>";
    m_objects.write(pageObject, body);
    // Kept in the order pages were added, which becomes the /Kids order in finish.
    m_pageObjects.push_back(pageObject);
}

// Shapes keep their colours and widths between q and Q, so the text's colour is not lost.
void PdfDocument::writeShape(QByteArray& content, const Primitive& shape) {
    // A non-positive pen width means no outline and lines never fill. A shape with neither draws
    // nothing and adds no q/Q pair.
    const bool stroke = shape.penWidth > 0;
    const bool fill = shape.kind != PrimitiveKind::Line && shape.fill.isValid();
    if (!stroke && !fill)
        return;
    content += "q\n";
    if (stroke) {
        // An invalid pen colour falls back to black.
        appendPdfColor(content, shape.color.isValid() ? shape.color : QColor(Qt::black), "RG");
        appendPdfNumber(content, shape.penWidth);
        content += " w\n";
    }
    if (fill)
        appendPdfColor(content, shape.fill, "rg");
    const QRectF& r = shape.rect;
    switch (shape.kind) {
    case PrimitiveKind::Line:
        appendPoint(content, r.left(), r.top(), "m");
        appendPoint(content, r.right(), r.bottom(), "l");
        break;
    case PrimitiveKind::Rectangle:
        // appendPdfRect takes points, so the rectangle is scaled here instead of going through
        // appendMm.
        appendPdfRect(content, QRectF(r.topLeft() * kPointsPerMm, r.size() * kPointsPerMm));
        content += '\n';
        break;
    case PrimitiveKind::RoundedRectangle:
        // The corner radius is a fixed 2 mm, clamped by appendRoundedRect for small boxes.
        appendRoundedRect(content, r, 2);
        break;
    case PrimitiveKind::Ellipse:
        appendEllipse(content, r);
        break;
    case PrimitiveKind::Text:
    case PrimitiveKind::Image:
        break;
    }
    // B fills and then strokes, S only strokes, f only fills; Q restores the state saved by q.
    content += stroke && fill ? "B\nQ\n" : stroke ? "S\nQ\n" : "f\nQ\n";
}

void PdfDocument::writeImage(QByteArray& content, const Primitive& image) {
    // A null image or an empty box draws nothing and creates no image object.
    if (image.image.isNull() || image.rect.isEmpty())
        return;
    const int number = imageObject(image.image);
    const QRectF& r = image.rect;
    // The image's unit square, its first row on top, onto the box of a y-down page.
    content += "q ";
    appendMm(content, r.width());
    content += " 0 0 ";
    // The negative height flips the image, and its origin goes to the bottom edge. A 40 x 20 mm
    // box at (10, 5) puts the unit square's origin at (10, 25) mm.
    appendMm(content, -r.height());
    content += ' ';
    appendMm(content, r.x());
    content += ' ';
    appendMm(content, r.y() + r.height());
    // /Im<number> names the entry that finish lists in the XObject resources.
    content += " cm /Im" + QByteArray::number(number) + " Do Q\n";
}

// The same image (the logo on every page) is stored once.
int PdfDocument::imageObject(const QImage& image) {
    // Images with the same cacheKey reuse the number given at first use.
    const auto found = m_imageByKey.constFind(image.cacheKey());
    if (found != m_imageByKey.constEnd())
        return found.value();

    // Rows are copied at width × 3 bytes each rather than as one buffer, because scanlines may
    // carry padding at their ends.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    const QByteArray size = " /Width " + QByteArray::number(image.width()) + " /Height " +
                            QByteArray::number(image.height()) + " /BitsPerComponent 8";

    QByteArray entries = " /Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size;
    // Transparency goes into a separate grey soft mask with one alpha byte per pixel, written
    // before the image object that names it.
    if (image.hasAlphaChannel()) {
        const QImage alpha = image.convertToFormat(QImage::Format_ARGB32);
        QByteArray opacity;
        opacity.reserve(qsizetype(alpha.width()) * alpha.height());
        for (int y = 0; y < alpha.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
            for (int x = 0; x < alpha.width(); ++x)
                opacity += char(qAlpha(line[x]));
        }
        const int mask = m_objects.reserve();
        m_objects.writeStream(
            mask, " /Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, opacity);
        entries += " /SMask " + QByteArray::number(mask) + " 0 R";
    }
    const int object = m_objects.reserve();
    m_objects.writeStream(object, entries, pixels);
    // Image numbers count images in order of first use, starting at 0, and match their index in
    // m_imageObjects.
    const int number = int(m_imageObjects.size());
    m_imageObjects.push_back(object);
    m_imageByKey.insert(image.cacheKey(), number);
    return number;
}

QByteArray PdfDocument::finish(const PdfDocumentInfo& info) {
    // Fonts are written first, since only now have all pages recorded the glyphs they used.
    m_fonts.writeAll();

    // Every page points at this one dictionary, so it lists all fonts and images of the document.
    QByteArray resources =
        "<< /ProcSet [/PDF /Text /ImageC] /Font << " + m_fonts.resources() + ">> /XObject << ";
    for (std::size_t i = 0; i < m_imageObjects.size(); ++i)
        resources += "/Im" + QByteArray::number(qsizetype(i)) + ' ' +
                     QByteArray::number(m_imageObjects[i]) + " 0 R ";
    resources += ">> >>";
    m_objects.write(m_resources, resources);

    QByteArray kids;
    for (const int page : m_pageObjects)
        kids += QByteArray::number(page) + " 0 R ";
    m_objects.write(m_pages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                 QByteArray::number(qsizetype(m_pageObjects.size())) + " >>");

    const int catalog = m_objects.reserve();
    m_objects.write(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(m_pages) + " 0 R >>");

    const int infoObject = m_objects.reserve();
    QByteArray infoBody = "<< /Title " + pdfTextString(info.title) + " /Author " +
                          pdfTextString(info.author) + " /Creator " + pdfTextString(info.creator);
    // Title and author are written even when empty; subject and keywords are left out when empty.
    if (!info.subject.isEmpty())
        infoBody += " /Subject " + pdfTextString(info.subject);
    if (!info.keywords.isEmpty())
        infoBody += " /Keywords " + pdfTextString(info.keywords);
    infoBody += " /Producer " + pdfTextString(QStringLiteral("QARVEL")) + " /CreationDate " +
                pdfDate(QDateTime::currentDateTimeUtc()) + " >>";
    m_objects.write(infoObject, infoBody);
    return m_objects.finish(catalog, infoObject);
}

} // namespace qarvel::report
