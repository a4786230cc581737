#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QSet>
#include <QString>

namespace qarvel::report {

// What a PDF font descriptor says about a TrueType font, in units of 1/1000 em.
struct TrueTypeMetrics {
    QString postScriptName;
    double unitsPerEm = 1000;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int ascent = 0, descent = 0, capHeight = 0;
    double italicAngle = 0;
    bool fixedPitch = false;
    bool serif = false;
};

// The tables of a TrueType font, read once, and the programs holding only some of its glyphs
// for embedding in a PDF. Glyphs keep their numbers, so text can name them directly.
class TrueTypeFont {
public:
    explicit TrueTypeFont(const QRawFont& font);

    const TrueTypeMetrics& metrics() const { return m_metrics; }
    // Advance of a glyph in 1/1000 em.
    int advance(quint32 glyph) const;
    // A font program with the given glyphs, glyph 0 and the parts composite glyphs are made of;
    // empty for a font without TrueType outlines (such as CFF-based OpenType), which is then
    // not embedded.
    QByteArray subset(const QSet<quint32>& glyphs) const;

private:
    QByteArray glyphData(quint32 glyph) const;

    QByteArray m_head, m_hhea, m_maxp, m_hmtx, m_loca, m_glyf, m_cvt, m_fpgm, m_prep;
    bool m_hasOutlines = false;
    bool m_longOffsets = false;
    quint32 m_glyphCount = 0;
    quint32 m_horizontalMetrics = 0;
    TrueTypeMetrics m_metrics;
};

} // namespace qarvel::report
