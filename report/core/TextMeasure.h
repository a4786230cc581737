#pragma once

#include "report/core/FontStyle.h"
#include "report/core/GlyphTable.h"

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qarvel::report {

// Measures texts in millimetres on the layout device, so line breaks and heights do not depend
// on the screen the layout happens to run on. Fonts are known by their index in fonts();
// smaller variants that fitted texts need are added on the way.
class TextMeasure {
public:
    explicit TextMeasure(const std::vector<FontStyle>& fonts);

    const std::vector<FontStyle>& fonts() const { return m_styles; }
    // Height of one line of the font, in millimetres.
    double lineHeight(int font) const;
    // Distance from the top of a line to its baseline, in millimetres.
    double ascent(int font) const;
    // Height the glyphs of a line may take, ascent and descent, in millimetres.
    double glyphHeight(int font) const;
    // Width the text takes on one line, in millimetres.
    double width(int font, const QString& text) const;
    // The longest start of the text that fits the width with "…" after it.
    QString elided(int font, const QString& text, double widthMm) const;
    // Breaks a text into the lines that fit the width: at line breaks of the text and between
    // words; a word longer than the width is broken where it overflows.
    QStringList wrap(int font, const QString& text, double widthMm) const;

    // The index of the font in another point size, added when it is new.
    int resized(int font, double pointSize);

private:
    void add(const FontStyle& style);

    std::vector<FontStyle> m_styles;
    std::vector<std::shared_ptr<const GlyphTable>> m_tables;
    std::vector<QFont> m_fonts;
    std::vector<QFontMetricsF> m_metrics;
};

} // namespace qarvel::report
