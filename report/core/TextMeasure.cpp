#include "report/core/TextMeasure.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace qarvel::report {

namespace {

constexpr int kDotsPerInch = 1200;
constexpr double kDotsPerMm = kDotsPerInch / 25.4;

} // namespace

TextMeasure::TextMeasure(const std::vector<FontStyle>& fonts)
    : m_device(1, 1, QImage::Format_ARGB32) {
    const int dotsPerMetre = int(kDotsPerInch / 0.0254 + 0.5);
    m_device.setDotsPerMeterX(dotsPerMetre);
    m_device.setDotsPerMeterY(dotsPerMetre);
    for (const FontStyle& style : fonts)
        add(style);
}

void TextMeasure::add(const FontStyle& style) {
    m_styles.push_back(style);
    m_fonts.push_back(QFont(style.toFont(), &m_device));
    m_metrics.push_back(QFontMetricsF(m_fonts.back(), &m_device));
}

double TextMeasure::lineHeight(int font) const {
    return m_metrics.at(std::size_t(font)).lineSpacing() / kDotsPerMm;
}

double TextMeasure::ascent(int font) const {
    return m_metrics.at(std::size_t(font)).ascent() / kDotsPerMm;
}

double TextMeasure::glyphHeight(int font) const {
    const QFontMetricsF& metrics = m_metrics.at(std::size_t(font));
    return (metrics.ascent() + metrics.descent()) / kDotsPerMm;
}

double TextMeasure::width(int font, const QString& text) const {
    return m_metrics.at(std::size_t(font)).horizontalAdvance(text) / kDotsPerMm;
}

QString TextMeasure::elided(int font, const QString& text, double widthMm) const {
    const QString mark(QChar(0x2026));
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
    while (!start.isEmpty() && start.back().isSpace())
        start.chop(1);
    return start + mark;
}

QStringList TextMeasure::wrap(int font, const QString& text, double widthMm) const {
    QStringList lines;
    const double width = widthMm * kDotsPerMm;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paragraphs = normalized.split(u'\n');
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, m_fonts.at(std::size_t(font)), &m_device);
        layout.setTextOption(option);
        layout.beginLayout();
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
