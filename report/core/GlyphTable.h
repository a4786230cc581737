#pragma once

#include "report/core/FontStyle.h"

#include <QFont>
#include <QRawFont>
#include <QSet>
#include <QStringView>

#include <memory>
#include <vector>

namespace qarvel::report {

// The glyph and advance of every character a report prints almost always (Latin letters,
// digits, punctuation) in one font on the layout device. A text made only of them, and without
// a pair of characters the font joins into one glyph, is drawn by its characters' glyphs one
// after the other, exactly as Qt's shaping draws it (kerning is off in every report font), at
// a small part of the cost. Other texts are left to Qt's text layout.
class GlyphTable {
public:
    // The table of a report font, made once and shared by every report of the process.
    static std::shared_ptr<const GlyphTable> of(const FontStyle& style);

    // The font resolved on the layout device.
    const QFont& font() const { return m_font; }
    const QRawFont& rawFont() const { return m_raw; }

    // Whether every character of the text is in the table and no pair of them is joined.
    bool covers(QStringView text) const;
    // For a covered character.
    quint32 glyph(QChar c) const { return m_entries[std::size_t(slot(c.unicode()))].glyph; }
    double advance(QChar c) const { return m_entries[std::size_t(slot(c.unicode()))].advance; }
    // Width of a covered text in layout dots.
    double width(QStringView text) const;

    explicit GlyphTable(const FontStyle& style);

private:
    struct Entry {
        quint32 glyph = 0; // 0: not in the table
        double advance = 0;
    };

    static int slot(char16_t c);
    void findJoinedPairs();

    QFont m_font;
    QRawFont m_raw;
    std::vector<Entry> m_entries;
    QSet<quint32> m_joinedPairs; // (first << 16) | second
};

} // namespace qarvel::report
