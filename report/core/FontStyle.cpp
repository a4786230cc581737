#include "report/core/FontStyle.h"

namespace qarvel::report {

QFont FontStyle::toFont() const {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Kerning and hinting differ between devices; without them the measured width of a text
    // is the same on the preview, the printer and the PDF.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace qarvel::report
