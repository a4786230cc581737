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
    for (const FontStyle& style : fonts) {
        m_fonts.push_back(QFont(style.toFont(), &m_device));
        m_lineHeights.push_back(QFontMetricsF(m_fonts.back(), &m_device).lineSpacing() /
                                kDotsPerMm);
    }
}

double TextMeasure::lineHeight(int font) const {
    return m_lineHeights.at(std::size_t(font));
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

} // namespace qarvel::report
