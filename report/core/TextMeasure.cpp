/*
 * Measures text in millimetres using font metrics bound to the layout device. Each font index
 * addresses four parallel vectors: style, glyph table, QFont and metrics. add appends to all four
 * together, so they always stay the same length. width uses the glyph table when it covers every
 * character and falls back to QFontMetricsF otherwise. elided and the fast path of wrap both build
 * on these widths. resized only ever appends, so font indices handed out earlier stay valid.
 */
#include "report/core/TextMeasure.h"

#include "report/core/LayoutDevice.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace qarvel::report {

namespace {

// Qt's text layout works in 1/64 of a dot.
constexpr double kLayoutUnit = 1.0 / 64;

} // namespace

// Index i names fonts[i]; later additions from resized come after these.
TextMeasure::TextMeasure(const std::vector<FontStyle>& fonts) {
    for (const FontStyle& style : fonts)
        add(style);
}

// The QFont is taken from the glyph table, so table widths and Qt metrics describe the same font.
// The metrics use the layout device rather than a screen.
void TextMeasure::add(const FontStyle& style) {
    m_styles.push_back(style);
    m_tables.push_back(GlyphTable::of(style));
    m_fonts.push_back(m_tables.back()->font());
    m_metrics.push_back(QFontMetricsF(m_fonts.back(), &layoutDevice()));
}

// Qt metrics are in layout dots; dividing by kLayoutDotsPerMm turns them into millimetres, as do
// ascent, glyphHeight and width.
double TextMeasure::lineHeight(int font) const {
    return m_metrics.at(std::size_t(font)).lineSpacing() / kLayoutDotsPerMm;
}

double TextMeasure::ascent(int font) const {
    return m_metrics.at(std::size_t(font)).ascent() / kLayoutDotsPerMm;
}

double TextMeasure::glyphHeight(int font) const {
    const QFontMetricsF& metrics = m_metrics.at(std::size_t(font));
    return (metrics.ascent() + metrics.descent()) / kLayoutDotsPerMm;
}

// at() throws std::out_of_range for an index that was never added.
double TextMeasure::width(int font, const QString& text) const {
    const GlyphTable& glyphs = *m_tables.at(std::size_t(font));
    if (glyphs.covers(text))
        return glyphs.width(text) / kLayoutDotsPerMm;
    return m_metrics.at(std::size_t(font)).horizontalAdvance(text) / kLayoutDotsPerMm;
}

QString TextMeasure::elided(int font, const QString& text, double widthMm) const {
    const QString mark(QChar(0x2026));
    // The room left after reserving space for the ellipsis; when even the ellipsis does not fit,
    // only the ellipsis is returned.
    const double available = widthMm - width(font, mark);
    if (available <= 0)
        return mark;
    // Widths only grow with the length, so the longest start that fits is found by halving.
    int fits = 0;
    int tooLong = int(text.size());
    while (tooLong - fits > 1) {
        const int middle = (fits + tooLong) / 2;
        if (width(font, text.left(middle)) <= available)
            fits = middle;
        else
            tooLong = middle;
    }
    QString start = text.left(fits);
    // Trailing spaces are dropped so the ellipsis follows the last visible character.
    while (!start.isEmpty() && start.back().isSpace())
        start.chop(1);
    return start + mark;
}

QStringList TextMeasure::wrap(int font, const QString& text, double widthMm) const {
    QStringList lines;
    const double width = widthMm * kLayoutDotsPerMm;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QString normalized = text;
    // CRLF is folded to LF first, so a Windows line break splits once and leaves no stray carriage
    // return in a line.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paragraphs = normalized.split(u'\n');
    for (const QString& paragraph : paragraphs) {
        // An empty paragraph still yields an empty line, so blank lines in the text keep their
        // vertical space.
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        // Most texts fit on one line: measured without a layout when their glyphs allow it,
        // with a margin of one layout unit so a text at the very edge is left to the layout.
        QStringView trimmed(paragraph);
        while (!trimmed.isEmpty() && trimmed.back().isSpace())
            trimmed.chop(1);
        const GlyphTable& glyphs = *m_tables.at(std::size_t(font));
        if (glyphs.covers(trimmed) && glyphs.width(trimmed) <= width - kLayoutUnit) {
            lines << trimmed.toString();
            continue;
        }
        // The layout works on the untrimmed paragraph, so line start and length index into the
        // original text.
        QTextLayout layout(paragraph, m_fonts.at(std::size_t(font)), &layoutDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        // Every line gets the full width. Because of WrapAtWordBoundaryOrAnywhere, a word wider
        // than the line is split mid-word instead of overflowing.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

// A linear scan over every style compares the whole FontStyle. Repeated requests for the same size
// therefore reuse one index, and only a style not yet present is added.
int TextMeasure::resized(int font, double pointSize) {
    FontStyle style = m_styles.at(std::size_t(font));
    style.pointSize = pointSize;
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        if (m_styles[i] == style)
            return int(i);
    }
    add(style);
    return int(m_styles.size()) - 1;
}

} // namespace qarvel::report
