#pragma once

#include "report/core/FontStyle.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace qarvel::report {

// Measures texts in millimetres on a fixed high-resolution device, so line breaks and heights
// do not depend on the screen the layout happens to run on.
class TextMeasure {
public:
    explicit TextMeasure(const std::vector<FontStyle>& fonts);

    // Height of one line of the font, in millimetres.
    double lineHeight(int font) const;
    // Breaks a text into the lines that fit the width: at line breaks of the text and between
    // words; a word longer than the width is broken where it overflows.
    QStringList wrap(int font, const QString& text, double widthMm) const;

private:
    QImage m_device;
    std::vector<QFont> m_fonts;
    std::vector<double> m_lineHeights;
};

} // namespace qarvel::report
