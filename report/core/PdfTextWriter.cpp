/*
 * Turns text primitives into PDF content-stream operators that draw glyphs by index in fonts
 * registered with PdfFonts. The constructor measures each font style once. write() then picks one
 * of two paths: a direct one when the glyph table covers every character, or one where QTextLayout
 * shapes the text and each glyph is emitted at its laid-out position. Both paths share place() for
 * alignment and clipping, setColor() for the per-page fill colour state, and underline(). Each new
 * glyph is reported to PdfFonts with the characters it stands for. Coordinates stay in layout dots
 * until the moment they are written, when they become points.
 */
#include "report/core/PdfTextWriter.h"

#include "report/core/LayoutDevice.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace qarvel::report {

namespace {

// Dots to PDF points: 72 points per inch divided by the layout's dots per inch.
constexpr double kPointsPerDot = 72.0 / kLayoutDotsPerInch;
// What Qt's painter gives a line that is not wrapped.
constexpr double kUnwrappedLineWidth = 0x01000000;

void appendDots(QByteArray& out, double dots) {
    appendPdfNumber(out, dots * kPointsPerDot);
}

// Writes the glyph index as four uppercase hex digits for a <...> Tj string, keeping the low 16
// bits; for example, glyph 300 gives "012C".
void appendGlyph(QByteArray& out, quint32 glyph) {
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(glyph >> 12) & 0xF], digits[(glyph >> 8) & 0xF],
                         digits[(glyph >> 4) & 0xF], digits[glyph & 0xF]};
    out.append(hex, 4);
}

void appendRect(QByteArray& out, const QRectF& dots) {
    appendPdfRect(out, QRectF(dots.topLeft() * kPointsPerDot, dots.size() * kPointsPerDot));
}

// Opens a text object and selects font /F<n> at the given size; for example, font 3 at "9.5" gives
// "BT /F3 9.5 Tf ". The caller must close it with ET.
void beginText(QByteArray& out, int pdfFont, const QByteArray& size) {
    out += "BT /F";
    out += QByteArray::number(pdfFont);
    out += ' ';
    out += size;
    out += " Tf ";
}

// The y axis points down, so the text matrix turns glyphs upright again.
void moveTo(QByteArray& out, const QPointF& dots) {
    // Tm sets the text matrix absolutely, so each call replaces the previous position rather than
    // adding to it.
    out += "1 0 0 -1 ";
    appendDots(out, dots.x());
    out += ' ';
    appendDots(out, dots.y());
    out += " Tm ";
}

QByteArray sizeInPoints(const QRawFont& raw) {
    QByteArray size;
    // The pixel size is in layout dots; it is written in points with three decimals.
    appendPdfNumber(size, raw.pixelSize() * kPointsPerDot, 3);
    return size;
}

} // namespace

// Builds one Font per style, in the same order, so a primitive's font index addresses m_fonts
// directly. Metrics are measured on the layout device, so they are in the same dots as the boxes.
PdfTextWriter::PdfTextWriter(const std::vector<FontStyle>& fonts, PdfFonts& pdfFonts)
    : m_pdfFonts(pdfFonts) {
    for (const FontStyle& style : fonts) {
        Font font;
        font.glyphs = GlyphTable::of(style);
        const QFontMetricsF metrics(font.glyphs->font(), &layoutDevice());
        font.sizePoints = sizeInPoints(font.glyphs->rawFont());
        font.ascent = metrics.ascent();
        font.descent = metrics.descent();
        font.leading = metrics.leading();
        font.underlinePosition = metrics.underlinePos();
        font.lineWidth = metrics.lineWidth();
        font.underline = style.underline;
        m_fonts.push_back(std::move(font));
    }
}

void PdfTextWriter::write(QByteArray& content, const Primitive& text) {
    if (text.text.isEmpty() || m_fonts.empty())
        return;
    // An out-of-range index falls back to the first font; for example, font -1 or 7 with three
    // fonts uses font 0.
    const std::size_t index =
        text.font >= 0 && std::size_t(text.font) < m_fonts.size() ? std::size_t(text.font) : 0;
    Font& font = m_fonts[index];
    // The direct path needs a valid raw font and a table entry for every character; anything else
    // goes through shaping.
    if (font.glyphs->rawFont().isValid() && font.glyphs->covers(text.text))
        writeCovered(content, text, font);
    else
        writeShaped(content, text, font);
}

// Converts the box from millimetres to dots and offsets the text for alignment; left and top
// alignment keep offset 0. For example, a box 100 wide with text 60 wide gives xOffset 40 for
// AlignRight and 20 for AlignHCenter. Text wider than its box gets a negative offset.
PdfTextWriter::Placement PdfTextWriter::place(const Primitive& text, double width,
                                              double height) const {
    Placement placement;
    const QRectF& mm = text.rect;
    placement.box = QRectF(mm.x() * kLayoutDotsPerMm, mm.y() * kLayoutDotsPerMm,
                           mm.width() * kLayoutDotsPerMm, mm.height() * kLayoutDotsPerMm);
    const QRectF& box = placement.box;
    if (text.flags & Qt::AlignRight)
        placement.xOffset = box.width() - width;
    else if (text.flags & Qt::AlignHCenter)
        placement.xOffset = (box.width() - width) / 2;
    if (text.flags & Qt::AlignBottom)
        placement.yOffset = box.height() - height;
    else if (text.flags & Qt::AlignVCenter)
        placement.yOffset = (box.height() - height) / 2;
    // Clips only when the text overflows in either direction and TextDontClip is not set.
    placement.clip =
        !(text.flags & Qt::TextDontClip) && (box.width() < width || box.height() < height);
    return placement;
}

void PdfTextWriter::setColor(QByteArray& content, const QColor& color) {
    // An invalid colour counts as black.
    const QRgb rgb = color.isValid() ? color.rgb() : qRgb(0, 0, 0);
    if (m_colorSet && rgb == m_color)
        return;
    // The first colour of a page, when black, writes nothing, because the content stream starts
    // with a black fill; the state is still recorded so later changes compare against it.
    if (!m_colorSet && rgb == qRgb(0, 0, 0)) {
        m_colorSet = true;
        m_color = rgb;
        return;
    }
    appendPdfColor(content, QColor(rgb), "rg");
    m_color = rgb;
    m_colorSet = true;
}

void PdfTextWriter::writeCovered(QByteArray& content, const Primitive& text, Font& font) {
    const GlyphTable& glyphs = *font.glyphs;
    const double width = glyphs.width(text.text);
    // Vertical alignment treats the text as a single line, ascent plus descent high.
    const Placement placement = place(text, width, font.ascent + font.descent);
    const QPointF baseline(placement.box.x() + placement.xOffset,
                           placement.box.y() + placement.yOffset + font.ascent);
    // The PDF font is registered lazily on first use and cached in the Font, which is why this
    // path takes Font by non-const reference.
    if (font.pdfFont < 0)
        font.pdfFont = m_pdfFonts.fontFor(glyphs.rawFont());

    setColor(content, text.color);
    if (placement.clip) {
        // "q rect W n" saves the graphics state and sets the box as the clip without painting; the
        // Q written after the text restores both.
        content += "q ";
        appendRect(content, placement.box);
        content += " W n\n";
    }
    beginText(content, font.pdfFont, font.sizePoints);
    moveTo(content, baseline);
    content += '<';
    // Each QChar maps to one glyph. PdfFonts is told of each glyph's character only the first time
    // that glyph appears.
    for (const QChar c : text.text) {
        const quint32 glyph = glyphs.glyph(c);
        appendGlyph(content, glyph);
        if (!m_pdfFonts.knows(font.pdfFont, glyph))
            m_pdfFonts.use(font.pdfFont, glyph, QString(c));
    }
    content += "> Tj ET\n";
    // The underline is a filled path, so it is drawn after ET, outside the text object.
    if (font.underline)
        underline(content, font, baseline, width);
    if (placement.clip)
        content += "Q\n";
}

// Texts the table does not cover (other scripts, joined letters, several lines) are laid out
// by Qt as its painter would, and every glyph is placed where the layout put it.
void PdfTextWriter::writeShaped(QByteArray& content, const Primitive& text, const Font& font) {
    QString shown = text.text;
    // A single line turns CR and LF into spaces. Otherwise CRLF collapses first so it gives only
    // one break, and each LF becomes a LineSeparator that QTextLayout breaks on.
    if (text.flags & Qt::TextSingleLine) {
        shown.replace(u'\r', u' ');
        shown.replace(u'\n', u' ');
    } else {
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        shown.replace(u'\n', QChar::LineSeparator);
    }
    QTextLayout layout(shown, font.glyphs->font(), &layoutDevice());
    QTextOption option;
    // With manual wrap and the huge line width set below, lines break only at separators.
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // Starting at -leading puts the first line at ceil(0) = 0. Each later line starts at the
    // ceiling of the previous bottom plus leading; for example, with leading 2 and line height
    // 20.5, the second line starts at ceil(22.5) = 23.
    double height = -font.leading;
    double width = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kUnwrappedLineWidth);
        height = std::ceil(height + font.leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        // The block is as wide as its widest line, which is the width place() aligns and tests for
        // clipping.
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();

    const Placement placement = place(text, width, height);
    setColor(content, text.color);
    if (placement.clip) {
        content += "q ";
        appendRect(content, placement.box);
        content += " W n\n";
    }
    // Each line is aligned horizontally on its own, by its own advance; only the vertical offset
    // comes from the whole block.
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        double xOffset = 0;
        if (text.flags & Qt::AlignRight)
            xOffset = placement.box.width() - line.horizontalAdvance();
        else if (text.flags & Qt::AlignHCenter)
            xOffset = (placement.box.width() - line.horizontalAdvance()) / 2;
        // The origin is the block's top-left. The run positions from the layout already carry each
        // line's y and baseline.
        const QPointF origin(placement.box.x() + xOffset, placement.box.y() + placement.yOffset);
        // The line's own characters, used by writeRun to map glyphs back to text.
        const QString lineText = shown.mid(line.textStart(), line.textLength());
        for (const QGlyphRun& run : line.glyphRuns())
            writeRun(content, run, origin, lineText);
        // The underline sits at the line's top plus its ascent, which is the line's baseline.
        if (font.underline)
            underline(content, font, origin + QPointF(0, line.y() + line.ascent()),
                      line.horizontalAdvance());
    }
    if (placement.clip)
        content += "Q\n";
}

void PdfTextWriter::writeRun(QByteArray& content, const QGlyphRun& run, const QPointF& origin,
                             const QString& text) {
    // Each run may use a different raw font, for example a fallback font, so each run is
    // registered separately.
    const QRawFont raw = run.rawFont();
    if (!raw.isValid())
        return;
    const int pdfFont = m_pdfFonts.fontFor(raw);
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();

    // Mapping glyphs to text is done only when at least one glyph of the run is new to this PDF
    // font.
    bool allKnown = true;
    for (const quint32 glyph : glyphs)
        allKnown = allKnown && m_pdfFonts.knows(pdfFont, glyph);
    if (!allKnown) {
        // Which character a glyph draws: first the font's own map of each character; glyphs
        // that stand for several (ligatures) through their presentation forms.
        const QList<uint> characters = text.toUcs4();
        // Maps each character that the font draws with exactly one glyph, when that glyph occurs
        // in this run.
        for (const uint character : characters) {
            const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
            const QList<quint32> found = raw.glyphIndexesForString(one);
            if (found.size() == 1 && glyphs.contains(found[0]) &&
                !m_pdfFonts.knows(pdfFont, found[0]))
                m_pdfFonts.use(pdfFont, found[0], one);
        }
        // Tries the Latin ligature presentation forms so that a ligature glyph maps to its
        // decomposed letters. Glyph 0, the missing glyph, is skipped.
        for (char16_t form = 0xFB00; form <= 0xFB06; ++form) {
            const QList<quint32> found = raw.glyphIndexesForString(QString(QChar(form)));
            if (found.size() == 1 && found[0] != 0 && glyphs.contains(found[0]) &&
                !m_pdfFonts.knows(pdfFont, found[0]))
                m_pdfFonts.use(pdfFont, found[0], QChar(form).decomposition());
        }
        // Glyphs still without a character are registered with empty text. This runs last so it
        // cannot take the place of a real mapping.
        for (const quint32 glyph : glyphs) {
            if (!m_pdfFonts.knows(pdfFont, glyph))
                m_pdfFonts.use(pdfFont, glyph, QString());
        }
    }

    beginText(content, pdfFont, sizeInPoints(raw));
    // Every glyph gets its own Tm and Tj at the position the layout gave it, so shaping and
    // kerning survive without relying on PDF advance widths.
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        moveTo(content, origin + positions[i]);
        content += '<';
        appendGlyph(content, glyphs[i]);
        content += "> Tj ";
    }
    content += "ET\n";
}

void PdfTextWriter::underline(QByteArray& content, const Font& font, const QPointF& baseline,
                              double width) {
    // A filled bar of lineWidth thickness centred underlinePosition below the baseline; for
    // example, position 2 and width 1 fill from 1.5 to 2.5 below it.
    appendRect(content,
               QRectF(baseline.x(), baseline.y() + font.underlinePosition - font.lineWidth / 2,
                      width, font.lineWidth));
    content += " f\n";
}

} // namespace qarvel::report
